// The frame of every page-drawn look: a still scene painted again only when something it
// depends on changes, lit for the hour, and a clear layer above it for falling things,
// animated at a calm pace only while they fall (never while paused).
(function () {
  'use strict';

  const N = window.Nivora;

  function layer(id) {
    const c = document.createElement('canvas');
    c.id = id;
    document.body.appendChild(c);
    return c;
  }

  // look: {paint(ctx, w, h, env) the picture by day with its sky left clear,
  //        sky(ctx, w, h, env) to paint the sky differently, fall(env) -> kind, shakeKind,
  //        fallArea(w, h) -> {x, y, w, h} where things fall (the whole page without it),
  //        fallClip(ctx, w, h) to clip them inside that area,
  //        indoor: true for a room, which keeps its own light at night,
  //        shelves: wood tone or null, snowyShelves(env) -> bool, frost: false to leave icons bare}
  function start(look) {
    const scene = layer('scene');
    const falling = new FallLayer('fall');
    const fall = new Fall(23);
    let flurry = 0;     // seconds left of the flurry a shake brings when nothing falls
    let burst = false;  // a shake waits for the next draw, which knows what falls

    function env() {
      const hour = N.hour(), weather = N.weather();
      const light = Paint.lightAt(hour, weather);
      return {
        hour: hour,
        season: N.season(),
        weather: weather,
        light: light.day,
        lit: light,
        lights: new Light.Lights(light),
        state: N.state,
        setting: N.setting,
      };
    }

    function fallKind(e) {
      if (flurry > 0) return look.shakeKind || 'snow';
      if (look.fall) return look.fall(e);
      return e.weather === 'snow' ? 'snow' : e.weather === 'rain' ? 'rain' : 'none';
    }

    // Fog thickens towards the ground and hides the distance.
    function fog(ctx, w, h, e) {
      const tone = Math.round(120 + 110 * e.light);
      const c = tone + ',' + (tone + 4) + ',' + (tone + 12);
      const g = ctx.createLinearGradient(0, 0, 0, h);
      g.addColorStop(0, 'rgba(' + c + ',0.2)');
      g.addColorStop(0.55, 'rgba(' + c + ',0.62)');
      g.addColorStop(1, 'rgba(' + c + ',0.3)');
      ctx.fillStyle = g;
      ctx.fillRect(0, 0, w, h);
    }

    // A frosted patch behind each icon keeps its name readable on a busy scene.
    function frost(ctx, e) {
      const strength = Math.max(0, Math.min(1.5, e.setting('frost', 1)));
      if (strength <= 0) return;
      ctx.save();
      ctx.lineWidth = 1.5;
      ctx.fillStyle = 'rgba(235,243,255,' + (0.14 * strength).toFixed(3) + ')';
      ctx.strokeStyle = 'rgba(255,255,255,' + (0.2 * strength).toFixed(3) + ')';
      for (const i of e.state.icons) {
        Paint.roundRect(ctx, i.l + 4, i.t, i.r - i.l - 8, i.b - i.t, 12);
        ctx.fill();
        ctx.stroke();
      }
      ctx.restore();
    }

    function shelves(ctx, e) {
      const snowy = look.snowyShelves ? look.snowyShelves(e) : e.season === 'winter';
      // A shelf without a name of its own wears the plate name of its place.
      N.state.shelves.forEach((sh, i) => {
        Paint.shelf(ctx, Object.assign({}, sh, {name: sh.name || N.state.names[i] || ''}),
                    look.shelves, snowy, 31 + i * 7);
        e.lights.glow(sh.x + sh.w / 2, sh.y - 6, 70, 'rgba(255,214,150,A)');  // the plate's own light
      });
    }

    function paintScene(ctx, w, h, e) {
      ctx.save();
      look.paint(ctx, w, h, e);
      ctx.restore();
      if (look.shelves) shelves(ctx, e);
      Light.shade(ctx, w, h, e.lit, look.indoor);
      // The sky is painted whole apart and goes in behind, so its moon and stars show.
      const back = Paint.scratch(ctx.canvas);
      if (look.sky) look.sky(back, w, h, e);
      else Paint.sky(back, 0, 0, w, h, e.hour, e.weather);
      ctx.save();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalCompositeOperation = 'destination-over';
      ctx.drawImage(back.canvas, 0, 0);
      ctx.restore();
      Light.shine(ctx, e.lights);
      if (e.weather === 'fog') fog(ctx, w, h, e);
      if (look.frost !== false) frost(ctx, e);
    }

    function draw() {
      const e = env();
      const s = Paint.fit(scene);
      s.ctx.clearRect(0, 0, s.w, s.h);
      paintScene(s.ctx, s.w, s.h, e);
      // Where a look names no place of its own, things fall over the page (its sky, once cut).
      const place = look.fallArea ? look.fallArea(s.w, s.h) : {x: 0, y: 0, w: s.w, h: s.h};
      const area = falling.place(place, s.w, s.h);
      fall.configure(fallKind(e), N.setting('snow', 1.8), N.setting('fallSpd', 1), area.w, area.h);
      falling.show(fall.kind !== 'none');
      if (burst) fall.burst();
      burst = false;
      falling.draw(fall, look.fallClip);
      if (fall.moving()) N.animate(step, falling.pace());
    }

    function step(dt) {
      if (flurry > 0) {
        flurry -= dt;
        if (flurry <= 0) N.invalidate();
      }
      if (!fall.moving() || !falling.area) return false;
      fall.step(dt);
      falling.draw(fall, look.fallClip);
      return true;
    }

    N.on('draw', draw);
    N.on('shake', () => {
      if (N.reducedMotion()) return;
      if (fall.kind === 'none') flurry = 6;
      burst = true;
      N.invalidate();
    });
    N.animate(step, falling.pace());
    return {redraw: N.invalidate};
  }

  window.Look = {start};
})();
