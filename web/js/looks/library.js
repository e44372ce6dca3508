// The cozy library: tall bookcases fading into the dim back, an arched window on the sky, a
// reading table under a green lamp with the mess on it; each shelf of the user's laid around
// its icons in dark wood with its brass plate; cobwebs on files nobody has opened for a month.
(function () {
  const COVERS = [[90, 30, 30], [30, 50, 80], [40, 70, 45], [110, 80, 40], [70, 50, 80]];

  function bookcases(ctx, w, h, depth, seed) {
    const r = Paint.random(seed);
    const shade = (c) => Paint.rgb(Paint.mixColor(c, [40, 30, 24], depth));
    for (let y = h * 0.14; y < h * 0.78; y += h * 0.16) {
      for (let x = 0; x < w;) {
        const bw = 8 + r() * 10, bh = h * (0.09 + r() * 0.05);
        ctx.fillStyle = shade(COVERS[Math.floor(r() * COVERS.length)]);
        ctx.fillRect(x, y - bh, bw, bh);
        x += bw + 1;
      }
      ctx.fillStyle = shade([92, 58, 34]);
      ctx.fillRect(0, y, w, 8);
    }
    ctx.fillStyle = shade([70, 44, 26]);
    for (let x = 0; x < w; x += w / 6) ctx.fillRect(x, 0, 14, h * 0.8);
  }

  function archWindow(ctx, w, h) {
    const cx = w * 0.3, top = h * 0.1, ww = w * 0.16, wh = h * 0.46;
    ctx.save();
    ctx.beginPath();
    ctx.moveTo(cx - ww / 2, top + wh);
    ctx.lineTo(cx - ww / 2, top + ww / 2);
    ctx.arc(cx, top + ww / 2, ww / 2, Math.PI, 0);
    ctx.lineTo(cx + ww / 2, top + wh);
    ctx.closePath();
    ctx.fillStyle = '#3a2416';
    ctx.lineWidth = 26;
    ctx.strokeStyle = '#3a2416';
    ctx.stroke();
    ctx.globalCompositeOperation = 'destination-out';
    ctx.fill();
    ctx.restore();
    ctx.strokeStyle = '#2a180e';
    ctx.lineWidth = 5;
    ctx.beginPath();
    ctx.moveTo(cx, top); ctx.lineTo(cx, top + wh);
    for (let k = 1; k < 4; k++) { ctx.moveTo(cx - ww / 2, top + ww / 2 + k * (wh - ww / 2) / 4); ctx.lineTo(cx + ww / 2, top + ww / 2 + k * (wh - ww / 2) / 4); }
    ctx.stroke();
  }

  function table(ctx, e, w, h) {
    const x = w * 0.34, y = h * 0.8, tw = w * 0.36;
    ctx.fillStyle = 'rgba(0,0,0,0.3)';
    ctx.beginPath();
    ctx.ellipse(x + tw / 2, h * 0.97, tw * 0.55, h * 0.025, 0, 0, Math.PI * 2);
    ctx.fill();
    Paint.wood(ctx, x + 20, y, 18, h * 0.17, 'walnut', 12);
    Paint.wood(ctx, x + tw - 38, y, 18, h * 0.17, 'walnut', 13);
    Paint.wood(ctx, x, y - 10, tw, 22, 'walnut', 11);
    Clutter.scatter(ctx, {x: x + 20, y: y - 16, w: tw - 140, h: 8}, e.state.mess * 0.6, h * 0.06, 5);
    const lx = x + tw - 70;
    ctx.fillStyle = '#b08a3a';
    ctx.fillRect(lx - 2, y - 62, 4, 52);
    ctx.fillStyle = '#1e6a42';
    ctx.beginPath();
    ctx.moveTo(lx - 40, y - 52);
    ctx.quadraticCurveTo(lx - 38, y - 78, lx, y - 78);
    ctx.quadraticCurveTo(lx + 38, y - 78, lx + 40, y - 52);
    ctx.closePath();
    ctx.fill();
    e.lights.glow(lx, y - 40, h * 0.32, 'rgba(255,206,130,A)');
  }

  function cobweb(ctx, b) {
    const s = Math.min(34, (b.r - b.l) * 0.35), x = b.l + 2, y = b.t + 2;
    ctx.strokeStyle = 'rgba(230,230,240,0.55)';
    ctx.lineWidth = 0.8;
    ctx.beginPath();
    for (let k = 0; k <= 4; k++) {
      const a = (k / 4) * Math.PI / 2;
      ctx.moveTo(x, y);
      ctx.lineTo(x + Math.cos(a) * s, y + Math.sin(a) * s);
    }
    for (let ring = 1; ring <= 3; ring++) {
      const d = s * ring / 3.3;
      ctx.moveTo(x + d, y);
      for (let k = 1; k <= 4; k++) {
        const a = (k / 4) * Math.PI / 2;
        ctx.quadraticCurveTo(x + Math.cos(a - 0.2) * d * 0.8, y + Math.sin(a - 0.2) * d * 0.8, x + Math.cos(a) * d, y + Math.sin(a) * d);
      }
    }
    ctx.stroke();
  }

  Look.start({
    indoor: true,
    shelves: 'walnut',
    snowyShelves: () => false,
    shakeKind: 'glitter',
    fall: () => 'none',
    paint(ctx, w, h, e) {
      ctx.fillStyle = '#2b1d14';
      ctx.fillRect(0, 0, w, h);
      bookcases(ctx, w, h, 0.55, 5);
      archWindow(ctx, w, h);
      Paint.wood(ctx, 0, h * 0.8, w, h * 0.2, 'oak', 3);
      ctx.fillStyle = 'rgba(40,16,10,0.45)';
      ctx.fillRect(0, h * 0.8, w, h * 0.2);
      Clutter.scatter(ctx, {x: w * 0.04, y: h * 0.86, w: w * 0.92, h: h * 0.12}, e.state.mess * 0.5, h * 0.07, 23);
      table(ctx, e, w, h);
      for (const b of e.state.icons) if (b.age >= 30) cobweb(ctx, b);
      e.lights.glow(w * 0.75, h * 0.25, h * 0.5, 'rgba(255,190,110,A)');
    },
  });
})();
