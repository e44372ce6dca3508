// Small painted things several looks share: pines, houses with lit windows, lamps, ice.
(function () {
  'use strict';

  function pine(ctx, x, y, h, snowy, dark) {
    const w = h * 0.55;
    ctx.fillStyle = '#4a3020';
    ctx.fillRect(x - h * 0.04, y - h * 0.12, h * 0.08, h * 0.12);
    for (let i = 0; i < 3; i++) {
      const ty = y - h * 0.1 - i * h * 0.28, tw = w * (1 - i * 0.25);
      ctx.fillStyle = dark || '#1f4a36';
      ctx.beginPath();
      ctx.moveTo(x - tw / 2, ty);
      ctx.lineTo(x, ty - h * 0.45);
      ctx.lineTo(x + tw / 2, ty);
      ctx.closePath();
      ctx.fill();
      if (snowy) {
        ctx.fillStyle = 'rgba(245,250,255,0.9)';
        ctx.beginPath();
        ctx.moveTo(x - tw * 0.28, ty - h * 0.2);
        ctx.lineTo(x, ty - h * 0.45);
        ctx.lineTo(x + tw * 0.28, ty - h * 0.2);
        ctx.quadraticCurveTo(x, ty - h * 0.26, x - tw * 0.28, ty - h * 0.2);
        ctx.fill();
      }
    }
  }

  // A house standing on y; windows glow after dusk, and "flicker" makes some warmer.
  function house(ctx, x, y, w, h, wall, roof, light, snowy, seed) {
    const r = Paint.random(seed);
    ctx.fillStyle = wall;
    ctx.fillRect(x, y - h, w, h);
    ctx.fillStyle = 'rgba(0,0,0,0.18)';
    ctx.fillRect(x + w * 0.7, y - h, w * 0.3, h);
    ctx.fillStyle = roof;
    ctx.beginPath();
    ctx.moveTo(x - w * 0.12, y - h);
    ctx.lineTo(x + w / 2, y - h - w * 0.5);
    ctx.lineTo(x + w * 1.12, y - h);
    ctx.closePath();
    ctx.fill();
    if (snowy) {
      ctx.fillStyle = '#f4f8ff';
      ctx.beginPath();
      ctx.moveTo(x - w * 0.14, y - h + 2);
      ctx.lineTo(x + w / 2, y - h - w * 0.5 - 3);
      ctx.lineTo(x + w * 1.14, y - h + 2);
      ctx.lineTo(x + w / 2, y - h - w * 0.36);
      ctx.closePath();
      ctx.fill();
    }
    const glow = 1 - light;
    const cols = Math.max(1, Math.round(w / 26)), rows = Math.max(1, Math.round(h / 30));
    for (let i = 0; i < cols; i++) {
      for (let j = 0; j < rows; j++) {
        const wx = x + (i + 0.5) * w / cols - 5, wy = y - h + (j + 0.35) * h / rows;
        const lit = glow > 0.3 && r() < 0.75;
        ctx.fillStyle = lit ? 'rgba(255,' + Math.round(190 + r() * 40) + ',110,' + (0.5 + glow * 0.5).toFixed(2) + ')' : 'rgba(40,50,70,0.8)';
        ctx.fillRect(wx, wy, 10, 12);
        if (lit) {
          const g = ctx.createRadialGradient(wx + 5, wy + 6, 1, wx + 5, wy + 6, 22);
          g.addColorStop(0, 'rgba(255,200,120,' + (0.35 * glow).toFixed(2) + ')');
          g.addColorStop(1, 'rgba(255,200,120,0)');
          ctx.fillStyle = g;
          ctx.fillRect(wx - 20, wy - 20, 50, 52);
        }
      }
    }
    ctx.fillStyle = 'rgba(60,36,22,0.95)';
    ctx.fillRect(x + w * 0.42, y - h * 0.34, w * 0.16, h * 0.34);
  }

  function lamp(ctx, x, y, h, lit) {
    ctx.fillStyle = '#222833';
    ctx.fillRect(x - 1.5, y - h, 3, h);
    ctx.fillRect(x - 6, y - h - 10, 12, 10);
    if (lit > 0.3) {
      const g = ctx.createRadialGradient(x, y - h - 5, 2, x, y - h - 5, h * 0.7);
      g.addColorStop(0, 'rgba(255,214,140,' + (0.6 * lit).toFixed(2) + ')');
      g.addColorStop(1, 'rgba(255,214,140,0)');
      ctx.fillStyle = g;
      ctx.beginPath();
      ctx.arc(x, y - h - 5, h * 0.7, 0, Math.PI * 2);
      ctx.fill();
      ctx.fillStyle = '#ffe2a8';
      ctx.fillRect(x - 4, y - h - 8, 8, 6);
    }
  }

  // Snowy ground from y down, with soft drifts.
  function snowGround(ctx, w, h, y, light, seed) {
    const shade = Math.round(150 + 100 * light);
    const g = ctx.createLinearGradient(0, y, 0, h);
    g.addColorStop(0, 'rgb(' + (shade - 10) + ',' + (shade - 2) + ',' + Math.min(255, shade + 20) + ')');
    g.addColorStop(1, 'rgb(' + (shade - 40) + ',' + (shade - 30) + ',' + shade + ')');
    Paint.hills(ctx, w, h, y, [g], seed);
  }

  window.Scenery = {pine, house, lamp, snowGround};
})();
