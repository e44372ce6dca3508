// The layer falling things move on, only as large as the place where they fall. Every update
// costs the engine in proportion to the area it changes, so a place larger than the sky's
// share of the page keeps only its top part, where things fall over the sky and the distance
// and fade out before the near ground, and moves a little less often than a small place.
(function () {
  'use strict';

  const SKY_SHARE = 0.4;  // of the page's area, the most a fall may change every update
  const PACE = 8;         // updates a second in a small place (a window, a ball)
  const SKY_PACE = 6;     // in a place cut down to the sky's share

  class FallLayer {
    constructor(id) {
      this.canvas = document.createElement('canvas');
      this.canvas.id = id;
      document.body.appendChild(this.canvas);
      this.area = null;
    }

    // place: {x, y, w, h} in page points within a page of w x h; answers the area things fall
    // in, with the place's origin at its own top left corner ({ctx, w, h, x, y, fade}).
    place(place, w, h) {
      const most = SKY_SHARE * w * h;
      const cut = place.w * place.h > most;
      const a = {x: place.x, y: place.y, w: place.w, h: cut ? most / Math.max(1, place.w) : place.h};
      const st = this.canvas.style;
      st.left = Math.round(a.x) + 'px';
      st.top = Math.round(a.y) + 'px';
      st.width = Math.round(a.w) + 'px';
      st.height = Math.round(a.h) + 'px';
      const dpr = Math.min(2, window.devicePixelRatio || 1) * Fall.SHARE;
      const cw = Math.max(1, Math.round(a.w * dpr)), ch = Math.max(1, Math.round(a.h * dpr));
      if (this.canvas.width !== cw || this.canvas.height !== ch) {
        this.canvas.width = cw;
        this.canvas.height = ch;
      }
      const ctx = this.canvas.getContext('2d');
      ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
      this.area = {ctx: ctx, x: a.x, y: a.y, w: Math.round(a.w), h: Math.round(a.h), fade: cut};
      return this.area;
    }

    // The updates a second for the area placed last.
    pace() { return this.area && !this.area.fade ? PACE : SKY_PACE; }

    show(visible) { this.canvas.style.display = visible ? '' : 'none'; }

    // clip(ctx, w, h), when given, keeps the falling things inside a shape of the place.
    draw(fall, clip) {
      const f = this.area;
      if (!f) return;
      f.ctx.clearRect(0, 0, f.w, f.h);
      f.ctx.save();
      if (clip) clip(f.ctx, f.w, f.h);
      fall.draw(f.ctx);
      if (f.fade) fadeOut(f);
      f.ctx.restore();
    }
  }

  function fadeOut(f) {
    const g = f.ctx.createLinearGradient(0, f.h * 0.45, 0, f.h);
    g.addColorStop(0, 'rgba(0,0,0,0)');
    g.addColorStop(1, 'rgba(0,0,0,1)');
    f.ctx.globalCompositeOperation = 'destination-out';
    f.ctx.fillStyle = g;
    f.ctx.fillRect(0, f.h * 0.45, f.w, f.h * 0.55);
  }

  window.FallLayer = FallLayer;
})();
