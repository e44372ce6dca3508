#!/usr/bin/env bash
# The whole program as a desktop runs it, beside the classic X11 desktop snow (xsnow), in one run.
# Each row gets a private Xvfb (1440x900 unless SCREEN says) with xcompmgr, a private test home
# (five files on its Desktop) and a private session bus, and is measured over the same window
# after a warm-up:
#   frames/s   frames shown on the display (root-window repaints of the compositor, counted by
#              nivora_frame_counter: the same count for nivora, its pages and xsnow)
#   CPU        of the program and every process it started (web processes, reaped children
#              included), as a share of one core
#   X server   the CPU of the row's own Xvfb, where a wallpaper's drawing lands too; "together"
#              adds it to the program's
#   PSS        proportional set size of those processes at the end, from /proc/*/smaps_rollup
#   wakeups/s  of the program's main thread (voluntary context switches): its timers and events
# The row "start" is the time from starting nivora to its first frame (median of five): from the
# moment nivora is started, inside the session bus the row made for it, to the monotonic time it
# logs with the first picture its wallpaper shows (a still of the scene on a software rasteriser,
# otherwise the renderer's first frame).
#
#   bench/whole_program.sh [-s SECONDS] [-w WARMUP] [-p] [ROW ...]
# -p also writes each process's PSS under its row, on standard error.
# Rows: globe, globe-reduce (reduce motion), globe-paused (--pause), snow-paused (paused, with 200
# old files on the Desktop that get snow), snow20-paused (the same with 20), globe-full
# (--full-quality),
# look:NAME (a page-drawn look, e.g. look:garden), xsnow, start, snow-cycles (snow on one old
# file cleared and brought back 100 times within a minute over the bus: the web processes and
# the PSS before and after, each once the page is up); under GNOME's compositor: gnome-one
# (1440x900), gnome-two (1440x900 and 1024x768), gnome-second (the second's 1024x768 alone),
# gnome-two-covered (the second monitor under a fullscreen window); as a Wayland client of
# headless sway: sway-two (1440x900 and 1024x768), sway-two-covered (the second output under a
# fullscreen window), sway-two-x11 (the same two outputs, the program on X11 through sway's
# Xwayland). Default: globe globe-reduce
# globe-paused look:garden xsnow start. NIVORA (default build/bin/nivora) and NIVORA_OPTIONS
# (added to every nivora row, e.g. --web-engine) change what runs; SCREEN (default 1440x900) is
# the displays' size.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=20
warmup=10
per_process=""
while getopts "s:w:p" flag; do
    case $flag in
        s) seconds=$OPTARG ;;
        w) warmup=$OPTARG ;;
        p) per_process=1 ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
