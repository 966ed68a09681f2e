#!/usr/bin/env bash
# Runs every fuzz target in tests/fuzz for a long time, under AddressSanitizer
# and UndefinedBehaviorSanitizer:
#   1. each plain random-input driver (the sanitizer tree test.sh builds) for
#      N inputs, random and mutated from the target's own seeds;
#   2. where libFuzzer's runtime is installed (clang's compiler-rt, Debian
#      package libclang-rt-14-dev), each target again under libFuzzer for N
#      runs, guided by g++'s comparison tracing (-use_value_profile=1) and
#      starting from the same seeds.
# Exits non-zero on any finding; logs and any crashing input are kept under
# build/fuzz-long/<date>/.
#
#   tools/fuzz_long.sh [--inputs N] [--jobs J] [--seed S] [--plain-only] [target ...]
#
# N defaults to 1000000, J to 4 (targets run side by side), S to 1. Targets are
# names such as png_fuzz; all of them by default.
set -euo pipefail
cd "$(dirname "$0")/.."

inputs=1000000
jobs=4
seed=1
plain_only=0
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --inputs) inputs="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --plain-only) plain_only=1; shift ;;
    -h|--help) sed -n '2,17p' "$0"; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  for f in tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

out="build/fuzz-long/$(date +%Y%m%d-%H%M%S)"
mkdir -p "$out"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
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

# Runs one command per target, J at a time; prints each result line and the
# summary; returns non-zero when any failed.
run_all() {  # kind, command template (TARGET stands for the name)
  local kind="$1" template="$2"
  printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c '
    name="$1"; kind="$2"; out="$3"; cmd="${4//TARGET/$1}"
    start=$(date +%s)
    if eval "$cmd" >"$out/$kind-$name.log" 2>&1; then status=ok; else status=FOUND; fi
    log="$out/$kind-$name.log"
    if [ "$kind" = libfuzzer ]; then
      summary="$(grep -h "^Done" "$log" | tail -n 1), $(grep -h "new_units_added" "$log" | tr -s " " | cut -d" " -f2) inputs added to the corpus"
    else
      summary="$(tail -n 1 "$log")"
    fi
    echo "$kind $name: $status, $(( $(date +%s) - start )) s, $summary"
    [ "$status" = ok ]' _ {} "$kind" "$out" "$template"
}

failed=0
echo "plain drivers: $inputs inputs per target, seed $seed, $jobs at a time; logs in $out"
configure build/sanitize -DHAKONIWA_BENCH=ON
run_all plain "build/sanitize/TARGET --iterations $inputs --seed $seed" || failed=1

runtime=""
if [ "$plain_only" = 0 ]; then
  if command -v clang >/dev/null; then
    runtime="$(clang -print-file-name=libclang_rt.fuzzer-x86_64.a)"
  fi
  if [ ! -f "$runtime" ]; then
    runtime="$(ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a 2>/dev/null | tail -n 1 || true)"
  fi
fi
if [ -n "$runtime" ] && [ -f "$runtime" ]; then
  echo "libFuzzer ($runtime): $inputs runs per target"
  configure build/libfuzzer -DHAKONIWA_LIBFUZZER_RUNTIME="$runtime"
  for t in "${targets[@]}"; do
    mkdir -p "$out/corpus-$t" "$out/artifacts-$t"
    build/sanitize/"$t" --write-seeds "$out/corpus-$t" >/dev/null
  done
  run_all libfuzzer "build/libfuzzer/TARGET $out/corpus-TARGET -runs=$inputs -seed=$seed \
-use_value_profile=1 -timeout=60 -rss_limit_mb=4096 -print_final_stats=1 \
-artifact_prefix=$out/artifacts-TARGET/" || failed=1
elif [ "$plain_only" = 0 ]; then
  echo "libFuzzer's runtime is not installed (apt-get install libclang-rt-14-dev): plain drivers only"
fi

if [ "$failed" = 0 ]; then echo "no finding"; else echo "findings: see $out"; fi
exit "$failed"
