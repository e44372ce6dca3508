// Loose shelves: a papered wall where the sun from the window lays a patch of light that crosses
// it with the hours; the window opens on a street in the season's weather whose windows light up
// at dusk; a clock tells the hour, a floor lamp lights after dusk, and the mess lies on the
// floorboards and the rug. The user's shelves hang on the wall.
(function () {
  function windowBox(w, h) {
    return {x: w * 0.05, y: h * 0.1, w: w * 0.17, h: h * 0.5};
  }

  function sunPatch(ctx, w, h, e) {
    if (e.lit.day < 0.05 || e.weather === 'fog' || e.weather === 'rain') return;
    const t = Math.max(0, Math.min(1, (e.hour - 6) / 13.5));
    const x = w * (1.05 - t * 1.1), y = h * 0.18, pw = w * 0.2, ph = h * 0.5;
    const warm = e.lit.warm;
    const alpha = (0.16 + 0.1 * warm) * e.lit.day * (1 - e.lit.overcast * 0.8);
    ctx.save();
    ctx.fillStyle = 'rgba(255,' + Math.round(236 - 60 * warm) + ',' + Math.round(190 - 90 * warm) + ',' + alpha.toFixed(3) + ')';
    ctx.beginPath();
    const skew = (t - 0.5) * pw * 0.8;
    ctx.moveTo(x, y);
    ctx.lineTo(x + pw, y);
    ctx.lineTo(x + pw + skew, y + ph);
    ctx.lineTo(x + skew, y + ph);
    ctx.closePath();
    ctx.fill();
    ctx.strokeStyle = 'rgba(60,40,30,' + (alpha * 0.8).toFixed(3) + ')';
    ctx.lineWidth = 8;
    ctx.beginPath();
    ctx.moveTo(x + pw / 2, y); ctx.lineTo(x + pw / 2 + skew, y + ph);
    ctx.moveTo(x, y + ph / 2); ctx.lineTo(x + pw + skew / 2, y + ph / 2);
    ctx.stroke();
    ctx.restore();
  }

  // Paper with a faint pattern, darker towards the corners.
  function wall(ctx, w, h) {
    const g = ctx.createLinearGradient(0, 0, 0, h * 0.74);
    g.addColorStop(0, '#7f9478');
    g.addColorStop(1, '#6a7e63');
    ctx.fillStyle = g;
    ctx.fillRect(0, 0, w, h * 0.74);
    ctx.fillStyle = 'rgba(255,250,230,0.07)';
    for (let y = 20; y < h * 0.74; y += 44) {
      for (let x = (y / 44) % 2 ? 22 : 0; x < w; x += 44) {
        ctx.beginPath();
        ctx.ellipse(x, y, 5, 9, 0, 0, Math.PI * 2);
        ctx.fill();
      }
    }
    const v = ctx.createRadialGradient(w * 0.5, h * 0.4, h * 0.2, w * 0.5, h * 0.4, w * 0.75);
    v.addColorStop(0, 'rgba(0,0,0,0)');
    v.addColorStop(1, 'rgba(20,24,16,0.35)');
    ctx.fillStyle = v;
    ctx.fillRect(0, 0, w, h * 0.74);
  }

  // The street outside: houses across the way and a tree of the season, in the weather.
  function view(ctx, w, h, e, b) {
    Paint.clearedClip(ctx, b);
    const snow = Scenery.snowCover(e, 0);
    Scenery.ground(ctx, w, h, b.y + b.h * 0.78, e, snow, 51, 0.4);
    const walls = ['#c9b79a', '#9c5a44', '#d8d2c4'];
    for (let k = 0; k < 3; k++) {
      Scenery.house(ctx, e, b.x + k * b.w * 0.36 - 8, b.y + b.h * 0.8, b.w * 0.26, b.h * (0.18 + 0.06 * (k % 2)),
                    walls[k], '#5a3a2e', snow, 60 + k, 0.35);
    }
    Scenery.tree(ctx, b.x + b.w * 0.8, b.y + b.h * 1.02, b.h * 0.42, e, snow, 57, 0.05);
    weather(ctx, b, e);
    ctx.restore();
    frame(ctx, b, snow);
  }

  // The weather caught on the pane: a still snowfall, streaks of rain, a wash of fog.
  function weather(ctx, b, e) {
    const r = Paint.random(53);
    if (e.weather === 'snow') {
      ctx.fillStyle = 'rgba(255,255,255,0.85)';
      for (let i = 0; i < 70; i++) {
        ctx.beginPath();
        ctx.arc(b.x + r() * b.w, b.y + r() * b.h, 1 + r() * 2, 0, Math.PI * 2);
        ctx.fill();
      }
    } else if (e.weather === 'rain') {
      ctx.strokeStyle = 'rgba(210,224,240,0.45)';
      ctx.lineWidth = 1;
      ctx.beginPath();
      for (let i = 0; i < 60; i++) {
        const x = b.x + r() * b.w, y = b.y + r() * b.h;
        ctx.moveTo(x, y);
        ctx.lineTo(x - 3, y + 12 + r() * 10);
      }
      ctx.stroke();
    } else if (e.weather === 'fog') {
      ctx.fillStyle = 'rgba(220,224,230,0.55)';
      ctx.fillRect(b.x, b.y, b.w, b.h);
    }
  }

  function frame(ctx, b, snow) {
    ctx.strokeStyle = '#efe9dc';
    ctx.lineWidth = 14;
    ctx.strokeRect(b.x, b.y, b.w, b.h);
    ctx.lineWidth = 6;
    ctx.beginPath();
    ctx.moveTo(b.x, b.y + b.h * 0.45); ctx.lineTo(b.x + b.w, b.y + b.h * 0.45);
    ctx.moveTo(b.x + b.w / 2, b.y); ctx.lineTo(b.x + b.w / 2, b.y + b.h);
    ctx.stroke();
    if (snow > 0.5) Paint.snowCap(ctx, b.x + 7, b.y + b.h - 7, b.w - 14, 5, 9);
    Paint.wood(ctx, b.x - 16, b.y + b.h + 2, b.w + 32, 12, 'pale', 12);
    // a blind rolled up under the lintel
    ctx.fillStyle = '#e4d4b0';
    ctx.fillRect(b.x - 6, b.y - 16, b.w + 12, 16);
    ctx.fillStyle = 'rgba(0,0,0,0.12)';
    ctx.fillRect(b.x - 6, b.y - 4, b.w + 12, 4);
  }

  // A radiator under the window, in the wainscot's shade.
  function radiator(ctx, x, y, w, hh) {
    for (let k = 0; k * 14 < w; k++) {
      const g = ctx.createLinearGradient(x + k * 14, 0, x + k * 14 + 12, 0);
      g.addColorStop(0, '#c8c4bc');
      g.addColorStop(0.5, '#eeeae2');
      g.addColorStop(1, '#b4b0a8');
      ctx.fillStyle = g;
      Paint.roundRect(ctx, x + k * 14, y, 12, hh, 5);
      ctx.fill();
    }
  }

  // A wall clock whose hands tell the hour the look is lit for.
  function clock(ctx, x, y, r, hour) {
    ctx.fillStyle = 'rgba(0,0,0,0.2)';
    ctx.beginPath(); ctx.arc(x + 3, y + 5, r + 6, 0, Math.PI * 2); ctx.fill();
    ctx.fillStyle = '#5a3a22';
    ctx.beginPath(); ctx.arc(x, y, r + 6, 0, Math.PI * 2); ctx.fill();
    ctx.fillStyle = '#f4eedd';
    ctx.beginPath(); ctx.arc(x, y, r, 0, Math.PI * 2); ctx.fill();
    ctx.fillStyle = '#3a2a1a';
    for (let k = 0; k < 12; k++) {
      const a = k * Math.PI / 6;
      ctx.fillRect(x + Math.sin(a) * r * 0.82 - 1.5, y - Math.cos(a) * r * 0.82 - 1.5, 3, 3);
    }
    const hand = (a, len, width) => {
      ctx.lineWidth = width;
      ctx.beginPath();
      ctx.moveTo(x, y);
      ctx.lineTo(x + Math.sin(a) * len, y - Math.cos(a) * len);
      ctx.stroke();
    };
    ctx.strokeStyle = '#2a1e14';
    ctx.lineCap = 'round';
    hand(((hour % 12) / 12) * Math.PI * 2, r * 0.5, 4);
    hand((hour % 1) * Math.PI * 2, r * 0.75, 2.5);
  }

  function plant(ctx, e, x, y, s) {
    ctx.fillStyle = '#9a5a3a';
    ctx.beginPath();
    ctx.moveTo(x - s * 0.2, y - s * 0.3);
    ctx.lineTo(x + s * 0.2, y - s * 0.3);
    ctx.lineTo(x + s * 0.15, y);
    ctx.lineTo(x - s * 0.15, y);
    ctx.closePath();
    ctx.fill();
    const r = Paint.random(4);
    ctx.strokeStyle = '#3f7a3a';
    ctx.lineWidth = 5;
    ctx.lineCap = 'round';
    for (let i = 0; i < 9; i++) {
      const a = -Math.PI / 2 + (r() - 0.5) * 2;
      ctx.beginPath();
      ctx.moveTo(x, y - s * 0.3);
      ctx.quadraticCurveTo(x + Math.cos(a) * s * 0.3, y - s * 0.6, x + Math.cos(a) * s * 0.6, y - s * 0.3 + Math.sin(a) * s * 0.7);
      ctx.stroke();
    }
    if (e.season === 'spring' || e.season === 'summer') {
      ctx.fillStyle = '#f4d24a';
      for (let i = 0; i < 5; i++) {
        ctx.beginPath();
        ctx.arc(x + (r() - 0.5) * s * 0.8, y - s * (0.7 + r() * 0.3), 5, 0, Math.PI * 2);
        ctx.fill();
      }
    }
  }

  function floorLamp(ctx, e, x, y, s) {
    ctx.fillStyle = '#2a2520';
    ctx.fillRect(x - 2, y - s, 4, s);
    ctx.beginPath();
    ctx.ellipse(x, y, s * 0.12, s * 0.03, 0, 0, Math.PI * 2);
    ctx.fill();
    ctx.fillStyle = '#efe0c0';
    ctx.beginPath();
    ctx.moveTo(x - s * 0.09, y - s * 1.1);
    ctx.lineTo(x + s * 0.09, y - s * 1.1);
    ctx.lineTo(x + s * 0.15, y - s * 0.94);
    ctx.lineTo(x - s * 0.15, y - s * 0.94);
    ctx.closePath();
    ctx.fill();
    e.lights.lamp(x, y - s * 0.98, s * 0.9, y);
  }

  function floor(ctx, w, h) {
    Paint.wood(ctx, 0, h * 0.74, w, 14, 'oak', 2);
    ctx.fillStyle = '#5a4a3a';
    ctx.fillRect(0, h * 0.755, w, h * 0.125);
    ctx.strokeStyle = 'rgba(0,0,0,0.18)';
    ctx.lineWidth = 2;
    for (let x = 30; x < w; x += 160) ctx.strokeRect(x, h * 0.77, 130, h * 0.09);
    Paint.wood(ctx, 0, h * 0.88, w, h * 0.12, 'oak', 6);
    // boards running towards the viewer
    ctx.strokeStyle = 'rgba(40,24,12,0.25)';
    ctx.beginPath();
    for (let k = -6; k <= 16; k++) {
      ctx.moveTo(w * 0.5 + k * w * 0.055, h * 0.88);
      ctx.lineTo(w * 0.5 + k * w * 0.09, h);
    }
    ctx.stroke();
    Paint.rug(ctx, w * 0.5, h * 0.95, w * 0.24, h * 0.04, '#35506a', '#d8c49a');
  }

  Look.start({
    indoor: true,
    shelves: 'oak',
    snowyShelves: () => false,
    shakeKind: 'snow',
    fall: () => 'none',
    paint(ctx, w, h, e) {
      wall(ctx, w, h);
      sunPatch(ctx, w, h, e);
      const b = windowBox(w, h);
      view(ctx, w, h, e, b);
      floor(ctx, w, h);
      radiator(ctx, b.x + b.w * 0.1, h * 0.775, b.w * 0.8, h * 0.08);
      plant(ctx, e, b.x + b.w * 0.82, b.y + b.h + 4, h * 0.1);
      clock(ctx, w * 0.42, h * 0.22, h * 0.05, e.hour);
      floorLamp(ctx, e, w * 0.3, h * 0.9, h * 0.36);
      Clutter.scatter(ctx, {x: w * 0.06, y: h * 0.9, w: w * 0.88, h: h * 0.08}, e.state.mess, h * 0.06, 8);
    },
  });
})();
