// Winterland village: a lane of tall gabled houses close up, lamps, a few walkers.
Look.start({
  shelves: 'walnut',
  snowyShelves: () => true,
  paint(ctx, w, h, e) {
    const l = e.light;
    Paint.sky(ctx, 0, 0, w, h * 0.65, e.hour, e.weather);
    const r = Paint.random(21);
    for (let i = 0; i < 18; i++) Scenery.pine(ctx, r() * w, h * 0.5, h * (0.1 + r() * 0.06), true, '#22423a');
    Scenery.snowGround(ctx, w, h, h * 0.52, l, 5);
    const walls = ['#c9b48f', '#8c3b32', '#516b8c', '#d7c8a8', '#6d7f55'];
    let x = -20;
    let i = 0;
    while (x < w) {
      const hw = 120 + r() * 90, hh = 140 + r() * 90;
      Scenery.house(ctx, x, h * 0.78, hw, hh, walls[i % walls.length], i % 2 ? '#3e2a26' : '#5a3b2c', l, true, 60 + i);
      x += hw + 30 + r() * 40;
      i++;
    }
    Scenery.snowGround(ctx, w, h, h * 0.8, l, 8);
    const flicker = e.setting('flicker', true);
    for (let k = 0; k * 260 < w; k++) Scenery.lamp(ctx, 80 + k * 260, h * 0.9, h * 0.14, (1 - l) * (flicker && k % 3 === 1 ? 0.8 : 1));
    if (e.setting('walkers', true)) {
      for (let k = 0; k < 4; k++) walker(ctx, w * (0.1 + r() * 0.8), h * (0.9 + r() * 0.05), h * 0.05, ['#802020', '#24406a', '#3c5a30', '#6a4a20'][k]);
    }
  },
});

function walker(ctx, x, y, s, coat) {
  ctx.fillStyle = 'rgba(30,40,60,0.25)';
  ctx.beginPath(); ctx.ellipse(x, y, s * 0.5, s * 0.1, 0, 0, Math.PI * 2); ctx.fill();
  ctx.fillStyle = '#1b1b22';
  ctx.fillRect(x - s * 0.18, y - s * 0.6, s * 0.12, s * 0.6);
  ctx.fillRect(x + s * 0.06, y - s * 0.6, s * 0.12, s * 0.6);
  ctx.fillStyle = coat;
  Paint.roundRect(ctx, x - s * 0.3, y - s * 1.4, s * 0.6, s * 0.9, s * 0.15); ctx.fill();
  ctx.fillStyle = '#f0d0b0';
  ctx.beginPath(); ctx.arc(x, y - s * 1.6, s * 0.2, 0, Math.PI * 2); ctx.fill();
  ctx.fillStyle = coat;
  ctx.fillRect(x - s * 0.22, y - s * 1.85, s * 0.44, s * 0.14);
}
