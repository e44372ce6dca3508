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

  // A drift with a soft, lumpy top at level, filling from l to r down to base.
  function drift(ctx, l, r, base, level, seed) {
    const w = r - l, rnd = Paint.random(seed), lumps = Math.max(2, Math.round(w / 34));
    const edge = Math.min(w * 0.3, (base - level) * 0.45);
    ctx.beginPath();
    ctx.moveTo(l, base);
    ctx.quadraticCurveTo(l, level, l + edge, level);
    for (let i = 1; i <= lumps; i++) {
      const x = l + edge + (w - edge * 2) * i / lumps;
      ctx.quadraticCurveTo(x - (w - edge * 2) / lumps / 2, level - 3 - rnd() * 4, x, level + rnd() * 2);
    }
    ctx.quadraticCurveTo(r, level, r, base);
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
  // d of 0.35 is a dusting on the icon's top, 1.0 buries most of it, more piles above it.
  function drawAged(ctx, a) {
    const shown = 1 - ease(openness('a:' + a.id));
    if (shown > 0.01 && a.d > 0.01) paintAged(ctx, a, shown);
  }

  function paintAged(ctx, a, shown) {
    const seed = hash(a.id), rnd = Paint.random(seed);
    const size = Math.max(8, a.b - a.t - 36);
    const left = a.l + 20, right = a.r - 20, iconTop = a.t + 2, iconBottom = iconTop + size;
    const depth = Math.min(1, a.d), pile = Math.max(0, Math.min(1.5, a.d - 1));
    ctx.save();
    ctx.globalAlpha = shown;
    // The drift rises from the label: at 1.0 only the icon's top quarter shows; beyond it the
    // snow piles up over the top.
    const deep = Math.max(0, (depth - 0.35) / 0.65);
    if (deep > 0) {
      const full = a.b - (a.b - iconTop) * (0.15 + 0.6 * deep);
      const level = full - (pile / 1.5) * (full - (iconTop - size * 0.8));
      drift(ctx, a.l + 2, a.r - 2, a.b + 2, level, seed);
      ctx.fillStyle = snowFill(ctx, level, a.b);
      ctx.fill();
    }
    // the cap on the icon's top edge, thicker with depth
    Paint.snowCap(ctx, left, iconTop + 3, right - left, 2 + depth * 7, seed);
    // a dusting over the picture
    ctx.fillStyle = 'rgba(255,255,255,0.85)';
    const specks = Math.round(3 + depth * 9);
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
