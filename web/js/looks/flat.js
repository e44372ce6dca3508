// The plain look: the sky of the hour and nothing else.
Look.start({
  paint(ctx, w, h, e) {
    Paint.sky(ctx, 0, 0, w, h, e.hour, e.weather);
    const v = ctx.createRadialGradient(w / 2, h * 0.45, Math.min(w, h) * 0.3, w / 2, h / 2, Math.max(w, h) * 0.75);
    v.addColorStop(0, 'rgba(0,0,0,0)');
    v.addColorStop(1, 'rgba(0,0,0,0.35)');
    ctx.fillStyle = v;
    ctx.fillRect(0, 0, w, h);
  },
});
