#!/usr/bin/env bash
# What snow on old files costs the whole program: 200 files dated 60 days back on the Desktop,
# the globe paused (--pause), on a private 1440x900 display with xcompmgr. Prints the CPU of
# nivora and every process it started over 30 s after 20 s of start-up, as a share of one core,
# and their summed proportional set size (PSS).
#
#   bash bench/snow_cost.sh                        # this build
#   NIVORA=/path/to/other/nivora bash bench/snow_cost.sh   # e.g. a build without overlays
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${NIVORA_MEASURING:-}" ]; then
  export NIVORA_MEASURING=1 NO_AT_BRIDGE=1
  exec xvfb-run -a -s "-screen 0 1440x900x24" dbus-run-session -- bash "$0" "$@"
fi
nivora=${NIVORA:-build/bin/nivora}
home=$(mktemp -d)
xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null || true; rm -rf "$home"' EXIT
mkdir -p "$home/Desktop"
for i in $(seq 1 200); do
  touch -d '60 days ago' "$home/Desktop/old file $i.txt"
done

# A process and its descendants, live ones only.
tree() {
  local pid=$1 child
  echo "$pid"
  for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do tree "$child"; done
}
# Clock ticks, with those of reaped children.
ticks() {
  local total=0 pid
  for pid in $(tree "$1"); do
    total=$((total + $(awk '{sub(/^.*\) /, ""); print $12 + $13 + $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo 0)))
  done
  echo "$total"
}
pss() {
  local total=0 pid
  for pid in $(tree "$1"); do
    total=$((total + $(awk '/^Pss:/ {print $2}' "/proc/$pid/smaps_rollup" 2>/dev/null || echo 0)))
  done
  echo "$((total / 1024))"
}

HOME=$home XDG_RUNTIME_DIR=$home "$nivora" --skip-welcome --pause "$@" >/dev/null 2>&1 &
pid=$!
sleep 20
before=$(ticks "$pid"); sleep 30; after=$(ticks "$pid")
hz=$(getconf CLK_TCK)
echo "CPU: $((after - before)) ticks of 1/$hz s in 30 s: $(echo "scale=2; ($after - $before) * 100 / $hz / 30" | bc)% of a core"
echo "PSS: $(pss "$pid") MB in $(tree "$pid" | wc -l) processes"
kill "$pid"; wait "$pid" || true
