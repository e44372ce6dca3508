#!/usr/bin/env bash
# Builds and runs every test on a private virtual display and a private session bus,
# so nothing started by a test outlives the run; the wayland label's cases each in a headless
# sway of their own (scripts/sway_outputs.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export NO_AT_BRIDGE=1  # no accessibility bus daemons outliving the run
# GVfs's metadata daemon (folder icons) starts on the private bus when first asked and ends with
# it; GIO must not be told to skip GVfs.
unset GIO_USE_VFS
exec xvfb-run -a -s "-screen 0 1440x900x24" \
    dbus-run-session -- ctest --test-dir build --output-on-failure -j2 "$@"
