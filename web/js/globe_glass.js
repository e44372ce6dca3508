// The web globe's glass, room and stand, drawn as the OpenGL globe draws them: the plate (the
// scene as the screen would show it) bent through the ball, the room behind and the stand
// below when the ball does not fill the screen. WebGL where the engine has it; a 2D canvas
// otherwise.
(function () {
  'use strict';

  const VERTEX = 'attribute vec2 p; void main(){ gl_Position = vec4(p, 0.0, 1.0); }';
  const FRAGMENT = `precision highp float;
uniform sampler2D plate, room, stand;
uniform vec2 res, C, tc, baseP, baseSize, plateC;
uniform float R, Tpx, baseS, zoomMode, fxOn, warp, mag, rim, chroma, refl, p0, roomAspect;
float arcf(float r, float ang, float r0, float w, float a0, float a1) {
  float x = (r - r0) / w;
  return exp(-x * x) * smoothstep(a0, a0 + 0.25, ang) * (1.0 - smoothstep(a1 - 0.25, a1, ang));
}
void main() {
  vec2 frag = vec2(gl_FragCoord.x, res.y - gl_FragCoord.y);
  vec2 uv0 = frag / res;
  vec2 p = (frag - C) / R;
  float r = length(p);
  float inside = 1.0;
  vec3 bgc = vec3(0.0);
  if (zoomMode > 0.5) {
    float asp = res.x / res.y;
    vec2 s = asp > roomAspect ? vec2(1.0, roomAspect / asp) : vec2(asp / roomAspect, 1.0);
    bgc = texture2D(room, (uv0 - 0.5) * s + 0.5).rgb;
    vec2 sd = (frag - baseP - vec2(0.0, (585.0 - plateC.y) * baseS)) / vec2(840.0 * baseS, 70.0 * baseS);
    bgc *= 1.0 - 0.60 * exp(-1.6 * dot(sd, sd));
    vec2 bp = (frag - baseP) / baseS + plateC;
    if (bp.x >= 0.0 && bp.x < baseSize.x && bp.y >= 0.0 && bp.y < baseSize.y - 3.0) {
      vec4 b = texture2D(stand, bp / baseSize);
      bgc = bgc * (1.0 - b.a) + b.rgb;
    }
    inside = 1.0 - smoothstep(1.04, 1.04 + 2.0 / R, r);
    if (inside <= 0.0) { gl_FragColor = vec4(bgc, 1.0); return; }
  }
  vec3 c;
  if (fxOn > 0.5) {
    float wgt = smoothstep(0.34, 1.0, r);
    wgt *= wgt;
    float K = warp * 0.34;
    float s = 1.0 / (1.0 + 0.30 * K + 0.06 * mag);
    vec2 back = (Tpx * 0.5) / res;
    vec3 bend = vec3(1.0 + K * (1.0 - 0.07 * chroma) * wgt, 1.0 + K * wgt, 1.0 + K * (1.0 + 0.07 * chroma) * wgt);
    c = vec3(texture2D(plate, tc + p * bend.r * s * back).r, texture2D(plate, tc + p * bend.g * s * back).g,
             texture2D(plate, tc + p * bend.b * s * back).b);
    float ang = atan(p.y, p.x);
    float edge = smoothstep(0.70, 1.06, r);
    float rimE = rim * mix(0.42, 1.0, p0 * p0);
    rimE *= 1.0 - smoothstep(0.35, 0.55, p0) * (1.0 - smoothstep(0.9, 1.0, p0));
    c *= 1.0 - 0.60 * rimE * edge * edge;
    c = mix(c, c * vec3(0.78, 0.86, 1.10) + vec3(0.03, 0.05, 0.12), 0.5 * rimE * edge);
    float rl = (r - 0.965) / 0.022;
    c += vec3(0.62, 0.74, 1.0) * exp(-rl * rl) * rimE * 0.38;
    c += vec3(0.48, 0.60, 0.95) * rimE * 0.12 * smoothstep(0.86, 1.0, r) * (0.6 + 0.4 * sin(3.0 * ang));
    c += vec3(0.78, 0.86, 1.0) * arcf(r, ang, 0.905, 0.022, -2.95, -1.55) * refl * 0.36;
    c += vec3(0.70, 0.80, 1.0) * arcf(r, ang, 0.93, 0.016, 0.20, 1.10) * refl * 0.18;
    vec2 v = (p - vec2(0.62, 0.55)) * vec2(2.4, 5.5);
    c += vec3(0.65, 0.75, 1.0) * exp(-6.0 * dot(v, v)) * refl * 0.12;
  } else {
    c = texture2D(plate, uv0).rgb;
  }
  if (zoomMode > 0.5) {
    c = mix(bgc, c, inside);
    vec2 bp2 = (frag - baseP) / baseS + plateC;
    if (bp2.x >= 0.0 && bp2.x < baseSize.x && bp2.y >= 0.0 && bp2.y < baseSize.y && bp2.y > plateC.y) {
      float outE = smoothstep(0.985, 1.02, length((bp2 - plateC) / vec2(395.0, 70.0)));
      vec4 b2 = texture2D(stand, bp2 / baseSize);
      c = c * (1.0 - b2.a * outE) + b2.rgb * outE;
    }
    float dd = (frag.y - (baseP.y + 56.0 * baseS)) / (60.0 * baseS);
    c *= 1.0 - 0.35 * inside * smoothstep(-1.0, 0.0, dd) * (1.0 - smoothstep(0.0, 0.4, dd));
  }
  gl_FragColor = vec4(c, 1.0);
}`;

  const UNIFORMS = ['plate', 'room', 'stand', 'res', 'C', 'tc', 'baseP', 'baseSize', 'plateC', 'R', 'Tpx', 'baseS',
                    'zoomMode', 'fxOn', 'warp', 'mag', 'rim', 'chroma', 'refl', 'p0', 'roomAspect'];

  function program(g) {
    const shader = (type, text) => {
      const s = g.createShader(type);
      g.shaderSource(s, text);
      g.compileShader(s);
      return g.getShaderParameter(s, g.COMPILE_STATUS) ? s : null;
    };
    const vs = shader(g.VERTEX_SHADER, VERTEX), fs = shader(g.FRAGMENT_SHADER, FRAGMENT);
    if (!vs || !fs) return null;
    const prog = g.createProgram();
    g.attachShader(prog, vs);
    g.attachShader(prog, fs);
    g.linkProgram(prog);
    return g.getProgramParameter(prog, g.LINK_STATUS) ? prog : null;
  }

  function texture(g, unit) {
    const t = g.createTexture();
    g.activeTexture(g.TEXTURE0 + unit);
    g.bindTexture(g.TEXTURE_2D, t);
    g.texParameteri(g.TEXTURE_2D, g.TEXTURE_MIN_FILTER, g.LINEAR);
    g.texParameteri(g.TEXTURE_2D, g.TEXTURE_MAG_FILTER, g.LINEAR);
    g.texParameteri(g.TEXTURE_2D, g.TEXTURE_WRAP_S, g.CLAMP_TO_EDGE);
    g.texParameteri(g.TEXTURE_2D, g.TEXTURE_WRAP_T, g.CLAMP_TO_EDGE);
    return t;
  }

  // The WebGL glass on canvas, or null when WebGL cannot be had.
  function webgl(canvas) {
    let g;
    try { g = canvas.getContext('webgl', {alpha: false, antialias: false, preserveDrawingBuffer: true}); } catch { g = null; }
    const prog = g && program(g);
    if (!prog) return null;
    g.useProgram(prog);
    g.bindBuffer(g.ARRAY_BUFFER, g.createBuffer());
    g.bufferData(g.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), g.STATIC_DRAW);
    const at = g.getAttribLocation(prog, 'p');
    g.enableVertexAttribArray(at);
    g.vertexAttribPointer(at, 2, g.FLOAT, false, 0, 0);
    const u = {};
    UNIFORMS.forEach((n) => { u[n] = g.getUniformLocation(prog, n); });
    const units = {plate: 0, room: 1, stand: 2};
    const textures = {plate: texture(g, 0), room: texture(g, 1), stand: texture(g, 2)};
    return {
      kind: 'webgl',
      // pictures: {plate, room, stand}; fresh: the names of those changed since the last draw.
      draw(pictures, fresh, place, v) {
        for (const name of fresh) {
          g.activeTexture(g.TEXTURE0 + units[name]);
          g.bindTexture(g.TEXTURE_2D, textures[name]);
          g.pixelStorei(g.UNPACK_PREMULTIPLY_ALPHA_WEBGL, name === 'stand');
          g.texImage2D(g.TEXTURE_2D, 0, g.RGBA, g.RGBA, g.UNSIGNED_BYTE, pictures[name]);
        }
        const room = pictures.room;
        g.viewport(0, 0, canvas.width, canvas.height);
        g.uniform1i(u.plate, 0);
        g.uniform1i(u.room, 1);
        g.uniform1i(u.stand, 2);
        g.uniform2f(u.res, canvas.width, canvas.height);
        g.uniform2f(u.C, place.C[0], place.C[1]);
        g.uniform2f(u.tc, place.tc[0], place.tc[1]);
        g.uniform2f(u.baseP, place.baseP[0], place.baseP[1]);
        g.uniform2f(u.baseSize, place.baseSize[0], place.baseSize[1]);
        g.uniform2f(u.plateC, place.plateC[0], place.plateC[1]);
        g.uniform1f(u.R, place.R);
        g.uniform1f(u.Tpx, place.Tpx);
        g.uniform1f(u.baseS, place.baseS);
        g.uniform1f(u.zoomMode, place.room ? 1 : 0);
        g.uniform1f(u.p0, place.p0);
        g.uniform1f(u.roomAspect, (room.naturalWidth || room.width) / (room.naturalHeight || room.height));
        g.uniform1f(u.fxOn, v.fx ? 1 : 0);
        g.uniform1f(u.warp, v.warp);
        g.uniform1f(u.mag, v.magnify);
        g.uniform1f(u.rim, v.rim);
        g.uniform1f(u.chroma, v.chroma);
        g.uniform1f(u.refl, v.refl);
        g.drawArrays(g.TRIANGLE_STRIP, 0, 4);
        if (g.getError() !== g.NO_ERROR) throw new Error('the glass could not be drawn');
      },
    };
  }

  // The same picture in 2D, without the bending: room, shadow, stand, the plate's share in the
  // ball, the rim's shade and light, and the stand's front over the ball's foot.
  function flat(canvas) {
    return {
      kind: '2d',
      draw(pictures, fresh, place, v) {
        const ctx = canvas.getContext('2d');
        const W = canvas.width, H = canvas.height, [cx, cy] = place.C, R = place.R, s = place.baseS;
        const stand = pictures.stand;
        const standAt = [place.baseP[0] - place.plateC[0] * s, place.baseP[1] - place.plateC[1] * s];
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        if (place.room) {
          const room = pictures.room, rw = room.naturalWidth || room.width, rh = room.naturalHeight || room.height;
          const k = Math.max(W / rw, H / rh);
          ctx.drawImage(room, (W - rw * k) / 2, (H - rh * k) / 2, rw * k, rh * k);
          const sy = place.baseP[1] + (585 - place.plateC[1]) * s;
          const shadow = ctx.createRadialGradient(cx, sy, 0, cx, sy, 840 * s);
          shadow.addColorStop(0, 'rgba(0,0,0,0.55)');
          shadow.addColorStop(1, 'rgba(0,0,0,0)');
          ctx.save();
          ctx.translate(0, sy);
          ctx.scale(1, 70 / 840);
          ctx.translate(0, -sy);
          ctx.fillStyle = shadow;
          ctx.fillRect(cx - 840 * s, sy - 840 * s, 1680 * s, 1680 * s);
          ctx.restore();
          ctx.drawImage(stand, standAt[0], standAt[1], place.baseSize[0] * s, place.baseSize[1] * s);
        }
        const m = 1 / (1 + 0.3 * v.warp * 0.34 + 0.06 * v.magnify);
        const half = place.Tpx * 0.5 * m;
        ctx.save();
        ctx.beginPath();
        ctx.arc(cx, cy, R * 1.04, 0, Math.PI * 2);
        ctx.clip();
        ctx.drawImage(pictures.plate, place.tc[0] * W - half, place.tc[1] * H - half, half * 2, half * 2,
                      cx - R, cy - R, R * 2, R * 2);
        if (v.fx) {
          const rim = ctx.createRadialGradient(cx, cy, R * 0.7, cx, cy, R * 1.04);
          rim.addColorStop(0, 'rgba(10,20,50,0)');
          rim.addColorStop(0.85, 'rgba(10,20,50,' + (0.4 * v.rim).toFixed(3) + ')');
          rim.addColorStop(0.92, 'rgba(160,190,255,' + (0.3 * v.rim).toFixed(3) + ')');
          rim.addColorStop(1, 'rgba(10,20,50,' + (0.3 * v.rim).toFixed(3) + ')');
          ctx.fillStyle = rim;
          ctx.fillRect(cx - R * 1.04, cy - R * 1.04, R * 2.08, R * 2.08);
          ctx.strokeStyle = 'rgba(220,232,255,' + (0.3 * v.refl).toFixed(3) + ')';
          ctx.lineWidth = R * 0.03;
          ctx.beginPath();
          ctx.arc(cx, cy, R * 0.905, -2.8, -1.7);
          ctx.stroke();
        }
        ctx.restore();
        if (place.room) {
          // The stand's front rim covers the foot of the ball.
          ctx.save();
          ctx.beginPath();
          ctx.rect(0, place.baseP[1], W, H);
          ctx.ellipse(place.baseP[0], place.baseP[1], 395 * s, 70 * s, 0, 0, Math.PI * 2);
          ctx.clip('evenodd');
          ctx.drawImage(stand, standAt[0], standAt[1], place.baseSize[0] * s, place.baseSize[1] * s);
          ctx.restore();
        }
      },
    };
  }

  window.GlobeGlass = {webgl, flat};
})();
