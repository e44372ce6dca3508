// The cozy library: panelled walls in lamplight; each shelf of the user's laid around its
// icons in dark wood with its brass plate.
Look.start({
  shelves: 'walnut',
  snowyShelves: () => false,
  shakeKind: 'glitter',
  fall: () => 'none',
  paint(ctx, w, h, e) {
    ctx.fillStyle = '#2b1d14';
    ctx.fillRect(0, 0, w, h);
    const panel = 160, r = Paint.random(5);
    for (let x = 0; x < w; x += panel) {
      for (let y = 0; y < h; y += panel * 1.4) {
        ctx.fillStyle = 'rgba(0,0,0,0.25)';
        Paint.roundRect(ctx, x + 12, y + 12, panel - 24, panel * 1.4 - 24, 6);
        ctx.fill();
        ctx.strokeStyle = 'rgba(255,210,150,0.08)';
        ctx.stroke();
      }
    }
    // dim rows of books behind everything
    for (let y = h * 0.18; y < h; y += h * 0.2) {
      for (let x = 0; x < w;) {
        const bw = 7 + r() * 10, bh = h * (0.1 + r() * 0.06);
        ctx.fillStyle = Paint.rgb([[90, 30, 30], [30, 50, 80], [40, 70, 45], [110, 80, 40]][Math.floor(r() * 4)], 0.3);
        ctx.fillRect(x, y - bh, bw, bh);
        x += bw + 1;
      }
      Paint.wood(ctx, 0, y, w, 8, 'walnut', Math.round(y));
    }
    const warm = 0.6 + 0.4 * (1 - e.light);
    const lamp = ctx.createRadialGradient(w * 0.7, h * 0.3, 10, w * 0.7, h * 0.3, Math.max(w, h) * 0.7);
    lamp.addColorStop(0, 'rgba(255,190,110,' + (0.3 * warm).toFixed(2) + ')');
    lamp.addColorStop(1, 'rgba(0,0,0,0.45)');
    ctx.fillStyle = lamp;
    ctx.fillRect(0, 0, w, h);
  },
});
