#!/usr/bin/env bash
# A longer, random fuzzing run, for a person at a desk (the test suite's runs
# use a fixed seed). Builds the fuzz targets with Clang and AddressSanitizer
# into build-fuzz/, then fuzzes each target named (all three when none is)
# for the given time with a fresh random seed, starting from the seeds and
# the saved findings. New inputs stay in build-fuzz/fuzz/desk/<target>/; a
# failing input is left as build-fuzz/fuzz/desk/<target>-crash-* (or leak-,
# timeout-) and the script ends non-zero.
#
#   bash scripts/fuzz.sh [--seconds N] [settings] [jpeg] [tga]
#
# Once the fault is mended, copy the input into tests/fuzz/regressions/<target>/
# and name it in the README there: every later suite run replays it.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
BUILD="${MORFELLO_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
SECONDS_EACH=600
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) SECONDS_EACH="$2"; shift 2 ;;
    settings|jpeg|tga) targets+=("$1"); shift ;;
    -h|--help) sed -n '2,/^source/p' "$0" | sed '$d'; exit 0 ;;
    *) echo "unknown argument: $1 (see --help)" >&2; exit 2 ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=(settings jpeg tga)

bash "$ROOT/scripts/install-deps.sh"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DMORFELLO_BUILD_TESTS=OFF -DMORFELLO_BUILD_BENCH=OFF -DMORFELLO_BUILD_FUZZERS=ON \
  -DMORFELLO_SANITIZE=address >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target morfello_fuzzers

export ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$ROOT/tests/sanitizers/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

status=0
for target in "${targets[@]}"; do
  desk="$BUILD/fuzz/desk"
  mkdir -p "$desk/$target"
  inputs=("$ROOT/tests/fuzz/corpus/$target")
  [ -d "$ROOT/tests/fuzz/regressions/$target" ] && inputs+=("$ROOT/tests/fuzz/regressions/$target")
  echo "=== $target: $SECONDS_EACH s, random seed"
  "$BUILD/fuzz/${target}_fuzzer" -max_total_time="$SECONDS_EACH" -timeout=10 -close_fd_mask=1 \
    -print_final_stats=1 -artifact_prefix="$desk/$target-" "$desk/$target" "${inputs[@]}" || status=1
done
exit "$status"
