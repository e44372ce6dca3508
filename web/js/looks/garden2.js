// The garden of merged plots: icons standing close share one bed, as old as its oldest file.
(function () {
  const REACH = 28;  // boxes closer than this grow into one plot

  function plots(icons) {
    const groups = icons.map((b) => ({l: b.l, t: b.t, r: b.r, b: b.b, age: b.age}));
    let merged = true;
    while (merged) {
      merged = false;
      for (let i = 0; i < groups.length && !merged; i++) {
        for (let j = i + 1; j < groups.length; j++) {
          const a = groups[i], c = groups[j];
          if (a.l - REACH < c.r && c.l - REACH < a.r && a.t - REACH < c.b && c.t - REACH < a.b) {
            groups[i] = {l: Math.min(a.l, c.l), t: Math.min(a.t, c.t), r: Math.max(a.r, c.r), b: Math.max(a.b, c.b),
              age: Math.max(a.age, c.age)};
            groups.splice(j, 1);
            merged = true;
            break;
          }
        }
      }
    }
    return groups;
  }

  Garden.start(plots, 200);
})();
