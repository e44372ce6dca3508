// The old snow globe: a village in a glass ball on a wooden base, on a desk by a window, a
// desk lamp beside it and the day's mess around it. With "?fog=glass" the glass is misted
// over and the village shows through it.
(function () {
  const foggy = Nivora.query('fog') === 'glass';

  function ball(w, h) {
    return {x: w * 0.5, y: h * 0.44, r: Math.min(w, h) * 0.3};
  }

  function room(ctx, w, h, e) {
    const wall = ctx.createLinearGradient(0, 0, 0, h * 0.7);
    wall.addColorStop(0, '#3a4a6a');
    wall.addColorStop(1, '#26314a');
    ctx.fillStyle = wall;
    ctx.fillRect(0, 0, w, h * 0.72);
    // the window on the left lets the sky in
    const wx = w * 0.05, wy = h * 0.1, ww = w * 0.2, wh = h * 0.45;
    ctx.clearRect(wx, wy, ww, wh);
    ctx.save();
    ctx.beginPath();
    ctx.rect(wx, wy, ww, wh);
    ctx.clip();
    Scenery.ground(ctx, w, h, wy + wh * 0.78, e, Scenery.snowCover(e, 0.5), 31, 0.4);
    ctx.restore();
    ctx.strokeStyle = '#1e1812';
    ctx.lineWidth = 12;
    ctx.strokeRect(wx, wy, ww, wh);
    ctx.lineWidth = 5;
    ctx.beginPath();
    ctx.moveTo(wx + ww / 2, wy); ctx.lineTo(wx + ww / 2, wy + wh);
    ctx.moveTo(wx, wy + wh / 2); ctx.lineTo(wx + ww, wy + wh / 2);
    ctx.stroke();
    Paint.wood(ctx, wx - 16, wy + wh, ww + 32, 12, 'walnut', 2);
    // the desk
    Paint.wood(ctx, 0, h * 0.72, w, h * 0.28, 'walnut', 5);
    ctx.fillStyle = 'rgba(0,0,0,0.25)';
    ctx.fillRect(0, h * 0.72, w, 6);
  }

  function village(ctx, g) {
    const sky = ctx.createLinearGradient(0, g.y - g.r, 0, g.y + g.r * 0.4);
    sky.addColorStop(0, '#5d7fb8');
    sky.addColorStop(1, '#c7d6ec');
    ctx.fillStyle = sky;
    ctx.fillRect(g.x - g.r, g.y - g.r, g.r * 2, g.r * 2);
    const r = Paint.random(4);
    const quiet = {lights: {pane() {}, lamp() {}}};
    for (let i = 0; i < 11; i++) Scenery.pine(ctx, g.x - g.r + r() * g.r * 2, g.y + g.r * 0.3, g.r * (0.18 + r() * 0.14), 1, 0.3);
    Scenery.house(ctx, quiet, g.x - g.r * 0.45, g.y + g.r * 0.55, g.r * 0.36, g.r * 0.3, '#b5523b', '#5b3428', 1, 2, 0);
    Scenery.house(ctx, quiet, g.x + g.r * 0.05, g.y + g.r * 0.6, g.r * 0.32, g.r * 0.38, '#d8b27a', '#4a2a20', 1, 3, 0);
    ctx.fillStyle = '#eef4ff';
    ctx.beginPath();
    ctx.ellipse(g.x, g.y + g.r * 0.8, g.r * 1.1, g.r * 0.32, 0, 0, Math.PI * 2);
    ctx.fill();
  }

  function glass(ctx, g) {
    const shade = ctx.createRadialGradient(g.x - g.r * 0.3, g.y - g.r * 0.35, g.r * 0.1, g.x, g.y, g.r);
    shade.addColorStop(0, 'rgba(255,255,255,0.16)');
    shade.addColorStop(0.7, 'rgba(255,255,255,0.02)');
    shade.addColorStop(1, 'rgba(180,210,255,0.35)');
    ctx.fillStyle = shade;
    ctx.beginPath();
    ctx.arc(g.x, g.y, g.r, 0, Math.PI * 2);
    ctx.fill();
    ctx.strokeStyle = 'rgba(255,255,255,0.55)';
    ctx.lineWidth = g.r * 0.03;
    ctx.beginPath();
    ctx.arc(g.x, g.y, g.r * 0.86, Math.PI * 1.1, Math.PI * 1.4);
    ctx.stroke();
  }

  function base(ctx, g) {
    ctx.fillStyle = 'rgba(0,0,0,0.35)';
    ctx.beginPath();
    ctx.ellipse(g.x, g.y + g.r * 1.27, g.r * 1.1, g.r * 0.1, 0, 0, Math.PI * 2);
    ctx.fill();
    ctx.fillStyle = '#4a2c18';
    ctx.beginPath();
    ctx.moveTo(g.x - g.r * 0.78, g.y + g.r * 0.78);
    ctx.lineTo(g.x + g.r * 0.78, g.y + g.r * 0.78);
    ctx.lineTo(g.x + g.r * 0.95, g.y + g.r * 1.2);
    ctx.lineTo(g.x - g.r * 0.95, g.y + g.r * 1.2);
    ctx.closePath();
    ctx.fill();
    Paint.wood(ctx, g.x - g.r * 0.98, g.y + g.r * 1.16, g.r * 1.96, g.r * 0.1, 'oak', 8);
  }

  // A banker's lamp: a brass stem and a green shade, lit at every hour.
  function deskLamp(ctx, e, x, y, s) {
    ctx.fillStyle = '#6a4a1c';
    ctx.beginPath();
    ctx.ellipse(x, y, s * 0.28, s * 0.06, 0, 0, Math.PI * 2);
    ctx.fill();
    ctx.fillStyle = '#b08a3a';
    ctx.fillRect(x - s * 0.025, y - s * 0.55, s * 0.05, s * 0.55);
    const g = ctx.createLinearGradient(0, y - s * 0.75, 0, y - s * 0.5);
    g.addColorStop(0, '#2f8a58');
    g.addColorStop(1, '#14482c');
    ctx.fillStyle = g;
    ctx.beginPath();
    ctx.moveTo(x - s * 0.42, y - s * 0.5);
    ctx.quadraticCurveTo(x - s * 0.4, y - s * 0.78, x, y - s * 0.78);
    ctx.quadraticCurveTo(x + s * 0.4, y - s * 0.78, x + s * 0.42, y - s * 0.5);
    ctx.closePath();
    ctx.fill();
    ctx.fillStyle = '#ffe6b0';
    ctx.fillRect(x - s * 0.38, y - s * 0.51, s * 0.76, s * 0.03);
    e.lights.glow(x, y - s * 0.4, s * 1.4, 'rgba(255,214,150,A)');
  }

  Look.start({
    indoor: true,
    shelves: 'walnut',
    fallArea(w, h) {
      const g = ball(w, h);
      return {x: g.x - g.r, y: g.y - g.r, w: g.r * 2, h: g.r * 2};
    },
    fallClip(ctx, w, h) {
      ctx.beginPath();
      ctx.arc(w / 2, h / 2, w / 2 * 0.97, 0, Math.PI * 2);
      ctx.clip();
    },
    fall: (e) => e.weather === 'rain' ? 'rain' : 'snow',
    paint(ctx, w, h, e) {
      room(ctx, w, h, e);
      const g = ball(w, h);
      Clutter.scatter(ctx, {x: w * 0.06, y: h * 0.76, w: w * 0.88, h: h * 0.2}, e.state.mess, h * 0.09, 14);
      base(ctx, g);
      ctx.save();
      ctx.beginPath();
      ctx.arc(g.x, g.y, g.r, 0, Math.PI * 2);
      ctx.clip();
      village(ctx, g);
      if (foggy) {
        const fog = ctx.createRadialGradient(g.x, g.y + g.r * 0.2, g.r * 0.2, g.x, g.y, g.r);
        fog.addColorStop(0, 'rgba(225,235,245,0.35)');
        fog.addColorStop(1, 'rgba(235,242,250,0.8)');
        ctx.fillStyle = fog;
        ctx.fillRect(g.x - g.r, g.y - g.r, g.r * 2, g.r * 2);
      }
      ctx.restore();
      glass(ctx, g);
      deskLamp(ctx, e, w * 0.8, h * 0.84, h * 0.26);
    },
  });
})();
