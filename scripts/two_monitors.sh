#!/usr/bin/env bash
# Runs a command inside GNOME's compositor, headless, with two monitors of different sizes, on a
# private session bus and a private runtime folder: X11 programs reach it through its Xwayland
# (DISPLAY, XAUTHORITY), Wayland ones through WAYLAND_DISPLAY. Ends with the command's status.
#   bash scripts/two_monitors.sh COMMAND [ARGUMENT...]
# NIVORA_MONITORS sets the monitors ("1440x900 1024x768" unless told), left to right;
# NIVORA_SCALES gives each its scale ("2 1": a monitor needs 1600x1200 or more for 2), and
# NIVORA_MIRRORED=1 shows them all at one place (monitors of one size), both through GNOME's
# display configuration on the bus before the command starts.
set -euo pipefail
(($#)) || { echo "usage: $0 COMMAND [ARGUMENT...]" >&2; exit 2; }
monitors=() logical=() x=0 i=0
read -ra scales <<<"${NIVORA_SCALES:-}"
for size in ${NIVORA_MONITORS:-1440x900 1024x768}; do
    monitors+=(--virtual-monitor "$size")
    # Physical layout: each monitor's place in device pixels.
    one="('Meta-$i', '$size@60.000', @a{sv} {})"
    if [ "${NIVORA_MIRRORED:-}" = 1 ]; then
        logical=("${logical[0]:+${logical[0]}, }$one")
    else
        logical+=("($x, 0, ${scales[i]:-1}.0, 0, $([ "$i" = 0 ] && echo true || echo false), [$one])")
    fi
    x=$((x + ${size%x*})) i=$((i + 1))
done
arrangement=
if [ "${NIVORA_MIRRORED:-}" = 1 ]; then
    arrangement="[(0, 0, 1.0, 0, true, [${logical[0]}])]"
elif ((${#scales[@]})); then
    arrangement="[$(IFS=,; echo "${logical[*]}")]"
fi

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
    bash -c '
        config() {
            gdbus call --session --dest org.gnome.Mutter.DisplayConfig \
                --object-path /org/gnome/Mutter/DisplayConfig \
                --method "org.gnome.Mutter.DisplayConfig.$@"
        }
        # Applied for this run only (method 1), on the state of the moment (its serial).
        [ -z "$2" ] || config ApplyMonitorsConfig \
            "$(config GetCurrentState | sed -n "s/^(uint32 \([0-9]*\),.*/\1/p")" 1 "$2" \
            "@a{sv} {}" >/dev/null 2>"$1/err" || exit
        "${@:3}" >"$1/out" 2>"$1/err"; echo $? >"$1/status"' \
    bash "$XDG_RUNTIME_DIR" "$arrangement" "$@" >"$log" 2>&1 4>&- 5>&- || true
exec 4>&- 5>&-
wait
code=$(cat "$status")
((code == 0)) || { echo "the compositor's log:" >&2; tail -n 20 "$log" >&2; }
exit "$code"
