#!/usr/bin/env bash
# Builds and runs the tests under sanitizers, each kind in a build folder of its own (clang, -O1):
#   build-asan  AddressSanitizer and UndefinedBehaviorSanitizer, leaks reported: the unit and gl
#               tests, then every fuzz target from its seed corpus for FUZZ_SECONDS (default 15);
#   build-tsan  ThreadSanitizer: the serial queue, the main loop, file transfers, the folder watch
#               and the tidy tests.
# Only the test programs these need are built. Any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash .ci/deps.sh
export CCACHE_BASEDIR="$PWD" CC=clang CXX=clang++
export NO_AT_BRIDGE=1
supp="$PWD/tests/sanitize"
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp"
export PATH="$PATH:/usr/lib/llvm-14/bin"  # llvm-symbolizer, for readable reports
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$supp/tsan.supp"
# LeakSanitizer's tracer crashes at exit (signal 11, "LeakSanitizer has encountered a fatal
# error") in a program whose llvmpipe runs many rasterizer threads: in 15 runs of the snapshot
# tests on a machine of 15 cores, 30 times with 8 threads, never with 4 or 2. The leak check
# needs few.
export LP_NUM_THREADS=2

# folder, sanitizers, then the targets to build.
build() {
    local folder=$1 sanitizers=$2
    shift 2
    cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize \
        -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -gline-tables-only" \
        -DCMAKE_C_FLAGS_SANITIZE="-O1 -gline-tables-only" \
        -DNIVORA_SANITIZE="$sanitizers" -DNIVORA_FUZZ="$([ "$folder" = build-asan ] && echo ON || echo OFF)" \
        >/dev/null
    cmake --build "$folder" --target "$@"
}

on_display() {
    xvfb-run -a -s "-screen 0 1440x900x24" dbus-run-session -- "$@"
}

# The test programs of the unit and gl folders, as tests/CMakeLists.txt declares them. test_art
# is left out: it checks the painted pictures (with little of the program's code), which a
# build of its own would paint again for minutes.
mapfile -t unit_targets < <(grep -oP 'nivora_test_folder\(\K\w+(?= (unit|gl)\b)' tests/CMakeLists.txt |
    grep -vx art | sed 's/^/test_/')
fuzzers=(settings journal pins recently_used scheme_path shelves)

echo "== AddressSanitizer + UndefinedBehaviorSanitizer: unit and gl tests"
# The gl tests draw the painted scenes: the pictures are painted here too; the catalogues'
# tests read the template and the compiled catalogues.
build build-asan address,undefined "${unit_targets[@]}" "${fuzzers[@]/#/fuzz_}" nivora_pictures \
    nivora_pot nivora_catalogues
on_display ctest --test-dir build-asan -L 'unit|gl' -j2 --output-on-failure

echo "== Fuzz targets, ${FUZZ_SECONDS:-15} s each"
for name in "${fuzzers[@]}"; do
    found="build-asan/fuzz/$name"
    mkdir -p "$found"
    if ! build-asan/bin/fuzz_$name -max_total_time="${FUZZ_SECONDS:-15}" -timeout=10 \
        -print_final_stats=1 -artifact_prefix="build-asan/fuzz/$name-" "$found" \
        "tests/fuzz/corpus/$name" >"$found.log" 2>&1; then
        tail -40 "$found.log"
        echo "fuzz_$name found a fault: the input is build-asan/fuzz/$name-*"
        exit 1
    fi
    echo "fuzz_$name: $(grep -o 'number_of_executed_units: *[0-9]*' "$found.log" | grep -o '[0-9]*$') inputs, no fault"
done

echo "== ThreadSanitizer: queue, main loop, file transfer, folder watch and tidy tests"
build build-tsan thread test_linux test_tidy
build-tsan/bin/test_linux \
    --gtest_filter='WorkerQueue.*:GlibMainLoop.*:GioFileTransfer*:InotifyFolderWatcherTest.*'
build-tsan/bin/test_tidy
