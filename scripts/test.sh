#!/usr/bin/env bash
# Builds and runs every test on a private virtual display and a private session bus,
# so nothing started by a test outlives the run; the two-monitor tests under GNOME's compositor,
# and the wayland label's cases each in a headless sway of their own (scripts/sway_outputs.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export NO_AT_BRIDGE=1  # no accessibility bus daemons outliving the run
# GVfs's metadata daemon (folder icons) starts on the private bus when first asked and ends with
# it; GIO must not be told to skip GVfs.
unset GIO_USE_VFS
status=0
asked=("$@")
xvfb-run -a -s "-screen 0 1440x900x24" \
    dbus-run-session -- ctest --test-dir build --output-on-failure -j2 -LE '^monitors$' "$@" ||
    status=$?
# Two monitors of different sizes: under GNOME's compositor, headless, with its Xwayland.
bash scripts/two_monitors.sh ctest --test-dir build --output-on-failure -L '^monitors$' "$@" ||
    status=$?
# The cases that need no second monitor, on other arrangements: scale 2 beside 1 (GNOME's X
# settings give X11 programs the larger scale), two monitors mirrored at one place, and a layout
# 16384 pixels wide.
arranged() {
    echo "monitors: $*"
    env "$@" bash scripts/two_monitors.sh ctest --test-dir build --output-on-failure \
        -L '^monitors$' -R 'TwoMonitors\.(EachMonitor|AFile)' "${asked[@]}"
}
arranged NIVORA_MONITORS='2880x1800 1024x768' NIVORA_SCALES='2 1' GDK_SCALE=2 || status=$?
arranged NIVORA_MONITORS='1024x768 1024x768' NIVORA_MIRRORED=1 || status=$?
arranged NIVORA_MONITORS='8192x1024 8192x1024' || status=$?
exit $status
