#!/usr/bin/env bash
# Builds and runs Nivora on the current X11 display. With no display, renders the globe
# offscreen instead and saves the picture as nivora-snapshot.png (options such as
# --scene tokyo or --zoom 0 are passed on).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -n "${DISPLAY:-}" ]; then
    exec build/bin/nivora "$@"
fi
build/bin/nivora --snapshot nivora-snapshot.png "$@"
echo "No X11 display here: the globe was rendered offscreen to $PWD/nivora-snapshot.png"
