// Winter village: a row of houses under snowy hills, lamps along the lane.
Look.start({
  shelves: 'walnut',
  snowyShelves: () => true,
  paint(ctx, w, h, e) {
    Paint.sky(ctx, 0, 0, w, h * 0.7, e.hour, e.weather);
    const l = e.light;
    Paint.hills(ctx, w, h, h * 0.5, ['rgb(' + [150, 170, 200].map((c) => Math.round(c * (0.35 + 0.65 * l))) + ')'], 4);
    const r = Paint.random(12);
    for (let i = 0; i < 24; i++) Scenery.pine(ctx, r() * w, h * (0.6 + r() * 0.05), h * (0.08 + r() * 0.05), true, '#1d3f33');
    Scenery.snowGround(ctx, w, h, h * 0.66, l, 9);
    const walls = ['#b5523b', '#d8b27a', '#6f8fb0', '#a86d4c', '#e4d6b8', '#7d9a72'];
    const count = Math.max(4, Math.round(w / 180));
    for (let i = 0; i < count; i++) {
      const hw = w / count * (0.45 + r() * 0.2), hh = hw * (0.7 + r() * 0.4);
      const x = (i + 0.2 + r() * 0.2) * w / count;
      Scenery.house(ctx, x, h * 0.74 + r() * 10, hw, hh, walls[i % walls.length], '#5b3428', l, true, 40 + i);
    }
    for (let i = 0; i < count; i++) Scenery.lamp(ctx, (i + 0.95) * w / count, h * 0.86, h * 0.1, 1 - l);
    Scenery.snowGround(ctx, w, h, h * 0.88, l, 17);
  },
});
