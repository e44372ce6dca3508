// Falling things of every kind (snow, rain, leaves, petals, glitter, bubbles), with the gust
// and the burst a shake gives. The field says whether anything still moves, so a page with
// nothing falling stops asking for frames.
(function () {
  'use strict';

  const KINDS = ['snow', 'rain', 'leaves', 'petals', 'glitter', 'bubbles'];
  const COLORS = {
    leaves: ['#c8642a', '#e0a030', '#9c3b1e', '#d9822b'],
    petals: ['#f8c8dc', '#f4a6c4', '#fde3ec'],
    glitter: ['#fff6c8', '#ffd86b', '#ffffff', '#cfe8ff'],
  };

  const sprites = {};
  // A soft round sprite, drawn once per colour and size.
  function sprite(color, radius) {
    const key = color + radius;
    if (sprites[key]) return sprites[key];
    const c = document.createElement('canvas');
    c.width = c.height = radius * 2;
    const g = c.getContext('2d');
    const grad = g.createRadialGradient(radius, radius, 0, radius, radius, radius);
    grad.addColorStop(0, color);
    grad.addColorStop(0.45, color);
    grad.addColorStop(1, 'rgba(255,255,255,0)');
    g.fillStyle = grad;
    g.fillRect(0, 0, radius * 2, radius * 2);
    return (sprites[key] = c);
  }

  // A shake on a 1440 x 900 page throws this many flakes at the usual amount; never more than
  // MAX_THROWN fly at once.
  const THROWN = 900;
  const MAX_THROWN = 2400;

  class Fall {
    constructor(seed) {
      this.random = Paint.random(seed || 5);
      this.kind = 'none';
      this.amount = 1.8;
      this.speed = 1;
      this.w = 1;
      this.h = 1;
      this.gust = 0;
      this.parts = [];
      this.thrown = [];  // flakes a shake threw up, settling back into the fall
      this.time = 0;
    }

    // kind: one of KINDS or anything else for nothing; amount: the "snow" setting.
    configure(kind, amount, speed, w, h) {
      kind = KINDS.indexOf(kind) >= 0 ? kind : 'none';
      const count = kind === 'none' ? 0 : Math.round(Math.max(0, Math.min(4, amount)) * (kind === 'rain' ? 70 : 55));
      const resized = w !== this.w || h !== this.h;
      this.speed = Math.max(0.05, Math.min(4, speed));
      this.w = Math.max(1, w);
      this.h = Math.max(1, h);
      if (kind !== this.kind || resized) { this.parts = []; this.thrown = []; }
      this.kind = kind;
      while (this.parts.length > count) this.parts.pop();
      while (this.parts.length < count) this.parts.push(this.spawn(true));
    }

    spawn(anywhere) {
      const r = this.random, bubbles = this.kind === 'bubbles';
      const palette = COLORS[this.kind];
      return {
        x: r() * this.w,
        y: anywhere ? r() * this.h : (bubbles ? this.h + 10 : -10),
        z: 0.4 + r() * 0.6,        // nearness: size and speed
        phase: r() * Math.PI * 2,
        spin: (r() - 0.5) * 3,
        color: palette ? palette[Math.floor(r() * palette.length)] : '#ffffff',
        vy: 0,
      };
    }

    // The way falling things go: up for bubbles, down for everything else.
    direction() { return this.kind === 'bubbles' ? -1 : 1; }

    // A shake: a gust, and flakes thrown up from everywhere against the fall that slow down,
    // sway and settle into falling over the next seconds. With motion reduced, the gust only.
    burst(amount = 1.8, reduced = false) {
      this.gust = 1;
      if (reduced || this.kind === 'none' || !(amount > 0)) return;
      const r = this.random, dir = this.direction(), palette = COLORS[this.kind];
      const k = Math.max(0.6, Math.min(1.3, amount)) * Math.min(2, this.w * this.h / (1440 * 900));
      const count = Math.round(THROWN * k);
      for (let i = 0; i < count && this.thrown.length < MAX_THROWN; i++) {
        const a = r(), b = r();
        this.thrown.push({
          x: r() * this.w, y: r() * this.h, z: 0.4 + a * 0.6,
          vx: 300 * (b - 0.5), vy: -dir * (r() * 320 + 60) * (a + 0.5),
          phase: r() * 6, spin: (r() - 0.5) * 5, age: 0, life: 9 + r() * 9,
          color: palette ? palette[Math.floor(r() * palette.length)] : '#ffffff',
        });
      }
      for (const p of this.parts) p.vy = -(120 + r() * 260) * p.z;
    }

    moving() { return this.parts.length > 0 || this.thrown.length > 0 || this.gust > 0.001; }

    stepThrown(dt) {
      const easeX = 1 - Math.exp(-1.1 * dt), easeY = 1 - Math.exp(-1.4 * dt), dir = this.direction();
      for (let i = this.thrown.length - 1; i >= 0; i--) {
        const p = this.thrown[i];
        p.age += dt;
        p.phase += p.spin * dt * 0.2;
        p.vx += (30 * Math.sin(1.3 * this.time + p.phase) - p.vx) * easeX;
        p.vy += (dir * (32 * p.z + 20) * this.speed - p.vy) * easeY;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        if (p.age > p.life || p.y < -30 || p.y > this.h + 30) this.thrown.splice(i, 1);
      }
    }

    step(dt) {
      this.time += dt;
      this.gust = Math.max(0, this.gust - dt * 0.35);
      const base = {snow: 40, rain: 520, leaves: 45, petals: 35, glitter: 22, bubbles: -50}[this.kind] || 0;
      for (const p of this.parts) {
        const sway = Math.sin(this.time * 1.3 + p.phase) * (this.kind === 'rain' ? 0 : 18);
        p.vy *= Math.pow(0.25, dt);
        p.x += (sway + this.gust * 220 * Math.sin(p.phase + this.time)) * dt * p.z;
        p.y += (base * this.speed * p.z + p.vy) * dt;
        p.phase += p.spin * dt * 0.2;
        if (p.x < -20) p.x += this.w + 40;
        if (p.x > this.w + 20) p.x -= this.w + 40;
        if (base >= 0 ? p.y > this.h + 12 : p.y < -12) Object.assign(p, this.spawn(false));
        else if (p.y < -60 && base > 0 && p.vy >= -1) p.y = -10;
      }
      this.stepThrown(dt);
    }

    draw(ctx) {
      for (const p of this.parts) this.drawOne(ctx, p, 1);
      for (const p of this.thrown) {
        // In quickly, out slowly towards the end of its life.
        const f = p.age / p.life;
        this.drawOne(ctx, p, (1 - f * f * f) * Math.min(6 * p.age, 1));
      }
      ctx.globalAlpha = 1;
    }

    drawOne(ctx, p, fade) {
      const kind = this.kind, s = p.z;
      ctx.globalAlpha = fade;
      if (kind === 'snow') {
        const r = Math.round(2 + s * 3);
        ctx.globalAlpha = (0.55 + s * 0.45) * fade;
        ctx.drawImage(sprite('#ffffff', r), p.x - r, p.y - r);
      } else if (kind === 'rain') {
        ctx.strokeStyle = 'rgba(200,215,235,' + (0.25 + s * 0.4).toFixed(2) + ')';
        ctx.lineWidth = s * 1.4;
        ctx.beginPath();
        ctx.moveTo(p.x, p.y);
        ctx.lineTo(p.x - 2 - this.gust * 8, p.y - 14 * s);
        ctx.stroke();
      } else if (kind === 'leaves' || kind === 'petals') {
        ctx.save();
        ctx.translate(p.x, p.y);
        ctx.rotate(p.phase * 3);
        ctx.scale(1, Math.abs(Math.sin(p.phase * 2)) * 0.7 + 0.3);
        ctx.fillStyle = p.color;
        ctx.beginPath();
        const len = (kind === 'leaves' ? 8 : 5) * s + 2;
        ctx.ellipse(0, 0, len, len * 0.5, 0, 0, Math.PI * 2);
        ctx.fill();
        ctx.restore();
      } else if (kind === 'glitter') {
        const twinkle = 0.4 + 0.6 * Math.abs(Math.sin(this.time * 4 + p.phase * 5));
        ctx.globalAlpha = twinkle * fade;
        const r = Math.round(1 + s * 2.5);
        ctx.drawImage(sprite(p.color, r), p.x - r, p.y - r);
      } else if (kind === 'bubbles') {
        const r = 3 + s * 6;
        ctx.globalAlpha = 0.5 * fade;
        ctx.strokeStyle = '#dff4ff';
        ctx.lineWidth = 1;
        ctx.beginPath();
        ctx.arc(p.x, p.y, r, 0, Math.PI * 2);
        ctx.stroke();
        ctx.globalAlpha = 0.7 * fade;
        ctx.fillStyle = '#ffffff';
        ctx.fillRect(p.x - r * 0.45, p.y - r * 0.5, 1.5, 1.5);
      }
    }
  }

  // Falling things are soft: their layer at half the pixel density looks the same and costs
  // the page a quarter of the pixels every frame.
  Fall.SHARE = 0.5;

  window.Fall = Fall;
})();
