#!/usr/bin/env bash
# Runs Nivora for a long while on a private virtual display while the things around it change,
# and reports crashes, lost files and memory growth. At the base pace (an hour): the screen
# changes size every 2 minutes, the compositor is killed and started again every 10, 50 desktop
# files are created and the previous 50 removed every minute, old files are tidied and the tidy
# undone every 5, and every ten seconds a double-click on the empty desktop shakes the globe.
#
# SOAK_SPEED=N divides the length and every period but the shake's by N (CI runs N=20: three
# minutes); SOAK_MINUTES sets the length alone. NIVORA_PROGRAM runs another build of the program
# (an installed copy keeps rebuilds from disturbing a long run). SOAK_RECORD names a file that
# gets "seconds,pss_kb,program_kb,web_kb,network_kb" lines, for scripts/soak_memory.py.
# SOAK_EVENTS picks the events, a comma list of resize, compositor, files, tidy and shake (all
# by default), to see which one the memory follows. Prints the proportional set size (PSS)
# of the program with every process it started (web and network processes too); exits non-zero
# when the program died, a file was lost, a resize did not happen, no shake arrived, or (at the
# base pace) the PSS grew 5% or more after the first ten minutes.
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

speed=${SOAK_SPEED:-1}
length=$((${SOAK_MINUTES:-$((60 / speed))} * 60))
paced() { echo $((($1 + speed - 1) / speed)); } # a base period in seconds, at this pace
resize_every=$(paced 120)
compositor_every=$(paced 600)
files_every=$(paced 60)
tidy_every=$(paced 300)
# Often enough that the snow page's web process, alive for half a minute after each tidy, is
# counted for the share of the time it lives, not when a sample happens to meet it.
measure_every=$(paced 10)
# Memory counts from here: the pages, caches and fonts are loaded (two minutes at any pace).
settled_after=$(paced 600)
((settled_after >= 120)) || settled_after=120
shake_every=10                 # shakes closer than six seconds apart tidy nothing
app_id=io.nivora.Nivora
record=${SOAK_RECORD:-}
events=,${SOAK_EVENTS:-resize,compositor,files,tidy,shake},
wanted() { [[ $events == *,$1,* ]]; }

home=$(mktemp -d /tmp/nivora-soak-XXXXXX)
record=${record:-$home/memory.csv}
desktop="$home/Desktop"
mkdir -p "$desktop" "$home/run" "$home/.config/Nivora"
# Tidies come from the soak's own requests, without a question to answer; an installed copy's
# first start would clear these settings.
echo '{"welcomeDone": true, "cleanStart1": true, "tidyConfirmed": true,
       "globeSettings": {"tidyDays": 1}}' >"$home/.config/Nivora/defaults.json"
chmod 700 "$home/run"
export HOME="$home" XDG_RUNTIME_DIR="$home/run"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
# Files that stay the whole run: each must be there at the end with its content.
for n in 1 2 3 4 5; do echo "keep $n" >"$desktop/keep $n.txt"; done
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
# Waits up to $1 seconds for the command after it to succeed.
within() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 1
    done
}

old_files=()
for n in $(seq 1 10); do old_files+=("old $n.txt"); done
all_in() { # folder: every old file is there with its content
    local name
    for name in "${old_files[@]}"; do [ "$(cat "$1/$name" 2>/dev/null)" = "$name" ] || return 1; done
}
request_tidy() {
    gapplication action "$app_id" tidy >/dev/null 2>&1 || true
    within 8 all_in "$desktop/Nivora"
}
# Old files are tidied into the tidy folder and the tidy undone: all of them back, unchanged.
# A tidy asked for before the program has seen every file moves only some; undo goes back one
# tidy at a time, so undos repeat until every file is back.
tidies=0 undos=0
undone() {
    gapplication action "$app_id" undo-tidy >/dev/null 2>&1 || true
    undos=$((undos + 1))
    within 20 all_in "$desktop"
}
tidy_and_undo() {
    local name
    for name in "${old_files[@]}"; do
        echo "$name" >"$desktop/$name"
        touch -d '40 days ago' "$desktop/$name"
    done
    sleep 3 # the program lists them and measures their ages
    if ! within 90 request_tidy; then
        echo "FAILED: the old files were not tidied after $SECONDS s"
        exit 1
    fi
    if ! within 60 undone; then
        echo "FAILED: undos did not bring every old file back after $SECONDS s:"
        ls -la "$desktop" "$desktop/Nivora"
        exit 1
    fi
    for name in "${old_files[@]}"; do rm -f "$desktop/$name"; done
    tidies=$((tidies + 1))
}

