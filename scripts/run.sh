#!/usr/bin/env bash
# Builds and runs Nivora on the current display: X11, or Wayland where the compositor offers
# layer surfaces (it chooses, NIVORA_PLATFORM=x11|wayland forces one). With no display, renders
# the globe offscreen instead and saves the picture as nivora-snapshot.png (options such as
# --scene tokyo or --zoom 0 are passed on).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build/bin/nivora "$@"
fi
build/bin/nivora --snapshot nivora-snapshot.png "$@"
echo "No display here: the globe was rendered offscreen to $PWD/nivora-snapshot.png"
