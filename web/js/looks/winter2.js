// Winterland: a frozen lake ringed by pines under far mountains, skaters on the ice.
Look.start({
  shelves: 'ice',
  snowyShelves: () => true,
  paint(ctx, w, h, e) {
    const l = e.light;
    Paint.sky(ctx, 0, 0, w, h * 0.6, e.hour, e.weather);
    const dim = (c) => 'rgb(' + c.map((v) => Math.round(v * (0.3 + 0.7 * l))) + ')';
    ctx.fillStyle = dim([170, 186, 214]);
    ctx.beginPath();
    ctx.moveTo(0, h * 0.5);
    const r = Paint.random(3);
    for (let x = 0; x <= w; x += w / 9) ctx.lineTo(x + r() * 40, h * (0.22 + r() * 0.2));
    ctx.lineTo(w, h * 0.5);
    ctx.closePath();
    ctx.fill();
    Scenery.snowGround(ctx, w, h, h * 0.5, l, 2);
    // the ice, with the sky in it
    const sky = Paint.skyAt(e.hour);
    const ice = ctx.createLinearGradient(0, h * 0.6, 0, h * 0.9);
    ice.addColorStop(0, Paint.rgb(Paint.mixColor(sky.horizon, [200, 225, 240], 0.5)));
    ice.addColorStop(1, Paint.rgb(Paint.mixColor(sky.top, [120, 160, 200], 0.4)));
    ctx.fillStyle = ice;
    ctx.beginPath();
    ctx.ellipse(w / 2, h * 0.74, w * 0.42, h * 0.13, 0, 0, Math.PI * 2);
    ctx.fill();
    ctx.strokeStyle = 'rgba(255,255,255,0.35)';
    for (let i = 0; i < 14; i++) {
      const x = w * (0.15 + r() * 0.7), y = h * (0.66 + r() * 0.16);
      ctx.beginPath();
      ctx.moveTo(x, y);
      ctx.quadraticCurveTo(x + 40, y - 6, x + 90 + r() * 60, y + 4);
      ctx.stroke();
    }
    for (let i = 0; i < 30; i++) {
      const side = i % 2 ? w * (0.82 + r() * 0.18) : w * r() * 0.18;
      Scenery.pine(ctx, side, h * (0.6 + r() * 0.3), h * (0.1 + r() * 0.1), true);
    }
    if (e.setting('skaters', true)) {
      const colors = ['#b3262e', '#1f5fa8', '#2f7d4a', '#e0a22b'];
      for (let i = 0; i < 5; i++) skater(ctx, w * (0.3 + r() * 0.4), h * (0.68 + r() * 0.1), h * 0.045, colors[i % 4], r() > 0.5);
    }
  },
});

function skater(ctx, x, y, s, color, left) {
  ctx.save();
  ctx.translate(x, y);
  if (left) ctx.scale(-1, 1);
  ctx.strokeStyle = '#1b1b22';
  ctx.lineWidth = s * 0.12;
  ctx.beginPath();
  ctx.moveTo(0, -s * 0.5); ctx.lineTo(-s * 0.25, 0); ctx.moveTo(0, -s * 0.5); ctx.lineTo(s * 0.3, -s * 0.1);
  ctx.stroke();
  ctx.fillStyle = color;
  ctx.beginPath();
  ctx.ellipse(s * 0.05, -s * 0.8, s * 0.18, s * 0.35, 0.3, 0, Math.PI * 2);
  ctx.fill();
  ctx.fillStyle = '#f0d0b0';
  ctx.beginPath();
  ctx.arc(s * 0.15, -s * 1.2, s * 0.14, 0, Math.PI * 2);
  ctx.fill();
  ctx.fillStyle = 'rgba(40,60,90,0.25)';
  ctx.fillRect(-s * 0.4, 0, s * 0.9, s * 0.05);
  ctx.restore();
}
