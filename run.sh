#!/usr/bin/env bash
# Installs what is missing, builds the optimised game and starts it on the
# bundled GameData (the game reads GameData/ from the working directory).
set -euo pipefail
cd "$(dirname "$0")"
. tools/packages.sh
# shellcheck disable=SC2086
ensure_packages $BUILD_PACKAGES

jobs="$(nproc 2>/dev/null || echo 2)"
# A compiler cache, where one is installed, makes rebuilds of unchanged sources instant.
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
tree=build/release
run_quiet cmake -S . -B "$tree" "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release -DHAKONIWA_TESTS=OFF
run_quiet cmake --build "$tree" -j "$jobs" --target hakoniwa
exec "$tree/hakoniwa"
