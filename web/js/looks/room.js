// The cozy room: a window on the weather and the season, a reading lamp, a bookcase of three
// rows whose eighteen brass plates carry the plate names, and the mess on the floor.
(function () {
  const COVERS = [[120, 40, 40], [40, 70, 110], [50, 90, 60], [150, 110, 50], [90, 60, 100], [170, 150, 120]];

  function windowBox(w, h) {
    return {x: w * 0.05, y: h * 0.12, w: w * 0.22, h: h * 0.42};
  }

  function wall(ctx, w, h) {
    const g = ctx.createLinearGradient(0, 0, 0, h);
    g.addColorStop(0, '#6a4e3a');
    g.addColorStop(1, '#4a3526');
    ctx.fillStyle = g;
    ctx.fillRect(0, 0, w, h * 0.84);
    ctx.fillStyle = 'rgba(255,230,190,0.045)';
    for (let x = 0; x < w; x += 36) ctx.fillRect(x, 0, 14, h * 0.62);
    Paint.wood(ctx, 0, h * 0.62, w, h * 0.22, 'walnut', 21);
    ctx.fillStyle = 'rgba(0,0,0,0.2)';
    for (let x = 20; x < w; x += 120) ctx.fillRect(x, h * 0.65, 96, h * 0.16);
    Paint.wood(ctx, 0, h * 0.61, w, 10, 'oak', 22);
  }

  function view(ctx, w, h, e, b) {
    Paint.clearedClip(ctx, b);
    const snow = Scenery.snowCover(e, 0);
    Scenery.ground(ctx, w, h, b.y + b.h * 0.7, e, snow, 41, 0.5);
    const r = Paint.random(43);
    for (let i = 0; i < 5; i++) Scenery.pine(ctx, b.x + r() * b.w, b.y + b.h * (0.74 + r() * 0.05), b.h * (0.15 + r() * 0.1), snow, 0.4);
    Scenery.tree(ctx, b.x + b.w * 0.7, b.y + b.h * 0.98, b.h * 0.55, e, snow, 45, 0.1);
    ctx.restore();
    ctx.strokeStyle = '#2a1a10';
    ctx.lineWidth = 12;
    ctx.strokeRect(b.x, b.y, b.w, b.h);
    ctx.lineWidth = 5;
    ctx.beginPath();
    ctx.moveTo(b.x + b.w / 2, b.y); ctx.lineTo(b.x + b.w / 2, b.y + b.h);
    ctx.moveTo(b.x, b.y + b.h / 2); ctx.lineTo(b.x + b.w, b.y + b.h / 2);
    ctx.stroke();
    Paint.wood(ctx, b.x - 18, b.y + b.h, b.w + 36, 14, 'oak', 3);
    if (snow > 0.5) Paint.snowCap(ctx, b.x + 6, b.y + b.h - 6, b.w - 12, 6, 3);
    for (const side of [-1, 1]) {
      const cx = side < 0 ? b.x - 30 : b.x + b.w - 10;
      const g = ctx.createLinearGradient(cx, 0, cx + 40, 0);
      g.addColorStop(0, '#6b2430');
      g.addColorStop(0.5, '#8e3440');
      g.addColorStop(1, '#5a1e28');
      ctx.fillStyle = g;
      ctx.beginPath();
      ctx.moveTo(cx, b.y - 24);
      ctx.lineTo(cx + 40, b.y - 24);
      ctx.quadraticCurveTo(cx + 20 - side * 16, b.y + b.h * 0.6, cx + 40, b.y + b.h + 30);
      ctx.lineTo(cx, b.y + b.h + 30);
      ctx.closePath();
      ctx.fill();
    }
    Paint.wood(ctx, b.x - 46, b.y - 30, b.w + 92, 8, 'walnut', 4);
  }

  function bookcase(ctx, w, h, names) {
    const sx = w * 0.38, sw = w * 0.56, top = h * 0.06, rowH = h * 0.22;
    ctx.fillStyle = '#2a1a10';
    ctx.fillRect(sx - 22, top - 16, sw + 44, rowH * 3 + 60);
    ctx.fillStyle = '#1c110a';
    ctx.fillRect(sx, top, sw, rowH * 3 + 20);
    const r = Paint.random(17);
    for (let row = 0; row < 3; row++) {
      const y = top + (row + 1) * rowH;
      for (let k = 0; k < 6; k++) {
        const bx = sx + k * sw / 6 + 8, end = bx + sw / 6 - 20;
        for (let x = bx; x < end;) {
          const bw = 9 + r() * 12, bh = rowH * (0.5 + r() * 0.35), c = COVERS[Math.floor(r() * COVERS.length)];
          const lean = r() < 0.08 && x + bh < end ? 1 : 0;
          ctx.save();
          ctx.translate(x, y - 8);
          if (lean) ctx.rotate(-0.35);
          const g = ctx.createLinearGradient(0, 0, bw, 0);
          g.addColorStop(0, Paint.rgb(c.map((v) => v * 0.7)));
          g.addColorStop(0.4, Paint.rgb(c));
          g.addColorStop(1, Paint.rgb(c.map((v) => v * 0.6)));
          ctx.fillStyle = g;
          ctx.fillRect(0, -bh, bw, bh);
          ctx.fillStyle = 'rgba(255,220,150,0.4)';
          ctx.fillRect(2, -bh * 0.82, bw - 4, 2);
          ctx.fillRect(2, -bh * 0.2, bw - 4, 2);
          ctx.restore();
          x += bw + 1 + lean * bh * 0.35;
        }
      }
      Paint.wood(ctx, sx - 12, y - 8, sw + 24, 16, 'walnut', row + 1);
      for (let k = 0; k < 6; k++) Paint.plate(ctx, names[row * 6 + k] || '', sx + (k + 0.5) * sw / 6, y + 18, sw / 6 - 8);
    }
    Paint.wood(ctx, sx - 22, top - 16, 14, rowH * 3 + 60, 'walnut', 7);
    Paint.wood(ctx, sx + sw + 8, top - 16, 14, rowH * 3 + 60, 'walnut', 8);
  }

  function floorLamp(ctx, e, x, y, s) {
    ctx.fillStyle = '#2a2520';
    ctx.fillRect(x - 2, y - s, 4, s);
    ctx.beginPath();
    ctx.ellipse(x, y, s * 0.12, s * 0.03, 0, 0, Math.PI * 2);
    ctx.fill();
    ctx.fillStyle = '#e8c890';
    ctx.beginPath();
    ctx.moveTo(x - s * 0.1, y - s);
    ctx.lineTo(x + s * 0.1, y - s);
    ctx.lineTo(x + s * 0.16, y - s * 0.86);
    ctx.lineTo(x - s * 0.16, y - s * 0.86);
    ctx.closePath();
    ctx.fill();
    e.lights.glow(x, y - s * 0.9, s * 0.9, 'rgba(255,200,120,A)');
  }

  function floor(ctx, w, h, e) {
    Paint.wood(ctx, 0, h * 0.84, w, h * 0.16, 'oak', 9);
    ctx.fillStyle = 'rgba(0,0,0,0.15)';
    for (let x = 0; x < w; x += 140) ctx.fillRect(x, h * 0.84, 2, h * 0.16);
    Paint.rug(ctx, w * 0.55, h * 0.93, w * 0.3, h * 0.05, '#7a2e2a', '#c8a060');
    Clutter.scatter(ctx, {x: w * 0.04, y: h * 0.86, w: w * 0.92, h: h * 0.12}, e.state.mess, h * 0.07, 19);
  }

  Look.start({
    indoor: true,
    frost: true,
    shakeKind: 'snow',
    fallArea: windowBox,
    fall: (e) => e.weather === 'snow' ? 'snow' : e.weather === 'rain' ? 'rain' : 'none',
    paint(ctx, w, h, e) {
      wall(ctx, w, h);
      view(ctx, w, h, e, windowBox(w, h));
      bookcase(ctx, w, h, e.state.names);
      floor(ctx, w, h, e);
      floorLamp(ctx, e, w * 0.32, h * 0.86, h * 0.5);
    },
  });
})();
