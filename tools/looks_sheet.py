#!/usr/bin/python3
"""Photographs every page-drawn look in WebKitGTK, at night and at noon, and the web globe beside
the OpenGL globe, into one contact sheet.

looks_sheet.py [--build DIR] [--out FILE.png]
looks_sheet.py --thumbnails DIR --catalogue scene_catalogue.json --web WEB
    each look of the catalogue with a label and a page, at night, as DIR/<theme>.png, a 16:9 cut
    of the page for the preferences' gallery

Needs an X display (run it under xvfb-run) and the build tree (its web folder and bin/nivora).
The pages get what the program would send them: a dozen icon boxes of mixed ages, two shelves,
plate names, a little mess."""
import argparse
import json
import mimetypes
import os
import subprocess
import sys
import tempfile

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("WebKit2", "4.1")
gi.require_foreign("cairo")
import cairo  # noqa: E402
from gi.repository import Gio, GLib, Gtk, WebKit2  # noqa: E402

W, H = 1440, 900
LOOKS = [("room.html", "Cozy room"), ("library.html", "Cozy library"), ("garden.html", "Garden"),
         ("garden2.html", "Garden, merged plots"), ("winter.html", "Winter village"),
         ("winter2.html", "Winterland, ice lake"), ("winter3.html", "Winterland village"),
         ("winter4.html", "Old snow globe"), ("shelves.html", "Loose shelves"), ("flat.html", "Flat"),
         ("index.html", "Beach")]
MOMENTS = [("night", 23.0, "winter", "snow"), ("noon", 12.0, "autumn", "sunny")]
NAMES = ["Work", "Photos", "Music", "Games", "Notes", "Taxes", "Recipes", "Travel", "Letters", "Code",
         "Garden", "Books", "Film", "Maps", "Art", "Bills", "Kids", "Misc"]
SETTINGS = {"fx": True, "warp": 0.8, "magnify": 0.8, "rim": 0.8, "chroma": 0.8, "refl": 0.8,
            "scene": "christmas", "fall": "auto", "fog": True, "frost": 1.0, "skaters": True,
            "walkers": True, "flicker": True, "snow": 1.8, "fallSpd": 1.0, "reduceMotion": False,
            "zoom": 0.0, "room": "dusk", "stand": "auto", "gx": 0.35, "gy": 0.42}


def icon_calls():
    """Twelve icon boxes (64-point icons) in two columns at the right and a group at the left,
    ages from fresh to long forgotten, and two shelves around two of the groups."""
    rects, ages, names = [], [], []
    spots = [(1330, 70 + 110 * i) for i in range(6)] + [(1226, 70 + 110 * i) for i in range(3)]
    spots += [(140 + 112 * i, 720) for i in range(3)]
    for k, (x, y) in enumerate(spots):
        rects.append([x - 52, y - 34, x + 52, y + 66])
        ages.append([0, 2, 9, 16, 25, 40, 60, 3, 12, 31, 70, 1][k])
        names.append(["Report.pdf", "Budget.ods", "Photo.jpg", "Old notes.txt", "Draft.odt", "Scan.png",
                      "Archive.zip", "Todo.md", "Slides.odp", "Invoice.pdf", "Letter.txt", "Song.ogg"][k])
    shelves = [{"id": "a", "name": "", "x": 1168, "y": 26, "w": 220, "h": 344},
               {"id": "b", "name": "Projects", "x": 78, "y": 676, "w": 348, "h": 118}]
    return [f"__icons({json.dumps(rects)},{json.dumps(ages)},{json.dumps(names)})",
            f"__setShelves({json.dumps(shelves)})"]


