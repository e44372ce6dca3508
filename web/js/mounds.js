// The snow overlay above the desktop icons: mounds over buried icons, aged snow on old ones
// by its depth, digging a mound or an icon's snow open and shut, and icons flying into the
// tidy folder. Transparent everywhere else; frames run only while something moves.
(function () {
  'use strict';

  const N = window.Nivora;
  const canvas = document.createElement('canvas');
  document.body.appendChild(canvas);

  const DIG_SECONDS = 0.45;
  const FLIGHT_SECONDS = 0.9;
  const STAGGER = 0.03;

  const digs = {};      // "m:" / "a:" + id -> {open, p}: how far a mound or snow is opened
  let flights = [];     // {img, x0, y0, size, delay}
  let flightTarget = {x: 0, y: 0, size: 64};
  let flightTime = 0;
  const crumbs = [];    // bits of snow thrown up by a dig

  function hash(text) {
    let h = 2166136261;
    for (let i = 0; i < text.length; i++) h = Math.imul(h ^ text.charCodeAt(i), 16777619);
    return h >>> 0;
  }

  function openness(key) { const d = digs[key]; return d ? d.p : 0; }

  // Still mounds and still snow are painted once into one picture of the page's size, redrawn
  // only when they change; a moving frame copies it and paints just what moves. (A picture
  // for each would cost memory by the number of old files on the desktop.)
  const still = document.createElement('canvas');
  let stillValid = false;
  // A mound about to open is no longer still, though it has not moved yet.
  function isStill(key) { const d = digs[key]; return !d || (d.p === 0 && !d.open); }

  function ease(t) { return t < 0.5 ? 2 * t * t : 1 - Math.pow(-2 * t + 2, 2) / 2; }

  // ---- mounds -----------------------------------------------------------------------------
  // A dome of snow from l to r standing on base, its crown at peak.
  function heap(ctx, l, r, base, peak, seed) {
    const w = r - l, h = base - peak, rnd = Paint.random(seed);
    const lean = (rnd() - 0.5) * 0.12;
    ctx.beginPath();
    ctx.moveTo(l, base);
    ctx.bezierCurveTo(l + w * 0.04, base - h * 0.75, l + w * (0.2 + lean), peak, l + w * (0.5 + lean), peak);
    ctx.bezierCurveTo(l + w * (0.8 + lean), peak, r - w * 0.04, base - h * 0.75, r, base);
    ctx.closePath();
  }

  // Light from the upper left on a white body.
  function shade(ctx, l, t, r, b) {
    const g = ctx.createRadialGradient(l + (r - l) * 0.35, t + (b - t) * 0.2, 2, l + (r - l) * 0.5, t + (b - t) * 0.5, Math.max(r - l, b - t) * 0.75);
    g.addColorStop(0, 'rgba(255,255,255,0)');
    g.addColorStop(1, 'rgba(120,150,195,0.32)');
    ctx.fillStyle = g;
    ctx.fill();
  }

  function snowFill(ctx, top, bottom) {
    const g = ctx.createLinearGradient(0, top, 0, bottom);
    g.addColorStop(0, '#ffffff');
    g.addColorStop(0.6, '#eef4fb');
    g.addColorStop(1, '#c9d8ea');
    return g;
  }

  function drawMound(ctx, m) { paintMound(ctx, m, ease(openness('m:' + m.id))); }

  function paintMound(ctx, m, p) {
    const seed = hash(m.id);
    const w = m.r - m.l, base = m.b + 6, peak = m.t - (m.b - m.t) * 0.08;
    ctx.save();
    ctx.fillStyle = 'rgba(40,60,90,0.18)';
    ctx.beginPath();
    ctx.ellipse(m.l + w / 2, base, w * 0.66, 7, 0, 0, Math.PI * 2);
    ctx.fill();
    // Opening, the heap parts to both sides and sinks into two banks.
    const halves = p > 0 ? [-1, 1] : [0];
    for (const side of halves) {
      ctx.save();
      if (side) {
        ctx.beginPath();
        const mid = m.l + w / 2;
        ctx.rect(side < 0 ? m.l - w : mid, peak - 20, w * 1.5, base - peak + 40);
        ctx.clip();
        ctx.translate(side * w * 0.42 * p, 0);
      }
      const top = peak + (base - peak) * 0.8 * p;
      heap(ctx, m.l - 16, m.r + 16, base, top, seed);
      ctx.fillStyle = snowFill(ctx, top, base);
      ctx.fill();
      shade(ctx, m.l - 16, top, m.r + 16, base);
      ctx.strokeStyle = 'rgba(150,175,205,0.5)';
      ctx.lineWidth = 1;
      ctx.stroke();
      ctx.restore();
    }
    if (p < 0.5) sparkle(ctx, m.l, peak, w, base - peak, seed, 1 - p * 2);
    ctx.restore();
  }

  function sparkle(ctx, x, y, w, h, seed, alpha) {
    const rnd = Paint.random(seed);
    ctx.fillStyle = 'rgba(255,255,255,' + (0.9 * alpha).toFixed(2) + ')';
    for (let i = 0; i < 6; i++) {
      const sx = x + w * (0.2 + rnd() * 0.6), sy = y + h * (0.2 + rnd() * 0.5);
      ctx.fillRect(sx - 1.5, sy, 3, 0.8);
      ctx.fillRect(sx, sy - 1.5, 0.8, 3);
    }
  }

  // ---- aged snow ---------------------------------------------------------------------------
  // Snow that settled on an icon nobody touched: d of 0.1 to 0.35 is a dusting on its top, from
  // there a drift rises from below, over the name by about 0.7 and most of the picture at 1;
  // more piles above it. Each file's drift has its own lumps, lean and glints. Peeked open, it
  // melts: it sinks into its base and thins before the last of it goes.
  function drawAged(ctx, a) {
    const melt = ease(openness('a:' + a.id));
    if (melt < 0.99 && a.d > 0.01) paintAged(ctx, a, melt);
  }

  // The drift's top from l to r: a few lumps at their own heights around level, a lean to one
  // side, and long ends that taper into the desktop.
  function driftTop(l, r, level, base, rnd) {
    const w = r - l, h = base - level, lumps = 2 + Math.floor(rnd() * 3), lean = (rnd() - 0.5) * 0.8;
    const points = [[l, base]];
    points.push([l + w * (0.08 + rnd() * 0.06), base - h * (0.2 + rnd() * 0.15)]);
    for (let i = 0; i < lumps; i++) {
      const t = (i + 0.5) / lumps;
      const rise = (rnd() - 0.5) * 0.45 + lean * (t - 0.5);
      points.push([l + w * (0.2 + 0.6 * t + (rnd() - 0.5) * 0.08), level - h * rise]);
      if (i < lumps - 1) points.push([l + w * (0.2 + 0.6 * (i + 1) / lumps), level + h * (0.08 + rnd() * 0.12)]);
    }
    points.push([r - w * (0.08 + rnd() * 0.06), base - h * (0.2 + rnd() * 0.15)]);
    points.push([r, base]);
    return points;
  }

  // A pillow of snow on the icon's top edge from l to r, thick at most, lumpy and overhanging.
  function cap(ctx, l, r, y, thick, rnd) {
    const w = r - l, bumps = 2 + Math.floor(rnd() * 2);
    ctx.beginPath();
    ctx.moveTo(l - 1, y + 1);
    ctx.quadraticCurveTo(l - 3, y - thick * 0.5, l + w * 0.12, y - thick * 0.8);
    for (let i = 1; i <= bumps; i++) {
      const x = l + w * (0.12 + 0.76 * i / bumps), peak = thick * (0.85 + rnd() * 0.4);
      ctx.quadraticCurveTo(x - w * 0.38 / bumps, y - peak * 1.25, x, y - thick * (0.7 + rnd() * 0.2));
    }
    ctx.quadraticCurveTo(r + 3, y - thick * 0.5, r + 1, y + 1);
    // the overhang's rounded underside
    ctx.quadraticCurveTo(l + w / 2, y + 1 + thick * 0.35, l - 1, y + 1);
    const body = ctx.createLinearGradient(0, y - thick * 1.2, 0, y + thick * 0.35);
    body.addColorStop(0, '#ffffff');
    body.addColorStop(0.6, '#f0f5fc');
    body.addColorStop(1, '#b9cde6');
    ctx.fillStyle = body;
    ctx.fill();
  }

  // A smooth outline through points: each corner rounded to the midpoints beside it.
  function smoothPath(ctx, points) {
    ctx.beginPath();
    ctx.moveTo(points[0][0], points[0][1]);
    for (let i = 1; i < points.length - 1; i++) {
      const [x, y] = points[i], [nx, ny] = points[i + 1];
      ctx.quadraticCurveTo(x, y, (x + nx) / 2, (y + ny) / 2);
    }
    const last = points[points.length - 1];
    ctx.lineTo(last[0], last[1]);
  }

  function glint(ctx, x, y, size, alpha) {
    ctx.fillStyle = 'rgba(255,255,255,' + alpha.toFixed(2) + ')';
    ctx.beginPath();
    ctx.moveTo(x - size, y);
    ctx.quadraticCurveTo(x, y, x, y - size);
    ctx.quadraticCurveTo(x, y, x + size, y);
    ctx.quadraticCurveTo(x, y, x, y + size);
    ctx.quadraticCurveTo(x, y, x - size, y);
    ctx.fill();
  }

  function paintAged(ctx, a, melt) {
    const seed = hash(a.id), rnd = Paint.random(seed);
    const size = Math.max(8, a.b - a.t - 36);
    const left = a.l + 20, right = a.r - 20, iconTop = a.t + 2, iconBottom = iconTop + size;
    const depth = Math.min(1, a.d), pile = Math.max(0, Math.min(1.5, a.d - 1));
    const remains = 1 - melt;
    ctx.save();
    ctx.globalAlpha = Math.min(1, remains / 0.3);
    // The drift, from a low bank at the foot of the name to over most of the picture.
    const deep = Math.max(0, (depth - 0.35) / 0.65);
    if (deep > 0) {
      const base = a.b + 4;
      const full = base - (base - iconTop) * (0.1 + 0.78 * deep * deep);
      const piled = full - (pile / 1.5) * (full - (iconTop - size * 0.6));
      const level = base - (base - piled) * remains;  // melting, it sinks into its base
      const spread = (a.r - a.l) * (0.08 + rnd() * 0.1);
      const l = a.l - spread * (0.5 + rnd()), r = a.r + spread * (0.5 + rnd());
      const top = driftTop(l, r, level, base, rnd);
      // a soft blue shadow where the drift meets the desktop
      const shadow = ctx.createRadialGradient(0, 0, 0, 0, 0, 1);
      shadow.addColorStop(0, 'rgba(60,90,140,0.28)');
      shadow.addColorStop(1, 'rgba(60,90,140,0)');
      ctx.save();
      ctx.translate((l + r) / 2, base - 1);
      ctx.scale((r - l) * 0.58, 9);
      ctx.fillStyle = shadow;
      ctx.beginPath();
      ctx.arc(0, 0, 1, 0, Math.PI * 2);
      ctx.fill();
      ctx.restore();
      // white on top, shading to a cold blue on the lower side
      smoothPath(ctx, top);
      ctx.closePath();
      const body = ctx.createLinearGradient(0, level - 6, 0, base);
      body.addColorStop(0, '#ffffff');
      body.addColorStop(0.45, '#f1f6fc');
      body.addColorStop(1, '#b8cde6');
      ctx.fillStyle = body;
      ctx.fill();
      // the light from the upper left on the near lumps, the far side a little in shadow
      const side = ctx.createLinearGradient(l, 0, r, 0);
      side.addColorStop(0, 'rgba(255,255,255,0.35)');
      side.addColorStop(0.6, 'rgba(255,255,255,0)');
      side.addColorStop(1, 'rgba(120,150,200,0.22)');
      ctx.fillStyle = side;
      ctx.fill();
      // a bright crest along the top
      smoothPath(ctx, top.slice(1, -1));
      ctx.strokeStyle = 'rgba(255,255,255,0.9)';
      ctx.lineWidth = 1.5;
      ctx.stroke();
      const glints = 2 + Math.floor(rnd() * 3);
      for (let i = 0; i < glints; i++) {
        const at = top[1 + Math.floor(rnd() * (top.length - 2))];
        glint(ctx, at[0] + (rnd() - 0.5) * 10, at[1] + 3 + rnd() * 6, 1.8 + rnd() * 1.8,
              0.95 * remains);
      }
    }
    // the cap on the icon's top edge, thicker with depth, and a dusting over the picture
    const thick = (2 + depth * 7) * remains;
    if (thick > 0.5) cap(ctx, left + 2, right - 2, iconTop + 3 + melt * 4, thick, rnd);
    ctx.fillStyle = 'rgba(255,255,255,0.85)';
    const specks = Math.round((3 + depth * 9) * remains);
    for (let i = 0; i < specks; i++) {
      const sx = left + rnd() * (right - left), sy = iconTop + rnd() * (iconBottom - iconTop);
      const r = 0.8 + rnd() * 1.4;
      ctx.fillRect(sx, sy, r, r);
    }
    ctx.restore();
  }

  // ---- digging -----------------------------------------------------------------------------
  function dig(key, open, box) {
    const d = digs[key] || (digs[key] = {open: false, p: 0});
    if (d.open === open) return;
    d.open = open;
    stillValid = false;
    // A still page shows the dug mound at once.
    if (N.reducedMotion() || N.isPaused()) { d.p = open ? 1 : 0; N.invalidate(); return; }
    if (box) {
      const rnd = Paint.random(hash(key) + crumbs.length);
      for (let i = 0; i < 14; i++) {
        crumbs.push({x: box.l + (box.r - box.l) * (0.2 + rnd() * 0.6), y: box.t + (box.b - box.t) * 0.4,
                     vx: (rnd() - 0.5) * 160, vy: -80 - rnd() * 140, life: 0.7});
      }
    }
    N.animate(step, 60);
  }

  function find(list, id) { return list.find((b) => b.id === id); }

  // ---- flight ------------------------------------------------------------------------------
  function fly(flight) {
    flightTarget = {x: flight.tx, y: flight.ty, size: flight.ts};
    flightTime = 0;
    if (N.reducedMotion()) { flights = []; N.invalidate(); return; }
    flights = flight.icons.slice(0, 40).map((icon, i) => {
      const img = new Image();
      if (icon.src) img.src = icon.src;
      return {img: img, x0: icon.cx, y0: icon.cy, size: icon.size, delay: i * STAGGER};
    });
    N.animate(step, 60);
  }

  function drawFlight(ctx) {
    for (const f of flights) {
      const t = Math.max(0, Math.min(1, (flightTime - f.delay) / FLIGHT_SECONDS));
      if (t >= 1) continue;
      const e = ease(t);
      const x = f.x0 + (flightTarget.x - f.x0) * e;
      const y = f.y0 + (flightTarget.y - f.y0) * e - Math.sin(t * Math.PI) * 80;
      const s = f.size * (1 - 0.85 * e);
      ctx.globalAlpha = t > 0.85 ? (1 - t) / 0.15 : 1;
      if (f.img.complete && f.img.naturalWidth > 0) ctx.drawImage(f.img, x - s / 2, y - s / 2, s, s);
      else {
        ctx.fillStyle = 'rgba(230,238,250,0.9)';
        Paint.roundRect(ctx, x - s / 2, y - s / 2, s, s, s * 0.18);
        ctx.fill();
      }
    }
    ctx.globalAlpha = 1;
  }

  function flying() {
    return flights.some((f) => flightTime - f.delay < FLIGHT_SECONDS);
  }

  // ---- frames ------------------------------------------------------------------------------
  function step(dt) {
    let moving = false;
    for (const key in digs) {
      const d = digs[key], goal = d.open ? 1 : 0;
      if (d.p !== goal) {
        d.p = d.open ? Math.min(1, d.p + dt / DIG_SECONDS) : Math.max(0, d.p - dt / DIG_SECONDS);
        if (d.p === 0) stillValid = false;
        moving = true;
      }
    }
    for (const c of crumbs) { c.x += c.vx * dt; c.y += c.vy * dt; c.vy += 420 * dt; c.life -= dt; }
    for (let i = crumbs.length - 1; i >= 0; i--) if (crumbs[i].life <= 0) crumbs.splice(i, 1);
    if (crumbs.length) moving = true;
    if (flights.length) {
      flightTime += dt;
      if (flying()) moving = true;
      else flights = [];
    }
    draw();
    return moving;
  }

  function paintStill(w, h) {
    const dpr = canvas.width / w;
    if (still.width !== canvas.width || still.height !== canvas.height) {
      still.width = canvas.width;
      still.height = canvas.height;
    }
    const ctx = still.getContext('2d');
    ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
    ctx.clearRect(0, 0, w, h);
    for (const a of N.state.aged) if (isStill('a:' + a.id)) drawAged(ctx, a);
    for (const m of N.state.mounds) if (isStill('m:' + m.id)) drawMound(ctx, m);
    stillValid = true;
  }

  function draw() {
    const c = Paint.fit(canvas);
    const ctx = c.ctx;
    if (!stillValid || still.width !== canvas.width || still.height !== canvas.height) paintStill(c.w, c.h);
    ctx.clearRect(0, 0, c.w, c.h);
    ctx.drawImage(still, 0, 0, c.w, c.h);
    for (const a of N.state.aged) if (!isStill('a:' + a.id)) drawAged(ctx, a);
    for (const m of N.state.mounds) if (!isStill('m:' + m.id)) drawMound(ctx, m);
    ctx.fillStyle = '#ffffff';
    for (const k of crumbs) {
      ctx.globalAlpha = Math.max(0, k.life / 0.7);
      ctx.fillRect(k.x, k.y, 3, 3);
    }
    ctx.globalAlpha = 1;
    drawFlight(ctx);
  }

  N.on('draw', () => { stillValid = false; draw(); });
  N.on('dig', (d) => dig('m:' + d.id, d.open, find(N.state.mounds, d.id)));
  N.on('digAged', (d) => dig('a:' + d.id, d.open, find(N.state.aged, d.id)));
  N.on('fly', fly);
})();