restart_compositor() {
    kill "$compositor"
    wait "$compositor" || true
    sleep 2 # long enough for the program to see a desktop without compositing
    xcompmgr &
    compositor=$!
}

# 50 new files, gone again half a period later: while they are there they cover the desktop
# where the double-clicks land.
batch=0 batch_shown=false
add_files() {
    local n
    for n in $(seq 1 50); do echo "$batch $n" >"$desktop/soak $batch-$n.txt"; done
    batch_shown=true
}
remove_files() {
    rm -f "$desktop/soak $batch-"*.txt
    batch=$((batch + 1))
    batch_shown=false
}

measure() {
    local pss
    pss=$(tree_pss_kb "$program")
    echo "$SECONDS,$pss,$(tree_pss_by_kind_kb "$program")" >>"$record"
    echo "$(date -u +%T) second $SECONDS: screen $size, PSS $pss kB in" \
        "$(tree_size "$program") processes, shakes heard $(shakes_heard), tidies $tidies"
}

sleep 30 # the pages load
alive
: >"$record"
size=1440x900
sizes=(1280x800 1920x1080 1024x768 1440x900)
start=$SECONDS
ends=$((start + length))
next_resize=$((start + resize_every))
next_compositor=$((start + compositor_every))
next_files=$start
next_tidy=$((start + tidy_every))
next_measure=$start
next_shake=$start
resizes=0 restarts=0 shakes=0 missed=0
last_shake=0 heard_before=0 files_gone=0
while ((SECONDS < ends)); do
    if ((SECONDS >= next_measure)); then
        measure
        next_measure=$((next_measure + measure_every))
    fi
    if wanted resize && ((SECONDS >= next_resize)); then
        size=${sizes[$((resizes % ${#sizes[@]}))]}
        resize "$size"
        resizes=$((resizes + 1))
        next_resize=$((next_resize + resize_every))
    fi
    if wanted compositor && ((SECONDS >= next_compositor)); then
        restart_compositor
        restarts=$((restarts + 1))
        next_compositor=$((next_compositor + compositor_every))
    fi
    if wanted files && ((SECONDS >= next_files)); then
        add_files
        files_gone=$((SECONDS + (files_every > 1 ? files_every / 2 : 1)))
        next_files=$((next_files + files_every))
    elif $batch_shown && ((SECONDS >= files_gone)); then
        remove_files
        next_shake=$((next_shake > SECONDS + 1 ? next_shake : SECONDS + 1))
    fi
    if wanted tidy && ((SECONDS >= next_tidy && SECONDS - last_shake > 6)); then
        tidy_and_undo
        next_tidy=$((SECONDS + tidy_every))
        next_shake=$((SECONDS + 7))
    fi
    if wanted shake && ((SECONDS >= next_shake)) && ! $batch_shown; then
        if ((shakes > 0 && $(shakes_heard) == heard_before)); then
            missed=$((missed + 1))
            echo "$(date -u +%T) double-click $shakes not heard"
        fi
        heard_before=$(shakes_heard)
        # The middle of the smallest screen, away from the icons.
        xdotool mousemove 512 384 click --repeat 2 --delay 80 1
        shakes=$((shakes + 1))
        last_shake=$SECONDS
        next_shake=$((SECONDS + shake_every))
        if ((shakes == 4 && $(shakes_heard) == 0)); then
            echo "FAILED: three double-clicks on the desktop did not shake the globe"
            exit 1
        fi
    fi
    sleep 1
    alive
done
measure
processes=$(tree_size "$program")
kill -TERM "$program"
wait "$program" && status=0 || status=$?
lost=0
for n in 1 2 3 4 5; do
    [ "$(cat "$desktop/keep $n.txt" 2>/dev/null)" = "keep $n" ] || lost=$((lost + 1))
done
growth=$(python3 scripts/soak_memory.py growth "$record" --settled "$settled_after")
echo "seconds: $((SECONDS - start))  resizes: $resizes  compositor restarts: $restarts" \
    " file batches: $batch  tidies undone: $tidies (undos asked: $undos)" \
    " processes at the end: $processes"
echo "double-clicks: $shakes  not heard: $missed  heard in all: $(shakes_heard)"
echo "PSS of the whole tree: growth ${growth}% after the first $settled_after s (a line fitted)"
echo "files lost: $lost  exit status after SIGTERM: $status"
((status == 0 && lost == 0)) || exit 1
# Faster, the whole run is the program settling in (each rebuild for a compositor or a screen
# size steps the figure up for a while): the growth is only told.
if ((speed == 1)) && awk -v g="$growth" 'BEGIN { exit !(g >= 5) }'; then
    echo "FAILED: the memory grew 5% or more"
    exit 1
fi
