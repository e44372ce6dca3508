// Winterland: a frozen lake ringed by pines under far mountains, skaters on the ice; out of
// winter the ice gives way to open water.
(function () {
  function lake(ctx, w, h, e, frozen) {
    const sky = Paint.skyAt(e.hour);
    const g = ctx.createLinearGradient(0, h * 0.6, 0, h * 0.9);
    const near = frozen ? [200, 226, 242] : [40, 96, 130];
    g.addColorStop(0, Paint.rgb(Paint.mixColor(sky.horizon, near, 0.45)));
    g.addColorStop(1, Paint.rgb(Paint.mixColor(sky.top, near, 0.6)));
    ctx.fillStyle = g;
    ctx.beginPath();
    ctx.ellipse(w / 2, h * 0.75, w * 0.44, h * 0.13, 0, 0, Math.PI * 2);
    ctx.fill();
    ctx.save();
    ctx.clip();
    const r = Paint.random(3);
    ctx.strokeStyle = frozen ? 'rgba(255,255,255,0.4)' : 'rgba(220,240,255,0.25)';
    ctx.lineWidth = 1.2;
    for (let i = 0; i < 22; i++) {
      const x = w * (0.1 + r() * 0.8), y = h * (0.64 + r() * 0.22);
      ctx.beginPath();
      ctx.moveTo(x, y);
      if (frozen) ctx.quadraticCurveTo(x + 40, y - 6, x + 90 + r() * 80, y + 4);
      else ctx.lineTo(x + 30 + r() * 50, y);
      ctx.stroke();
    }
    ctx.restore();
    ctx.strokeStyle = frozen ? 'rgba(255,255,255,0.8)' : 'rgba(180,200,170,0.7)';
    ctx.lineWidth = 3;
    ctx.beginPath();
    ctx.ellipse(w / 2, h * 0.75, w * 0.44, h * 0.13, 0, 0, Math.PI * 2);
    ctx.stroke();
  }

  function skater(ctx, x, y, s, color, left) {
    ctx.save();
    ctx.translate(x, y);
    if (left) ctx.scale(-1, 1);
    ctx.fillStyle = 'rgba(40,60,90,0.25)';
    ctx.beginPath();
    ctx.ellipse(0, 0, s * 0.5, s * 0.07, 0, 0, Math.PI * 2);
    ctx.fill();
    ctx.strokeStyle = '#1b1b22';
    ctx.lineWidth = s * 0.12;
    ctx.lineCap = 'round';
    ctx.beginPath();
    ctx.moveTo(0, -s * 0.5); ctx.lineTo(-s * 0.25, 0); ctx.moveTo(0, -s * 0.5); ctx.lineTo(s * 0.35, -s * 0.12);
    ctx.stroke();
    ctx.fillStyle = color;
    ctx.beginPath();
    ctx.ellipse(s * 0.05, -s * 0.8, s * 0.18, s * 0.35, 0.3, 0, Math.PI * 2);
    ctx.fill();
    ctx.fillStyle = '#f0d0b0';
    ctx.beginPath();
    ctx.arc(s * 0.15, -s * 1.2, s * 0.14, 0, Math.PI * 2);
    ctx.fill();
    ctx.fillStyle = color;
    ctx.fillRect(s * 0.02, -s * 1.38, s * 0.26, s * 0.1);
    ctx.restore();
  }

  Look.start({
    shelves: 'ice',
    snowyShelves: () => true,
    paint(ctx, w, h, e) {
      const snow = Scenery.snowCover(e, 0.5), frozen = snow > 0.5;
      const r = Paint.random(5);
      Scenery.mountains(ctx, w, h, h * 0.48, h * 0.28, 3, 0.85, snow);
      Scenery.ground(ctx, w, h, h * 0.52, e, snow, 2, 0.5);
      for (let i = 0; i < 40; i++) Scenery.pine(ctx, r() * w, h * (0.55 + r() * 0.05), h * (0.05 + r() * 0.04), snow, 0.5);
      lake(ctx, w, h, e, frozen);
      if (frozen && e.setting('skaters', true)) {
        const colors = ['#b3262e', '#1f5fa8', '#2f7d4a', '#e0a22b', '#7a3f9a'];
        for (let i = 0; i < 6; i++) skater(ctx, w * (0.28 + r() * 0.44), h * (0.68 + r() * 0.12), h * 0.045, colors[i % 5], r() > 0.5);
      }
      for (let i = 0; i < 16; i++) {
        const side = i % 2 ? w * (0.86 + r() * 0.14) : w * r() * 0.14;
        Scenery.pine(ctx, side, h * (0.7 + r() * 0.25), h * (0.14 + r() * 0.12), snow, 0);
      }
      Scenery.lamp(ctx, e, w * 0.16, h * 0.9, h * 0.14);
      Scenery.lamp(ctx, e, w * 0.84, h * 0.9, h * 0.14);
      Scenery.drifts(ctx, e, snow);
    },
  });
})();
