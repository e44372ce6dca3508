// The beach: sea to the horizon, sand, a palm; glitter on the water when shaken.
Look.start({
  shelves: 'pale',
  snowyShelves: () => false,
  shakeKind: 'glitter',
  fall: (e) => e.weather === 'rain' ? 'rain' : 'none',
  paint(ctx, w, h, e) {
    const l = e.light, sky = Paint.skyAt(e.hour);
    Paint.sky(ctx, 0, 0, w, h * 0.55, e.hour, e.weather);
    const sea = ctx.createLinearGradient(0, h * 0.55, 0, h * 0.78);
    sea.addColorStop(0, Paint.rgb(Paint.mixColor(sky.horizon, [40, 120, 160], 0.6)));
    sea.addColorStop(1, Paint.rgb([20, 90 + 60 * l, 120 + 50 * l].map(Math.round)));
    ctx.fillStyle = sea;
    ctx.fillRect(0, h * 0.55, w, h * 0.25);
    const r = Paint.random(8);
    ctx.strokeStyle = 'rgba(255,255,255,' + (0.15 + 0.25 * l).toFixed(2) + ')';
    for (let i = 0; i < 60; i++) {
      const y = h * (0.57 + r() * 0.2), x = r() * w, len = 20 + r() * 60;
      ctx.beginPath(); ctx.moveTo(x, y); ctx.lineTo(x + len, y); ctx.stroke();
    }
    const sand = ctx.createLinearGradient(0, h * 0.75, 0, h);
    sand.addColorStop(0, Paint.rgb([226, 200, 150].map((c) => Math.round(c * (0.4 + 0.6 * l)))));
    sand.addColorStop(1, Paint.rgb([196, 164, 112].map((c) => Math.round(c * (0.4 + 0.6 * l)))));
    ctx.fillStyle = sand;
    ctx.beginPath();
    ctx.moveTo(0, h * 0.8);
    ctx.bezierCurveTo(w * 0.3, h * 0.74, w * 0.7, h * 0.82, w, h * 0.76);
    ctx.lineTo(w, h); ctx.lineTo(0, h); ctx.closePath(); ctx.fill();
    ctx.strokeStyle = 'rgba(255,255,255,0.7)';
    ctx.lineWidth = 2;
    ctx.beginPath();
    ctx.moveTo(0, h * 0.8);
    ctx.bezierCurveTo(w * 0.3, h * 0.74, w * 0.7, h * 0.82, w, h * 0.76);
    ctx.stroke();
    palm(ctx, w * 0.84, h * 0.92, h * 0.45, l);
  },
});

function palm(ctx, x, y, s, l) {
  ctx.strokeStyle = Paint.rgb([110, 80, 50].map((c) => Math.round(c * (0.4 + 0.6 * l))));
  ctx.lineWidth = s * 0.04;
  ctx.beginPath();
  ctx.moveTo(x, y);
  ctx.quadraticCurveTo(x - s * 0.05, y - s * 0.5, x - s * 0.15, y - s);
  ctx.stroke();
  ctx.fillStyle = Paint.rgb([40, 110, 60].map((c) => Math.round(c * (0.4 + 0.6 * l))));
  for (let i = 0; i < 7; i++) {
    const a = -Math.PI + i * Math.PI / 6 + 0.1;
    ctx.save();
    ctx.translate(x - s * 0.15, y - s);
    ctx.rotate(a);
    ctx.beginPath();
    ctx.moveTo(0, 0);
    ctx.quadraticCurveTo(s * 0.2, -s * 0.08, s * 0.38, s * 0.06);
    ctx.quadraticCurveTo(s * 0.2, s * 0.02, 0, 0);
    ctx.fill();
    ctx.restore();
  }
}
