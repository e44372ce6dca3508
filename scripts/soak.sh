#!/usr/bin/env bash
# Runs Nivora for a long while on a private virtual display and reports crashes and memory
# growth: every minute the screen changes size, every ten seconds a double-click on the empty
# desktop shakes the globe, and desktop files come and go. SOAK_MINUTES sets the length
# (default 60); NIVORA_PROGRAM runs another build of the program (an installed copy keeps
# rebuilds from disturbing a long run). Prints, each minute and at the end, the proportional set
# size (PSS) of the program with every process it started (web and network processes too);
# exits non-zero when the program died on the way, a resize did not happen or no shake arrived.
set -euo pipefail
cd "$(dirname "$0")/.."
program_file=$(realpath "${NIVORA_PROGRAM:-build/bin/nivora}")
if [ -z "${SOAK_DISPLAY_READY:-}" ]; then
    [ -n "${NIVORA_PROGRAM:-}" ] || bash scripts/build.sh
    # The screen starts at the largest size it takes: Xvfb cannot grow past it.
    exec xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- \
        env SOAK_DISPLAY_READY=1 NO_AT_BRIDGE=1 NIVORA_PROGRAM="$program_file" \
        bash "$PWD/scripts/soak.sh" "$@"
fi
# shellcheck source=scripts/process_tree.sh
. scripts/process_tree.sh

minutes=${SOAK_MINUTES:-60}
home=$(mktemp -d /tmp/nivora-soak-XXXXXX)
mkdir -p "$home/Desktop" "$home/run" "$home/.config/Nivora"
# Shakes only shake: a tidy's question would cover the desktop the next double-click needs.
echo '{"welcomeDone": true, "globeSettings": {"tidyOn": false}}' >"$home/.config/Nivora/defaults.json"
chmod 700 "$home/run"
export HOME="$home" XDG_RUNTIME_DIR="$home/run"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
# The program empties its log when it grows past 100 kB; the soak keeps every line.
log="$home/whole.log"
tail -n +1 -F "$home/.local/share/Nivora/debug.log" >"$log" 2>/dev/null &
follower=$!

coproc screen_size { python3 scripts/screen_size.py; }
resize() {
    local answer=""
    echo "$1" >&"${screen_size[1]}"
    read -r answer <&"${screen_size[0]}" || true
    if [ "$answer" != "$1" ]; then
        echo "FAILED: the screen did not change to $1"
        exit 1
    fi
}
resize 1440x900
xcompmgr &
compositor=$!
"$program_file" --skip-welcome 2>"$home/stderr" &
program=$!
cleanup() {
    # shellcheck disable=SC2154  # screen_size_PID comes from coproc
    kill "$program" "$compositor" "$screen_size_PID" "$follower" 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT

alive() {
    kill -0 "$program" 2>/dev/null && return 0
    wait "$program" && status=0 || status=$?
    echo "CRASH: the program ended with status $status after $SECONDS s"
    tail -20 "$home/stderr"
    exit 1
}
shakes_heard() { grep -c "shaken from the desktop" "$log" || true; }
report() {  # screen size, PSS
    echo "$(date -u +%T) minute $((SECONDS / 60)): screen $1, PSS $2 kB" \
        "in $(tree_size "$program") processes, shakes heard $(shakes_heard)"
}

sleep 60  # the first measure after the pages have loaded
alive
start_pss=$(tree_pss_kb "$program")
report 1440x900 "$start_pss"
sizes=(1280x800 1920x1080 1024x768 1440x900)
ends=$((SECONDS + minutes * 60))
tick=0
resizes=0
missed=0
missed_after_resize=0
size=1440x900
while ((SECONDS < ends)); do
    resized=false
    if ((tick % 6 == 5)); then
        size=${sizes[$(((tick / 6) % ${#sizes[@]}))]}
        resize "$size"
        resizes=$((resizes + 1))
        resized=true
        report "$size" "$(tree_pss_kb "$program")"
    fi
    heard_before=$(shakes_heard)
    # The middle of the smallest screen, away from the icons.
    xdotool mousemove 512 384 click --repeat 2 --delay 80 1
    echo "$tick" >"$home/Desktop/soak $tick.txt"
    rm -f "$home/Desktop/soak $((tick - 12)).txt"
    sleep 10
    alive
    if (($(shakes_heard) == heard_before)); then
        missed=$((missed + 1))
        $resized && missed_after_resize=$((missed_after_resize + 1))
        echo "$(date -u +%T) double-click $tick not heard (just after a resize: $resized)"
    fi
    tick=$((tick + 1))
    if ((tick == 3 && $(shakes_heard) == 0)); then
        echo "FAILED: three double-clicks on the desktop did not shake the globe"
        exit 1
    fi
done
end_pss=$(tree_pss_kb "$program")
processes=$(tree_size "$program")
shakes=$(shakes_heard)
kill -TERM "$program"
wait "$program" && status=0 || status=$?
echo "minutes: $minutes  double-clicks: $tick  shakes heard: $shakes  resizes: $resizes" \
    " processes at the end: $processes"
echo "double-clicks not heard: $missed, of which just after a resize: $missed_after_resize"
echo "PSS of the whole tree: start ${start_pss} kB  end ${end_pss} kB" \
    " growth $((end_pss - start_pss)) kB  exit status after SIGTERM: $status"
((status == 0))
