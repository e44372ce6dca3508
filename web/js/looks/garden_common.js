// What both gardens share: wooded hills far off, a picket fence, a lawn for the season, and
// planted beds: neat and in flower on fresh files, running to weeds on old ones, under snow
// in winter.
(function () {
  const BLOOMS = {
    spring: ['#f6d2e4', '#fff2a8', '#cbe3ff', '#ffffff'],
    summer: ['#e8463a', '#ffb52e', '#b45ad8', '#ffe04a'],
    autumn: ['#c8642a', '#8c2f1e', '#e0a030', '#a0522d'],
  };

  function land(ctx, w, h, e, snow) {
    const r = Paint.random(2);
    Scenery.ground(ctx, w, h, h * 0.36, e, snow, 6, 0.7);
    for (let i = 0; i < 26; i++) Scenery.tree(ctx, r() * w, h * (0.38 + r() * 0.06), h * (0.07 + r() * 0.04), e, snow, 10 + i, 0.6);
    Scenery.ground(ctx, w, h, h * 0.46, e, snow, 7, 0.35);
    cottage(ctx, e, w, h, snow);
    for (let i = 0; i < 8; i++) Scenery.tree(ctx, r() * w, h * (0.5 + r() * 0.04), h * (0.14 + r() * 0.06), e, snow, 40 + i, 0.25);
    fence(ctx, w, h * 0.58, h * 0.07, snow);
    garland(ctx, e, w, h * 0.58 - h * 0.07 * 0.7);
    Scenery.ground(ctx, w, h, h * 0.6, e, snow, 9, 0);
    // mown stripes that widen towards the viewer
    ctx.fillStyle = 'rgba(255,255,255,' + (snow > 0.5 ? 0.03 : 0.06) + ')';
    for (let k = 0; k < 8; k += 2) {
      ctx.beginPath();
      ctx.moveTo(w * (0.3 + k * 0.06), h * 0.62);
      ctx.lineTo(w * (0.3 + (k + 1) * 0.06), h * 0.62);
      ctx.lineTo(w * (-0.2 + (k + 1) * 0.18), h);
      ctx.lineTo(w * (-0.2 + k * 0.18), h);
      ctx.closePath();
      ctx.fill();
    }
    ctx.fillStyle = 'rgba(0,0,0,0.05)';
    for (let i = 0; i < 500; i++) ctx.fillRect(r() * w, h * 0.62 + r() * h * 0.38, 2, 5);
    if (e.season === 'autumn' && snow < 0.5) {
      const leaves = ['#c8642a', '#e0a030', '#9c3b1e'];
      for (let i = 0; i < 260; i++) {
        ctx.fillStyle = leaves[i % 3];
        ctx.beginPath();
        ctx.ellipse(r() * w, h * 0.62 + r() * h * 0.38, 4, 2, r() * 3, 0, Math.PI * 2);
        ctx.fill();
      }
    }
  }

  // The gardener's cottage beyond the fence, its windows lit after dusk, and a glasshouse.
  function cottage(ctx, e, w, h, snow) {
    const y = h * 0.53, x = w * 0.2;
    Scenery.house(ctx, e, x, y, h * 0.13, h * 0.08, '#efe4cf', '#7a3b2c', snow, 8, 0.2);
    const gx = x + h * 0.17, gw = h * 0.12, gh = h * 0.05;
    ctx.fillStyle = 'rgba(200,226,236,0.55)';
    ctx.beginPath();
    ctx.moveTo(gx, y);
    ctx.lineTo(gx, y - gh);
    ctx.lineTo(gx + gw / 2, y - gh * 1.6);
    ctx.lineTo(gx + gw, y - gh);
    ctx.lineTo(gx + gw, y);
    ctx.closePath();
    ctx.fill();
    ctx.strokeStyle = 'rgba(250,250,250,0.8)';
    ctx.lineWidth = 1.5;
    ctx.stroke();
    for (let k = 1; k < 4; k++) { ctx.beginPath(); ctx.moveTo(gx + k * gw / 4, y); ctx.lineTo(gx + k * gw / 4, y - gh); ctx.stroke(); }
    if (snow > 0.5) Paint.snowCap(ctx, gx, y - gh * 1.02, gw, 3, 5);
    e.lights.lamp(gx + gw / 2, y - gh * 0.6, gw * 0.9);
  }

  // A string of small bulbs drooping along the fence, lit after dusk.
  function garland(ctx, e, w, y) {
    const span = 90, sag = 10, colors = ['#ffd27a', '#ff9a6a', '#fff0c0'];
    ctx.strokeStyle = 'rgba(40,36,30,0.7)';
    ctx.lineWidth = 1;
    ctx.beginPath();
    for (let x = 0; x < w; x += span) {
      ctx.moveTo(x, y);
      ctx.quadraticCurveTo(x + span / 2, y + sag * 2, x + span, y);
    }
    ctx.stroke();
    for (let x = 0, k = 0; x < w; x += span / 6, k++) {
      const t = (x % span) / span, by = y + sag * 4 * t * (1 - t) + 3;
      ctx.fillStyle = colors[k % 3];
      ctx.beginPath();
      ctx.arc(x, by, 2.5, 0, Math.PI * 2);
      ctx.fill();
      e.lights.lamp(x, by, 16);
    }
  }

  function fence(ctx, w, y, s, snow) {
    ctx.fillStyle = '#e8e2d4';
    ctx.fillRect(0, y - s * 0.75, w, s * 0.1);
    ctx.fillRect(0, y - s * 0.35, w, s * 0.1);
    for (let x = 8; x < w; x += s * 0.45) {
      ctx.beginPath();
      ctx.moveTo(x, y);
      ctx.lineTo(x, y - s);
      ctx.lineTo(x + s * 0.11, y - s * 1.12);
      ctx.lineTo(x + s * 0.22, y - s);
      ctx.lineTo(x + s * 0.22, y);
      ctx.closePath();
      ctx.fill();
      if (snow > 0.5) Paint.snowCap(ctx, x, y - s * 1.05, s * 0.22, 3, Math.round(x));
    }
  }

  // A bed of soil over a box, edged in stones; fresh beds bloom, old ones grow weeds, and in
  // winter snow lies on them as deep as they are old.
  function bed(ctx, b, e, snow, seed) {
    const r = Paint.random(seed);
    const pad = 6, bw = b.r - b.l + pad * 2, bh = b.b - b.t + pad * 2;
    const wild = Math.max(0, Math.min(1, (b.age - 7) / 40));
    ctx.fillStyle = '#5a3b24';
    Paint.roundRect(ctx, b.l - pad, b.t - pad, bw, bh, 14);
    ctx.fill();
    ctx.strokeStyle = '#9a968a';
    ctx.lineWidth = 4;
    ctx.stroke();
    if (snow > 0.5) {
      ctx.fillStyle = 'rgba(246,250,255,' + (0.55 + 0.4 * Math.min(1, b.age / 30)).toFixed(2) + ')';
      Paint.roundRect(ctx, b.l - pad - 2, b.t - pad - 2 - Math.min(8, b.age / 5), bw + 4, bh + 4, 16);
      ctx.fill();
      return;
    }
    const blooms = BLOOMS[e.season] || BLOOMS.summer;
    const perimeter = 2 * (bw + bh);
    const count = Math.round(perimeter / 18);
    for (let i = 0; i < count; i++) {
      let d = (i / count) * perimeter, x, y;
      if (d < bw) { x = b.l - pad + d; y = b.t - pad; } else if ((d -= bw) < bh) { x = b.r + pad; y = b.t - pad + d; }
      else if ((d -= bh) < bw) { x = b.r + pad - d; y = b.b + pad; } else { x = b.l - pad; y = b.b + pad - (d - bw); }
      if (r() < wild) {
        ctx.strokeStyle = '#5d7a34';
        ctx.lineWidth = 2;
        ctx.beginPath();
        ctx.moveTo(x, y);
        ctx.lineTo(x + (r() - 0.5) * 10, y - 8 - wild * 16 * r());
        ctx.moveTo(x, y);
        ctx.lineTo(x + (r() - 0.5) * 14, y - 6 - wild * 10 * r());
        ctx.stroke();
        continue;
      }
      ctx.fillStyle = '#3f7a3a';
      ctx.beginPath(); ctx.arc(x, y, 4, 0, Math.PI * 2); ctx.fill();
      ctx.fillStyle = blooms[Math.floor(r() * blooms.length)];
      ctx.beginPath(); ctx.arc(x + (r() - 0.5) * 4, y + (r() - 0.5) * 4, 3, 0, Math.PI * 2); ctx.fill();
    }
  }

  // A small lantern at the corner of a bed, lit after dusk; the first few beds have one.
  const LANTERNS = 40;
  function lantern(ctx, e, x, y) {
    ctx.fillStyle = '#2c2a26';
    ctx.fillRect(x - 1, y - 16, 2, 16);
    ctx.fillRect(x - 4, y - 24, 8, 9);
    ctx.fillStyle = '#f2d9a0';
    ctx.fillRect(x - 2.5, y - 22, 5, 6);
    e.lights.lamp(x, y - 19, 46, y);
  }

  // Starts a garden look whose beds are beds(icons); seed keeps each look's flowers its own.
  function start(beds, seed) {
    Look.start({
      frost: false,
      shelves: 'oak',
      snowyShelves: (e) => Scenery.snowCover(e, 0) > 0.5,
      shakeKind: 'petals',
      fall: (e) => e.weather === 'snow' ? 'snow' : e.weather === 'rain' ? 'rain' : e.season === 'autumn' ? 'leaves' : 'none',
      paint(ctx, w, h, e) {
        const snow = Scenery.snowCover(e, 0);
        land(ctx, w, h, e, snow);
        beds(e.state.icons).forEach((b, i) => {
          bed(ctx, b, e, snow, seed + i);
          if (i < LANTERNS) lantern(ctx, e, b.l - 6, b.b + 6);
        });
        Scenery.lamp(ctx, e, w * 0.05, h * 0.66, h * 0.14);
        Scenery.lamp(ctx, e, w * 0.62, h * 0.7, h * 0.12);
      },
    });
  }

  window.Garden = {start};
})();
