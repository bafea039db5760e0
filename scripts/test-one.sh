#!/usr/bin/env bash
# Runs one test (or any tests whose names match) again alone, the way the
# suite ran it: the same build, sanitizer settings and display. Build the
# suite once with scripts/test.sh first; this only rebuilds what changed.
#
#   bash scripts/test-one.sh [--tsan | --bare | --scaled] [--repeat N] REGEX [ctest arguments]
#
#   (default)   the ASan+UBSan build (build-tests/), under openbox on Xvfb
#   --bare      the same build on a display without a window manager
#   --scaled    the same build on a display scaled by 2 (GDK_SCALE=2)
#   --tsan      the ThreadSanitizer build (build-tests-tsan/), on a plain display
#   --repeat N  run it up to N times, stopping at the first failure
#
# Examples:
#   bash scripts/test-one.sh 'Cases/ProgramCloseTest.Term'
#   bash scripts/test-one.sh --tsan --repeat 20 LiveCameraTest.StoppedChainIsReleasedWhole
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$ROOT/scripts/test_environment.sh"
BUILD="${MORFELLO_TEST_BUILD_DIR:-$ROOT/build-tests}"
mode=desktop
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --tsan) mode=tsan; shift ;;
    --bare) mode=bare; shift ;;
    --scaled) mode=scaled; shift ;;
    --repeat) extra+=(--repeat "until-fail:$2"); shift 2 ;;
    -h|--help) sed -n '2,/^source/p' "$0" | sed '$d'; exit 0 ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || { echo "usage: bash scripts/test-one.sh [--tsan|--bare|--scaled] [--repeat N] REGEX" >&2; exit 2; }
regex="$1"; shift

[ "$mode" = tsan ] && BUILD="$BUILD-tsan"
[ -f "$BUILD/CMakeCache.txt" ] || { echo "no build in $BUILD: run bash scripts/test.sh first" >&2; exit 2; }
# The ThreadSanitizer build holds only the test programs the suite runs there.
targets=()
[ "$mode" = tsan ] && targets=(--target capture_tests pictures_tests)
cmake --build "$BUILD" -j"$(nproc)" "${targets[@]}" >/dev/null

cd "$BUILD"
run=(ctest --output-on-failure -R "$regex" "${extra[@]}" "$@")
case "$mode" in
  desktop) under_window_manager "${run[@]}" ;;
  bare) MORFELLO_WINDOW_MANAGER=none under_window_manager "${run[@]}" ;;
  scaled) under_scaled_window_manager "${run[@]}" ;;
  tsan) under_display "${run[@]}" ;;
esac
