// The web globe: the scene's picture seen through a glass ball, with the scene's kind of
// falling things inside it. The glass is a WebGL pass where the engine offers WebGL and a
// 2D canvas otherwise. The picture and the glass are drawn again only when something
// changes; the falling things have a layer of their own and move only while they fall.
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

  function layer() {
    const c = document.createElement('canvas');
    document.body.appendChild(c);
    return c;
  }
  const back = layer();
  let glassCanvas = layer();
  const falling = layer();
  const fall = new Fall(41);
  let gl = null;
  let since = 0;
  let burst = false;

  // Where the ball stands: zoom 1 fills the screen, 0 stands on its base, below 0 smaller.
  function geometry(w, h) {
    const z = Math.max(-0.7, Math.min(1, N.setting('zoom', 1)));
    const full = Math.hypot(w, h) / 2 * 1.04;
    const standing = Math.min(w, h) * 0.34 * (1 + Math.min(0, z) * 0.6);
    const t = Math.max(0, z);
    const gx = Math.max(0, Math.min(1, N.setting('gx', 0.35)));
    const gy = Math.max(0, Math.min(1, N.setting('gy', 0.42)));
    const r = standing + (full - standing) * t * t;
    const sx = Math.max(r, Math.min(w - r, gx * w)), sy = Math.max(r, Math.min(h - r * 1.3, gy * h));
    return {
      x: (r * 2 > w ? w / 2 : sx) * (1 - t) + (w / 2) * t,
      y: (r * 2 > h ? h / 2 : sy) * (1 - t) + (h / 2) * t,
      r: r,
      standing: t < 1,
    };
  }

  function kindOfFall() {
    if (N.reducedMotion()) return 'none';
    const f = N.setting('fall', 'auto');
    return f === 'auto' ? ownFall(sceneId()) : f;
  }

  function glassValues() {
    const on = N.setting('fx', true);
    const v = (key) => on ? Math.max(0, Math.min(2, N.setting(key, 0.8))) : 0;
    return {warp: v('warp'), magnify: v('magnify'), rim: v('rim'), chroma: v('chroma'), refl: v('refl')};
  }

  // ---- pictures, painted when missing -----------------------------------------------------
  function scenePicture() {
    return Paint.picture(Catalogue.picture('scene', sceneId()), onPicture);
  }
  function onPicture() { texturesStale = true; N.invalidate(); }
  let texturesStale = true;

  // A stand-in for a missing scene, painted after the scene's kind: a snowy village, a city
  // skyline, blossom trees or the sea floor.
  function paintScene(ctx, w, h) {
    const id = sceneId(), kind = ownFall(id), hour = N.hour();
    const light = Paint.daylight(hour), r = Paint.random(id.length * 31 + id.charCodeAt(0));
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
    for (let i = 0; i < 12; i++) Scenery.pine(ctx, r() * w, h * (0.62 + r() * 0.06), h * (0.12 + r() * 0.08), true);
    const walls = ['#b5523b', '#d8b27a', '#6f8fb0', '#7d9a72'];
    for (let i = 0; i < 3; i++) {
      const hw = w * (0.12 + r() * 0.05);
      Scenery.house(ctx, w * (0.18 + i * 0.24), h * 0.78, hw, hw * 0.8, walls[i], '#5b3428', light, true, 3 + i);
    }
    Paint.hills(ctx, w, h, h * 0.78, ['#dfe8f3', '#f5f9ff'], id.length * 11);
  }

  // The scene as a square picture for the ball: the picture cover-fitted, or painted.
  const sceneCanvas = document.createElement('canvas');
  function sceneSquare(size) {
    size = Math.max(64, Math.min(2048, Math.round(size)));
    sceneCanvas.width = sceneCanvas.height = size;
    const ctx = sceneCanvas.getContext('2d');
    const img = scenePicture();
    if (img) {
      const s = Math.max(size / img.naturalWidth, size / img.naturalHeight);
      ctx.drawImage(img, (size - img.naturalWidth * s) / 2, (size - img.naturalHeight * s) / 2,
                    img.naturalWidth * s, img.naturalHeight * s);
    } else {
      paintScene(ctx, size, size);
    }
    if (Catalogue.scene(sceneId())?.foreground) {
      const drift = Paint.picture(Catalogue.picture('drift'), onPicture);
      if (drift) ctx.drawImage(drift, 0, size - size * drift.naturalHeight / drift.naturalWidth, size, size * drift.naturalHeight / drift.naturalWidth);
    }
    return sceneCanvas;
  }

  // ---- the room and the base when the ball stands ----------------------------------------
  function drawRoom(ctx, w, h, g) {
    if (!g.standing) return;
    const room = N.setting('room', 'dusk') === 'desk' ? 'desk' : 'dusk';
    const img = Paint.picture(Catalogue.picture('room', room), N.invalidate);
    if (img) {
      const s = Math.max(w / img.naturalWidth, h / img.naturalHeight);
      ctx.drawImage(img, (w - img.naturalWidth * s) / 2, (h - img.naturalHeight * s) / 2, img.naturalWidth * s, img.naturalHeight * s);
    } else {
      const grad = ctx.createRadialGradient(g.x, g.y, g.r * 0.5, g.x, g.y, Math.max(w, h));
      grad.addColorStop(0, room === 'desk' ? '#6b4a30' : '#2d3c5e');
      grad.addColorStop(1, room === 'desk' ? '#21140c' : '#0a0f1e');
      ctx.fillStyle = grad;
      ctx.fillRect(0, 0, w, h);
      Paint.wood(ctx, 0, g.y + g.r * 1.15, w, h - g.y - g.r * 1.15, room === 'desk' ? 'oak' : 'walnut', 3);
    }
    const stand = N.setting('stand', 'auto');
    const base = Catalogue.stands.includes(stand) ? stand : (Catalogue.scene(sceneId())?.stand ?? Catalogue.stands[0]);
    const pic = Paint.picture(Catalogue.picture('stand', base), N.invalidate);
    const bw = g.r * 1.7, bh = g.r * 0.55, bx = g.x - bw / 2, by = g.y + g.r * 0.78;
    ctx.fillStyle = 'rgba(0,0,0,0.35)';
    ctx.beginPath();
    ctx.ellipse(g.x, by + bh, bw * 0.6, bh * 0.18, 0, 0, Math.PI * 2);
    ctx.fill();
    if (pic) {
      ctx.drawImage(pic, bx, by, bw, bh);
    } else {
      ctx.fillStyle = base === 'driftwood' ? '#8a7b68' : '#4a2c18';
      ctx.beginPath();
      ctx.moveTo(bx + bw * 0.12, by);
      ctx.lineTo(bx + bw * 0.88, by);
      ctx.lineTo(bx + bw, by + bh);
      ctx.lineTo(bx, by + bh);
      ctx.closePath();
      ctx.fill();
      Paint.wood(ctx, bx, by + bh * 0.82, bw, bh * 0.18, base === 'driftwood' ? 'pale' : 'oak', 4);
    }
  }

  // ---- the glass, in 2D ---------------------------------------------------------------------
  function drawGlass2D(ctx, w, h, g, v) {
    const pic = sceneSquare(g.r * 2);
    ctx.save();
    ctx.beginPath();
    ctx.arc(g.x, g.y, g.r, 0, Math.PI * 2);
    ctx.clip();
    const m = 1 + 0.12 * v.magnify;
    ctx.drawImage(pic, g.x - g.r * m, g.y - g.r * m, g.r * 2 * m, g.r * 2 * m);
    if (v.chroma > 0) {
      ctx.lineWidth = g.r * 0.02 * v.chroma;
      ctx.strokeStyle = 'rgba(255,80,120,0.18)';
      ctx.beginPath(); ctx.arc(g.x - 1.5, g.y, g.r * 0.985, 0, Math.PI * 2); ctx.stroke();
      ctx.strokeStyle = 'rgba(80,160,255,0.18)';
      ctx.beginPath(); ctx.arc(g.x + 1.5, g.y, g.r * 0.985, 0, Math.PI * 2); ctx.stroke();
    }
    const rim = ctx.createRadialGradient(g.x, g.y, g.r * (1 - 0.25 * Math.min(1.5, v.rim)), g.x, g.y, g.r);
    rim.addColorStop(0, 'rgba(10,20,40,0)');
    rim.addColorStop(1, 'rgba(10,20,40,' + (0.45 * Math.min(1.5, v.rim)).toFixed(2) + ')');
    ctx.fillStyle = rim;
    ctx.fillRect(g.x - g.r, g.y - g.r, g.r * 2, g.r * 2);
    if (v.refl > 0) {
      const hl = ctx.createRadialGradient(g.x - g.r * 0.4, g.y - g.r * 0.45, 0, g.x - g.r * 0.4, g.y - g.r * 0.45, g.r * 0.55);
      hl.addColorStop(0, 'rgba(255,255,255,' + (0.28 * v.refl).toFixed(2) + ')');
      hl.addColorStop(1, 'rgba(255,255,255,0)');
      ctx.fillStyle = hl;
      ctx.fillRect(g.x - g.r, g.y - g.r, g.r * 2, g.r * 2);
    }
    ctx.restore();
  }

  // ---- the glass, in WebGL ----------------------------------------------------------------
  const VERTEX = 'attribute vec2 p; varying vec2 uv; void main(){ uv = p * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }';
  // Refraction through a ball: the picture bends towards the rim (warp), is enlarged
  // (magnify), splits into colours at the edge (chroma), darkens at the rim (rim) and
  // carries a window's reflection (refl).
  const FRAGMENT = [
    'precision mediump float;',
    'varying vec2 uv;',
    'uniform sampler2D scene;',
    'uniform vec2 size; uniform vec3 ball;',
    'uniform float warp, magnify, rim, chroma, refl;',
    'void main(){',
    '  vec2 px = vec2(uv.x, 1.0 - uv.y) * size;',
    '  vec2 d = (px - ball.xy) / ball.z;',
    '  float r = length(d);',
    '  if (r > 1.0) { gl_FragColor = vec4(0.0); return; }',
    '  float z = sqrt(1.0 - r * r);',
    '  vec2 bent = d * (1.0 - warp * 0.35 * (1.0 - z)) / (1.0 + magnify * 0.15);',
    '  vec2 spread = d * chroma * 0.012 * r * r;',
    '  vec2 at = bent * 0.5 + 0.5;',
    '  vec3 c = vec3(texture2D(scene, at + spread).r, texture2D(scene, at).g, texture2D(scene, at - spread).b);',
    '  c *= 1.0 - rim * 0.5 * pow(r, 4.0);',
    '  float h = smoothstep(0.35, 0.0, length(d - vec2(-0.42, -0.45)));',
    '  float band = smoothstep(0.05, 0.0, abs(r - 0.9)) * step(d.x + d.y, -0.6);',
    '  c += refl * (0.3 * h + 0.25 * band);',
    '  c += vec3(0.55, 0.7, 0.9) * rim * 0.25 * smoothstep(0.92, 1.0, r);',
    '  float edge = smoothstep(1.0, 0.995, r);',
    '  gl_FragColor = vec4(c * edge, edge);',
    '}',
  ].join('\n');

  // Takes the glass layer over with WebGL, or leaves it a 2D canvas when that cannot be had.
  function startGL() {
    const canvas = document.createElement('canvas');
    let g;
    try { g = canvas.getContext('webgl', {premultipliedAlpha: true, alpha: true, antialias: false, preserveDrawingBuffer: true}); } catch { g = null; }
    if (!g) return null;
    function shader(type, text) {
      const s = g.createShader(type);
      g.shaderSource(s, text);
      g.compileShader(s);
      return g.getShaderParameter(s, g.COMPILE_STATUS) ? s : null;
    }
    const vs = shader(g.VERTEX_SHADER, VERTEX), fs = shader(g.FRAGMENT_SHADER, FRAGMENT);
    if (!vs || !fs) return null;
    const prog = g.createProgram();
    g.attachShader(prog, vs);
    g.attachShader(prog, fs);
    g.linkProgram(prog);
    if (!g.getProgramParameter(prog, g.LINK_STATUS)) return null;
    g.useProgram(prog);
    const buf = g.createBuffer();
    g.bindBuffer(g.ARRAY_BUFFER, buf);
    g.bufferData(g.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), g.STATIC_DRAW);
    const at = g.getAttribLocation(prog, 'p');
    g.enableVertexAttribArray(at);
    g.vertexAttribPointer(at, 2, g.FLOAT, false, 0, 0);
    const tex = g.createTexture();
    g.bindTexture(g.TEXTURE_2D, tex);
    g.texParameteri(g.TEXTURE_2D, g.TEXTURE_MIN_FILTER, g.LINEAR);
    g.texParameteri(g.TEXTURE_2D, g.TEXTURE_MAG_FILTER, g.LINEAR);
    g.texParameteri(g.TEXTURE_2D, g.TEXTURE_WRAP_S, g.CLAMP_TO_EDGE);
    g.texParameteri(g.TEXTURE_2D, g.TEXTURE_WRAP_T, g.CLAMP_TO_EDGE);
    const u = {};
    ['scene', 'size', 'ball', 'warp', 'magnify', 'rim', 'chroma', 'refl'].forEach((n) => { u[n] = g.getUniformLocation(prog, n); });
    document.body.replaceChild(canvas, glassCanvas);
    glassCanvas = canvas;
    return {g: g, u: u};
  }

  function drawGlassGL(w, h, ball, v) {
    const dpr = Math.min(2, window.devicePixelRatio || 1);
    const cw = Math.round(w * dpr), ch = Math.round(h * dpr);
    if (glassCanvas.width !== cw || glassCanvas.height !== ch) {
      glassCanvas.width = cw;
      glassCanvas.height = ch;
      texturesStale = true;
    }
    const g = gl.g;
    if (texturesStale) {
      g.texImage2D(g.TEXTURE_2D, 0, g.RGBA, g.RGBA, g.UNSIGNED_BYTE, sceneSquare(Math.min(2048, ball.r * 2 * dpr)));
      texturesStale = false;
    }
    g.viewport(0, 0, cw, ch);
    g.clearColor(0, 0, 0, 0);
    g.clear(g.COLOR_BUFFER_BIT);
    g.uniform1i(gl.u.scene, 0);
    g.uniform2f(gl.u.size, w, h);
    g.uniform3f(gl.u.ball, ball.x, ball.y, ball.r);
    g.uniform1f(gl.u.warp, v.warp);
    g.uniform1f(gl.u.magnify, v.magnify);
    g.uniform1f(gl.u.rim, v.rim);
    g.uniform1f(gl.u.chroma, v.chroma);
    g.uniform1f(gl.u.refl, v.refl);
    g.drawArrays(g.TRIANGLE_STRIP, 0, 4);
  }

  // A picture WebGL refuses (or a lost context) sends the glass back to 2D for good.
  function leaveGL() {
    const canvas = document.createElement('canvas');
    document.body.replaceChild(canvas, glassCanvas);
    glassCanvas = canvas;
    gl = null;
    document.body.dataset.engine = '2d';
  }

  // ---- frames ------------------------------------------------------------------------------
  let lastScene = '';
  function draw() {
    const b = Paint.fit(back);
    const ball = geometry(b.w, b.h);
    b.ctx.clearRect(0, 0, b.w, b.h);
    drawRoom(b.ctx, b.w, b.h, ball);
    // A ball filling the screen hides the room: one layer less to composite every frame.
    back.style.display = ball.standing ? '' : 'none';
    if (sceneId() !== lastScene) { lastScene = sceneId(); texturesStale = true; }
    const v = glassValues();
    if (gl) {
      try { drawGlassGL(b.w, b.h, ball, v); } catch { leaveGL(); }
    }
    if (!gl) {
      const c = Paint.fit(glassCanvas);
      c.ctx.clearRect(0, 0, c.w, c.h);
      drawGlass2D(c.ctx, c.w, c.h, ball, v);
    }
    const f = Paint.fit(falling, Fall.SHARE);
    fall.configure(kindOfFall(), N.setting('snow', 1.8), N.setting('fallSpd', 1), f.w, f.h);
    if (burst) fall.burst();
    burst = false;
    drawFalling(f, ball);
    if (fall.moving()) N.animate(step);
  }

  function drawFalling(f, ball) {
    f.ctx.clearRect(0, 0, f.w, f.h);
    f.ctx.save();
    f.ctx.beginPath();
    f.ctx.arc(ball.x, ball.y, ball.r * 0.98, 0, Math.PI * 2);
    f.ctx.clip();
    fall.draw(f.ctx);
    f.ctx.restore();
  }

  function step(dt) {
    if (!fall.moving()) return false;
    fall.step(dt);
    since += dt;
    if (since >= 1 / 24) {  // the GPU engine's own pace
      since = 0;
      const f = Paint.fit(falling, Fall.SHARE);
      drawFalling(f, geometry(f.w, f.h));
    }
    return true;
  }

  gl = startGL();
  document.body.dataset.engine = gl ? 'webgl' : '2d';
  N.on('draw', draw);
  N.on('settings', () => { texturesStale = true; });
  N.on('shake', () => { if (!N.reducedMotion()) { burst = true; N.invalidate(); } });
})();
