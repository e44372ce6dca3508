// Winter village: far mountains, pines on the hills, a row of houses along a lane with lamps,
// a snow bank in front; drifts gather at the foot of old files.
Look.start({
  shelves: 'walnut',
  snowyShelves: (e) => Scenery.snowCover(e, 0.6) > 0.5,
  paint(ctx, w, h, e) {
    const snow = Scenery.snowCover(e, 0.6);
    const r = Paint.random(12);
    Scenery.mountains(ctx, w, h, h * 0.5, h * 0.22, 4, 0.9, snow);
    Scenery.ground(ctx, w, h, h * 0.5, e, snow, 4, 0.6);
    for (let i = 0; i < 30; i++) Scenery.pine(ctx, r() * w, h * (0.52 + r() * 0.06), h * (0.05 + r() * 0.04), snow, 0.6);
    Scenery.ground(ctx, w, h, h * 0.62, e, snow, 9, 0.3);
    for (let i = 0; i < 12; i++) Scenery.pine(ctx, r() * w, h * (0.64 + r() * 0.04), h * (0.08 + r() * 0.05), snow, 0.3);
    const walls = ['#b5523b', '#d8b27a', '#6f8fb0', '#a86d4c', '#e4d6b8', '#7d9a72'];
    const count = Math.max(4, Math.round(w / 200));
    for (let i = 0; i < count; i++) {
      const hw = w / count * (0.42 + r() * 0.2), hh = hw * (0.6 + r() * 0.35);
      const x = (i + 0.18 + r() * 0.2) * w / count;
      Scenery.house(ctx, e, x, h * 0.76 + r() * 8, hw, hh, walls[i % walls.length], i % 2 ? '#5b3428' : '#40302c', snow, 40 + i, 0.1);
    }
    Scenery.ground(ctx, w, h, h * 0.8, e, snow, 17, 0);
    for (let i = 0; i < count; i++) Scenery.lamp(ctx, e, (i + 0.95) * w / count, h * 0.86, h * 0.1);
    Scenery.ground(ctx, w, h, h * 0.93, e, snow, 23, 0);
    Scenery.drifts(ctx, e, snow);
  },
});
