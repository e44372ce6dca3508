#!/usr/bin/env bash
# Builds and runs Nivora on the current X display. With none, runs it on a private virtual
# display with a compositor for a few seconds and saves a screenshot of the desktop.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -n "${DISPLAY:-}" ]; then
    exec build/bin/nivora "$@"
fi
shot="$PWD/nivora-desktop.png"
xvfb-run -a -s "-screen 0 1440x900x24" dbus-run-session -- bash -c '
    xcompmgr & comp=$!
    build/bin/nivora "$@" & app=$!
    sleep 8
    import -window root "'"$shot"'" 2>/dev/null || xwd -root -silent > "'"${shot%.png}.xwd"'"
    kill $app $comp 2>/dev/null; wait' bash "$@"
echo "No display: Nivora ran on a private virtual display; screenshot saved as $shot"
