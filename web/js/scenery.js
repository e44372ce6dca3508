// Small painted things several looks share: ground for the season, pines and leafy trees,
// houses whose windows light up, lamps, drifts at the foot of icons. Depth (0 near, 1 far)
// fades things into the haze of the distance.
(function () {
  'use strict';

  const HAZE = [190, 206, 228];
  const GRASS = {spring: [112, 170, 84], summer: [82, 146, 62], autumn: [130, 138, 70], winter: [176, 182, 170]};
  const SNOW = [240, 245, 252];
  const CROWN = {
    spring: ['#f4c6d8', '#f9e1ea', '#9ccf7a'],
    summer: ['#3f7d3a', '#4f9444', '#2f6a30'],
    autumn: ['#d26a2a', '#e2a233', '#a8402a'],
  };

  function haze(c, depth) { return Paint.mixColor(c, HAZE, Math.max(0, Math.min(1, depth)) * 0.65); }
  function tone(c, depth) { return Paint.rgb(haze(c, depth)); }

  // How much snow lies: all of it in winter or while it snows; looks made for winter keep
  // some (keep) the rest of the year.
  function snowCover(e, keep) {
    if (e.weather === 'snow' || e.season === 'winter') return 1;
    return keep || 0;
  }

  function groundColor(e, snow) {
    return Paint.mixColor(GRASS[e.season] || GRASS.summer, SNOW, Math.max(0, Math.min(1, snow)));
  }

  // Rolling ground from y down, lighter at its crest; wet ground shines after rain.
  function ground(ctx, w, h, y, e, snow, seed, depth) {
    const c = groundColor(e, snow);
    const g = ctx.createLinearGradient(0, y - h * 0.04, 0, h);
    g.addColorStop(0, tone(c, depth || 0));
    g.addColorStop(1, tone(c.map((v) => v * 0.8), depth || 0));
    Paint.hills(ctx, w, h, y, [g], seed);
    if (e.weather === 'rain') {
      ctx.fillStyle = 'rgba(200,215,235,0.12)';
      const r = Paint.random(seed + 3);
      for (let i = 0; i < 14; i++) {
        ctx.beginPath();
        ctx.ellipse(r() * w, y + (h - y) * (0.2 + r() * 0.75), 30 + r() * 60, 4 + r() * 5, 0, 0, Math.PI * 2);
        ctx.fill();
      }
    }
  }

  // Far mountains with snowy tops.
  function mountains(ctx, w, h, y, peak, seed, depth, snow) {
    const r = Paint.random(seed);
    const pts = [];
    for (let x = -w * 0.05; x <= w * 1.05; x += w / 7) pts.push([x + r() * w * 0.06, y - peak * (0.4 + r() * 0.6)]);
    ctx.fillStyle = tone([108, 122, 150], depth);
    ctx.beginPath();
    ctx.moveTo(-w * 0.1, y + peak * 0.5);
    for (const [px, py] of pts) ctx.lineTo(px, py);
    ctx.lineTo(w * 1.1, y + peak * 0.5);
    ctx.closePath();
    ctx.fill();
    ctx.fillStyle = tone([236, 242, 250], depth * 0.6);
    for (const [px, py] of pts) {
      const cap = peak * (0.12 + 0.2 * snow);
      ctx.beginPath();
      ctx.moveTo(px - cap * 0.9, py + cap);
      ctx.lineTo(px, py);
      ctx.lineTo(px + cap * 0.9, py + cap);
      ctx.quadraticCurveTo(px, py + cap * 0.7, px - cap * 0.9, py + cap);
      ctx.fill();
    }
  }

  function pine(ctx, x, y, h, snow, depth) {
    const w = h * 0.55;
    ctx.fillStyle = tone([74, 48, 32], depth);
    ctx.fillRect(x - h * 0.04, y - h * 0.12, h * 0.08, h * 0.12);
    for (let i = 0; i < 3; i++) {
      const ty = y - h * 0.1 - i * h * 0.26, tw = w * (1 - i * 0.25);
      ctx.fillStyle = tone(i % 2 ? [34, 80, 58] : [28, 70, 52], depth);
      ctx.beginPath();
      ctx.moveTo(x - tw / 2, ty);
      ctx.lineTo(x, ty - h * 0.45);
      ctx.lineTo(x + tw / 2, ty);
      ctx.closePath();
      ctx.fill();
      if (snow > 0.3) {
        ctx.fillStyle = tone([244, 248, 255], depth * 0.5);
        ctx.beginPath();
        ctx.moveTo(x - tw * 0.3 * snow, ty - h * 0.2);
        ctx.lineTo(x, ty - h * 0.45);
        ctx.lineTo(x + tw * 0.3 * snow, ty - h * 0.2);
        ctx.quadraticCurveTo(x, ty - h * 0.26, x - tw * 0.3 * snow, ty - h * 0.2);
        ctx.fill();
      }
    }
  }

  // A leafy tree dressed for the season: blossom, green, gold, or bare branches with snow.
  function tree(ctx, x, y, h, e, snow, seed, depth) {
    const r = Paint.random(seed);
    ctx.strokeStyle = tone([84, 58, 40], depth);
    ctx.lineCap = 'round';
    ctx.lineWidth = h * 0.06;
    ctx.beginPath();
    ctx.moveTo(x, y);
    ctx.lineTo(x, y - h * 0.55);
    ctx.stroke();
    const crown = CROWN[e.season];
    if (!crown || snow >= 1) {
      ctx.lineWidth = h * 0.025;
      for (let i = 0; i < 7; i++) {
        const a = -Math.PI / 2 + (r() - 0.5) * 2.2, len = h * (0.25 + r() * 0.25);
        const sx = x, sy = y - h * (0.35 + r() * 0.25);
        ctx.strokeStyle = tone([84, 58, 40], depth);
        ctx.beginPath();
        ctx.moveTo(sx, sy);
        ctx.lineTo(sx + Math.cos(a) * len, sy + Math.sin(a) * len);
        ctx.stroke();
        if (snow > 0.3) {
          ctx.strokeStyle = tone([246, 250, 255], depth * 0.5);
          ctx.beginPath();
          ctx.moveTo(sx + Math.cos(a) * len * 0.3, sy + Math.sin(a) * len * 0.3 - 1.5);
          ctx.lineTo(sx + Math.cos(a) * len, sy + Math.sin(a) * len - 1.5);
          ctx.stroke();
        }
      }
      return;
    }
    for (let i = 0; i < 9; i++) {
      ctx.fillStyle = tone(hex(crown[Math.floor(r() * crown.length)]), depth);
      ctx.beginPath();
      ctx.arc(x + (r() - 0.5) * h * 0.5, y - h * (0.6 + r() * 0.3), h * (0.16 + r() * 0.08), 0, Math.PI * 2);
      ctx.fill();
    }
  }

  function hex(text) {
    const v = parseInt(text.slice(1), 16);
    return [(v >> 16) & 255, (v >> 8) & 255, v & 255];
  }

  // A house standing on y, with a chimney, a door and panes that may light up after dusk.
  function house(ctx, e, x, y, w, h, wall, roof, snow, seed, depth) {
    depth = depth || 0;
    const wallC = hex(wall), roofC = hex(roof);
    ctx.fillStyle = tone(roofC.map((v) => v * 0.8), depth);
    ctx.fillRect(x + w * 0.66, y - h - w * 0.42, w * 0.1, w * 0.3);
    ctx.fillStyle = tone(wallC, depth);
    ctx.fillRect(x, y - h, w, h);
    ctx.fillStyle = 'rgba(0,0,0,0.16)';
    ctx.fillRect(x + w * 0.72, y - h, w * 0.28, h);
    ctx.fillStyle = tone(roofC, depth);
    ctx.beginPath();
    ctx.moveTo(x - w * 0.1, y - h);
    ctx.lineTo(x + w / 2, y - h - w * 0.5);
    ctx.lineTo(x + w * 1.1, y - h);
    ctx.closePath();
    ctx.fill();
    if (snow > 0.3) {
      ctx.fillStyle = tone([244, 248, 255], depth * 0.5);
      ctx.beginPath();
      ctx.moveTo(x - w * 0.12, y - h + 2);
      ctx.lineTo(x + w / 2, y - h - w * 0.5 - 3);
      ctx.lineTo(x + w * 1.12, y - h + 2);
      ctx.lineTo(x + w / 2, y - h - w * (0.5 - 0.16 * snow));
      ctx.closePath();
      ctx.fill();
    }
    const cols = Math.max(1, Math.round(w / 30)), rows = Math.max(1, Math.round(h / 34));
    const pw = Math.min(14, w / cols * 0.45), ph = Math.min(16, h / rows * 0.5);
    for (let i = 0; i < cols; i++) {
      for (let j = 0; j < rows; j++) {
        const wx = x + (i + 0.5) * w / cols - pw / 2, wy = y - h + (j + 0.3) * h / rows;
        if (j === rows - 1 && Math.abs(wx + pw / 2 - (x + w / 2)) < w * 0.12) continue;
        ctx.fillStyle = tone([52, 64, 86], depth);
        ctx.fillRect(wx - 1.5, wy - 1.5, pw + 3, ph + 3);
        ctx.fillStyle = tone([150, 174, 200], depth);
        ctx.fillRect(wx, wy, pw, ph);
        e.lights.pane(wx, wy, pw, ph, 0.72, seed * 31 + i * 7 + j);
      }
    }
    ctx.fillStyle = tone([70, 42, 26], depth);
    ctx.fillRect(x + w * 0.42, y - Math.min(h * 0.42, 26), w * 0.16, Math.min(h * 0.42, 26));
  }

  // A street lamp on y; it lights, and lights the ground, after dusk.
  function lamp(ctx, e, x, y, h) {
    ctx.fillStyle = '#23282f';
    ctx.fillRect(x - 1.5, y - h, 3, h);
    ctx.fillRect(x - 5, y - h - 12, 10, 3);
    ctx.fillStyle = '#3a4250';
    ctx.fillRect(x - 4, y - h - 9, 8, 9);
    e.lights.lamp(x, y - h - 5, h * 0.8, y);
  }

  // Snow gathered at the foot of an icon box: none on fresh files, a deep drift on old ones.
  function drift(ctx, box, age, seed) {
    const depth = Math.max(0, Math.min(1.3, (age - 3) / 30));
    if (depth <= 0) return;
    const r = Paint.random(seed);
    const w = box.r - box.l, y = box.b - 4;
    const tall = 6 + 30 * depth;
    const g = ctx.createLinearGradient(0, y - tall, 0, y + 8);
    g.addColorStop(0, '#ffffff');
    g.addColorStop(1, '#cfdbee');
    ctx.fillStyle = g;
    ctx.beginPath();
    ctx.moveTo(box.l - 10, y + 8);
    ctx.bezierCurveTo(box.l + w * 0.1, y - tall * (0.6 + r() * 0.4), box.l + w * 0.5, y - tall * (1 + r() * 0.2),
                      box.l + w * 0.75, y - tall * 0.7);
    ctx.quadraticCurveTo(box.r + 4, y - tall * 0.4, box.r + 12, y + 8);
    ctx.closePath();
    ctx.fill();
  }

  // Drifts at the foot of every icon, when the look lies under snow.
  function drifts(ctx, e, snow) {
    if (snow < 0.5) return;
    e.state.icons.forEach((b, i) => drift(ctx, b, b.age, 70 + i));
  }

  window.Scenery = {drifts, haze, tone, hex, snowCover, groundColor, ground, mountains, pine, tree, house, lamp, drift};
})();
