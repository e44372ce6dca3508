// Drawing helpers the pages share: canvases, skies by the hour, pictures with a painted
// stand-in, falling things, wood, rugs, snow caps, shelves and their name plates.
(function () {
  'use strict';

  // A canvas filling the window at the screen's pixel density (at most 2), or at a share
  // of it for layers whose soft content does not need every pixel.
  function fit(canvas, share) {
    const dpr = Math.min(2, window.devicePixelRatio || 1) * (share || 1);
    const w = Math.max(1, window.innerWidth), h = Math.max(1, window.innerHeight);
    if (canvas.width !== Math.round(w * dpr) || canvas.height !== Math.round(h * dpr)) {
      canvas.width = Math.round(w * dpr);
      canvas.height = Math.round(h * dpr);
    }
    const ctx = canvas.getContext('2d');
    // Every redraw starts from the same state, whatever the last one left behind.
    ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = 'source-over';
    ctx.lineWidth = 1;
    ctx.lineCap = 'butt';
    ctx.shadowColor = 'transparent';
    ctx.shadowBlur = 0;
    ctx.shadowOffsetX = 0;
    ctx.shadowOffsetY = 0;
    return {ctx: ctx, w: w, h: h};
  }

  // One spare canvas the size of another, cleared, with the same transform, for a pass that
  // needs a copy (a sky to go behind, a mask); one pass uses it at a time.
  let spare = null;
  function scratch(canvas) {
    spare = spare || document.createElement('canvas');
    if (spare.width !== canvas.width || spare.height !== canvas.height) {
      spare.width = canvas.width;
      spare.height = canvas.height;
    }
    const ctx = spare.getContext('2d');
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = 'source-over';
    ctx.clearRect(0, 0, spare.width, spare.height);
    ctx.setTransform(canvas.getContext('2d').getTransform());
    return ctx;
  }

  // A small repeatable random source, so a painted scene looks the same on every redraw.
  function random(seed) {
    let a = seed >>> 0;
    return function () {
      a = (a + 0x6D2B79F5) >>> 0;
      let t = a;
      t = Math.imul(t ^ (t >>> 15), t | 1);
      t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
      return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
  }

  function mix(a, b, t) { return a + (b - a) * t; }
  function mixColor(a, b, t) {
    return [0, 1, 2].map((i) => Math.round(mix(a[i], b[i], t)));
  }
  function rgb(c, alpha) {
    return alpha === undefined ? 'rgb(' + c.join(',') + ')' : 'rgba(' + c.join(',') + ',' + alpha + ')';
  }

  // Sky colours through the day: [hour, top, horizon].
  const SKY = [
    [0, [6, 10, 28], [20, 28, 58]],
    [4.5, [10, 14, 40], [34, 36, 70]],
    [6, [40, 50, 100], [196, 122, 112]],
    [7.5, [90, 130, 190], [250, 190, 140]],
    [10, [64, 128, 206], [176, 212, 240]],
    [16, [62, 122, 200], [190, 216, 236]],
    [18.2, [70, 80, 150], [255, 170, 100]],
    [19.6, [40, 36, 90], [220, 100, 90]],
    [21, [14, 18, 50], [50, 40, 80]],
    [24, [6, 10, 28], [20, 28, 58]],
  ];

  function skyAt(hour) {
    hour = ((hour % 24) + 24) % 24;
    for (let i = 1; i < SKY.length; i++) {
      if (hour <= SKY[i][0]) {
        const a = SKY[i - 1], b = SKY[i];
        const t = (hour - a[0]) / (b[0] - a[0]);
        return {top: mixColor(a[1], b[1], t), horizon: mixColor(a[2], b[2], t)};
      }
    }
    return {top: SKY[0][1], horizon: SKY[0][2]};
  }
  // 0 at night, 1 from mid-morning to mid-afternoon; the sun is up from about 6 to 19.5.
  function daylight(hour) {
    hour = ((hour % 24) + 24) % 24;
    return Math.max(0, Math.min(1, Math.sin(((hour - 6) / 13.5) * Math.PI) * 1.6));
  }
  function bell(x, centre, width) {
    const d = (x - centre) / width;
    return Math.exp(-d * d);
  }
  // The light of the hour: day (0 to 1), warm (the low sun of dawn and dusk), lamps (how far
  // lamps and windows are lit) and overcast (how grey the weather makes it).
  function lightAt(hour, weather) {
    hour = ((hour % 24) + 24) % 24;
    const day = daylight(hour);
    const grey = {cloudy: 0.5, rain: 0.75, fog: 0.6, snow: 0.45}[weather] || 0;
    return {
      day: day,
      warm: Math.max(bell(hour, 7, 1.2), bell(hour, 18.4, 1.3)) * (1 - grey * 0.7),
      lamps: Math.max(0, Math.min(1, (0.5 - day) / 0.35 + grey * 0.25)),
      overcast: grey,
    };
  }

  function sky(ctx, x, y, w, h, hour, weather) {
    const c = skyAt(hour);
    let top = c.top, horizon = c.horizon;
    if (weather === 'cloudy' || weather === 'rain' || weather === 'fog' || weather === 'snow') {
      const grey = weather === 'fog' ? [170, 176, 184] : [120, 128, 140];
      const amount = weather === 'fog' ? 0.6 : 0.45;
      const light = 0.25 + 0.75 * daylight(hour);
      // clouds by night keep the blue of the moonlit sky behind them
      const cloud = mixColor(grey.map((v) => v * light), [24, 32, 64], 1 - daylight(hour));
      top = mixColor(top, cloud, amount);
      horizon = mixColor(horizon, cloud, amount);
    }
    const g = ctx.createLinearGradient(0, y, 0, y + h);
    g.addColorStop(0, rgb(top));
    g.addColorStop(1, rgb(horizon));
    ctx.fillStyle = g;
    ctx.fillRect(x, y, w, h);
    const night = 1 - daylight(hour);
    if (night > 0.5 && (weather === 'sunny' || weather === 'snow')) {
      const r = random(7);
      ctx.fillStyle = 'rgba(255,255,240,' + ((night - 0.5) * 1.6).toFixed(2) + ')';
      for (let i = 0; i < 90; i++) {
        const s = r() < 0.1 ? 1.6 : 0.9;
        ctx.fillRect(x + r() * w, y + r() * h * 0.7, s, s);
      }
    }
    celestial(ctx, x, y, w, h, hour, weather);
    if (weather === 'cloudy' || weather === 'rain') clouds(ctx, x, y, w, h, hour, weather === 'rain' ? 0.75 : 0.5);
  }

  // Soft banks of cloud across the upper sky, lit by the hour.
  function clouds(ctx, x, y, w, h, hour, amount) {
    const r = random(19), light = 0.35 + 0.65 * daylight(hour);
    const tone = [225, 228, 236].map((c) => Math.round(c * light));
    ctx.save();
    for (let i = 0; i < 9; i++) {
      const cx = x + r() * w, cy = y + h * (0.1 + r() * 0.35), rx = w * (0.12 + r() * 0.14), ry = h * (0.05 + r() * 0.05);
      const g = ctx.createRadialGradient(cx, cy, 0, cx, cy, rx);
      g.addColorStop(0, rgb(tone, amount));
      g.addColorStop(1, rgb(tone, 0));
      ctx.fillStyle = g;
      ctx.beginPath();
      ctx.ellipse(cx, cy, rx, ry * 1.6, 0, 0, Math.PI * 2);
      ctx.fill();
    }
    ctx.restore();
  }

  // The sun by day, the moon by night, along an arc over the sky.
  function celestial(ctx, x, y, w, h, hour, weather) {
    if (weather === 'fog' || weather === 'rain') return;
    const day = hour >= 6 && hour < 20;
    const t = day ? (hour - 6) / 14 : (((hour + 4) % 24)) / 10;
    if (t < 0 || t > 1) return;
    const cx = x + w * (0.1 + 0.8 * t);
    const cy = y + h * (0.75 - Math.sin(t * Math.PI) * 0.6);
    const r = Math.min(w, h) * (day ? 0.05 : 0.04);
    const glow = ctx.createRadialGradient(cx, cy, r * 0.4, cx, cy, r * 4);
    glow.addColorStop(0, day ? 'rgba(255,240,200,0.55)' : 'rgba(220,230,255,0.35)');
    glow.addColorStop(1, 'rgba(255,255,255,0)');
    ctx.fillStyle = glow;
    ctx.fillRect(cx - r * 4, cy - r * 4, r * 8, r * 8);
    ctx.save();
    if (!day) {
      // a crescent: the disc less a shifted one, so the sky shows through where it is dark
      ctx.beginPath();
      ctx.rect(cx - r - 1, cy - r - 1, r * 2 + 2, r * 2 + 2);
      ctx.arc(cx + r * 0.45, cy - r * 0.2, r * 0.9, 0, Math.PI * 2);
      ctx.clip('evenodd');
    }
    ctx.fillStyle = day ? '#fff4d6' : '#eef2ff';
    ctx.beginPath();
    ctx.arc(cx, cy, r, 0, Math.PI * 2);
    ctx.fill();
    ctx.restore();
  }

  // Rolling hills, far to near.
  function hills(ctx, w, h, baseY, colors, seed) {
    const r = random(seed);
    colors.forEach((color, i) => {
      const y0 = baseY + i * h * 0.06;
      ctx.fillStyle = color;
      ctx.beginPath();
      ctx.moveTo(0, h);
      const phase = r() * 10, amp = h * (0.05 - i * 0.008), freq = 1.5 + r() * 2;
      for (let x = 0; x <= w; x += 8)
        ctx.lineTo(x, y0 + Math.sin(x / w * freq * Math.PI + phase) * amp + Math.sin(x / w * 7 + phase) * amp * 0.3);
      ctx.lineTo(w, h);
      ctx.closePath();
      ctx.fill();
    });
  }

  function roundRect(ctx, x, y, w, h, r) {
    r = Math.max(0, Math.min(r, w / 2, h / 2));
    ctx.beginPath();
    ctx.moveTo(x + r, y);
    ctx.arcTo(x + w, y, x + w, y + h, r);
    ctx.arcTo(x + w, y + h, x, y + h, r);
    ctx.arcTo(x, y + h, x, y, r);
    ctx.arcTo(x, y, x + w, y, r);
    ctx.closePath();
  }

  const WOODS = {
    walnut: [[92, 58, 34], [128, 84, 50]],
    oak: [[150, 104, 62], [186, 138, 88]],
    pale: [[196, 168, 128], [222, 198, 160]],
    ice: [[168, 206, 230], [222, 240, 250]],
    stone: [[120, 120, 126], [160, 160, 166]],
  };
  // A plank with grain.
  function wood(ctx, x, y, w, h, tone, seed) {
    const c = WOODS[tone] || WOODS.walnut;
    const g = ctx.createLinearGradient(0, y, 0, y + h);
    g.addColorStop(0, rgb(c[1]));
    g.addColorStop(1, rgb(c[0]));
    ctx.fillStyle = g;
    ctx.fillRect(x, y, w, h);
    const r = random(seed || 3);
    ctx.strokeStyle = rgb(c[0], 0.35);
    ctx.lineWidth = 1;
    const lines = Math.max(2, Math.floor(h / 4));
    for (let i = 0; i < lines; i++) {
      const ly = y + (i + 0.5) * h / lines;
      ctx.beginPath();
      ctx.moveTo(x, ly);
      for (let lx = x; lx <= x + w; lx += 24) ctx.lineTo(lx, ly + (r() - 0.5) * 1.6);
      ctx.stroke();
    }
  }

  // A soft cap of snow lying on a line from x to x + w.
  // Draws from here on only inside the box, which starts clear; ctx.restore() ends it.
  function clearedClip(ctx, b) {
    ctx.clearRect(b.x, b.y, b.w, b.h);
    ctx.save();
    ctx.beginPath();
    ctx.rect(b.x, b.y, b.w, b.h);
    ctx.clip();
  }

  // An oval rug on a floor seen from above at a slant: a field and a border inside its edge.
  function rug(ctx, cx, cy, rx, ry, field, border) {
    ctx.fillStyle = field;
    ctx.beginPath();
    ctx.ellipse(cx, cy, rx, ry, 0, 0, Math.PI * 2);
    ctx.fill();
    ctx.strokeStyle = border;
    ctx.lineWidth = 3;
    ctx.beginPath();
    ctx.ellipse(cx, cy, rx * 0.88, ry * 0.8, 0, 0, Math.PI * 2);
    ctx.stroke();
  }

  function snowCap(ctx, x, y, w, depth, seed) {
    if (w <= 0 || depth <= 0) return;
    const r = random(seed || 11);
    ctx.fillStyle = '#f7fbff';
    ctx.beginPath();
    ctx.moveTo(x - 2, y + 1);
    const bumps = Math.max(2, Math.round(w / 26));
    for (let i = 0; i <= bumps; i++) {
      const bx = x + (i / bumps) * w;
      const bump = depth * (0.75 + r() * 0.5);
      ctx.quadraticCurveTo(bx - w / bumps / 2, y - bump * 1.3, bx, y - bump);
    }
    ctx.lineTo(x + w + 2, y + 1);
    ctx.closePath();
    ctx.fill();
    ctx.fillStyle = 'rgba(150,180,220,0.35)';
    ctx.fillRect(x, y - 1, w, 2);
  }

  // A brass name plate centred at (cx, cy).
  function plate(ctx, text, cx, cy, maxWidth) {
    text = String(text || '');
    if (!text) return;
    ctx.font = '600 12px "DejaVu Serif", Georgia, serif';
    let t = text;
    while (t.length > 1 && ctx.measureText(t).width > maxWidth - 16) t = t.slice(0, -1);
    if (t !== text) t = t.slice(0, -1) + '…';
    const w = Math.min(maxWidth, ctx.measureText(t).width + 18), h = 18;
    const g = ctx.createLinearGradient(0, cy - h / 2, 0, cy + h / 2);
    g.addColorStop(0, '#f3d98b');
    g.addColorStop(0.5, '#c9a24b');
    g.addColorStop(1, '#8d6a26');
    ctx.fillStyle = g;
    roundRect(ctx, cx - w / 2, cy - h / 2, w, h, 3);
    ctx.fill();
    ctx.strokeStyle = 'rgba(60,40,10,0.6)';
    ctx.stroke();
    ctx.fillStyle = '#3b2a0c';
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    ctx.fillText(t, cx, cy + 0.5);
  }

  // A shelf around a group of icons: a back panel, a board under it, a name plate above.
  function shelf(ctx, s, tone, snowy, seed) {
    ctx.save();
    const back = ctx.createLinearGradient(0, s.y, 0, s.y + s.h);
    back.addColorStop(0, tone === 'ice' ? 'rgba(200,230,255,0.12)' : 'rgba(30,18,8,0.42)');
    back.addColorStop(1, tone === 'ice' ? 'rgba(200,230,255,0.3)' : 'rgba(60,36,16,0.55)');
    ctx.fillStyle = back;
    ctx.fillRect(s.x, s.y, s.w, s.h);
    ctx.shadowColor = 'rgba(0,0,0,0.35)';
    ctx.shadowBlur = 10;
    ctx.shadowOffsetY = 4;
    const board = 12;
    wood(ctx, s.x - 6, s.y + s.h - board / 2, s.w + 12, board, tone, seed);
    ctx.shadowColor = 'transparent';
    wood(ctx, s.x - 6, s.y - 4, 8, s.h + 2, tone, seed + 1);
    wood(ctx, s.x + s.w - 2, s.y - 4, 8, s.h + 2, tone, seed + 2);
    if (snowy) snowCap(ctx, s.x - 6, s.y + s.h - board / 2, s.w + 12, 5, seed);
    plate(ctx, s.name, s.x + s.w / 2, s.y - 6, Math.max(40, s.w * 0.8));
    ctx.restore();
  }

  // A picture of the asset folder, or null until (and unless) it loads; onload redraws.
  const pictures = {};
  function picture(src, onload) {
    let p = pictures[src];
    if (!p) {
      p = pictures[src] = {img: new Image(), ok: false, waiting: []};
      p.img.onload = () => { p.ok = true; p.waiting.forEach((f) => f()); p.waiting = []; };
      p.img.onerror = () => { p.waiting = []; };
      p.img.src = src;
    }
    if (!p.ok && onload) p.waiting.push(onload);
    return p.ok ? p.img : null;
  }

  window.Paint = {
    fit, scratch, random, mix, mixColor, rgb, skyAt, daylight, lightAt, sky, clouds, hills, roundRect, clearedClip, wood, rug,
    snowCap, plate, shelf, picture,
  };
})();
