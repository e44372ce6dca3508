// The page side of the program's calls. Every page loads this first. It keeps what the
// program told the page, tells the page's drawing when something changed, runs the frame
// loop only while something moves, and says "ready" to the program once the page is loaded.
// Calls may come before the page has drawn anything and with any arguments: nothing throws.
(function () {
  'use strict';

  const SEASONS = ['spring', 'summer', 'autumn', 'winter'];
  const WEATHERS = ['sunny', 'cloudy', 'rain', 'snow', 'fog'];

  const state = {
    paused: false,
    settings: {},
    hour: -1,
    mess: 0,
    season: 'auto',
    weather: 'auto',
    names: [],
    shelves: [],
    icons: [],       // {l, t, r, b, age, name} in page points
    mounds: [],      // {id, l, t, r, b}
    aged: [],        // {id, l, t, r, b, d}
    iconBoxes: [],   // {l, t, r, b}
  };

  const listeners = {};
  let step = null;        // the page's frame function: (dt, now) => still moving
  let stepPace = 8;       // its frames a second
  let frame = 0;          // the pending animation frame
  let timer = 0;          // the pending wait before the next moving frame
  let ticking = false;    // inside a frame: the frame itself decides about the next one
  let lastTime = 0;
  let dirty = false;
  let clockTimer = 0;

  // ---- reading odd input ----------------------------------------------------------------
  function num(v, fallback) {
    const n = typeof v === 'string' ? parseFloat(v) : v;
    return typeof n === 'number' && isFinite(n) ? n : fallback;
  }
  function str(v) {
    return typeof v === 'string' ? v : (v === null || v === undefined ? '' : String(v));
  }
  function list(v) {
    if (typeof v === 'string') {
      try { v = JSON.parse(v); } catch { return []; }
    }
    return Array.isArray(v) ? v : [];
  }
  function object(v) {
    if (typeof v === 'string') {
      try { v = JSON.parse(v); } catch { return {}; }
    }
    return v && typeof v === 'object' && !Array.isArray(v) ? v : {};
  }
  function flag(v) { return v === true || v === 'true' || v === 1; }
  function box(v) {
    if (Array.isArray(v)) v = {l: v[0], t: v[1], r: v[2], b: v[3]};
    v = object(v);
    const b = {l: num(v.l, NaN), t: num(v.t, NaN), r: num(v.r, NaN), b: num(v.b, NaN)};
    if ([b.l, b.t, b.r, b.b].some(isNaN) || b.r <= b.l || b.b <= b.t) return null;
    return b;
  }
  function named(v, extra) {
    const b = box(v);
    if (!b) return null;
    b.id = str(v.id);
    if (extra) extra(b, v);
    return b;
  }
  function oneOf(v, allowed) { return allowed.indexOf(v) >= 0 ? v : 'auto'; }

  // ---- change notification -----------------------------------------------------------------
  function on(what, fn) { (listeners[what] = listeners[what] || []).push(fn); }
  function emit(what, arg) {
    for (const fn of (listeners[what] || [])) {
      try { fn(arg); } catch (e) { report(e); }
    }
    if (what !== 'pause') invalidate();
  }
  function report(e) {
    if (window.console) console.error(e);
  }

  // ---- the frame loop --------------------------------------------------------------------
  // The page asks for a redraw with invalidate(), or for frames with animate(step); step
  // answers whether something still moves. Moving frames come at step's pace (pace()), a
  // redraw at the next frame. While paused nothing moves, but a change is drawn once.
  function pace() { return reducedMotion() ? 3 : stepPace; }
  function tick(t) {
    frame = 0;
    if (state.paused) {
      // A still page still shows what changed, once.
      if (dirty) {
        dirty = false;
        try { drawPage(); } catch (e) { report(e); }
      }
      return;
    }
    const dt = lastTime ? Math.min(0.3, Math.max(0, (t - lastTime) / 1000)) : 0;
    lastTime = t;
    let more = false;
    ticking = true;
    try {
      if (dirty) { dirty = false; drawPage(); }
      if (step) more = step(dt, t / 1000) === true;
    } catch (e) { report(e); }
    ticking = false;
    if (dirty) schedule(0);
    else if (more) schedule(pace() >= 30 ? 0 : 1000 / pace() - (performance.now() - t));
    else lastTime = 0;
  }
  function drawPage() {
    for (const fn of (listeners.draw || [])) fn();
  }
  // Moving frames run from a timer: asking for an animation frame each time would keep the
  // engine's display refresh running between them, which costs more than the frames do.
  function schedule(wait) {
    if ((state.paused && !dirty) || frame || ticking) return;
    if (wait > 4) {
      if (!timer) timer = setTimeout(() => { timer = 0; tick(performance.now()); }, wait);
      return;
    }
    clearTimeout(timer);
    timer = 0;
    frame = requestAnimationFrame(tick);
  }
  function stop() {
    if (frame) cancelAnimationFrame(frame);
    clearTimeout(timer);
    frame = 0;
    timer = 0;
    lastTime = 0;
  }
  function wake() { schedule(0); }
  function invalidate() { dirty = true; wake(); }
  // fps: the frames a second step wants; short movements the user started ask for 60.
  function animate(fn, fps) { step = fn; stepPace = fps || 8; wake(); }

  // Pages that follow the clock look again once a minute.
  function scheduleClock() {
    clearTimeout(clockTimer);
    clockTimer = 0;
    if (state.paused || state.hour >= 0) return;
    const now = new Date();
    const wait = (60 - now.getSeconds()) * 1000 - now.getMilliseconds() + 50;
    clockTimer = setTimeout(() => { clockTimer = 0; invalidate(); scheduleClock(); }, wait);
  }

  // ---- what the page draws from ----------------------------------------------------------
  function hour() {
    if (state.hour >= 0) return state.hour % 24;
    const d = new Date();
    return d.getHours() + d.getMinutes() / 60;
  }
  function season() {
    if (state.season !== 'auto') return state.season;
    const m = new Date().getMonth();
    return SEASONS[(Math.floor((m + 1) / 3) + 3) % 4];
  }
  function weather() {
    if (state.weather !== 'auto') return state.weather;
    return {winter: 'snow', autumn: 'cloudy', spring: 'sunny', summer: 'sunny'}[season()];
  }
  function setting(key, fallback) {
    const v = state.settings[key];
    if (typeof fallback === 'boolean') return typeof v === 'boolean' ? v : (typeof v === 'number' ? v !== 0 : fallback);
    if (typeof fallback === 'number') return num(v, fallback);
    return typeof v === 'string' ? v : fallback;
  }
  function reducedMotion() {
    return setting('reduceMotion', false) ||
      !!(window.matchMedia && matchMedia('(prefers-reduced-motion: reduce)').matches);
  }
  function query(key) {
    try { return new URLSearchParams(location.search).get(key); } catch { return null; }
  }

  // ---- the calls -------------------------------------------------------------------------
  const calls = {
    __pause(p) {
      state.paused = flag(p);
      if (state.paused) {
        stop();
      } else {
        invalidate();
      }
      scheduleClock();
      emit('pause', state.paused);
    },
    __setSettings(s) { state.settings = object(s); emit('settings'); },
    __setTime(h) {
      const v = num(h, -1);
      state.hour = v < 0 ? -1 : v % 24;
      scheduleClock();
      emit('time');
    },
    __setMess(m) { state.mess = Math.max(0, num(m, 0)); emit('mess'); },
    __setSeason(id) { state.season = oneOf(id, SEASONS); emit('season'); },
    __setWeather(id) { state.weather = oneOf(id, WEATHERS); emit('weather'); },
    __setNames(names) { state.names = list(names).map(str); emit('names'); },
    // The user's language: the document's tag and direction (read by assistive technologies and
    // followed by the plates' text) and its title in that language.
    __setLanguage(words) {
      words = object(words);
      const root = document.documentElement;
      const lang = str(words.lang);
      if (/^[A-Za-z]{2,3}(-[A-Za-z0-9]{1,8})*$/.test(lang)) root.lang = lang;
      root.dir = words.dir === 'rtl' ? 'rtl' : 'ltr';
      if (str(words.title)) document.title = str(words.title);
      emit('language');
    },
    __setShelves(shelves) {
      state.shelves = list(shelves).map((s) => {
        s = object(s);
        const x = num(s.x, NaN), y = num(s.y, NaN), w = num(s.w, NaN), h = num(s.h, NaN);
        if ([x, y, w, h].some(isNaN) || w <= 0 || h <= 0) return null;
        return {id: str(s.id), name: str(s.name), x: x, y: y, w: w, h: h};
      }).filter(Boolean);
      emit('shelves');
    },
    __icons(rects, ages, names) {
      const a = list(ages), n = list(names);
      state.icons = list(rects).map((r, i) => {
        const b = box(r);
        if (!b) return null;
        b.age = Math.max(0, num(a[i], 0));
        b.name = str(n[i]);
        return b;
      }).filter(Boolean);
      emit('icons');
    },
    __shake() { emit('shake'); },
    __setMounds(mounds) {
      state.mounds = list(mounds).map((m) => named(m)).filter(Boolean);
      emit('mounds');
    },
    __setAged(aged) {
      state.aged = list(aged).map((m) => named(m, (b, v) => { b.d = Math.max(0, num(v.d, 0)); }))
        .filter(Boolean);
      emit('aged');
    },
    __setIcons(boxes) { state.iconBoxes = list(boxes).map(box).filter(Boolean); emit('iconBoxes'); },
    __dig(name, open) { emit('dig', {id: str(name), open: flag(open)}); },
    __digAged(name, open) { emit('digAged', {id: str(name), open: flag(open)}); },
    __fly(flight) {
      flight = object(flight);
      const size = num(flight.ts, 64);
      const icons = list(flight.icons).map((i) => {
        i = object(i);
        const cx = num(i.cx, NaN), cy = num(i.cy, NaN);
        if (isNaN(cx) || isNaN(cy)) return null;
        return {name: str(i.name), cx: cx, cy: cy, size: Math.max(1, num(i.size, size)), src: str(i.src)};
      }).filter(Boolean);
      emit('fly', {icons: icons, tx: num(flight.tx, 0), ty: num(flight.ty, 0), ts: size});
    },
  };
  for (const name in calls) {
    const call = calls[name];
    window[name] = function () {
      try { call.apply(null, arguments); } catch (e) { report(e); }
    };
  }

  window.Nivora = {
    state, on, invalidate, animate, wake,
    hour, season, weather, setting, reducedMotion, query, pace,
    num, str,
    isPaused: () => state.paused,
  };

  window.addEventListener('resize', invalidate);
  window.addEventListener('load', () => {
    invalidate();
    scheduleClock();
    try { window.webkit.messageHandlers.gm.postMessage('ready'); } catch { /* not in the program */ }
  });
})();
