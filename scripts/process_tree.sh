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

# Number of processes in a tree.
tree_size() { tree "$1" | wc -l; }
