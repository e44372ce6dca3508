#!/usr/bin/env bash
# Installs what is missing, configures and builds into ./build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash .ci/deps.sh
export CCACHE_BASEDIR="$PWD"  # checkouts in other folders share the cache
werror=OFF
[ "${CI:-}" = true ] && werror=ON  # CI builds with warnings as errors
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIVORA_WERROR=$werror >/dev/null
cmake --build build
