#!/usr/bin/env bash
# The night's fuzz run: every fuzz target in tests/fuzz under libFuzzer, with
# AddressSanitizer and UndefinedBehaviorSanitizer, guided by edge coverage
# (g++'s trace-pc, turned into libFuzzer's counters by
# tests/fuzz/libfuzzer_trace_pc.cpp) and comparison tracing
# (-use_value_profile=1). Needs libFuzzer's runtime (clang's compiler-rt,
# Debian package libclang-rt-14-dev).
#
# Each parser target runs 10 M inputs and each game-running target
# (event_run, battle_script, game_tables) 1 M, cut into shards that share the
# target's corpus and run side by side on every core. The corpora are kept in
# build/fuzz-corpus/<target> from one run to the next (started from each
# target's own seeds). Logs, any crashing input and summary.txt, which gives
# per target the inputs run, inputs a second (of each shard's time, and of its
# CPU time, which other load on the machine does not lower) and the coverage
# reached (cov: counters of covered blocks, a few blocks sharing one; ft:
# libFuzzer's features), over the whole corpus at the end and at the start,
# are written under build/fuzz-long/<date>/.
#
#   tools/fuzz_long.sh [--parser-runs N] [--game-runs N] [--shards S] [--jobs J]
#                      [--seconds T] [--seed S] [--plain N] [--no-build] [target ...]
#
# --parser-runs, --game-runs: inputs per target (10000000 and 1000000).
# --shards: processes per target (8); --jobs: processes at a time (the cores).
# --seconds T: each shard stops after T seconds, whatever its count (a trial,
#   or a bound on the night).
# --plain N: first run each plain random-input driver of the sanitizer tree for
#   N inputs (none by default).
# --no-build: use build/sanitize and build/libfuzzer as they are.
# Targets are names such as png_fuzz; all of them by default. Exits non-zero
# on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."

parser_runs=10000000
game_runs=1000000
shards=8
jobs="$(nproc)"
seconds=0
seed=1
plain=0
build=1
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --parser-runs) parser_runs="$2"; shift 2 ;;
    --game-runs) game_runs="$2"; shift 2 ;;
    --shards) shards="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --plain) plain="$2"; shift 2 ;;
    --no-build) build=0; shift ;;
    -h|--help) sed -n '2,31p' "$0"; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  for f in tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
is_game() { case "$1" in event_run_fuzz|battle_script_fuzz|game_tables_fuzz) return 0 ;; esac; return 1; }

runtime=""
if command -v clang >/dev/null; then runtime="$(clang -print-file-name=libclang_rt.fuzzer-x86_64.a)"; fi
if [ ! -f "$runtime" ]; then
  runtime="$(ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a 2>/dev/null | tail -n 1 || true)"
fi
if [ -z "$runtime" ] || [ ! -f "$runtime" ]; then
  echo "libFuzzer's runtime is not installed (apt-get install libclang-rt-14-dev)" >&2
  exit 2
fi

out="build/fuzz-long/$(date +%Y%m%d-%H%M%S)"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
summary="$out/summary.txt"
# A smaller quarantine than ASan's 256 MB: eight processes side by side.
# Both sanitizers end the process with abort() on a report: libFuzzer (and the
# plain driver) catch the signal and write the input that made it. Without
# abort_on_error UBSan ends the process with a plain exit, which no handler
# sees, and the input is lost.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:quarantine_size_mb=64"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:abort_on_error=1"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The targets' file roots are temporary folders; in memory, the save-book
# target's flushes to disk do not make it ten times slower.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

configure() {  # tree, extra cmake arguments...
  local tree="$1"; shift
  cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DHAKONIWA_SANITIZE=ON -DHAKONIWA_TESTS=ON "$@" >"$out/cmake-$(basename "$tree").log"
  cmake --build "$tree" -j "$jobs" --target "${targets[@]}" >>"$out/cmake-$(basename "$tree").log"
}

if [ "$build" = 1 ]; then
  echo "building the plain drivers (build/sanitize) and the libFuzzer targets (build/libfuzzer); logs in $out"
  configure build/sanitize -DHAKONIWA_BENCH=ON
  configure build/libfuzzer -DHAKONIWA_LIBFUZZER_RUNTIME="$runtime"
fi
root="$(pwd)"

failed=0
if [ "$plain" -gt 0 ]; then
  echo "plain drivers: $plain inputs per target"
  for t in "${targets[@]}"; do echo "$t"; done | xargs -P "$jobs" -I{} bash -c '
    t="$1"; cd build/sanitize; mkdir -p "$4/artifacts-$t"
    if ./"$t" --iterations "$2" --seed "$3" --artifact-prefix "$4/artifacts-$t/plain-" \
        >"$4/plain-$t.log" 2>&1; then s=ok; else s=FOUND; fi
    echo "plain $t: $s, $(tail -n 1 "$4/plain-$t.log")"; [ "$s" = ok ]' _ {} "$plain" "$seed" "$out" ||
    failed=1
fi

# One line per shard: target, shard number, inputs. The game-running targets,
# the slowest, start first.
units="$out/units.txt"
: >"$units"
for pass in game parser; do
  for t in "${targets[@]}"; do
    if is_game "$t"; then [ "$pass" = game ] || continue; n="$game_runs"
    else [ "$pass" = parser ] || continue; n="$parser_runs"; fi
    mkdir -p "build/fuzz-corpus/$t" "$out/artifacts-$t"
    (cd build/sanitize && ./"$t" --write-seeds "$root/build/fuzz-corpus/$t" >/dev/null)
    for s in $(seq 1 "$shards"); do echo "$t $s $(( (n + shards - 1) / shards ))" >>"$units"; done
  done
