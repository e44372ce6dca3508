// The beach: an island with a lighthouse far out, the sea catching the sky and the moon, a
// jetty with lamps, beach huts that light up at dusk, sand with palms; a parasol by day and a
// fire by night in summer, an empty grey shore in winter, and sand heaped at the foot of old files.
(function () {
  function sea(ctx, w, h, e) {
    const sky = Paint.skyAt(e.hour);
    const water = e.season === 'winter' ? [70, 100, 120] : [30, 120, 160];
    const g = ctx.createLinearGradient(0, h * 0.55, 0, h * 0.8);
    g.addColorStop(0, Paint.rgb(Paint.mixColor(sky.horizon, water, 0.55)));
    g.addColorStop(1, Paint.rgb(Paint.mixColor(sky.top, water.map((c) => c * 0.7), 0.7)));
    ctx.fillStyle = g;
    ctx.fillRect(0, h * 0.55, w, h * 0.27);
    const r = Paint.random(8);
    ctx.strokeStyle = 'rgba(255,255,255,0.3)';
    ctx.lineWidth = 1.2;
    for (let i = 0; i < 70; i++) {
      const y = h * (0.57 + Math.pow(r(), 1.5) * 0.22), x = r() * w, len = 10 + (y / h - 0.55) * 300 * r();
      ctx.beginPath(); ctx.moveTo(x, y); ctx.lineTo(x + len, y); ctx.stroke();
    }
  }

  // The moon's road on the water: broken bright lines under the moon, at night in clear weather.
  function moonRoad(ctx, w, h, e) {
    if (e.lit.day > 0.3 || (e.weather !== 'sunny' && e.weather !== 'snow')) return;
    const t = ((e.hour + 4) % 24) / 10;
    if (t < 0 || t > 1) return;
    const cx = w * (0.1 + 0.8 * t), r = Paint.random(12);
    ctx.save();
    ctx.lineWidth = 2;
    for (let i = 0; i < 60; i++) {
      const d = Math.pow(r(), 1.3), y = h * (0.565 + d * 0.22), spread = w * (0.01 + d * 0.06);
      ctx.strokeStyle = 'rgba(255,250,225,' + (0.9 - d * 0.4).toFixed(2) + ')';
      const x = cx + (r() - 0.5) * 2 * spread, len = 6 + d * 40 * r();
      ctx.beginPath(); ctx.moveTo(x - len / 2, y); ctx.lineTo(x + len / 2, y); ctx.stroke();
    }
    ctx.restore();
  }

  // A wooden jetty out into the sea on its piles, with a lamp on every third post.
  function jetty(ctx, e, w, h) {
    const x0 = w * 0.6, x1 = w * 0.74, y0 = h * 0.79, y1 = h * 0.62;
    const at = (t) => ({x: x0 + (x1 - x0) * t, y: y0 + (y1 - y0) * t, s: 1 - t * 0.7});
    ctx.fillStyle = '#4a3624';
    for (let k = 0; k <= 10; k++) {
      const p = at(k / 10);
      ctx.fillRect(p.x - 22 * p.s, p.y, 4 * p.s, 16 * p.s);
      ctx.fillRect(p.x + 18 * p.s, p.y, 4 * p.s, 16 * p.s);
    }
    ctx.fillStyle = '#9a7a56';
    ctx.beginPath();
    ctx.moveTo(x0 - 26, y0 + 2);
    ctx.lineTo(x1 - 8, y1);
    ctx.lineTo(x1 + 8, y1);
    ctx.lineTo(x0 + 26, y0 + 2);
    ctx.closePath();
    ctx.fill();
    ctx.fillStyle = '#3e2e20';
    for (let k = 0; k <= 9; k += 3) {
      const p = at(k / 9);
      ctx.fillRect(p.x + 20 * p.s - 1.5, p.y - 44 * p.s, 3, 44 * p.s);
      ctx.fillRect(p.x + 20 * p.s - 4, p.y - 48 * p.s, 8, 5 * p.s);
      e.lights.lamp(p.x + 20 * p.s, p.y - 46 * p.s, 70 * p.s, p.y + 6);
    }
  }

  // Beach huts in a row, striped, their windows lit after dusk.
  function huts(ctx, e, w, h) {
    const stripes = [['#f4f0e8', '#3a8ac8'], ['#f4f0e8', '#d8403a'], ['#f4f0e8', '#e8b530'], ['#f4f0e8', '#4aa070']];
    for (let k = 0; k < 4; k++) {
      const x = w * (0.3 + k * 0.055), y = h * (0.79 - k * 0.004), hw = w * 0.04, hh = h * 0.07;
      for (let s = 0; s < 5; s++) {
        ctx.fillStyle = stripes[k][s % 2];
        ctx.fillRect(x + s * hw / 5, y - hh, hw / 5 + 0.5, hh);
      }
      ctx.fillStyle = '#4a3a30';
      ctx.beginPath();
      ctx.moveTo(x - 4, y - hh);
      ctx.lineTo(x + hw / 2, y - hh - hw * 0.45);
      ctx.lineTo(x + hw + 4, y - hh);
      ctx.closePath();
      ctx.fill();
      ctx.fillStyle = '#3a4a5a';
      ctx.fillRect(x + hw * 0.3, y - hh * 0.75, hw * 0.4, hh * 0.3);
      e.lights.pane(x + hw * 0.3, y - hh * 0.75, hw * 0.4, hh * 0.3, 0.8, 20 + k);
    }
  }

  // A driftwood fire on the sand, burning after dusk in the warm seasons.
  function fire(ctx, e, x, y, s) {
    ctx.strokeStyle = '#5a3e28';
    ctx.lineWidth = s * 0.08;
    ctx.lineCap = 'round';
    ctx.beginPath();
    ctx.moveTo(x - s * 0.3, y); ctx.lineTo(x + s * 0.25, y - s * 0.12);
    ctx.moveTo(x + s * 0.3, y); ctx.lineTo(x - s * 0.25, y - s * 0.12);
    ctx.stroke();
    ctx.fillStyle = 'rgba(255,150,60,' + (0.9 * e.lit.lamps).toFixed(2) + ')';
    ctx.beginPath();
    ctx.moveTo(x - s * 0.16, y - s * 0.08);
    ctx.quadraticCurveTo(x - s * 0.05, y - s * 0.45, x + s * 0.02, y - s * 0.6);
    ctx.quadraticCurveTo(x + s * 0.1, y - s * 0.35, x + s * 0.16, y - s * 0.08);
    ctx.closePath();
    ctx.fill();
    e.lights.lamp(x, y - s * 0.25, s * 2.4, y);
  }

  function island(ctx, e, w, h) {
    const x = w * 0.22, y = h * 0.555;
    ctx.fillStyle = Scenery.tone([60, 90, 70], 0.7);
    ctx.beginPath();
    ctx.moveTo(x - w * 0.09, y);
    ctx.quadraticCurveTo(x - w * 0.03, y - h * 0.06, x + w * 0.02, y - h * 0.05);
    ctx.quadraticCurveTo(x + w * 0.07, y - h * 0.03, x + w * 0.1, y);
    ctx.closePath();
    ctx.fill();
    ctx.fillStyle = Scenery.tone([236, 232, 224], 0.5);
    ctx.fillRect(x + w * 0.015, y - h * 0.1, 8, h * 0.05);
    ctx.fillStyle = Scenery.tone([180, 50, 40], 0.5);
    ctx.fillRect(x + w * 0.015, y - h * 0.085, 8, 5);
    e.lights.lamp(x + w * 0.015 + 4, y - h * 0.105, h * 0.16);
  }

  function sand(ctx, w, h, e) {
    const tone = e.season === 'winter' ? [200, 190, 168] : [232, 206, 156];
    const g = ctx.createLinearGradient(0, h * 0.76, 0, h);
    g.addColorStop(0, Paint.rgb(tone));
    g.addColorStop(1, Paint.rgb(tone.map((c) => c * 0.85)));
    const shore = () => {
      ctx.beginPath();
      ctx.moveTo(0, h * 0.8);
      ctx.bezierCurveTo(w * 0.3, h * 0.75, w * 0.7, h * 0.83, w, h * 0.77);
    };
    ctx.fillStyle = g;
    shore();
    ctx.lineTo(w, h); ctx.lineTo(0, h); ctx.closePath(); ctx.fill();
    ctx.strokeStyle = 'rgba(255,255,255,0.75)';
    ctx.lineWidth = 3;
    shore();
    ctx.stroke();
  }

  function palm(ctx, x, y, s) {
    ctx.strokeStyle = '#7a5634';
    ctx.lineWidth = s * 0.04;
    ctx.lineCap = 'round';
    ctx.beginPath();
    ctx.moveTo(x, y);
    ctx.quadraticCurveTo(x - s * 0.05, y - s * 0.5, x - s * 0.15, y - s);
    ctx.stroke();
    for (let i = 0; i < 8; i++) {
      const a = -Math.PI + i * Math.PI / 7 + 0.05;
      ctx.save();
      ctx.translate(x - s * 0.15, y - s);
      ctx.rotate(a);
      ctx.fillStyle = i % 2 ? '#2f7a44' : '#3f8e50';
      ctx.beginPath();
      ctx.moveTo(0, 0);
      ctx.quadraticCurveTo(s * 0.2, -s * 0.08, s * 0.4, s * 0.07);
      ctx.quadraticCurveTo(s * 0.2, s * 0.02, 0, 0);
      ctx.fill();
      ctx.restore();
    }
  }

  function parasol(ctx, x, y, s) {
    ctx.strokeStyle = '#eee';
    ctx.lineWidth = 3;
    ctx.beginPath(); ctx.moveTo(x, y); ctx.lineTo(x - s * 0.1, y - s); ctx.stroke();
    for (let k = 0; k < 6; k++) {
      ctx.fillStyle = k % 2 ? '#f4f0e8' : '#d8403a';
      ctx.beginPath();
      ctx.moveTo(x - s * 0.1, y - s * 1.08);
      ctx.lineTo(x - s * 0.1 - s * 0.55 + k * s * 0.183, y - s * 0.82);
      ctx.lineTo(x - s * 0.1 - s * 0.55 + (k + 1) * s * 0.183, y - s * 0.82);
      ctx.closePath();
      ctx.fill();
    }
    ctx.fillStyle = '#3a8ac8';
    ctx.save();
    ctx.translate(x + s * 0.3, y + s * 0.05);
    ctx.rotate(-0.1);
    ctx.fillRect(-s * 0.3, -s * 0.06, s * 0.6, s * 0.12);
    ctx.restore();
  }

  // Sand heaped at the foot of a file, higher the older it is, with a shell on it.
  function heap(ctx, b, seed) {
    const depth = Math.max(0, Math.min(1.2, (b.age - 3) / 30));
    if (depth <= 0) return;
    const r = Paint.random(seed), tall = 5 + 24 * depth, y = b.b - 4;
    ctx.fillStyle = '#e6cc96';
    ctx.beginPath();
    ctx.moveTo(b.l - 8, y + 6);
    ctx.quadraticCurveTo((b.l + b.r) / 2, y - tall * 1.6, b.r + 8, y + 6);
    ctx.closePath();
    ctx.fill();
    ctx.fillStyle = '#f6e0dc';
    ctx.beginPath();
    ctx.arc(b.l + (b.r - b.l) * (0.3 + r() * 0.4), y - tall * 0.3, 3 + depth * 2, 0, Math.PI * 2);
    ctx.fill();
  }

  Look.start({
    shelves: 'pale',
    snowyShelves: () => false,
    shakeKind: 'glitter',
    fall: (e) => e.weather === 'rain' ? 'rain' : 'none',
    paint(ctx, w, h, e) {
      sea(ctx, w, h, e);
      moonRoad(ctx, w, h, e);
      island(ctx, e, w, h);
      jetty(ctx, e, w, h);
      sand(ctx, w, h, e);
      huts(ctx, e, w, h);
      if (e.season === 'summer' || e.season === 'autumn') fire(ctx, e, w * 0.5, h * 0.9, h * 0.08);
      palm(ctx, w * 0.86, h * 0.93, h * 0.5);
      palm(ctx, w * 0.93, h * 0.9, h * 0.38);
      if (e.season === 'summer' || e.season === 'spring') parasol(ctx, w * 0.55, h * 0.9, h * 0.16);
      e.state.icons.forEach((b, i) => heap(ctx, b, 90 + i));
    },
  });
})();
