// Where the web globe stands and what its glass shows: the same placement as the OpenGL
// globe, so that both engines frame a scene alike. Sizes are in device pixels.
(function () {
  'use strict';

  const PLATE_C = [780, 184];      // the stand picture's point under the ball's centre
  const STAND_SIZE = [1560, 590];  // the stand picture's size

  function clamp(v, lo, hi) { return Math.max(lo, Math.min(hi, v)); }

  // The side (-1 left, 0 middle, 1 right) with the fewest icons in the globe's band; the
  // current side wins ties, the middle is preferred.
  function bestSide(W, H, zoom, current, icons) {
    const onStand = zoom < 0.5;
    const sides = onStand ? [[0, 0.28, 0.72], [-1, 0.12, 0.56], [1, 0.44, 0.88]]
                          : [[0, 0.10, 0.85], [-1, 0.01, 0.76], [1, 0.18, 0.94]];
    const top = onStand ? 0.08 : 0.2, bottom = onStand ? 0.95 : 0.78;
    let best = 0, bestScore = 0;
    sides.forEach(([side, lo, hi], i) => {
      let score = side === 0 ? (current === 0 ? -0.75 : -0.5) : (side === current ? -0.25 : 0);
      for (const r of icons) {
        const x = (r.l + r.r) / 2 / W, y = (r.t + r.b) / 2 / H;
        if (y > top && y < bottom && x > lo && x < hi) score += 1;
      }
      if (i === 0 || score < bestScore) { best = side; bestScore = score; }
    });
    return best;
  }

  // s: {W, H} page points, {Wp, Hp} device pixels, zoom, manual, gx, gy, pos (side),
  // standSize. Answers the ball's centre C and radius R, the base's place and scale, the
  // plate's share seen through the glass (Tpx, tc) and whether the room shows.
  function place(s) {
    const Wp = s.Wp, Hp = s.Hp;
    const diag = 0.5 * Math.sqrt((Wp / Hp) * (Wp / Hp) + 1);
    const zc = clamp(s.zoom, -0.7, 1), zp = Math.max(zc, 0);
    const R = 0.337 * Hp * Math.pow(diag / 0.337, zc);
    const baseS = 2.08 * R * 1.12 / 1500;
    const outer = 1.04 * R, opening = 395 * baseS;
    const lip = Math.sqrt(Math.max(0, outer * outer - opening * opening));
    let cx0, cy0;
    if (s.manual) {
      cx0 = s.gx * Wp;
      cy0 = s.gy * Hp;
    } else {
      cx0 = (0.5 + 0.16 * s.pos) * Wp;
      cy0 = outer + 0.4 * (Hp - (outer + lip + 420 * baseS));  // 40% of the free height above
    }
    const C = [cx0 + (Wp / 2 - cx0) * zp, cy0 + (Hp / 2 - cy0) * zp];
    const Tpx = 1.02 * Hp + (2 * diag * Hp - 1.02 * Hp) * zp * zp * zp;
    const zoomedIn = clamp((zp - 0.8) / 0.2, 0, 1);
    const tc = [0.5, 0.5 - (1 - zoomedIn) * (0.5 - Math.min(1 - Tpx / (2 * Hp), 0.5))];
    const p = s.manual ? clamp((s.gx - 0.5) * 2.6, -1.3, 1.3) : s.pos;
    return {
      C, R, Tpx, tc, baseS,
      baseP: [C[0], C[1] + lip],
      plateC: PLATE_C,
      baseSize: s.standSize || STAND_SIZE,
      shift: p * 230 * zoomedIn,
      room: zp < 0.995,
      p0: zp,
    };
  }

  window.GlobePlace = {place, bestSide, PLATE_C, STAND_SIZE};
})();
