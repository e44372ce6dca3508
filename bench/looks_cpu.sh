#!/usr/bin/env bash
# CPU of the whole program showing one look on a private 1440x900 display with a compositor:
# nivora and every process it started (its web processes), summed from /proc over a window,
# as a share of one core; and xsnow on its own display in the same run, for comparison.
#
#   bench/looks_cpu.sh [seconds] [theme ...]     (default: 20 s; garden room village shelves)
#   NIVORA=path/to/nivora NIVORA_WEB=path/to/web bench/looks_cpu.sh 20 garden
#
# Extra nivora options can be given in NIVORA_OPTIONS (for example "--pause").
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
looks=("$@")
((${#looks[@]})) || looks=(garden room village shelves)
nivora=${NIVORA:-build/bin/nivora}
web=${NIVORA_WEB:-}
warmup=${WARMUP:-30}

# Clock ticks of a process and of all its descendants, live or gone (reaped children count in
# their parent's cutime and cstime).
ticks() {
    local total=0 pid child
    for pid in "$@"; do
        [ -r "/proc/$pid/stat" ] || continue
        total=$((total + $(awk '{sub(/^.*\) /, ""); print $12 + $13 + $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo 0)))
        for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do
            total=$((total + $(ticks "$child")))
        done
    done
    echo "$total"
}

# Starts Xvfb and xcompmgr; prints the display number.
display() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1440x900x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    echo $! >>"$work/pids"
    local n
    read -r n <"$fifo"
    rm -f "$fifo"
    DISPLAY=:$n xcompmgr >/dev/null 2>&1 &
    echo $! >>"$work/pids"
    echo "$n"
}

measure() {  # name, then the command
    local name=$1 n pid before after hz share
    shift
    n=$(display)
    DISPLAY=:$n HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
        NO_AT_BRIDGE=1 dbus-run-session -- "$@" >/dev/null 2>&1 &
    pid=$!
    echo "$pid" >>"$work/pids"
    sleep "$warmup"
    before=$(ticks "$pid")
    sleep "$seconds"
    after=$(ticks "$pid")
    hz=$(getconf CLK_TCK)
    share=$(awk -v d=$((after - before)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * d / hz / s }')
    printf '%-28s %6s%% of a core\n' "$name" "$share"
    kill -- "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

work=$(mktemp -d)
mkdir -p "$work/home/Desktop"
trap 'while read -r p; do kill "$p" 2>/dev/null || true; done <"$work/pids"; rm -rf "$work"' EXIT
touch "$work/pids"
echo "CPU over ${seconds} s after ${warmup} s of warm-up, 1440x900, xcompmgr:"
for look in "${looks[@]}"; do
    # shellcheck disable=SC2086
    measure "nivora --theme $look" "$nivora" --theme "$look" --skip-welcome ${web:+--web "$web"} ${NIVORA_OPTIONS:-}
done
if command -v /usr/games/xsnow >/dev/null; then
    measure "xsnow" /usr/games/xsnow
fi
