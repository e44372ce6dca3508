// Loose shelves: a calm wall tinted by the hour, and the user's shelves on it.
Look.start({
  shelves: 'oak',
  snowyShelves: (e) => e.weather === 'snow',
  shakeKind: 'snow',
  fall: () => 'none',
  paint(ctx, w, h, e) {
    const sky = Paint.skyAt(e.hour);
    const g = ctx.createLinearGradient(0, 0, w, h);
    g.addColorStop(0, Paint.rgb(Paint.mixColor(sky.top, [60, 62, 70], 0.6)));
    g.addColorStop(1, Paint.rgb(Paint.mixColor(sky.horizon, [40, 42, 50], 0.7)));
    ctx.fillStyle = g;
    ctx.fillRect(0, 0, w, h);
    const r = Paint.random(2);
    ctx.fillStyle = 'rgba(255,255,255,0.025)';
    for (let i = 0; i < 300; i++) ctx.fillRect(r() * w, r() * h, 1 + r() * 3, 1 + r() * 3);
  },
});
