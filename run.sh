#!/usr/bin/env bash
# Installs what is missing, builds the optimised game and starts it on the
# bundled GameData (the game reads GameData/ from the working directory).
set -euo pipefail
cd "$(dirname "$0")"
. tools/packages.sh
# shellcheck disable=SC2086
ensure_packages $BUILD_PACKAGES

jobs="$(nproc 2>/dev/null || echo 2)"
tree=build/release
run_quiet cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE=Release -DHAKONIWA_TESTS=OFF
run_quiet cmake --build "$tree" -j "$jobs" --target hakoniwa
exec "$tree/hakoniwa"