class Camera:
    """One web view in a window, serving the asset folder as app://local/."""

    def __init__(self, web):
        self.web = web
        self.ready = False
        manager = WebKit2.WebsiteDataManager.new_ephemeral()
        context = WebKit2.WebContext.new_with_website_data_manager(manager)
        context.register_uri_scheme("app", self.serve)
        content = WebKit2.UserContentManager()
        content.register_script_message_handler("gm")
        content.connect("script-message-received::gm", self.message)
        self.view = WebKit2.WebView(web_context=context, user_content_manager=content)
        self.view.get_settings().set_enable_write_console_messages_to_stdout(True)
        self.window = Gtk.Window()
        self.window.set_default_size(W, H)
        self.window.set_decorated(False)
        self.window.move(0, 0)
        self.window.add(self.view)
        self.window.show_all()

    def serve(self, request):
        path = os.path.normpath(request.get_path().lstrip("/"))
        full = os.path.join(self.web, path)
        if path.startswith("..") or not os.path.isfile(full):
            request.finish_error(GLib.Error.new_literal(Gio.io_error_quark(), "missing", Gio.IOErrorEnum.NOT_FOUND))
            return
        with open(full, "rb") as f:
            data = f.read()
        kind = mimetypes.guess_type(full)[0] or ("image/webp" if full.endswith(".webp") else "text/plain")
        request.finish(Gio.MemoryInputStream.new_from_bytes(GLib.Bytes.new(data)), len(data), kind)

    def message(self, _content, value):
        if value.get_js_value().to_string() == "ready":
            self.ready = True

    def open(self, page):
        self.ready = False
        self.view.load_uri("app://local/" + page)
        return wait(lambda: self.ready, 20)

    def call(self, js):
        self.view.evaluate_javascript("window." + js, -1, None, None, None, None, None)

    def settle(self):
        """Waits until the page has drawn two frames since the calls."""
        done = {}
        body = "await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))); return 1;"
        self.view.call_async_javascript_function(body, -1, None, None, None, None,
                                                 lambda view, result: done.setdefault("yes", True))
        return wait(lambda: "yes" in done, 30)

    def shoot(self, path):
        for _ in range(5):
            shot = {}

            def done(view, result):
                try:
                    shot["surface"] = view.get_snapshot_finish(result)
                except GLib.Error:
                    shot["surface"] = None

            self.view.get_snapshot(WebKit2.SnapshotRegion.VISIBLE, WebKit2.SnapshotOptions.NONE, None, done)
            wait(lambda: "surface" in shot, 20)
            if shot.get("surface") is not None:
                shot["surface"].write_to_png(path)
                return True
            wait(lambda: False, 0.5)  # a busy renderer refuses now and then: try again
        return False


def wait(done, seconds):
    context = GLib.MainContext.default()
    deadline = GLib.get_monotonic_time() + seconds * 1e6
    while not done() and GLib.get_monotonic_time() < deadline:
        context.iteration(False) or GLib.usleep(5000)
    return done()


def page_calls(hour, season, weather, settings):
    return ["__pause(false)", f"__setTime({hour})", "__setMess(6.0)", f"__setSeason('{season}')",
            f"__setNames({json.dumps(NAMES)})", f"__setWeather('{weather}')",
            f"__setSettings({json.dumps(settings)})"] + icon_calls()


def photograph(camera, page, calls, path):
    if not camera.open(page):
        sys.exit(f"{page}: no \"ready\"")
    for js in calls:
        camera.call(js)
    camera.settle()
    wait(lambda: False, 2.0)  # pictures load and falling things spread
    camera.settle()
    if not camera.shoot(path):
        sys.exit(f"{page}: no snapshot")


def gl_globe(build, path):
    subprocess.run([os.path.join(build, "bin", "nivora"), "--snapshot", path, "--size", f"{W}x{H}",
                    "--scene", "christmas", "--zoom", "0", "--time", "23", "--seconds", "3"], check=True,
                   stdout=subprocess.DEVNULL)


