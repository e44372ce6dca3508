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
# chatter (no colord, no GPU, no session manager) goes to a log shown when the command fails.
status="$XDG_RUNTIME_DIR/status" log="$XDG_RUNTIME_DIR/compositor.log"
errors="$XDG_RUNTIME_DIR/errors"  # the command's own, to this script's error output
echo 1 >"$status"
mkfifo "$errors"
exec 4<>"$errors"  # a writer of our own, so the reader ends even if the command never starts
cat "$errors" >&2 4>&- &
dbus-run-session -- mutter --wayland --headless "${monitors[@]}" -- \
    bash -c '"${@:3}" 2>"$2"; echo $? >"$1"' bash "$status" "$errors" "$@" 2>"$log" 4>&- || true
exec 4>&-
wait
code=$(cat "$status")
((code == 0)) || { echo "the compositor's log:" >&2; tail -n 20 "$log" >&2; }
exit "$code"
