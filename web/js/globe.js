// The web globe: the scene's picture seen through a glass ball, framed as the OpenGL globe
// frames it (globe_place.js), with the scene's kind of falling things inside it. The glass
// is drawn again only when something changes, off the page, and copied into a still 2D layer:
// the engine then composites an ordinary picture that never changes between those draws. The
// falling things have a layer of their own (fall_layer.js), as large as the ball, or its top
// when the ball is larger than the screen, and move only while they fall.
(function () {
  'use strict';

  const N = window.Nivora;

  const requested = (N.query('scene') || Catalogue.scenes[0].id).replace(/[^a-z0-9_-]/gi, '');
  // The scene's own kind of falling things, for the "auto" choice; snow for an unknown scene.
  function ownFall(id) {
    return Catalogue.scene(id)?.fall ?? Catalogue.fallKinds[0].id;
  }
  function sceneId() {
    const chosen = N.setting('scene', requested);
    return /^[a-z0-9_-]+$/i.test(chosen) ? chosen : requested;
  }

  const still = document.createElement('canvas');
  document.body.appendChild(still);
  const falling = new FallLayer('fall');
  const fall = new Fall(41);
  const glassCanvas = document.createElement('canvas');  // WebGL draws here, off the page
  let glass = GlobeGlass.webgl(glassCanvas);
  const flatGlass = GlobeGlass.flat(still);
  let burst = false;
  let side = 0;  // where the ball stands when nothing places it by hand
  let ball = null;

  function kindOfFall() {
    const f = N.setting('fall', 'auto');
    return f === 'auto' ? ownFall(sceneId()) : f;
  }

  function glassValues() {
    const v = (key) => Math.max(0, Math.min(2, N.setting(key, 0.8)));
    return {fx: N.setting('fx', true), warp: v('warp'), magnify: v('magnify'), rim: v('rim'), chroma: v('chroma'), refl: v('refl')};
  }

  // ---- pictures, painted when missing -----------------------------------------------------
  const fresh = new Set(['plate', 'room', 'stand']);
  function onPicture() { fresh.add('plate').add('room').add('stand'); N.invalidate(); }

  // A stand-in for a missing scene, painted after the scene's kind: a snowy village, a city
  // skyline, blossom trees or the sea floor.
  function paintScene(ctx, w, h) {
    const id = sceneId(), kind = ownFall(id), hour = N.hour();
    const light = Paint.daylight(hour), r = Paint.random(id.length * 31 + id.charCodeAt(0));
    const lights = {lights: {pane() {}, lamp() {}}};
    if (kind === 'bubbles') {
      const sea = ctx.createLinearGradient(0, 0, 0, h);
      sea.addColorStop(0, '#3fb4d0');
      sea.addColorStop(0.6, '#0f5b7c');
      sea.addColorStop(1, '#06263a');
      ctx.fillStyle = sea;
      ctx.fillRect(0, 0, w, h);
      ctx.fillStyle = 'rgba(255,255,255,0.07)';
      for (let i = 0; i < 6; i++) {
        const x = r() * w;
        ctx.beginPath(); ctx.moveTo(x, 0); ctx.lineTo(x + w * 0.08, 0); ctx.lineTo(x + w * 0.25, h); ctx.lineTo(x + w * 0.12, h); ctx.fill();
      }
      ctx.strokeStyle = '#2f7d4a';
      ctx.lineCap = 'round';
      for (let i = 0; i < 14; i++) {
        const x = r() * w, tall = h * (0.25 + r() * 0.4);
        ctx.lineWidth = 4 + r() * 6;
        ctx.beginPath();
        ctx.moveTo(x, h);
        ctx.bezierCurveTo(x - 20, h - tall * 0.3, x + 25, h - tall * 0.6, x + (r() - 0.5) * 30, h - tall);
        ctx.stroke();
      }
      Paint.hills(ctx, w, h, h * 0.85, ['#c9b27c'], 5);
      return;
    }
    Paint.sky(ctx, 0, 0, w, h * 0.7, hour, kind === 'snow' ? 'snow' : 'sunny');
    if (kind === 'glitter') {
      for (let band = 0; band < 2; band++) {
        let x = -10;
        while (x < w) {
          const bw = w * (0.05 + r() * 0.07), bh = h * (0.15 + r() * 0.3) * (band ? 0.8 : 1.2);
          ctx.fillStyle = band ? '#202a44' : '#3a4666';
          ctx.fillRect(x, h * 0.72 - bh, bw, bh);
          ctx.fillStyle = 'rgba(255,214,130,' + (0.25 + 0.6 * (1 - light)).toFixed(2) + ')';
          for (let wy = h * 0.72 - bh + 6; wy < h * 0.7; wy += 9)
            for (let wx = x + 4; wx < x + bw - 4; wx += 8) if (r() < 0.45) ctx.fillRect(wx, wy, 3, 4);
          x += bw + 2;
        }
      }
      const ground = ctx.createLinearGradient(0, h * 0.7, 0, h);
      ground.addColorStop(0, '#2a3046');
      ground.addColorStop(1, '#141826');
      ctx.fillStyle = ground;
      ctx.fillRect(0, h * 0.7, w, h * 0.3);
      return;
    }
    if (kind === 'petals') {
      Paint.hills(ctx, w, h, h * 0.6, ['#7fa36a', '#5f8a52'], 9);
      for (let i = 0; i < 7; i++) {
        const x = r() * w, y = h * (0.7 + r() * 0.15), s = h * (0.08 + r() * 0.06);
        ctx.fillStyle = '#5a3a2a';
        ctx.fillRect(x - 3, y - s, 6, s);
        ctx.fillStyle = ['#f6c1d6', '#f29ec0', '#fbdce8'][i % 3];
        for (let k = 0; k < 6; k++) {
          ctx.beginPath();
          ctx.arc(x + (r() - 0.5) * s * 1.4, y - s - r() * s * 0.8, s * 0.45, 0, Math.PI * 2);
          ctx.fill();
        }
      }
      return;
    }
    Paint.hills(ctx, w, h, h * 0.55, ['#b9c8dc'], id.length * 7);
    for (let i = 0; i < 12; i++) Scenery.pine(ctx, r() * w, h * (0.62 + r() * 0.06), h * (0.12 + r() * 0.08), 1, 0.3);
    const walls = ['#b5523b', '#d8b27a', '#6f8fb0', '#7d9a72'];
    for (let i = 0; i < 3; i++) {
      const hw = w * (0.12 + r() * 0.05);
      Scenery.house(ctx, lights, w * (0.18 + i * 0.24), h * 0.78, hw, hw * 0.8, walls[i], '#5b3428', 1, 3 + i, 0);
    }
    Paint.hills(ctx, w, h, h * 0.78, ['#dfe8f3', '#f5f9ff'], id.length * 11);
  }

  function canvasOf(w, h, paint) {
    const c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    paint(c.getContext('2d'), w, h);
    return c;
  }
  const painted = {};
  function scenePicture() {
    const img = Paint.picture(Catalogue.picture('scene', sceneId()), onPicture);
    if (img) return img;
    const key = 'scene:' + sceneId();
    return painted[key] || (painted[key] = canvasOf(1280, 720, paintScene));
  }

  // The room's painted stand-in: a dim wall and a table.
  function paintRoom(ctx, w, h) {
    const desk = roomId() === 'desk';
    const grad = ctx.createRadialGradient(w / 2, h * 0.4, h * 0.1, w / 2, h * 0.4, w * 0.7);
    grad.addColorStop(0, desk ? '#6b4a30' : '#2d3c5e');
    grad.addColorStop(1, desk ? '#21140c' : '#0a0f1e');
    ctx.fillStyle = grad;
    ctx.fillRect(0, 0, w, h);
    Paint.wood(ctx, 0, h * 0.8, w, h * 0.2, desk ? 'oak' : 'walnut', 3);
  }
  function roomId() { return N.setting('room', 'dusk') === 'desk' ? 'desk' : 'dusk'; }
  function roomPicture() {
    const img = Paint.picture(Catalogue.picture('room', roomId()), onPicture);
    if (img) return img;
    const key = 'room:' + roomId();
    return painted[key] || (painted[key] = canvasOf(1280, 720, paintRoom));
  }

  // The stand's painted stand-in, drawn on the stand picture's own grid.
  function paintStand(ctx, w, h) {
    const [px, py] = GlobePlace.PLATE_C;
    ctx.fillStyle = standId() === 'driftwood' ? '#8a7b68' : '#4a2c18';
    ctx.beginPath();
    ctx.moveTo(px - 400, py);
    ctx.lineTo(px + 400, py);
    ctx.lineTo(px + 620, h - 40);
    ctx.lineTo(px - 620, h - 40);
    ctx.closePath();
    ctx.fill();
    Paint.wood(ctx, px - 660, h - 70, 1320, 60, standId() === 'driftwood' ? 'pale' : 'oak', 4);
  }
  function standId() {
    const stand = N.setting('stand', 'auto');
    return Catalogue.stands.includes(stand) ? stand : (Catalogue.scene(sceneId())?.stand ?? Catalogue.stands[0]);
  }
  function standPicture() {
    const img = Paint.picture(Catalogue.picture('stand', standId()), onPicture);
    if (img) return img;
    const key = 'stand:' + standId();
    const [w, h] = GlobePlace.STAND_SIZE;
    return painted[key] || (painted[key] = canvasOf(w, h, paintStand));
  }

  // The snowdrift in front of the snow scenes, faded at its top and its sides as the OpenGL
  // globe fades it.
  let driftCanvas = null;
  function driftPicture() {
    if (driftCanvas) return driftCanvas;
    const img = Paint.picture(Catalogue.picture('drift'), onPicture);
    if (!img) return null;
    driftCanvas = canvasOf(img.naturalWidth, img.naturalHeight, (ctx, w, h) => {
      ctx.drawImage(img, 0, 0);
      ctx.globalCompositeOperation = 'destination-in';
      const across = ctx.createLinearGradient(0, 0, w, 0);
      [[0, 0], [0.22, 0], [0.38, 1], [0.62, 1], [0.78, 0], [1, 0]].forEach(([at, a]) => across.addColorStop(at, 'rgba(0,0,0,' + a + ')'));
      ctx.fillStyle = across;
      ctx.fillRect(0, 0, w, h);
      const down = ctx.createLinearGradient(0, 230, 0, 330);
      down.addColorStop(0, 'rgba(0,0,0,0)');
      down.addColorStop(1, 'rgba(0,0,0,1)');
      ctx.fillStyle = down;
      ctx.fillRect(0, 0, w, h);
    });
    return driftCanvas;
  }

  // ---- the plate: the scene as the screen shows it ------------------------------------------
  // The picture fills the height, centred (moved by shift, in picture pixels); beyond its
  // sides its edge strips repeat, mirrored and plain in turn.
  const plateCanvas = document.createElement('canvas');
  function paintPlate(Wp, Hp, shift) {
    plateCanvas.width = Wp;
    plateCanvas.height = Hp;
    const ctx = plateCanvas.getContext('2d');
    const img = scenePicture();
    const pw = img.naturalWidth || img.width, ph = img.naturalHeight || img.height;
    const k = Hp / ph, left = (Wp - pw * k) / 2 + shift * k, right = left + pw * k;
    ctx.drawImage(img, left, 0, pw * k, Hp);
    const E = Math.min(380, 0.18 * pw), es = E * k;
    for (let i = 0; left - i * es > 0; i++) strip(ctx, img, i % 2 === 0, 0, E, left - (i + 1) * es, es, Hp);
    for (let i = 0; right + i * es < Wp; i++) strip(ctx, img, i % 2 === 0, pw - E, E, right + i * es, es, Hp);
    if (Catalogue.scene(sceneId())?.foreground) {
      const drift = driftPicture();
      if (drift) {
        const dk = Wp / drift.width, dh = drift.height * dk;
        ctx.drawImage(drift, 0, Hp - dh + 120 * dk, Wp, dh);
      }
    }
    return plateCanvas;
  }
  function strip(ctx, img, mirrored, sx, sw, dx, dw, dh) {
    ctx.save();
    if (mirrored) {
      ctx.translate(dx + dw, 0);
      ctx.scale(-1, 1);
      dx = 0;
    }
    ctx.drawImage(img, sx, 0, sw, img.naturalHeight || img.height, dx, 0, dw, dh);
    ctx.restore();
  }

  // ---- frames ------------------------------------------------------------------------------
  function placeBall(W, H, dpr) {
    const zoom = Math.max(-0.7, Math.min(1, N.setting('zoom', 1)));
    const manual = N.setting('manual', false);
    const icons = N.setting('avoid', true) && !manual ? N.state.icons : [];
    side = icons.length ? GlobePlace.bestSide(W, H, zoom, side, icons) : 0;
    return GlobePlace.place({
      Wp: Math.round(W * dpr), Hp: Math.round(H * dpr), zoom: zoom, manual: manual, pos: side,
      gx: Math.max(0, Math.min(1, N.setting('gx', 0.35))), gy: Math.max(0, Math.min(1, N.setting('gy', 0.42))),
    });
  }

  function fit(canvas, w, h) {
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
  }

  function drawGlass(W, H, dpr, place) {
    const cw = Math.round(W * dpr), ch = Math.round(H * dpr);
    fit(still, cw, ch);
    const pictures = {plate: paintPlate(cw, ch, place.shift), room: roomPicture(), stand: standPicture()};
    fresh.add('plate');
    if (glass) {
      try {
        fit(glassCanvas, cw, ch);
        glass.draw(pictures, fresh, place, glassValues());
        fresh.clear();
        const ctx = still.getContext('2d');
        ctx.clearRect(0, 0, cw, ch);
        ctx.drawImage(glassCanvas, 0, 0);
        return;
      } catch {
        glass = null;  // a picture WebGL refuses or a lost context: 2D from now on
        document.body.dataset.engine = '2d';
        N.invalidate();
        return;
      }
    }
    flatGlass.draw(pictures, fresh, place, glassValues());
    fresh.clear();
  }

  // Things fall in the ball's square on the screen (its top, when that is most of the screen),
  // kept inside the ball.
  function placeFalling(place, dpr) {
    const r = place.R / dpr, x = place.C[0] / dpr - r, y = place.C[1] / dpr - r;
    const W = window.innerWidth, H = window.innerHeight;
    const a = {x: Math.max(0, x), y: Math.max(0, y)};
    a.w = Math.max(1, Math.min(W, x + 2 * r) - a.x);
    a.h = Math.max(1, Math.min(H, y + 2 * r) - a.y);
    const area = falling.place(a, W, H);
    return {cx: place.C[0] / dpr - a.x, cy: place.C[1] / dpr - a.y, r: r, area: area};
  }

  function draw() {
    const W = Math.max(1, window.innerWidth), H = Math.max(1, window.innerHeight);
    const dpr = Math.min(2, window.devicePixelRatio || 1);
    const place = placeBall(W, H, dpr);
    drawGlass(W, H, dpr, place);
    ball = placeFalling(place, dpr);
    fall.configure(kindOfFall(), N.setting('snow', 1.8), N.setting('fallSpd', 1), ball.area.w, ball.area.h);
    falling.show(fall.kind !== 'none');
    if (burst) {
      fall.burst(N.setting('snow', 1.8), N.reducedMotion());
      // A still page shows the throw a moment in, when the flakes have faded in.
      if (N.isPaused()) fall.step(0.25);
    }
    burst = false;
    falling.draw(fall, insideBall);
    if (fall.moving()) N.animate(step, falling.pace());
  }

  function insideBall(ctx) {
    ctx.beginPath();
    ctx.arc(ball.cx, ball.cy, ball.r * 0.98, 0, Math.PI * 2);
    ctx.clip();
  }

  function step(dt) {
    if (!fall.moving() || !ball) return false;
    fall.step(dt);
    falling.draw(fall, insideBall);
    return true;
  }

  document.body.dataset.engine = glass ? 'webgl' : '2d';
  N.on('draw', draw);
  N.on('settings', () => { fresh.add('room').add('stand'); });
  N.on('shake', () => { burst = true; N.invalidate(); });
})();
