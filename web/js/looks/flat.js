// The plain look: open country under the sky of the hour. Far mountains in the haze, a middle
// ridge with a farm whose windows light up after dusk and a hedge of trees, a near meadow with
// a fence and a lamp by the path; grass, blossom, gold or snow for the season.
(function () {
  // The crest of a ridge at x: two slow waves over a base line.
  function crest(w, base, amp, phase) {
    return (x) => base + Math.sin(x / w * 2.6 + phase) * amp + Math.sin(x / w * 7.3 + phase * 2) * amp * 0.25;
  }

  function ridge(ctx, w, h, line, color) {
    ctx.fillStyle = color;
    ctx.beginPath();
    ctx.moveTo(0, h);
    for (let x = 0; x <= w; x += 8) ctx.lineTo(x, line(x));
    ctx.lineTo(w, h);
    ctx.closePath();
    ctx.fill();
  }

  function land(e, snow, depth) {
    const c = Scenery.groundColor(e, snow);
    return Scenery.tone(c.map((v) => v * (0.92 - depth * 0.1)), depth);
  }

  // Tufts of grass, flowers in spring and summer, bare stalks in snow.
  function meadow(ctx, w, h, line, e, snow) {
    const r = Paint.random(61);
    const flowers = {spring: ['#f6d2e4', '#ffffff', '#fff2a8'], summer: ['#e8463a', '#ffe04a', '#b45ad8']}[e.season];
    for (let i = 0; i < 240; i++) {
      const x = r() * w, top = line(x), y = top + 6 + Math.pow(r(), 0.7) * (h - top - 6), s = 4 + (y - top) / (h - top) * 14;
      ctx.strokeStyle = snow > 0.5 ? 'rgba(120,110,90,0.55)' : 'rgba(40,80,30,0.5)';
      ctx.lineWidth = 1.5;
      ctx.beginPath();
      ctx.moveTo(x, y);
      ctx.lineTo(x - s * 0.3, y - s);
      ctx.moveTo(x, y);
      ctx.lineTo(x + s * 0.25, y - s * 0.9);
      ctx.stroke();
      if (flowers && snow < 0.5 && r() < 0.35) {
        ctx.fillStyle = flowers[Math.floor(r() * flowers.length)];
        ctx.beginPath();
        ctx.arc(x - s * 0.3, y - s, 1.5 + s * 0.12, 0, Math.PI * 2);
        ctx.fill();
      }
    }
  }

  function fence(ctx, w, line, snow) {
    ctx.strokeStyle = '#5b4330';
    ctx.lineWidth = 3;
    ctx.beginPath();
    for (let x = w * 0.52; x <= w; x += 6) {
      const y = line(x) - 26;
      if (x === w * 0.52) ctx.moveTo(x, y); else ctx.lineTo(x, y);
    }
    ctx.stroke();
    ctx.fillStyle = '#4a3626';
    for (let x = w * 0.52; x <= w; x += 70) {
      const y = line(x) + 4;
      ctx.fillRect(x - 3, y - 38, 6, 38);
      if (snow > 0.5) Paint.snowCap(ctx, x - 4, y - 38, 8, 3, Math.round(x));
    }
  }

  // A path winding up from the bottom to the farm.
  function path(ctx, w, h, to, snow) {
    ctx.fillStyle = snow > 0.5 ? 'rgba(200,208,222,0.8)' : 'rgba(176,150,110,0.85)';
    ctx.beginPath();
    ctx.moveTo(w * 0.3, h);
    ctx.bezierCurveTo(w * 0.42, h * 0.88, w * 0.3, h * 0.8, to.x - 4, to.y);
    ctx.lineTo(to.x + 4, to.y);
    ctx.bezierCurveTo(w * 0.36, h * 0.8, w * 0.52, h * 0.88, w * 0.44, h);
    ctx.closePath();
    ctx.fill();
  }

  Look.start({
    paint(ctx, w, h, e) {
      const snow = Scenery.snowCover(e, 0);
      const r = Paint.random(3);
      Scenery.mountains(ctx, w, h, h * 0.5, h * 0.16, 23, 0.85, snow);
      const far = crest(w, h * 0.56, h * 0.03, 1.2);
      ridge(ctx, w, h, far, land(e, snow, 0.6));
      for (let i = 0; i < 22; i++) {
        const x = r() * w;
        Scenery.pine(ctx, x, far(x) + 4, h * (0.03 + r() * 0.02), snow, 0.6);
      }
      const mid = crest(w, h * 0.66, h * 0.035, 3.1);
      ridge(ctx, w, h, mid, land(e, snow, 0.3));
      const farm = {x: w * 0.34, y: mid(w * 0.34) + 2};
      Scenery.house(ctx, e, farm.x - 40, farm.y, 80, 46, '#e6dccb', '#8c3b2e', snow, 5, 0.25);
      Scenery.house(ctx, e, farm.x + 56, farm.y + 2, 54, 60, '#a3472f', '#5a3a2a', snow, 6, 0.25);
      for (let i = 0; i < 14; i++) {
        const x = w * (0.55 + i * 0.03) + r() * 10;
        Scenery.tree(ctx, x, mid(x) + 3, h * (0.06 + r() * 0.03), e, snow, 80 + i, 0.3);
      }
      const near = crest(w, h * 0.8, h * 0.03, 5.0);
      ridge(ctx, w, h, near, land(e, snow, 0));
      path(ctx, w, h, farm, snow);
      meadow(ctx, w, h, near, e, snow);
      fence(ctx, w, near, snow);
      Scenery.tree(ctx, w * 0.08, near(w * 0.08) + h * 0.08, h * 0.36, e, snow, 97, 0);
      Scenery.lamp(ctx, e, w * 0.47, near(w * 0.47) + h * 0.05, h * 0.12);
    },
  });
})();