def sheet(cells, globe, out):
    """Two looks a row (night, noon, night, noon), then the two globes larger."""
    tw, th, label, gap = 480, 300, 30, 12
    cols = 4
    rows = (len(cells) + cols - 1) // cols
    gw, gh = 2 * tw + gap, 2 * th + gap
    width = cols * (tw + gap) + gap
    height = rows * (th + label + gap) + gh + label + 2 * gap
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    cr = cairo.Context(surface)
    cr.set_source_rgb(0.08, 0.09, 0.16)
    cr.paint()
    cr.select_font_face("DejaVu Sans")
    cr.set_font_size(16)

    def place(path, x, y, w, h, text):
        picture = cairo.ImageSurface.create_from_png(path)
        cr.save()
        cr.translate(x, y)
        cr.scale(w / picture.get_width(), h / picture.get_height())
        cr.set_source_surface(picture, 0, 0)
        cr.get_source().set_filter(cairo.FILTER_BEST)
        cr.paint()
        cr.restore()
        cr.set_source_rgb(0.91, 0.93, 0.97)
        extent = cr.text_extents(text)
        cr.move_to(x + (w - extent.width) / 2, y + h + 21)
        cr.show_text(text)

    for i, (path, text) in enumerate(cells):
        place(path, gap + (i % cols) * (tw + gap), gap + (i // cols) * (th + label + gap), tw, th, text)
    y = gap + rows * (th + label + gap)
    for k, (path, text) in enumerate(globe):
        place(path, gap + k * (gw + gap), y, (width - 3 * gap) / 2, gh, text)
    surface.write_to_png(out)


def thumbnails(camera, catalogue, folder):
    """The night shot, its middle 16:9 at the tile's size twice over (sharp at 200%)."""
    with open(catalogue, encoding="utf-8") as f:
        looks = [look for look in json.load(f)["looks"] if look["label"] and look["page"]]
    os.makedirs(folder, exist_ok=True)
    width, height = 352, 198
    with tempfile.TemporaryDirectory() as work:
        for look in looks:
            shot = os.path.join(work, "shot.png")
            _moment, hour, season, weather = MOMENTS[0]
            photograph(camera, look["page"], page_calls(hour, season, weather, SETTINGS), shot)
            picture = cairo.ImageSurface.create_from_png(shot)
            small = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
            cr = cairo.Context(small)
            factor = width / picture.get_width()
            cr.scale(factor, factor)
            cr.set_source_surface(picture, 0, -(picture.get_height() - height / factor) / 2)
            cr.get_source().set_filter(cairo.FILTER_BEST)
            cr.paint()
            small.write_to_png(os.path.join(folder, look["theme"] + ".png"))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(here, "..", "build"))
    parser.add_argument("--out", default=os.path.join(here, "..", "docs", "looks.png"))
    parser.add_argument("--web", help="the asset folder (default: the build's)")
    parser.add_argument("--thumbnails", help="write each look's thumbnail into this folder")
    parser.add_argument("--catalogue", help="the scene catalogue, whose looks --thumbnails shoots")
    parser.add_argument("--only", help="photograph these pages alone (a list with commas), into "
                        "<out>_<page>_<moment>.png")
    args = parser.parse_args()
    Gtk.init(None)
    camera = Camera(args.web or os.path.join(args.build, "web"))
    if args.thumbnails:
        thumbnails(camera, args.catalogue, args.thumbnails)
        return
    if args.only:
        for page in args.only.split(","):
            for moment, hour, season, weather in MOMENTS:
                name = page.split(".")[0]
                photograph(camera, page, page_calls(hour, season, weather, SETTINGS), f"{args.out}_{name}_{moment}.png")
        return
    with tempfile.TemporaryDirectory() as work:
        cells = []
        for page, title in LOOKS:
            for moment, hour, season, weather in MOMENTS:
                path = os.path.join(work, f"{page}_{moment}.png")
                photograph(camera, page, page_calls(hour, season, weather, SETTINGS), path)
                cells.append((path, f"{title} ({page}), {moment}"))
        web_globe = os.path.join(work, "globe_web.png")
        photograph(camera, "winter5.html?scene=christmas", page_calls(23.0, "winter", "snow", SETTINGS),
                   web_globe)
        gl = os.path.join(work, "globe_gl.png")
        gl_globe(args.build, gl)
        sheet(cells, [(web_globe, "Web globe (winter5.html), zoom 0"), (gl, "OpenGL globe, zoom 0")], args.out)


if __name__ == "__main__":
    main()
