// The garden: one planted bed under each icon.
Look.start({
  frost: false,
  shelves: 'oak',
  snowyShelves: (e) => e.season === 'winter',
  shakeKind: 'petals',
  fall: (e) => e.weather === 'snow' ? 'snow' : e.weather === 'rain' ? 'rain' : e.season === 'autumn' ? 'leaves' : 'none',
  paint(ctx, w, h, e) {
    Garden.lawn(ctx, w, h, e);
    e.state.icons.forEach((b, i) => Garden.bed(ctx, b, e, 100 + i));
  },
});
