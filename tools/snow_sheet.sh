#!/usr/bin/env bash
# Photographs the snow on old files as two builds draw it, side by side, into one picture: the
# left column of a 1440x900 desktop with files from 16 days to a year old and a fresh one, the
# globe paused, on a private Xvfb with xcompmgr and a private session bus. Needs what .ci/deps.sh
# installs (Xvfb, xcompmgr, python3-gi with GTK's introspection data).
#
#   tools/snow_sheet.sh BEFORE_NIVORA AFTER_NIVORA OUT.png
set -euo pipefail
before=$1 after=$2 out=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shot() {  # program, picture
    local home=$work/home-$RANDOM d
    mkdir -p "$home/Desktop" "$home/.config/Nivora"
    for d in 16 19 23 30 45 60 120 365; do
        touch -d "$d days ago" "$home/Desktop/$(printf '%03d' "$d") days.txt"
    done
    echo fresh >"$home/Desktop/fresh.txt"
    echo '{"welcomeDone": true}' >"$home/.config/Nivora/defaults.json"
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share NO_AT_BRIDGE=1 \
        xvfb-run -a -s "-screen 0 1440x900x24" dbus-run-session -- sh -c '
            xcompmgr & compositor=$!
            "$1" --theme globe --skip-welcome --pause & program=$!
            for _ in $(seq 600); do
                grep -q "mound page is ready" "$HOME/.local/share/Nivora/debug.log" 2>/dev/null && break
                sleep 0.1
            done
            sleep 3  # the page paints its still picture once ready
            /usr/bin/python3 -c "
import sys
import gi
gi.require_version(\"Gdk\", \"3.0\")
from gi.repository import Gdk
root = Gdk.get_default_root_window()
Gdk.pixbuf_get_from_window(root, 0, 0, root.get_width(), root.get_height()).savev(sys.argv[1], \"png\", [], [])
" "$2"
            kill $program; wait $program; kill $compositor' sh "$1" "$2" >/dev/null 2>&1
}

shot "$before" "$work/before.png"
shot "$after" "$work/after.png"
/usr/bin/python3 - "$work/before.png" "$work/after.png" "$out" <<'PY'
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_foreign("cairo")
import cairo  # noqa: E402
from gi.repository import Gdk, GdkPixbuf  # noqa: E402

W, H, GAP = 300, 900, 12
sheet = cairo.ImageSurface(cairo.FORMAT_RGB24, 2 * W + GAP, H + 40)
cr = cairo.Context(sheet)
cr.set_source_rgb(0.12, 0.13, 0.16)
cr.paint()
for i, (path, title) in enumerate(zip(sys.argv[1:3], ("before", "after"))):
    picture = GdkPixbuf.Pixbuf.new_from_file(path).new_subpixbuf(0, 0, W, H)
    cr.save()
    Gdk.cairo_set_source_pixbuf(cr, picture, i * (W + GAP), 40)
    cr.paint()
    cr.restore()
    cr.set_source_rgb(0.92, 0.94, 0.97)
    cr.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    cr.set_font_size(18)
    cr.move_to(i * (W + GAP) + 12, 27)
    cr.show_text(title)
sheet.write_to_png(sys.argv[3])
PY