rows=("$@")
((${#rows[@]})) || rows=(globe globe-reduce globe-paused look:garden xsnow start)
nivora=$(realpath "${NIVORA:-build/bin/nivora}")
counter=$(realpath "$(dirname "$nivora")/nivora_frame_counter")
hz=$(getconf CLK_TCK)
screen=${SCREEN:-1440x900}
# shellcheck source=scripts/process_tree.sh
. scripts/process_tree.sh

# xsnow is a dependency of this benchmark only.
if [ ! -x /usr/games/xsnow ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get install -y -q xsnow >/dev/null
fi

work=$(mktemp -d)
touch "$work/pids" "$work/buses"
# Ends what the row started: the program (SIGTERM, so that it quits as a user's would), the
# compositor and the display, then its bus. dbus-run-session ends its daemon when its program
# has ended, but killed it leaves the daemon (and the accessibility bus it started) behind.
end_row() {
    local p
    while read -r p; do kill "$p" 2>/dev/null || true; done <"$work/pids"
    while read -r p; do
        timeout 10 tail --pid="$p" -f /dev/null || pkill -P "$p" || true
    done <"$work/buses"
    : >"$work/pids"
    : >"$work/buses"
}
trap 'end_row; rm -rf "$work"' EXIT

# Clock ticks of a tree, reaped children included (they count in their parent's cutime, cstime).
ticks() {
    local total=0 pid
    for pid in $(tree "$1"); do
        total=$((total + $(awk '{sub(/^.*\) /, ""); print $12 + $13 + $14 + $15}' \
            "/proc/$pid/stat" 2>/dev/null || echo 0)))
    done
    echo "$total"
}

wakeups() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/status"; }

# A fresh Xvfb with xcompmgr; prints the display number. The server's pid goes to
# $work/server.N.
display() {
    local fifo n
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    local server=$!
    echo $server >>"$work/pids"
    read -r n <"$fifo"
    echo $server >"$work/server.$n"
    rm -f "$fifo"
    DISPLAY=:$n xcompmgr >/dev/null 2>&1 &
    echo $! >>"$work/pids"
    echo "$n"
}

# A fresh test home; the settings given (JSON members) are stored as the user's. $old_files
# more files dated 60 days back get snow.
home() {
    local dir i
    dir=$(mktemp -d "$work/home.XXXX")
    mkdir -p "$dir/Desktop" "$dir/.config/Nivora"
    for f in notes.txt budget.ods photo.png letter.odt todo.txt; do echo "$f" >"$dir/Desktop/$f"; done
    for ((i = 1; i <= ${old_files:-0}; i++)); do touch -d '60 days ago' "$dir/Desktop/old file $i.txt"; done
    printf '{"welcomeDone": true, "globeSettings": {%s}}\n' "$1" >"$dir/.config/Nivora/defaults.json"
    echo "$dir"
}

# Starts a command on display $1 with home $2 in its own session bus; prints the program's pid.
# As in a desktop session, GIO's file daemon runs before the program starts: otherwise the first
# file the program names would start it on the bus and wait for it. The monotonic clock at the
# program's start is written to $2/began.
launch() {
    local n=$1 dir=$2 bus
    shift 2
    DISPLAY=:$n HOME="$dir" XDG_CONFIG_HOME="$dir/.config" XDG_DATA_HOME="$dir/.local/share" \
        XDG_CACHE_HOME="$dir/.cache" NO_AT_BRIDGE=1 dbus-run-session -- sh -c \
        'gdbus call --session --dest org.gtk.vfs.Daemon --object-path /org/gtk/vfs/Daemon \
            --method org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1; exec "$@"' sh \
        "$counter" --exec "$dir/began" "$@" >/dev/null 2>&1 &
    bus=$!
    echo "$bus" >>"$work/buses"
    local name pid=""
    name=$(basename "$1")
    for _ in $(seq 100); do
        pid=$(pgrep -P "$bus" -x "${name:0:15}" || true)
        [ -n "$pid" ] && break
        sleep 0.05
    done
    # The program first, so that it quits before its display goes.
    sed -i "1i $pid" "$work/pids"
    echo "$pid"
}

# A row of the table: name, "<frames> <seconds>", clock ticks of the program and of its X server
# (empty where the server is not the row's own), wakeups, PSS in kB.
print_row() {
    awk -v row="$1" -v f="${2% *}" -v s="${2#* }" -v d="$3" -v x="$4" -v hz="$hz" -v w="$5" -v pss="$6" \
        'BEGIN {
            server = x == "" ? "" : sprintf("%.1f %%", 100 * x / hz / s)
            both = x == "" ? "" : sprintf("%.1f %%", 100 * (d + x) / hz / s)
            printf "| %s | %.1f | %.1f %% | %s | %s | %.0f MB | %.1f |\n", row, f / s, 100 * d / hz / s,
                server, both, pss / 1024, w / s
        }'
}

measure() {  # row name, settings JSON members, command...
    local name=$1 settings=$2 n dir pid server t0 t1 x0 x1 w0 w1 frames
    shift 2
    n=$(display)
    dir=$(home "$settings")
    pid=$(launch "$n" "$dir" "$@")
    server=$(cat "$work/server.$n")
    sleep "$warmup"
    t0=$(ticks "$pid")
    x0=$(ticks "$server")
    w0=$(wakeups "$pid")
    frames=$(DISPLAY=:$n "$counter" "$seconds")
    t1=$(ticks "$pid")
    x1=$(ticks "$server")
    w1=$(wakeups "$pid")
    print_row "$name" "$frames" $((t1 - t0)) $((x1 - x0)) $((w1 - w0)) "$(tree_pss_kb "$pid")"
    each_pss "$pid"
    end_row
}

# With -p, each process's PSS in the tree of $1, on standard error.
each_pss() {
    local p
    [ -n "$per_process" ] || return 0
    for p in $(tree "$1"); do
        awk -v name="$(cat "/proc/$p/comm" 2>/dev/null)" \
            '/^Pss:/ { printf "    %s %.0f MB\n", name, $2 / 1024 }' "/proc/$p/smaps_rollup" 2>/dev/null || true
    done >&2
}

# Seconds from starting nivora to its first frame, five times; the median.
start_row() {
    local times=() n dir pid line at began
    for _ in 1 2 3 4 5; do
        n=$(display)
        dir=$(home "")
        sleep 1  # a desktop's X server and compositor have long been running
        # shellcheck disable=SC2086
        pid=$(launch "$n" "$dir" "$nivora" --theme globe --skip-welcome ${NIVORA_OPTIONS:-})
        line=""
        for _ in $(seq 300); do
            line=$(grep -hE "first (picture shown|frame drawn) at" "$dir/.local/share/Nivora/"*.log 2>/dev/null | head -1 || true)
            [ -n "$line" ] && break
            sleep 0.1
        done
        at=$(sed -E 's/.*first (picture shown|frame drawn) at ([0-9.]+) s.*/\2/' <<<"$line")
        began=$(cat "$dir/began")
        times+=("$(awk -v a="${at:-0}" -v b="$began" 'BEGIN { printf "%.0f", (a - b) * 1000 }')")
        end_row
    done
    printf '| start to first frame | %s ms (median of %s) | | | | | |\n' \
        "$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p)" "$(
            IFS=,
            echo "${times[*]}"
        )"
}

web_processes() { tree "$1" | xargs -r -I{} cat /proc/{}/comm 2>/dev/null | grep -c WebKitWebProces || true; }

# Waits up to a minute for the snow's page to be up (a web process) in the tree of $1.
wait_for_page() {
    for _ in $(seq 600); do
        [ "$(web_processes "$1")" -ge 1 ] && return
        sleep 0.1
    done
}

cycles_row() {
    local n dir pid bus before after count_before count_after began ended i opened
    n=$(display)
    old_files=1
    dir=$(home "")
    old_files=0
    # shellcheck disable=SC2086
    pid=$(launch "$n" "$dir" "$nivora" --theme globe --skip-welcome --pause ${NIVORA_OPTIONS:-})
    bus=$(tr '\0' '\n' <"/proc/$pid/environ" | sed -n 's/^DBUS_SESSION_BUS_ADDRESS=//p')
    wait_for_page "$pid"
    sleep "$warmup"
    before=$(tree_pss_kb "$pid")
    count_before=$(web_processes "$pid")
    each_pss "$pid"
    began=$(date +%s.%N)
    for ((i = 0; i < 100; i++)); do
        DBUS_SESSION_BUS_ADDRESS=$bus gapplication action io.nivora.Nivora clear-snow
        DBUS_SESSION_BUS_ADDRESS=$bus gapplication action io.nivora.Nivora undo-clear-snow
    done
    ended=$(date +%s.%N)
    wait_for_page "$pid"
    sleep "$warmup"
    after=$(tree_pss_kb "$pid")
    count_after=$(web_processes "$pid")
    each_pss "$pid"
    opened=$(grep -c "the mound page opens" "$dir/.local/share/Nivora/debug.log" || true)
    awk -v b="$before" -v a="$after" -v cb="$count_before" -v ca="$count_after" -v o="$opened" \
        -v s="$(awk -v x="$began" -v y="$ended" 'BEGIN { print y - x }')" \
        'BEGIN { printf "| 100 clears and undos in %.0f s (the page opened %d times) | web processes %d, then %d | | | | %.0f MB, then %.0f MB (%+.1f MB) | |\n", s, o, cb, ca, b / 1024, a / 1024, (a - b) / 1024 }'
    end_row
}

# The globe under GNOME's compositor, headless (scripts/two_monitors.sh), on these monitors
# ("WxH ..."); frames/s adds up the frames of every monitor's wallpaper. With "covered", another
# program's X11 window is fullscreen on the second monitor from the start.
gnome_row() {
    local name=$1 dir
    dir=$(home "")
    # shellcheck disable=SC2016,SC2086
    NIVORA_MONITORS=$2 bash scripts/two_monitors.sh bash -c '
        . scripts/process_tree.sh
        row=$1 cover=$2 dir=$3
        shift 3
        [ "$cover" = covered ] && GDK_BACKEND=x11 "$fullscreen" 1952 384 >/dev/null 2>&1 &
        HOME="$dir" XDG_CONFIG_HOME="$dir/.config" XDG_DATA_HOME="$dir/.local/share" \
            XDG_CACHE_HOME="$dir/.cache" "$@" >/dev/null 2>&1 &
        pid=$!
        sleep "$warmup"
        t0=$(ticks "$pid") w0=$(wakeups "$pid")
        frames=$("$counter" "$seconds" Nivora)
        t1=$(ticks "$pid") w1=$(wakeups "$pid")
        print_row "$row" "$frames" $((t1 - t0)) "" $((w1 - w0)) "$(tree_pss_kb "$pid")"
        kill "$pid" $(jobs -p)
        wait' bash "$name" "${3:-}" "$dir" "$nivora" --theme globe --skip-welcome ${NIVORA_OPTIONS:-}
}
# The globe as a Wayland client of headless sway (scripts/sway_outputs.sh) with two outputs,
# 1440x900 and 1024x768; with "covered", another program's window is fullscreen on the second
# from the start; with "x11", the program runs on X11 through sway's Xwayland instead, on the
# same outputs. No X server of the row's own to count frames on: frames/s is what the globe's
# renderers log when the program quits, added up over both outputs, for the whole run; the
# "X server" column holds the compositor's CPU, its Xwayland's included.
sway_row() {
    local name=$1 platform=wayland xwayland=""
    [ "${2:-}" = x11 ] && platform=x11 xwayland=1
    # The test bed's command starts with a clean environment: the helpers go as text.
    # shellcheck disable=SC2016,SC2086
    NIVORA_XWAYLAND=$xwayland NIVORA_PLATFORM=$platform bash scripts/sway_outputs.sh bash -c '
        eval "$1"
        row=$2 cover=$3 warmup=$4 seconds=$5 hz=$6 fullscreen=$7
        shift 7
        dir=$(mktemp -d)
        mkdir -p "$dir/Desktop" "$dir/.config/Nivora"
        echo "{\"welcomeDone\": true}" >"$dir/.config/Nivora/defaults.json"
        [ "$cover" = covered ] && "$fullscreen" 1500 100 >/dev/null 2>&1 &
        HOME="$dir" XDG_CONFIG_HOME="$dir/.config" XDG_DATA_HOME="$dir/.local/share" \
            XDG_CACHE_HOME="$dir/.cache" "$@" >/dev/null 2>&1 &
        pid=$!
        # The compositor, with its Xwayland: its pid ends the name of its socket.
        sway=${SWAYSOCK%.sock} sway=${sway##*.}
        sleep "$warmup"
        t0=$(ticks "$pid") w0=$(wakeups "$pid") s0=$(ticks "$sway")
        sleep "$seconds"
        t1=$(ticks "$pid") w1=$(wakeups "$pid") s1=$(ticks "$sway") pss=$(tree_pss_kb "$pid")
        kill "$pid"
        wait "$pid" || true
        frames=$(awk "/render: frames: / { n += \$5; if (\$8 > s) s = \$8 } END { print n, s }" \
            "$dir/.local/share/Nivora/debug.log")
        print_row "$row" "$frames" $((t1 - t0)) $((s1 - s0)) $((w1 - w0)) "$pss"
        kill $(jobs -p) 2>/dev/null
        rm -rf "$dir"' bash "$(declare -f tree tree_pss_kb ticks wakeups print_row)" "$name" \
        "${2:-}" "$warmup" "$seconds" "$hz" "$fullscreen" "$nivora" --theme globe --skip-welcome \
        ${NIVORA_OPTIONS:-}
}
export -f ticks wakeups print_row
export counter hz seconds warmup
fullscreen=$(realpath "$(dirname "$nivora")/fullscreen_window")
export fullscreen

echo "$(date -u '+%F %H:%M') UTC, load average $(cut -d' ' -f1-3 /proc/loadavg), ${seconds} s after ${warmup} s of warm-up, $screen, xcompmgr"
echo
echo "| row | frames/s | CPU of one core | X server | together | PSS | main-thread wakeups/s |"
echo "|---|---|---|---|---|---|---|"
for row in "${rows[@]}"; do
    # shellcheck disable=SC2086
    case $row in
        globe) measure "globe" "" "$nivora" --theme globe --skip-welcome ${NIVORA_OPTIONS:-} ;;
        globe-reduce)
            measure "globe, reduce motion" '"reduceMotion": true' \
                "$nivora" --theme globe --skip-welcome ${NIVORA_OPTIONS:-} ;;
        globe-paused)
            measure "globe, paused" "" "$nivora" --theme globe --skip-welcome --pause ${NIVORA_OPTIONS:-} ;;
        snow-paused)
            old_files=200 measure "globe, paused, snow on 200 old files" "" \
                "$nivora" --theme globe --skip-welcome --pause ${NIVORA_OPTIONS:-} ;;
        snow20-paused)
            old_files=20 measure "globe, paused, snow on 20 old files" "" \
                "$nivora" --theme globe --skip-welcome --pause ${NIVORA_OPTIONS:-} ;;
        globe-full)
            measure "globe, --full-quality" "" \
                "$nivora" --theme globe --skip-welcome --full-quality ${NIVORA_OPTIONS:-} ;;
        look:*)
            measure "look ${row#look:}" "" "$nivora" --theme "${row#look:}" --skip-welcome ${NIVORA_OPTIONS:-} ;;
        xsnow) measure "xsnow" "" /usr/games/xsnow ;;
        gnome-one) gnome_row "GNOME, one monitor 1440x900" 1440x900 ;;
        gnome-two) gnome_row "GNOME, two monitors 1440x900 + 1024x768" "1440x900 1024x768" ;;
        gnome-second) gnome_row "GNOME, the second monitor alone 1024x768" 1024x768 ;;
        gnome-two-covered)
            gnome_row "GNOME, two monitors, the second covered" "1440x900 1024x768" covered ;;
        sway-two) sway_row "sway, two outputs 1440x900 + 1024x768" ;;
        sway-two-covered) sway_row "sway, two outputs, the second covered" covered ;;
        sway-two-x11) sway_row "sway's Xwayland (X11), two outputs 1440x900 + 1024x768" x11 ;;
        start) start_row ;;
        snow-cycles) cycles_row ;;
        *) echo "unknown row: $row" >&2 ;;
    esac
done
echo
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
