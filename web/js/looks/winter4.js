// The old snow globe: a village in a glass ball on a wooden base in a dim room. With
// "?fog=glass" the glass is misted over and the village shows through it.
(function () {
  const foggy = Nivora.query('fog') === 'glass';

  function globe(w, h) {
    const r = Math.min(w, h) * 0.36;
    return {x: w / 2, y: h * 0.46, r: r};
  }

  Look.start({
    shelves: 'walnut',
    fallClip(ctx, w, h) {
      const g = globe(w, h);
      ctx.beginPath();
      ctx.arc(g.x, g.y, g.r * 0.97, 0, Math.PI * 2);
      ctx.clip();
    },
    fall: (e) => e.weather === 'rain' ? 'rain' : 'snow',
    paint(ctx, w, h, e) {
      const room = ctx.createRadialGradient(w / 2, h * 0.4, 10, w / 2, h * 0.5, Math.max(w, h) * 0.7);
      room.addColorStop(0, '#2a3550');
      room.addColorStop(1, '#0b0f1c');
      ctx.fillStyle = room;
      ctx.fillRect(0, 0, w, h);
      const g = globe(w, h);
      Paint.wood(ctx, 0, h * 0.82, w, h * 0.18, 'walnut', 5);
      // base
      ctx.fillStyle = '#4a2c18';
      ctx.beginPath();
      ctx.moveTo(g.x - g.r * 0.8, g.y + g.r * 0.8);
      ctx.lineTo(g.x + g.r * 0.8, g.y + g.r * 0.8);
      ctx.lineTo(g.x + g.r * 0.95, g.y + g.r * 1.25);
      ctx.lineTo(g.x - g.r * 0.95, g.y + g.r * 1.25);
      ctx.closePath();
      ctx.fill();
      Paint.wood(ctx, g.x - g.r * 0.95, g.y + g.r * 1.18, g.r * 1.9, g.r * 0.1, 'oak', 8);
      // inside the ball
      ctx.save();
      ctx.beginPath();
      ctx.arc(g.x, g.y, g.r, 0, Math.PI * 2);
      ctx.clip();
      Paint.sky(ctx, g.x - g.r, g.y - g.r, g.r * 2, g.r * 1.4, e.hour, e.weather);
      const r = Paint.random(4);
      for (let i = 0; i < 9; i++) Scenery.pine(ctx, g.x - g.r + r() * g.r * 2, g.y + g.r * 0.25, g.r * (0.2 + r() * 0.12), true);
      Scenery.house(ctx, g.x - g.r * 0.35, g.y + g.r * 0.5, g.r * 0.35, g.r * 0.3, '#b5523b', '#5b3428', e.light, true, 2);
      Scenery.house(ctx, g.x + g.r * 0.05, g.y + g.r * 0.55, g.r * 0.3, g.r * 0.36, '#d8b27a', '#4a2a20', e.light, true, 3);
      ctx.fillStyle = '#eef4ff';
      ctx.fillRect(g.x - g.r, g.y + g.r * 0.55, g.r * 2, g.r);
      if (foggy) {
        const fog = ctx.createRadialGradient(g.x, g.y + g.r * 0.2, g.r * 0.2, g.x, g.y, g.r);
        fog.addColorStop(0, 'rgba(225,235,245,0.35)');
        fog.addColorStop(1, 'rgba(235,242,250,0.8)');
        ctx.fillStyle = fog;
        ctx.fillRect(g.x - g.r, g.y - g.r, g.r * 2, g.r * 2);
      }
      ctx.restore();
      // the glass: rim shade and a highlight
      const shade = ctx.createRadialGradient(g.x - g.r * 0.3, g.y - g.r * 0.35, g.r * 0.1, g.x, g.y, g.r);
      shade.addColorStop(0, 'rgba(255,255,255,0.18)');
      shade.addColorStop(0.7, 'rgba(255,255,255,0.02)');
      shade.addColorStop(1, 'rgba(180,210,255,0.35)');
      ctx.fillStyle = shade;
      ctx.beginPath();
      ctx.arc(g.x, g.y, g.r, 0, Math.PI * 2);
      ctx.fill();
      ctx.strokeStyle = 'rgba(255,255,255,0.5)';
      ctx.lineWidth = g.r * 0.03;
      ctx.beginPath();
      ctx.arc(g.x, g.y, g.r * 0.86, Math.PI * 1.1, Math.PI * 1.4);
      ctx.stroke();
    },
  });
})();
