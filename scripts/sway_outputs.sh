#!/usr/bin/env bash
# Runs a command inside sway, headless, with outputs of the given sizes side by side, on a
# private session bus and a private runtime folder. Wayland programs reach it through
# WAYLAND_DISPLAY (a full path, so that a program with a runtime folder of its own still finds
# it), swaymsg through SWAYSOCK. Ends with the command's status.
#   bash scripts/sway_outputs.sh COMMAND [ARGUMENT...]
# NIVORA_OUTPUTS sets the outputs ("1440x900 1024x768" unless told), left to right: HEADLESS-1,
# HEADLESS-2 and so on. NIVORA_XWAYLAND=1 starts sway's Xwayland too, which X11 programs reach
# through DISPLAY (one RandR monitor per output). Sway refuses to run as root: as root, the
# compositor runs as an unprivileged user made once (NIVORA_TEST_USER, "nivora-test" unless told).
set -euo pipefail
(($#)) || { echo "usage: $0 COMMAND [ARGUMENT...]" >&2; exit 2; }
read -r -a sizes <<<"${NIVORA_OUTPUTS:-1440x900 1024x768}"

as_user=()
owner=$(id -un)
if (($(id -u) == 0)); then
    # Only the compositor runs as that user: the command stays the caller's, so a checkout the
    # user cannot enter (under /root, say) still runs.
    owner=${NIVORA_TEST_USER:-nivora-test}
    id -u "$owner" >/dev/null 2>&1 || useradd --system --create-home "$owner"
    # setpriv runs sway in its place (runuser would stay between, and pass a kill on to us).
    as_user=(setpriv --reuid="$owner" --regid="$(id -g "$owner")" --init-groups)
fi

root=$(mktemp -d)
chmod 755 "$root"  # the user reaches its runtime folder inside
runtime="$root/runtime"  # sway's
mkdir -m 700 "$runtime" "$root/client"
chown "$owner" "$runtime"

config="$runtime/sway.config" x=0 n=0
{
    [ "${NIVORA_XWAYLAND:-}" = 1 ] && echo 'xwayland force' || echo 'xwayland disable'
    for size in "${sizes[@]}"; do
        n=$((n + 1))
        echo "output HEADLESS-$n resolution $size position $x 0"
        x=$((x + ${size%x*}))
    done
} >"$config"
touch "$runtime/sway.log"
chown "$owner" "$config" "$runtime/sway.log"

# Sway's own chatter goes to a log shown on a failure (the two errors about DRM devices it logs
# here are harmless). It needs no session bus.
"${as_user[@]}" env -i PATH="$PATH" HOME="$(getent passwd "$owner" | cut -d: -f6)" \
    LANG=C.UTF-8 XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless WLR_RENDERER=pixman \
    WLR_LIBINPUT_NO_DEVICES=1 sway -c "$config" >"$runtime/sway.log" 2>&1 &
sway=$!
# A command may have ended sway already (a test of the compositor going away).
trap 'kill $sway 2>/dev/null || true; wait $sway 2>/dev/null || true; rm -rf "$root"' EXIT
SWAYSOCK=""
for _ in $(seq 200); do
    [ -S "$runtime/wayland-1" ] && SWAYSOCK=$(ls "$runtime"/sway-ipc.*.sock 2>/dev/null |
        head -n 1) && [ -n "$SWAYSOCK" ] && break
    kill -0 $sway 2>/dev/null || break
    sleep 0.05
done
if [ -z "$SWAYSOCK" ]; then
    echo "$0: sway did not start; its log:" >&2
    tail -n 20 "$runtime/sway.log" >&2 || true
    exit 1
fi
export SWAYSOCK WAYLAND_DISPLAY="$runtime/wayland-1"
for ((i = 1; i < ${#sizes[@]}; i++)); do swaymsg -q create_output; done
for _ in $(seq 200); do
    (($(swaymsg -t get_outputs -r | grep -c "\"name\": \"HEADLESS-") >= ${#sizes[@]})) && break
    sleep 0.05
done

# What the command sees: a clean environment but for the few things it needs from ours, a
# runtime folder and a session bus of its own.
keep=(PATH="$PATH" HOME="$HOME" LANG=C.UTF-8 XDG_RUNTIME_DIR="$root/client" NO_AT_BRIDGE=1
    WAYLAND_DISPLAY="$WAYLAND_DISPLAY" SWAYSOCK="$SWAYSOCK")
if [ "${NIVORA_XWAYLAND:-}" = 1 ]; then
    # Sway names its X display to the programs it starts, once Xwayland is up.
    for _ in $(seq 200); do
        swaymsg -q exec "printenv DISPLAY >$runtime/display.part && mv $runtime/display.part $runtime/display"
        sleep 0.1
        [ -s "$runtime/display" ] && break
    done
    [ -s "$runtime/display" ] || { echo "$0: sway's Xwayland did not start" >&2; exit 1; }
    # It lets in its own user only: the command is the caller's.
    if ((${#as_user[@]})); then
        # (Sway's commands end at a semicolon.)
        swaymsg -q exec "xhost +si:localuser:$(id -un) >$runtime/xhost.part 2>&1 || true && mv $runtime/xhost.part $runtime/xhost.log"
        for _ in $(seq 200); do [ -e "$runtime/xhost.log" ] && break; sleep 0.05; done
    fi
    keep+=(DISPLAY="$(cat "$runtime/display")")
fi
for name in NIVORA_PLATFORM CTEST_OUTPUT_ON_FAILURE; do
    [[ -v $name ]] && keep+=("$name=${!name}")
done
status=0
env -i "${keep[@]}" dbus-run-session -- "$@" || status=$?
((status == 0)) || { echo "sway's log:" >&2; tail -n 20 "$runtime/sway.log" >&2 || true; }
exit "$status"
