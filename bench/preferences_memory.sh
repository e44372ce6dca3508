#!/usr/bin/env bash
# The program's resident memory before the preferences window first opens, while it is open and
# after it closed again, three times over, on a private 1440x900 Xvfb, test home and session bus.
# The log's "shown in" lines time each opening from the command to the window's first show.
#
#   bench/preferences_memory.sh        (NIVORA, default build/bin/nivora, changes what runs)
set -euo pipefail
cd "$(dirname "$0")/.."
nivora=$(realpath "${NIVORA:-build/bin/nivora}")
if [[ "${1:-}" != "--inside" ]]; then
    exec xvfb-run -a -s "-screen 0 1440x900x24" dbus-run-session -- "$0" --inside
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
export HOME=$home XDG_RUNTIME_DIR=$home/run
rss() { awk '/VmRSS/ {print $2 / 1024 " MB"}' "/proc/$1/status"; }
window() { xdotool search --onlyvisible --name '^Nivora Preferences$' 2>/dev/null | head -1; }
"$nivora" --skip-welcome >/dev/null 2>&1 &
pid=$!
until gapplication list-actions io.nivora.Nivora >/dev/null 2>&1 ||
    gdbus call --session --dest io.nivora.Nivora --object-path /io/nivora/Nivora \
        --method org.gtk.Actions.List >/dev/null 2>&1; do sleep 0.5; done
sleep 5
echo "before: $(rss $pid)"
for round in 1 2 3; do
    gapplication action io.nivora.Nivora preferences
    until [[ -n "$(window)" ]]; do sleep 0.2; done
    sleep 2
    echo "open $round: $(rss $pid)"
    xdotool windowfocus --sync "$(window)" key Escape
    while [[ -n "$(window)" ]]; do sleep 0.2; done
    sleep 2
    echo "closed $round: $(rss $pid)"
done
grep -o 'the preferences window was shown in .*' "$home/.local/share/Nivora/debug.log"
kill $pid
wait $pid || true
