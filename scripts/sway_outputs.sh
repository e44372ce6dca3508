#!/usr/bin/env bash
# Runs a command inside sway, headless, with outputs of the given sizes side by side, on a
# private session bus and a private runtime folder. Wayland programs reach it through
# WAYLAND_DISPLAY (a full path, so that a program with a runtime folder of its own still finds
# it), swaymsg through SWAYSOCK. Ends with the command's status.
#   bash scripts/sway_outputs.sh COMMAND [ARGUMENT...]
# NIVORA_OUTPUTS sets the outputs ("1440x900 1024x768" unless told), left to right: HEADLESS-1,
# HEADLESS-2 and so on. Sway refuses to run as root: as root, the compositor and the command run
# as an unprivileged user made once (NIVORA_TEST_USER, "nivora-test" unless told).
set -euo pipefail
(($#)) || { echo "usage: $0 COMMAND [ARGUMENT...]" >&2; exit 2; }
read -r -a sizes <<<"${NIVORA_OUTPUTS:-1440x900 1024x768}"

as_user=()
owner=$(id -un)
if (($(id -u) == 0)); then
    owner=${NIVORA_TEST_USER:-nivora-test}
    id -u "$owner" >/dev/null 2>&1 || useradd --system --create-home "$owner"
    as_user=(runuser -u "$owner" --)
    # A checkout under a folder only root may enter (/root) is out of the user's reach.
    command=$(type -P "$1" || echo "$1")
    "${as_user[@]}" test -x "$command" ||
        { echo "$0: $owner cannot run $command: its folders must be open to others" >&2; exit 2; }
fi

root=$(mktemp -d)
chmod 755 "$root"  # the user reaches its runtime folder inside
trap 'rm -rf "$root"' EXIT
runtime="$root/runtime"
mkdir -m 700 "$runtime"
chown "$owner" "$runtime"

config="$runtime/sway.config" x=0 n=0
{
    echo 'xwayland disable'
    for size in "${sizes[@]}"; do
        n=$((n + 1))
        echo "output HEADLESS-$n resolution $size position $x 0"
        x=$((x + ${size%x*}))
    done
} >"$config"
touch "$runtime/sway.log"
chown "$owner" "$config" "$runtime/sway.log"

# What the command sees: a clean environment but for the few things it needs from ours.
keep=(PATH="$PATH" HOME="$(getent passwd "$owner" | cut -d: -f6)" LANG=C.UTF-8
    XDG_RUNTIME_DIR="$runtime" NO_AT_BRIDGE=1)
for name in NIVORA_PLATFORM CTEST_OUTPUT_ON_FAILURE; do
    [[ -v $name ]] && keep+=("$name=${!name}")
done

# Inside the private bus: sway starts, the outputs beyond the first are made and sized, the
# command runs, and sway ends with it. Sway's own chatter goes to a log shown on a failure (the
# two errors about DRM devices it logs here are harmless).
# shellcheck disable=SC2016
inside='
sizes=$1; shift
WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$XDG_RUNTIME_DIR/sway.config" >"$XDG_RUNTIME_DIR/sway.log" 2>&1 &
sway=$!
trap "kill $sway 2>/dev/null; wait $sway 2>/dev/null" EXIT
for _ in $(seq 200); do
    [ -S "$XDG_RUNTIME_DIR/wayland-1" ] && SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock \
        2>/dev/null | head -n 1) && [ -n "$SWAYSOCK" ] && break
    kill -0 $sway 2>/dev/null || { echo "sway did not start" >&2; exit 1; }
    sleep 0.05
done
export SWAYSOCK WAYLAND_DISPLAY="$XDG_RUNTIME_DIR/wayland-1"
for ((i = 1; i < sizes; i++)); do swaymsg -q create_output; done
for _ in $(seq 200); do
    (($(swaymsg -t get_outputs -r | grep -c "\"name\": \"HEADLESS-")  >= sizes)) && break
    sleep 0.05
done
"$@"
'
status=0
"${as_user[@]}" env -i "${keep[@]}" \
    dbus-run-session -- bash -c "$inside" bash "${#sizes[@]}" "$@" || status=$?
((status == 0)) || { echo "sway's log:" >&2; tail -n 20 "$runtime/sway.log" >&2 || true; }
exit "$status"
