#!/usr/bin/env bash
# Runs a command as a client of a sway nested in the sway it is run in (scripts/sway_outputs.sh),
# whose outputs are windows of the outer one: closing a window unplugs its output, which a
# headless output cannot be (wlroots refuses to turn one off). Ends with the command's status.
#   bash scripts/sway_outputs.sh bash scripts/sway_nested.sh COMMAND [ARGUMENT...]
# The outputs are WL-1 and WL-2, of the outer outputs' sizes; UNPLUG_SWAYSOCK reaches the outer
# sway, where
#   swaymsg -s "$UNPLUG_SWAYSOCK" '[title="wlroots - WL-2"] kill'
# unplugs WL-2. The nested sway runs as the user the outer one runs as.
set -euo pipefail
(($#)) || { echo "usage: $0 COMMAND [ARGUMENT...]" >&2; exit 2; }
[ -n "${SWAYSOCK:-}" ] || { echo "$0: runs inside scripts/sway_outputs.sh" >&2; exit 2; }
owner=$(stat -c %U "$(dirname "$WAYLAND_DISPLAY")")
as_user=()
if (($(id -u) == 0)) && [ "$owner" != root ]; then
    as_user=(setpriv --reuid="$owner" --regid="$(id -g "$owner")" --init-groups)
fi

root=$(mktemp -d)
chmod 755 "$root"
runtime="$root/runtime"
mkdir -m 700 "$runtime"
chown "$owner" "$runtime"
echo 'xwayland disable' >"$runtime/sway.config"
touch "$runtime/sway.log"
chown "$owner" "$runtime/sway.config" "$runtime/sway.log"
"${as_user[@]}" env -i PATH="$PATH" HOME="$(getent passwd "$owner" | cut -d: -f6)" \
    LANG=C.UTF-8 XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" \
    WLR_BACKENDS=wayland WLR_WL_OUTPUTS=2 WLR_RENDERER=pixman \
    sway -c "$runtime/sway.config" >"$runtime/sway.log" 2>&1 &
sway=$!
trap 'kill $sway 2>/dev/null; wait $sway 2>/dev/null; rm -rf "$root"' EXIT
nested=""
for _ in $(seq 200); do
    [ -S "$runtime/wayland-1" ] && nested=$(ls "$runtime"/sway-ipc.*.sock 2>/dev/null |
        head -n 1) && [ -n "$nested" ] && break
    kill -0 $sway 2>/dev/null || break
    sleep 0.05
done
if [ -z "$nested" ]; then
    echo "$0: the nested sway did not start; its log:" >&2
    tail -n 20 "$runtime/sway.log" >&2 || true
    exit 1
fi
for _ in $(seq 200); do
    (($(SWAYSOCK=$nested swaymsg -t get_outputs -r | grep -c '"name": "WL-') >= 2)) && break
    sleep 0.05
done
# Each output a fullscreen window on an outer output of its own, so that they have that output's
# size and the one left keeps its own when the other goes.
swaymsg -q '[title="wlroots - WL-1"] fullscreen enable'
swaymsg -q '[title="wlroots - WL-2"] move container to workspace 2, workspace 2, fullscreen enable'
modes() { swaymsg -p -t get_outputs | grep -o 'Current mode: [0-9]*x[0-9]*'; }
outer=$(modes)
for _ in $(seq 200); do
    [ "$(SWAYSOCK=$nested modes)" = "$outer" ] && break
    sleep 0.05
done
status=0
UNPLUG_SWAYSOCK="$SWAYSOCK" SWAYSOCK="$nested" WAYLAND_DISPLAY="$runtime/wayland-1" "$@" ||
    status=$?
((status == 0)) || { echo "the nested sway's log:" >&2; tail -n 20 "$runtime/sway.log" >&2 || true; }
exit "$status"
