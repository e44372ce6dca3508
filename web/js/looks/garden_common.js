// What both gardens share: a lawn under the sky, and planted beds whose flowers follow the
// season.
(function () {
  const BLOOMS = {
    spring: ['#f6d2e4', '#fff2a8', '#cbe3ff', '#ffffff'],
    summer: ['#e8463a', '#ffb52e', '#b45ad8', '#ffe04a'],
    autumn: ['#c8642a', '#8c2f1e', '#e0a030', '#a0522d'],
    winter: ['#f4f8ff', '#dfe8f5'],
  };

  function lawn(ctx, w, h, e) {
    Paint.sky(ctx, 0, 0, w, h * 0.45, e.hour, e.weather);
    const winter = e.season === 'winter';
    const l = (winter ? 0.6 : 0.35) + (winter ? 0.4 : 0.65) * e.light;
    const base = winter ? [236, 242, 252] : e.season === 'autumn' ? [120, 130, 60] : [80, 150, 70];
    const g = ctx.createLinearGradient(0, h * 0.25, 0, h);
    g.addColorStop(0, Paint.rgb(base.map((c) => Math.round(c * l * 0.9))));
    g.addColorStop(1, Paint.rgb(base.map((c) => Math.round(c * l * 0.7))));
    Paint.hills(ctx, w, h, h * 0.27, [g], 6);
    const r = Paint.random(1);
    ctx.fillStyle = 'rgba(0,0,0,0.06)';
    for (let i = 0; i < 400; i++) ctx.fillRect(r() * w, h * 0.3 + r() * h * 0.7, 2, 5);
  }

  // A bed of soil over a box, edged in stones, flowers around its rim.
  function bed(ctx, b, e, seed) {
    const r = Paint.random(seed);
    const pad = 6;
    ctx.fillStyle = e.season === 'winter' ? '#eef3fa' : '#5a3b24';
    Paint.roundRect(ctx, b.l - pad, b.t - pad, b.r - b.l + pad * 2, b.b - b.t + pad * 2, 14);
    ctx.fill();
    ctx.strokeStyle = '#8d8a80';
    ctx.lineWidth = 4;
    ctx.stroke();
    const blooms = BLOOMS[e.season] || BLOOMS.summer;
    const perimeter = 2 * (b.r - b.l + b.b - b.t);
    const count = Math.round(perimeter / 18);
    for (let i = 0; i < count; i++) {
      let d = (i / count) * perimeter, x, y;
      const bw = b.r - b.l, bh = b.b - b.t;
      if (d < bw) { x = b.l + d; y = b.t - pad; } else if ((d -= bw) < bh) { x = b.r + pad; y = b.t + d; }
      else if ((d -= bh) < bw) { x = b.r - d; y = b.b + pad; } else { x = b.l - pad; y = b.b - (d - bw); }
      ctx.fillStyle = '#3f7a3a';
      ctx.beginPath(); ctx.arc(x, y, 4, 0, Math.PI * 2); ctx.fill();
      ctx.fillStyle = blooms[Math.floor(r() * blooms.length)];
      ctx.beginPath(); ctx.arc(x + (r() - 0.5) * 4, y + (r() - 0.5) * 4, 3, 0, Math.PI * 2); ctx.fill();
    }
  }

  // Starts a garden look whose beds are beds(icons); seed keeps each look's flowers its own.
  function start(beds, seed) {
    Look.start({
      frost: false,
      shelves: 'oak',
      snowyShelves: (e) => e.season === 'winter',
      shakeKind: 'petals',
      fall: (e) => e.weather === 'snow' ? 'snow' : e.weather === 'rain' ? 'rain' : e.season === 'autumn' ? 'leaves' : 'none',
      paint(ctx, w, h, e) {
        lawn(ctx, w, h, e);
        beds(e.state.icons).forEach((b, i) => bed(ctx, b, e, seed + i));
      },
    });
  }

  window.Garden = {start};
})();
