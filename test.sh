#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer tree (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
. tools/packages.sh
# shellcheck disable=SC2086
ensure_packages $BUILD_PACKAGES $TEST_PACKAGES

jobs="$(nproc 2>/dev/null || echo 2)"
# A compiler cache, where one is installed, makes rebuilds of unchanged sources instant.
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
tree=build/sanitize
run_quiet cmake -S . -B "$tree" "${launcher[@]}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DHAKONIWA_SANITIZE=ON -DHAKONIWA_TESTS=ON -DHAKONIWA_BENCH=ON
run_quiet cmake --build "$tree" -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir "$tree" --output-on-failure -j "$jobs" --timeout 600
