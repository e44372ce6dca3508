// The light of the hour over a painted look. A look paints its picture as by day and leaves
// the sky clear; then the hour shades it (blue night, the warm low sun, a grey sky), the sky
// goes in behind, and the windows and lamps the look marked light up after dusk.
(function () {
  'use strict';

  // Marks collected while a look paints: window panes and lamps.
  class Lights {
    constructor(light) {
      this.light = light;
      this.panes = [];
      this.lamps = [];
    }

    // A window pane that may be lit after dusk; share is the chance it is, seed picks which.
    pane(x, y, w, h, share, seed) {
      const r = Paint.random(seed || 1);
      if (r() < (share === undefined ? 0.7 : share)) this.panes.push({x, y, w, h, tone: r()});
    }

    // A lamp: a glow of radius r at (x, y), and a pool of light on the ground below it.
    lamp(x, y, r, groundY) {
      this.lamps.push({x, y, r, groundY});
    }

    // A light that burns at every hour (a fire, a desk lamp), brighter in the dark.
    glow(x, y, r, color) {
      this.lamps.push({x, y, r, color, always: true});
    }
  }

  // Shades what was painted (and only that) for the hour and the weather; a room (indoor)
  // keeps more of its own light at night than the land outside.
  function shade(ctx, w, h, light, indoor) {
    ctx.save();
    ctx.globalCompositeOperation = 'source-atop';
    const night = (1 - light.day) * (indoor ? 0.6 : 1);
    if (light.overcast > 0) {
      ctx.fillStyle = 'rgba(110,118,132,' + (0.22 * light.overcast * light.day).toFixed(3) + ')';
      ctx.fillRect(0, 0, w, h);
    }
    if (light.warm > 0.02) {
      ctx.fillStyle = 'rgba(255,128,60,' + ((indoor ? 0.1 : 0.2) * light.warm).toFixed(3) + ')';
      ctx.fillRect(0, 0, w, h);
    }
    if (night > 0.01 && indoor) {
      ctx.fillStyle = 'rgba(8,14,46,' + (0.64 * night).toFixed(3) + ')';
      ctx.fillRect(0, 0, w, h);
    }
    ctx.restore();
    if (night > 0.01 && !indoor) moonlight(ctx, night);
  }

  // Outside at night everything is lit by a pale blue: multiplied by it, snow stays the
  // brightest thing and reads as snow, dark things stay dark; a thin veil deepens the whole.
  const MOON = [112, 134, 196];
  function moonlight(ctx, night) {
    const c = ctx.canvas;
    const mask = Paint.scratch(c);  // the picture's own shape: the sky stays clear
    mask.setTransform(1, 0, 0, 1, 0, 0);
    mask.drawImage(c, 0, 0);
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalCompositeOperation = 'multiply';
    ctx.fillStyle = Paint.rgb(Paint.mixColor([255, 255, 255], MOON, night));
    ctx.fillRect(0, 0, c.width, c.height);
    ctx.globalCompositeOperation = 'destination-in';
    ctx.drawImage(mask.canvas, 0, 0);
    ctx.globalCompositeOperation = 'source-atop';
    ctx.fillStyle = 'rgba(8,14,46,' + (0.22 * night).toFixed(3) + ')';
    ctx.fillRect(0, 0, c.width, c.height);
    ctx.restore();
  }

  function warmColor(tone, alpha) {
    return 'rgba(255,' + Math.round(188 + tone * 40) + ',' + Math.round(96 + tone * 50) + ',' + alpha.toFixed(3) + ')';
  }

  function glowAt(ctx, x, y, r, color, alpha) {
    const g = ctx.createRadialGradient(x, y, 0, x, y, r);
    g.addColorStop(0, color.replace('A', (alpha).toFixed(3)));
    g.addColorStop(0.35, color.replace('A', (alpha * 0.35).toFixed(3)));
    g.addColorStop(1, color.replace('A', '0'));
    ctx.fillStyle = g;
    ctx.fillRect(x - r, y - r, r * 2, r * 2);
  }

  // The windows and lamps, as lit as the hour wants them.
  function shine(ctx, lights) {
    const on = lights.light.lamps;
    ctx.save();
    if (on > 0.02) {
      for (const p of lights.panes) {
        ctx.fillStyle = warmColor(p.tone, 0.25 + 0.7 * on);
        ctx.fillRect(p.x, p.y, p.w, p.h);
      }
    }
    ctx.globalCompositeOperation = 'lighter';
    for (const p of on > 0.02 ? lights.panes : []) {
      glowAt(ctx, p.x + p.w / 2, p.y + p.h / 2, Math.max(p.w, p.h) * 1.6, 'rgba(255,190,110,A)', 0.22 * on);
    }
    for (const l of lights.lamps) {
      const strength = l.always ? 0.45 + 0.55 * (1 - lights.light.day) : on;
      if (strength <= 0.02) continue;
      glowAt(ctx, l.x, l.y, l.r, l.color || 'rgba(255,200,120,A)', 0.5 * strength);
      if (l.groundY !== undefined) {
        ctx.save();
        ctx.translate(l.x, l.groundY);
        ctx.scale(1, 0.28);
        glowAt(ctx, 0, 0, l.r * 1.2, 'rgba(255,196,120,A)', 0.3 * strength);
        ctx.restore();
      }
      if (!l.always) {
        ctx.fillStyle = 'rgba(255,236,190,' + (0.9 * strength).toFixed(3) + ')';
        ctx.beginPath();
        ctx.arc(l.x, l.y, Math.max(2, l.r * 0.06), 0, Math.PI * 2);
        ctx.fill();
      }
    }
    ctx.restore();
  }

  window.Light = {Lights, shade, shine};
})();
