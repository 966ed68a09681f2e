#!/usr/bin/env bash
# Installs what is missing, builds the optimised game and starts it on the
# bundled GameData (the game reads GameData/ from the working directory).
# CMAKE_BUILD_PARALLEL_LEVEL bounds the build's parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")"
. tools/packages.sh
# shellcheck disable=SC2086
ensure_packages $BUILD_PACKAGES
parallel_jobs build_jobs CMAKE_BUILD_PARALLEL_LEVEL

tree=build/release
# A compiler cache, where one is installed, makes rebuilds of unchanged sources instant.
launcher=() generator=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# Ninja, where it is installed, keeps every core busy to the end of a new tree's build.
[ ! -f "$tree/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
echo "run.sh: building the optimised game in $tree on $build_jobs parallel jobs (CMAKE_BUILD_PARALLEL_LEVEL)."
if [ ! -f "$tree/CMakeCache.txt" ]; then
  echo "A first build takes about 2 minutes on 8 idle cores (about 10 minutes of CPU time); later builds" \
    "compile only what changed."
fi
SECONDS=0
run_quiet cmake -S . -B "$tree" "${launcher[@]}" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DHAKONIWA_TESTS=OFF
run_build cmake --build "$tree" -j "$build_jobs" --target hakoniwa
echo "run.sh: built in $(minutes_and_seconds "$SECONDS"); starting the game."
exec "$tree/hakoniwa"
