# shellcheck shell=bash
# Figures of a process together with every process it started (the program's web and network
# processes too). Sourced by the scripts that measure the whole program.

# A process and all its descendants.
tree() {
    local pid child
    for pid in "$@"; do
        [ -d "/proc/$pid" ] || continue
        echo "$pid"
        for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do tree "$child"; done
    done
}

# Proportional set size of a process tree, in kB.
tree_pss_kb() {
    local pid
    for pid in $(tree "$1"); do cat "/proc/$pid/smaps_rollup" 2>/dev/null || true; done |
        awk '/^Pss:/ { kb += $2 } END { print kb + 0 }'
}

# Proportional set size of a process tree by kind, in kB: "program,web,network" (the process
# itself; every WebKitWebProcess; the WebKitNetworkProcess and any other child).
tree_pss_by_kind_kb() {
    local pid kind
    for pid in $(tree "$1"); do
        case "$(cat "/proc/$pid/comm" 2>/dev/null)" in
            WebKitWebProces*) kind=web ;;
            "$(cat "/proc/$1/comm" 2>/dev/null)") kind=program ;;
            *) kind=network ;;
        esac
        awk -v kind="$kind" '/^Pss:/ { print kind, $2 }' "/proc/$pid/smaps_rollup" 2>/dev/null || true
    done | awk '{ kb[$1] += $2 } END { printf "%d,%d,%d\n", kb["program"], kb["web"], kb["network"] }'
}

# Number of processes in a tree.
tree_size() { tree "$1" | wc -l; }
