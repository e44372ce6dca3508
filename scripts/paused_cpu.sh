#!/usr/bin/env bash
# The program's own CPU time over 30 s on a private virtual display and session bus, after 8 s
# of start-up; extra arguments go to nivora (e.g. --pause).
# Usage: bash scripts/paused_cpu.sh [--pause]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${NIVORA_MEASURING:-}" ]; then
  export NIVORA_MEASURING=1 NO_AT_BRIDGE=1
  exec xvfb-run -a -s "-screen 0 1440x900x24" dbus-run-session -- bash "$0" "$@"
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME=$home XDG_RUNTIME_DIR=$home build/bin/nivora --skip-welcome "$@" >/dev/null 2>&1 &
pid=$!
sleep 8
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(ticks); sleep 30; after=$(ticks)
hz=$(getconf CLK_TCK)
echo "$((after - before)) ticks of 1/$hz s in 30 s: $(echo "scale=2; ($after - $before) * 100 / $hz / 30" | bc)% of a core"
kill "$pid"; wait "$pid" || true
