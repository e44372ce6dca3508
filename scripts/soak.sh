#!/usr/bin/env bash
# Runs Nivora for a long while on a private virtual display and reports crashes and memory
# growth: every minute the screen changes size, every ten seconds a double-click on the empty
# desktop shakes the globe, and desktop files come and go. SOAK_MINUTES sets the length
# (default 60); NIVORA_PROGRAM runs another build of the program. Prints the proportional set
# size (PSS) of the program at start and end; exits non-zero when the program died on the way.
set -euo pipefail
cd "$(dirname "$0")/.."
program_file=${NIVORA_PROGRAM:-build/bin/nivora}  # another build of the program, if given
if [ -z "${SOAK_DISPLAY_READY:-}" ]; then
    [ -n "${NIVORA_PROGRAM:-}" ] || bash scripts/build.sh
    exec xvfb-run -a -s "-screen 0 1440x900x24" dbus-run-session -- \
        env SOAK_DISPLAY_READY=1 NO_AT_BRIDGE=1 bash "$PWD/scripts/soak.sh" "$@"
fi

minutes=${SOAK_MINUTES:-60}
home=$(mktemp -d /tmp/nivora-soak-XXXXXX)
mkdir -p "$home/Desktop" "$home/run"
chmod 700 "$home/run"
export HOME="$home" XDG_RUNTIME_DIR="$home/run"
unset XDG_CONFIG_HOME XDG_DATA_HOME

xcompmgr &
compositor=$!
"$program_file" --skip-welcome 2>"$home/stderr" &
program=$!
cleanup() {
    kill "$program" "$compositor" 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT

pss() { awk '/^Pss:/ { kb += $2 } END { print kb }' "/proc/$program/smaps_rollup"; }
alive() {
    kill -0 "$program" 2>/dev/null && return 0
    wait "$program" && status=0 || status=$?
    echo "CRASH: the program ended with status $status after $SECONDS s"
    tail -20 "$home/stderr"
    exit 1
}

sleep 10  # let it settle before the first measure
alive
start_pss=$(pss)
sizes=(1280x800 1920x1080 1024x768 1440x900)
ends=$((SECONDS + minutes * 60))
tick=0
while ((SECONDS < ends)); do
    if ((tick % 6 == 5)); then
        xrandr --fb "${sizes[$(((tick / 6) % ${#sizes[@]}))]}" >/dev/null 2>&1 || true
    fi
    xdotool mousemove 700 450 click --repeat 2 --delay 80 1
    echo "$tick" >"$home/Desktop/soak $tick.txt"
    rm -f "$home/Desktop/soak $((tick - 12)).txt"
    sleep 10
    alive
    tick=$((tick + 1))
done
end_pss=$(pss)
kill -TERM "$program"
wait "$program" && status=0 || status=$?
echo "minutes: $minutes  shakes: $tick  PSS start: ${start_pss} kB  end: ${end_pss} kB" \
    "growth: $((end_pss - start_pss)) kB  exit status after SIGTERM: $status"
((status == 0))
