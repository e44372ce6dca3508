#!/usr/bin/env bash
# Builds and runs every test on a private virtual display and a private session bus,
# so nothing started by a test outlives the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export NO_AT_BRIDGE=1  # no accessibility bus daemons outliving the run
exec xvfb-run -a -s "-screen 0 1440x900x24" \
    dbus-run-session -- ctest --test-dir build --output-on-failure -j2 "$@"
