// Winterland village: a lane of tall gabled houses close up under a wooded hill, lamps and
// a few walkers; drifts gather at the foot of old files.
(function () {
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

  Look.start({
    shelves: 'walnut',
    snowyShelves: (e) => Scenery.snowCover(e, 0.6) > 0.5,
    paint(ctx, w, h, e) {
      const snow = Scenery.snowCover(e, 0.6);
      const r = Paint.random(21);
      Scenery.ground(ctx, w, h, h * 0.4, e, snow, 11, 0.7);
      for (let i = 0; i < 36; i++) Scenery.pine(ctx, r() * w, h * (0.43 + r() * 0.08), h * (0.06 + r() * 0.05), snow, 0.65);
      Scenery.ground(ctx, w, h, h * 0.54, e, snow, 5, 0.35);
      const walls = ['#c9b48f', '#8c3b32', '#516b8c', '#d7c8a8', '#6d7f55', '#b0703e'];
      for (let x = -30, i = 0; x < w; i++) {
        const hw = 130 + r() * 90, hh = 150 + r() * 100;
        Scenery.house(ctx, e, x, h * 0.8, hw, hh, walls[i % walls.length], i % 2 ? '#3e2a26' : '#5a3b2c', snow, 60 + i, 0);
        x += hw + 34 + r() * 40;
      }
      Scenery.ground(ctx, w, h, h * 0.82, e, snow, 8, 0);
      for (let k = 0; k * 260 < w; k++) Scenery.lamp(ctx, e, 80 + k * 260, h * 0.92, h * 0.16);
      if (e.setting('walkers', true)) {
        const coats = ['#802020', '#24406a', '#3c5a30', '#6a4a20'];
        for (let k = 0; k < 4; k++) walker(ctx, w * (0.1 + r() * 0.8), h * (0.9 + r() * 0.05), h * 0.05, coats[k]);
      }
      Scenery.drifts(ctx, e, snow);
    },
  });
})();
