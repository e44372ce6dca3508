#!/usr/bin/env bash
# Checks the form of the code: clang-format on the C++ (check only, nothing rewritten), ESLint
# on the pages' scripts, Ruff on the Python. The JavaScript tools, pinned in tools/lint, are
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
echo "ESLint: web/js"
"$lint/node_modules/.bin/eslint" --config "$lint/eslint.config.mjs" web/js || failed+=(eslint)
echo "Ruff: art, src/app"
node "$lint/ruff.mjs" "$lint/ruff.toml" art src/app || failed+=(ruff)

if ((${#failed[@]})); then
    echo "lint: ${failed[*]} found problems" >&2
    exit 1
fi
echo "lint: clean"
