#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer tree (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test. Exits non-zero on any failure.
# CMAKE_BUILD_PARALLEL_LEVEL bounds the build's parallel jobs and
# CTEST_PARALLEL_LEVEL the tests'; both default to every core.
set -euo pipefail
cd "$(dirname "$0")"
. tools/packages.sh
# shellcheck disable=SC2086
ensure_packages $BUILD_PACKAGES $TEST_PACKAGES
parallel_jobs build_jobs CMAKE_BUILD_PARALLEL_LEVEL
parallel_jobs test_jobs CTEST_PARALLEL_LEVEL

tree=build/sanitize
# A compiler cache, where one is installed, makes rebuilds of unchanged sources instant.
launcher=() generator=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# Ninja, where it is installed, keeps every core busy to the end of a new tree's build.
[ ! -f "$tree/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
test_files=$(find tests -name '*_test.cpp' | wc -l)
echo "test.sh: building $tree (the engine, $test_files test files, the fuzz drivers and the benchmarks," \
  "with AddressSanitizer and UndefinedBehaviorSanitizer) on $build_jobs parallel jobs (CMAKE_BUILD_PARALLEL_LEVEL)."
if [ ! -f "$tree/CMakeCache.txt" ]; then
  echo "A first build takes about 4-5 minutes on 8 idle cores (about 32 minutes of CPU time); later builds" \
    "compile only what changed."
fi
SECONDS=0
run_quiet cmake -S . -B "$tree" "${launcher[@]}" "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DHAKONIWA_SANITIZE=ON -DHAKONIWA_TESTS=ON -DHAKONIWA_BENCH=ON
run_build cmake --build "$tree" -j "$build_jobs"
built=$SECONDS
echo "test.sh: built in $(minutes_and_seconds "$built"). Running the tests on $test_jobs parallel jobs (CTEST_PARALLEL_LEVEL)."

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
reports="$tree/test-reports"
rm -rf "$reports"
SECONDS=0
status=0
ctest --test-dir "$tree" --output-on-failure -j "$test_jobs" --timeout 600 || status=$?
tested=$SECONDS

# The summary, from the reports the test program's shards wrote: why tests
# were skipped (grouped by reason, three names each), then how many ran,
# failed and were skipped. A shard that ended without a report (a crash) is
# named by ctest above and counted here.
shards=$(sed -n 's/^HAKONIWA_TEST_SHARDS:STRING=//p' "$tree/CMakeCache.txt")
found=$(find "$reports" -name 'shard-*.xml' 2>/dev/null | wc -l || true)
if [ "$found" -gt 0 ]; then
  awk -v counts="$reports/counts" '
    /<testsuites / { for (k = 1; k <= 2; k++) {
                       f = k == 1 ? "tests" : "failures"
                       if (match($0, f "=\"[0-9]+\"")) c[f] += substr($0, RSTART + length(f) + 2, RLENGTH - length(f) - 3) } }
    /<testcase / { name = $0; sub(/.*<testcase name="/, "", name); sub(/".*/, "", name)
                   suite = $0; sub(/.*classname="/, "", suite); sub(/".*/, "", suite) }
    /<testcase .*result="skipped"/ { skipped++ }
    /<skipped message="/ { why = $0; sub(/.*<skipped message="[^"]*&#x0A;/, "", why); sub(/".*/, "", why)
                           gsub(/&#x0A;/, " ", why)
                           if (!(why in n)) order[++kinds] = why
                           n[why]++; if (n[why] <= 3) names[why] = names[why] (n[why] > 1 ? ", " : "") suite "." name }
    END { if (kinds) print "Skipped, and why:"
          for (i = 1; i <= kinds; i++) { w = order[i]
            more = n[w] > 3 ? sprintf(" and %d more", n[w] - 3) : ""
            printf "  %s%s: %s\n", names[w], more, (w == "" ? "(no reason given)" : w) }
          printf "%d %d %d\n", c["tests"], c["failures"], skipped > counts }
  ' "$reports"/shard-*.xml | sed 's/&quot;/"/g; s/&apos;/'"'"'/g; s/&lt;/</g; s/&gt;/>/g; s/&amp;/\&/g'
  read -r total failed skipped <"$reports/counts"
  echo "test.sh: built in $(minutes_and_seconds "$built"), tested in $(minutes_and_seconds "$tested")."
  echo "Tests: $((total - failed - skipped)) passed, $failed failed, $skipped skipped" \
    "(in $found of ${shards:-?} shards that wrote a report; the fuzz drivers are counted by ctest above)"
fi
exit "$status"
