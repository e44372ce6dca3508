#!/usr/bin/env bash
# Checks the code: clang-format on the C++ (check only, nothing rewritten), clang-tidy's checks
# of .clang-tidy on the program's sources, ESLint on the pages' scripts, Ruff on the Python. The JavaScript tools, pinned in tools/lint, are
# installed into tools/lint/node_modules when missing or changed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash .ci/deps.sh

lint=tools/lint
if ! cmp -s "$lint/package-lock.json" "$lint/node_modules/.installed-lock.json"; then
    npm ci --prefix "$lint" --no-audit --no-fund --loglevel=error
    cp "$lint/package-lock.json" "$lint/node_modules/.installed-lock.json"
fi

failed=()
echo "clang-format: src tests bench"
find src tests bench \( -name '*.cpp' -o -name '*.hpp' \) -print0 | sort -z |
    xargs -0 clang-format --dry-run --Werror || failed+=(clang-format)
echo "clang-tidy: src"
# Its own configured tree, for the compile commands; clang's, whose flags clang-tidy reads.
CC=clang CXX=clang++ cmake -S . -B build-tidy -G Ninja -DBUILD_TESTING=OFF \
    -DNIVORA_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-tidy --target nivora_generated_headers >/dev/null
run-clang-tidy -quiet -p build-tidy -j "$(nproc)" -extra-arg=-w "^$PWD/src/" >build-tidy/tidy.log 2>&1 ||
    { grep -E 'error:|note:' build-tidy/tidy.log; failed+=(clang-tidy); }
echo "ESLint: web/js"
"$lint/node_modules/.bin/eslint" --config "$lint/eslint.config.mjs" web/js || failed+=(eslint)
echo "Ruff: art, src/settings"
node "$lint/ruff.mjs" "$lint/ruff.toml" art src/settings || failed+=(ruff)

if ((${#failed[@]})); then
    echo "lint: ${failed[*]} found problems" >&2
    exit 1
fi
echo "lint: clean"
