#!/usr/bin/env bash
# Runs a command inside GNOME's compositor, headless, with two monitors of different sizes, on a
# private session bus and a private runtime folder: X11 programs reach it through its Xwayland
# (DISPLAY, XAUTHORITY), Wayland ones through WAYLAND_DISPLAY. Ends with the command's status.
#   bash scripts/two_monitors.sh COMMAND [ARGUMENT...]
# NIVORA_MONITORS sets the monitors ("1440x900 1024x768" unless told), left to right.
set -euo pipefail
(($#)) || { echo "usage: $0 COMMAND [ARGUMENT...]" >&2; exit 2; }
monitors=()
for size in ${NIVORA_MONITORS:-1440x900 1024x768}; do monitors+=(--virtual-monitor "$size"); done

XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
export NO_AT_BRIDGE=1  # no accessibility bus daemons outliving the run
unset GIO_USE_VFS DISPLAY WAYLAND_DISPLAY XAUTHORITY

# The compositor runs the command once it and its Xwayland take clients, and ends with it; it
# tells only whether the command failed, so the status comes back through a file. Its own
# chatter, and what the services it starts on the bus print (no colord, no GPU, no session
# manager), go to a log shown when the command fails; the command's own output comes through.
status="$XDG_RUNTIME_DIR/status" log="$XDG_RUNTIME_DIR/compositor.log"
echo 1 >"$status"
mkfifo "$XDG_RUNTIME_DIR/out" "$XDG_RUNTIME_DIR/err"
# Writers of our own, so that the readers end even if the command never starts.
exec 4<>"$XDG_RUNTIME_DIR/out" 5<>"$XDG_RUNTIME_DIR/err"
cat "$XDG_RUNTIME_DIR/out" 4>&- 5>&- &
cat "$XDG_RUNTIME_DIR/err" >&2 4>&- 5>&- &
# shellcheck disable=SC2016
dbus-run-session -- mutter --wayland --headless "${monitors[@]}" -- \
    bash -c '"${@:2}" >"$1/out" 2>"$1/err"; echo $? >"$1/status"' bash "$XDG_RUNTIME_DIR" "$@" \
    >"$log" 2>&1 4>&- 5>&- || true
exec 4>&- 5>&-
wait
code=$(cat "$status")
((code == 0)) || { echo "the compositor's log:" >&2; tail -n 20 "$log" >&2; }
exit "$code"
