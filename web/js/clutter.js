// What lies about: the mess number turned into papers, books, mugs, pencils and crumpled
// notes on a floor or a desk. Nothing at 0; more, and bigger piles, as it grows.
(function () {
  'use strict';

  const COVERS = [[140, 46, 40], [38, 72, 118], [52, 98, 64], [168, 124, 52], [92, 62, 110]];

  function paper(ctx, s, r) {
    ctx.rotate((r() - 0.5) * 1.2);
    ctx.fillStyle = 'rgba(0,0,0,0.18)';
    ctx.fillRect(-s * 0.5 + 2, -s * 0.35 + 2, s, s * 0.7);
    ctx.fillStyle = '#f4efe2';
    ctx.fillRect(-s * 0.5, -s * 0.35, s, s * 0.7);
    ctx.fillStyle = 'rgba(60,70,90,0.35)';
    for (let k = 1; k < 5; k++) ctx.fillRect(-s * 0.4, -s * 0.35 + k * s * 0.12, s * (0.5 + r() * 0.3), 1);
  }

  function books(ctx, s, r) {
    const n = 1 + Math.floor(r() * 3);
    for (let k = 0; k < n; k++) {
      ctx.save();
      ctx.translate(0, -k * s * 0.16);
      ctx.rotate((r() - 0.5) * 0.3);
      ctx.fillStyle = Paint.rgb(COVERS[Math.floor(r() * COVERS.length)]);
      ctx.fillRect(-s * 0.45, -s * 0.08, s * 0.9, s * 0.16);
      ctx.fillStyle = '#efe6d0';
      ctx.fillRect(-s * 0.42, -s * 0.02, s * 0.84, s * 0.06);
      ctx.restore();
    }
  }

  function mug(ctx, s, r) {
    ctx.fillStyle = Paint.rgb(COVERS[Math.floor(r() * COVERS.length)]);
    ctx.fillRect(-s * 0.16, -s * 0.4, s * 0.32, s * 0.4);
    ctx.strokeStyle = ctx.fillStyle;
    ctx.lineWidth = Math.max(1.5, s * 0.05);
    ctx.beginPath();
    ctx.arc(s * 0.18, -s * 0.22, s * 0.09, -Math.PI / 2, Math.PI / 2);
    ctx.stroke();
    ctx.fillStyle = '#3a2416';
    ctx.beginPath();
    ctx.ellipse(0, -s * 0.4, s * 0.16, s * 0.04, 0, 0, Math.PI * 2);
    ctx.fill();
  }

  function crumple(ctx, s, r) {
    ctx.fillStyle = '#ece6d6';
    ctx.beginPath();
    for (let k = 0; k < 9; k++) {
      const a = (k / 9) * Math.PI * 2, d = s * (0.12 + r() * 0.06);
      if (k === 0) ctx.moveTo(Math.cos(a) * d, Math.sin(a) * d - s * 0.12);
      else ctx.lineTo(Math.cos(a) * d, Math.sin(a) * d - s * 0.12);
    }
    ctx.closePath();
    ctx.fill();
    ctx.strokeStyle = 'rgba(120,110,90,0.5)';
    ctx.lineWidth = 1;
    ctx.stroke();
  }

  function pencil(ctx, s, r) {
    ctx.rotate((r() - 0.5) * 2.5);
    ctx.fillStyle = '#e8b530';
    ctx.fillRect(-s * 0.3, -s * 0.03, s * 0.55, s * 0.06);
    ctx.fillStyle = '#f0d2a0';
    ctx.beginPath();
    ctx.moveTo(s * 0.25, -s * 0.03);
    ctx.lineTo(s * 0.34, 0);
    ctx.lineTo(s * 0.25, s * 0.03);
    ctx.fill();
  }

  const THINGS = [paper, paper, books, crumple, mug, pencil, paper, crumple];

  // Scatters mess things over the area {x, y, w, h}, nearer ones (lower) larger; size is the
  // size of a near thing in points.
  function scatter(ctx, area, mess, size, seed) {
    const count = Math.round(Math.min(42, Math.max(0, mess) * 2.5));
    if (count === 0) return;
    const r = Paint.random(seed || 9);
    const spots = [];
    for (let i = 0; i < count; i++) spots.push({x: area.x + r() * area.w, y: area.y + r() * area.h, k: r()});
    spots.sort((a, b) => a.y - b.y);
    for (const p of spots) {
      const s = size * (0.55 + 0.45 * (p.y - area.y) / Math.max(1, area.h));
      ctx.save();
      ctx.translate(p.x, p.y);
      THINGS[Math.floor(p.k * THINGS.length)](ctx, s, r);
      ctx.restore();
    }
  }

  window.Clutter = {scatter};
})();
