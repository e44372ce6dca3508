// The plain look: the sky of the hour over three soft ridges fading into the distance.
Look.start({
  paint(ctx, w, h, e) {
    const hill = (depth) => Paint.rgb(Paint.mixColor(Scenery.groundColor(e, Scenery.snowCover(e, 0)).map((c) => c * 0.55), [150, 170, 200], depth));
    Paint.hills(ctx, w, h, h * 0.7, [hill(0.75)], 3);
    Paint.hills(ctx, w, h, h * 0.78, [hill(0.45)], 5);
    Paint.hills(ctx, w, h, h * 0.87, [hill(0.1)], 8);
  },
});
