// The frame of every page-drawn look: a still scene painted again only when something it
// depends on changes, and a clear layer above it for falling things, animated only while
// they fall (and never while paused or with reduced motion).
(function () {
  'use strict';

  const N = window.Nivora;

  function layer(id) {
    const c = document.createElement('canvas');
    c.id = id;
    document.body.appendChild(c);
    return c;
  }

  // look: {paint(ctx, w, h, env), fall(env) -> kind, shakeKind, shelves: tone or null,
  //        snowyShelves(env) -> bool, fallClip(ctx, w, h), frost: false to leave icons bare}
  function start(look) {
    const scene = layer('scene');
    const falling = layer('fall');
    const fall = new Fall(23);
    let flurry = 0;     // seconds left of the flurry a shake brings when nothing falls
    let since = 0;
    let burst = false;  // a shake waits for the next draw, which knows what falls

    function env() {
      const hour = N.hour();
      return {
        hour: hour,
        season: N.season(),
        weather: N.weather(),
        light: Paint.daylight(hour),
        state: N.state,
        setting: N.setting,
      };
    }

    function fallKind(e) {
      if (N.reducedMotion()) return 'none';
      if (flurry > 0) return look.shakeKind || 'snow';
      if (look.fall) return look.fall(e);
      return e.weather === 'snow' ? 'snow' : e.weather === 'rain' ? 'rain' : 'none';
    }

    // A frosted patch behind each icon keeps its name readable on a busy scene.
    function frost(ctx, e) {
      const strength = Math.max(0, Math.min(1.5, e.setting('frost', 1)));
      if (strength <= 0) return;
      ctx.save();
      ctx.fillStyle = 'rgba(235,243,255,' + (0.16 * strength).toFixed(3) + ')';
      ctx.strokeStyle = 'rgba(255,255,255,' + (0.22 * strength).toFixed(3) + ')';
      for (const i of e.state.icons) {
        Paint.roundRect(ctx, i.l + 4, i.t, i.r - i.l - 8, i.b - i.t, 12);
        ctx.fill();
        ctx.stroke();
      }
      ctx.restore();
    }

    function drawFalling(f) {
      f.ctx.clearRect(0, 0, f.w, f.h);
      f.ctx.save();
      if (look.fallClip) look.fallClip(f.ctx, f.w, f.h);
      fall.draw(f.ctx);
      f.ctx.restore();
    }

    function draw() {
      const e = env();
      const s = Paint.fit(scene);
      s.ctx.clearRect(0, 0, s.w, s.h);
      look.paint(s.ctx, s.w, s.h, e);
      if (look.frost !== false) frost(s.ctx, e);
      if (look.shelves) {
        const snowy = look.snowyShelves ? look.snowyShelves(e) : e.season === 'winter';
        // A shelf without a name of its own wears the plate name of its place.
        N.state.shelves.forEach((sh, i) => Paint.shelf(
          s.ctx, Object.assign({}, sh, {name: sh.name || N.state.names[i] || ''}),
          look.shelves, snowy, 31 + i * 7));
      }
      const f = Paint.fit(falling, Fall.SHARE);
      fall.configure(fallKind(e), N.setting('snow', 1.8), N.setting('fallSpd', 1), f.w, f.h);
      if (burst) fall.burst();
      burst = false;
      drawFalling(f);
      if (fall.moving()) N.animate(step);
    }

    function step(dt) {
      if (flurry > 0) {
        flurry -= dt;
        if (flurry <= 0) N.invalidate();
      }
      if (!fall.moving()) return false;
      fall.step(dt);
      since += dt;
      if (since >= 1 / 24) {   // the renderer's own pace; more costs the page process for nothing
        since = 0;
        drawFalling(Paint.fit(falling, Fall.SHARE));
      }
      return true;
    }

    N.on('draw', draw);
    N.on('shake', () => {
      if (N.reducedMotion()) return;
      if (fall.kind === 'none') flurry = 6;
      burst = true;
      N.invalidate();
    });
    N.animate(step);
    return {redraw: N.invalidate};
  }

  window.Look = {start};
})();
