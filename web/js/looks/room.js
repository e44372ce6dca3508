// The cozy room: a window on the weather, a lamp, and three rows of painted shelves whose
// eighteen brass plates carry the plate names.
Look.start({
  frost: true,
  shakeKind: 'snow',
  fall: () => 'none',
  paint(ctx, w, h, e) {
    const warm = 0.55 + 0.45 * (1 - e.light);
    const wall = ctx.createLinearGradient(0, 0, 0, h);
    wall.addColorStop(0, '#5d4636');
    wall.addColorStop(1, '#3a2a20');
    ctx.fillStyle = wall;
    ctx.fillRect(0, 0, w, h);
    ctx.fillStyle = 'rgba(255,230,190,0.04)';
    for (let x = 0; x < w; x += 36) ctx.fillRect(x, 0, 14, h);
    // the window
    const wx = w * 0.06, wy = h * 0.1, ww = w * 0.22, wh = h * 0.42;
    Paint.sky(ctx, wx, wy, ww, wh, e.hour, e.weather);
    if (e.weather === 'snow') Paint.snowCap(ctx, wx, wy + wh, ww, 8, 3);
    ctx.strokeStyle = '#2a1a10';
    ctx.lineWidth = 10;
    ctx.strokeRect(wx, wy, ww, wh);
    ctx.lineWidth = 5;
    ctx.beginPath();
    ctx.moveTo(wx + ww / 2, wy); ctx.lineTo(wx + ww / 2, wy + wh);
    ctx.moveTo(wx, wy + wh / 2); ctx.lineTo(wx + ww, wy + wh / 2);
    ctx.stroke();
    // the shelves
    const names = e.state.names;
    const sx = w * 0.36, sw = w * 0.58, top = h * 0.12, rowH = h * 0.22;
    const r = Paint.random(17);
    for (let row = 0; row < 3; row++) {
      const y = top + row * rowH + rowH;
      for (let k = 0; k < 6; k++) {
        const bx = sx + k * sw / 6 + 8;
        let x = bx;
        while (x < bx + sw / 6 - 26) {
          const bw = 8 + r() * 12, bh = rowH * (0.45 + r() * 0.35);
          ctx.fillStyle = Paint.rgb([[120, 40, 40], [40, 70, 110], [50, 90, 60], [150, 110, 50], [90, 60, 100]][Math.floor(r() * 5)]);
          ctx.fillRect(x, y - bh - 6, bw, bh);
          ctx.fillStyle = 'rgba(255,220,150,0.35)';
          ctx.fillRect(x + 2, y - bh * 0.8, bw - 4, 2);
          x += bw + 1;
        }
      }
      Paint.wood(ctx, sx - 10, y - 6, sw + 20, 14, 'walnut', row + 1);
      for (let k = 0; k < 6; k++) Paint.plate(ctx, names[row * 6 + k] || '', sx + (k + 0.5) * sw / 6, y + 16, sw / 6 - 8);
    }
    // lamp light and floor
    const light = ctx.createRadialGradient(w * 0.3, h * 0.62, 10, w * 0.3, h * 0.62, w * 0.45);
    light.addColorStop(0, 'rgba(255,200,120,' + (0.35 * warm).toFixed(2) + ')');
    light.addColorStop(1, 'rgba(255,200,120,0)');
    ctx.fillStyle = light;
    ctx.fillRect(0, 0, w, h);
    Paint.wood(ctx, 0, h * 0.86, w, h * 0.14, 'oak', 9);
    const mess = Math.min(30, Math.round(e.state.mess));
    for (let i = 0; i < mess; i++) {
      ctx.fillStyle = 'rgba(245,240,225,0.9)';
      ctx.beginPath();
      ctx.ellipse(r() * w, h * (0.9 + r() * 0.08), 10, 5, r() * 3, 0, Math.PI * 2);
      ctx.fill();
    }
  },
});