done

if [ "$seconds" -gt 0 ]; then limit="-max_total_time=$seconds"; else limit=""; fi
echo "libFuzzer: $parser_runs inputs per parser target, $game_runs per game-running target," \
  "$shards shards each, $jobs at a time${limit:+, at most $seconds s a shard}"
start_all=$(date +%s)
# Each shard runs in the source tree's build/sanitize folder (the targets that
# copy GameData find it from there) and reloads the shared corpus as the other
# shards add to it.
xargs -P "$jobs" -L 1 bash -c '
  out="$1"; root="$2"; seed="$3"; limit="$4"; t="$5"; s="$6"; n="$7"
  cd "$root/build/sanitize"
  if /usr/bin/time -o "$out/cpu-$t-$s.txt" -f "%U %S" \
      "$root/build/libfuzzer/$t" "$root/build/fuzz-corpus/$t" -runs="$n" -seed=$((seed * 1000 + s)) \
      -use_value_profile=1 -timeout=60 -rss_limit_mb=2048 -reload=30 -print_final_stats=1 \
      -artifact_prefix="$out/artifacts-$t/" $limit >"$out/libfuzzer-$t-$s.log" 2>&1; then
    echo "$t shard $s: ok, $(grep -h "^Done" "$out/libfuzzer-$t-$s.log" | tail -n 1)"
  else
    echo "$t shard $s: FOUND, see $out/libfuzzer-$t-$s.log"; exit 1
  fi' _ "$out" "$root" "$seed" "$limit" <"$units" || failed=1

# Per target: inputs and time over its shards, and the coverage of its whole
# corpus, measured by one more pass over it.
{
  echo "fuzz run of $(date -d "@$start_all" '+%Y-%m-%d %H:%M'), $(( ($(date +%s) - start_all) / 60 )) min," \
    "$(git rev-parse --short HEAD 2>/dev/null || echo '?')"
  for t in "${targets[@]}"; do
    runs=0; secs=0; cpu=0; status=ok
    first="$(grep -h "INITED" "$out"/libfuzzer-"$t"-*.log | head -n 1 || true)"
    for log in "$out"/libfuzzer-"$t"-*.log; do
      # A shard that found something ends without its final lines: the
      # inputs it ran are then read from its last progress line.
      r="$(grep -h "^stat::number_of_executed_units:" "$log" | awk '{print $2}' | tail -n 1 || true)"
      [ -n "$r" ] || r="$(sed -n 's/^#\([0-9]*\).*/\1/p' "$log" | tail -n 1)"
      d="$(grep -h "^Done" "$log" | awk '{print $5}' | tail -n 1 || true)"
      runs=$(( runs + ${r:-0} )); secs=$(( secs + ${d:-0} ))
      shard="${log##*-}"
      c="$(awk '{printf "%d", $1 + $2}' "$out/cpu-$t-${shard%.log}.txt" 2>/dev/null || true)"
      cpu=$(( cpu + ${c:-0} ))
      grep -q "^Done" "$log" || status=FOUND
    done
    [ -f "$out/plain-$t.log" ] && ! grep -q "no crash" "$out/plain-$t.log" && status=FOUND
    final="$(cd build/sanitize && "$root/build/libfuzzer/$t" "$root/build/fuzz-corpus/$t" -runs=0 \
      -use_value_profile=1 -rss_limit_mb=2048 2>&1 | grep -E "INITED|DONE" | tail -n 1 || true)"
    cov="$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$final")"
    ft="$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$final")"
    files="$(find "build/fuzz-corpus/$t" -type f | wc -l)"
    rate=$(( secs > 0 ? runs / secs : 0 )); cpurate=$(( cpu > 0 ? runs / cpu : 0 ))
    echo "$t: $status, $runs inputs in $secs shard-s ($rate/s a shard, $cpurate per CPU-s), cov $cov ft $ft" \
      "(at the start $(sed -n 's/.* cov: \([0-9]*\) ft: \([0-9]*\).*/cov \1 ft \2/p' <<<"$first")), corpus $files inputs"
    # Each finding: the input kept for it, and the first line of the report
    # of the shard (or plain run) that wrote it.
    if [ "$status" = FOUND ]; then
      kept=0
      for a in "$out/artifacts-$t"/*; do
        [ -f "$a" ] || continue
        kept=$((kept + 1))
        why="$(grep -h -m 1 -E "runtime error:|^SUMMARY: |ERROR: libFuzzer" \
               $(grep -l -F "$(basename "$a")" "$out"/libfuzzer-"$t"-*.log "$out/plain-$t.log" 2>/dev/null || true) \
               /dev/null 2>/dev/null | head -n 1 || true)"
        echo "  finding: $a${why:+ ($why)}"
      done
      [ "$kept" -gt 0 ] || echo "  finding without a kept input: see $out/libfuzzer-$t-*.log"
    fi
  done
} | tee "$summary"

if [ "$failed" = 0 ]; then echo "no finding"; else echo "findings: see $out"; fi
exit "$failed"
