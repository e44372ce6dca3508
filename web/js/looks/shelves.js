// Loose shelves: a calm papered wall where the sun from an unseen window lays a patch of
// light that crosses it with the hours, a lamp after dusk, a floor with the mess on it, and
// the user's shelves.
(function () {
  function sunPatch(ctx, w, h, e) {
    if (e.lit.day < 0.05 || e.weather === 'fog' || e.weather === 'rain') return;
    const t = Math.max(0, Math.min(1, (e.hour - 6) / 13.5));
    const x = w * (1.05 - t * 1.1), y = h * 0.18, pw = w * 0.2, ph = h * 0.5;
    const warm = e.lit.warm;
    const alpha = (0.16 + 0.1 * warm) * e.lit.day * (1 - e.lit.overcast * 0.8);
    ctx.save();
    ctx.fillStyle = 'rgba(255,' + Math.round(236 - 60 * warm) + ',' + Math.round(190 - 90 * warm) + ',' + alpha.toFixed(3) + ')';
    ctx.beginPath();
    const skew = (t - 0.5) * pw * 0.8;
    ctx.moveTo(x, y);
    ctx.lineTo(x + pw, y);
    ctx.lineTo(x + pw + skew, y + ph);
    ctx.lineTo(x + skew, y + ph);
    ctx.closePath();
    ctx.fill();
    ctx.strokeStyle = 'rgba(60,40,30,' + (alpha * 0.8).toFixed(3) + ')';
    ctx.lineWidth = 8;
    ctx.beginPath();
    ctx.moveTo(x + pw / 2, y); ctx.lineTo(x + pw / 2 + skew, y + ph);
    ctx.moveTo(x, y + ph / 2); ctx.lineTo(x + pw + skew / 2, y + ph / 2);
    ctx.stroke();
    ctx.restore();
  }

  function plant(ctx, e, x, y, s) {
    ctx.fillStyle = '#9a5a3a';
    ctx.beginPath();
    ctx.moveTo(x - s * 0.2, y - s * 0.3);
    ctx.lineTo(x + s * 0.2, y - s * 0.3);
    ctx.lineTo(x + s * 0.15, y);
    ctx.lineTo(x - s * 0.15, y);
    ctx.closePath();
    ctx.fill();
    const r = Paint.random(4);
    ctx.strokeStyle = '#3f7a3a';
    ctx.lineWidth = 5;
    ctx.lineCap = 'round';
    for (let i = 0; i < 9; i++) {
      const a = -Math.PI / 2 + (r() - 0.5) * 2;
      ctx.beginPath();
      ctx.moveTo(x, y - s * 0.3);
      ctx.quadraticCurveTo(x + Math.cos(a) * s * 0.3, y - s * 0.6, x + Math.cos(a) * s * 0.6, y - s * 0.3 + Math.sin(a) * s * 0.7);
      ctx.stroke();
    }
    if (e.season === 'spring' || e.season === 'summer') {
      ctx.fillStyle = '#f4d24a';
      for (let i = 0; i < 5; i++) {
        ctx.beginPath();
        ctx.arc(x + (r() - 0.5) * s * 0.8, y - s * (0.7 + r() * 0.3), 5, 0, Math.PI * 2);
        ctx.fill();
      }
    }
  }

  Look.start({
    indoor: true,
    shelves: 'oak',
    snowyShelves: (e) => e.weather === 'snow',
    shakeKind: 'snow',
    fall: () => 'none',
    paint(ctx, w, h, e) {
      const g = ctx.createLinearGradient(0, 0, 0, h);
      g.addColorStop(0, '#8c9a82');
      g.addColorStop(1, '#6e7c66');
      ctx.fillStyle = g;
      ctx.fillRect(0, 0, w, h);
      ctx.fillStyle = 'rgba(255,250,230,0.07)';
      for (let y = 20; y < h * 0.74; y += 44) {
        for (let x = (y / 44) % 2 ? 22 : 0; x < w; x += 44) {
          ctx.beginPath();
          ctx.ellipse(x, y, 5, 9, 0, 0, Math.PI * 2);
          ctx.fill();
        }
      }
      sunPatch(ctx, w, h, e);
      Paint.wood(ctx, 0, h * 0.74, w, 14, 'oak', 2);
      ctx.fillStyle = '#5a4a3a';
      ctx.fillRect(0, h * 0.755, w, h * 0.125);
      ctx.strokeStyle = 'rgba(0,0,0,0.18)';
      ctx.lineWidth = 2;
      for (let x = 30; x < w; x += 160) ctx.strokeRect(x, h * 0.77, 130, h * 0.09);
      Paint.wood(ctx, 0, h * 0.88, w, h * 0.12, 'oak', 6);
      plant(ctx, e, w * 0.05, h * 0.93, h * 0.2);
      Clutter.scatter(ctx, {x: w * 0.1, y: h * 0.9, w: w * 0.85, h: h * 0.08}, e.state.mess, h * 0.06, 8);
      e.lights.lamp(w * 0.5, h * 0.02, h * 0.45);
    },
  });
})();
