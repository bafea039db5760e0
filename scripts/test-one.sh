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
# REGEX picks CTest's tests: the main window's tests one by one, the other
# programs' tests in groups named after their suite ("SkinScrollBarTest",
# "LiveCameraTest#2"). A single test's full name ("Suite.Test") runs that
# test alone in its group's program.
#
# Examples:
#   bash scripts/test-one.sh 'Cases/ProgramCloseTest.Term'
#   bash scripts/test-one.sh --tsan --repeat 20 LiveCameraTest.StoppedChainIsReleasedWhole
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$ROOT/scripts/test_environment.sh"
BUILD="${MORFELLO_TEST_BUILD_DIR:-$ROOT/build-tests}"
mode=desktop
extra=()
repeat=1
while [ $# -gt 0 ]; do
  case "$1" in
    --tsan) mode=tsan; shift ;;
    --bare) mode=bare; shift ;;
    --scaled) mode=scaled; shift ;;
    --repeat) repeat="$2"; extra+=(--repeat "until-fail:$2"); shift 2 ;;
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

# Most test programs run their tests in groups, one suite to a process
# (tests/cmake/test_groups.cmake), and CTest knows the groups by their
# suite's name. A single test's full name (Suite.Test) matches no group: it
# is then run alone with its group's command, under the same display.
# (CTest lists the tests by running the programs, which need a display.)
if [[ "$regex" == *.* ]] && [ "$(under_display ctest -N -R "$regex" | grep -c '^ *Test *#')" = 0 ]; then
  command="$(under_display ctest --show-only=json-v1 | python3 -c '
import json, re, sys
# The name as GoogleTest takes it: no regex escapes or anchors, ".*" as "*",
# and whatever follows (as ctest -R matches any name that starts so).
wanted = re.sub(r"\\(.)", r"\1", sys.argv[1]).strip("^$").replace(".*", "*")
suite = wanted.split(".")[0]
if not wanted.endswith("*"):
    wanted += "*"
for test in json.load(sys.stdin)["tests"]:
    if re.fullmatch(re.escape(suite) + r"(#[0-9]+)?", test["name"]):
        command = [a for a in test["command"] if not a.startswith("--gtest_filter=")]
        print("\n".join(command + ["--gtest_filter=" + wanted]))
        break
' "$regex")"
  if [ -n "$command" ]; then
    mapfile -t direct <<<"$command"
    run=(bash -c 'for _ in $(seq "$0"); do "$@" || exit; done' "$repeat" "${direct[@]}")
  fi
fi
case "$mode" in
  desktop) under_window_manager "${run[@]}" ;;
  bare) MORFELLO_WINDOW_MANAGER=none under_window_manager "${run[@]}" ;;
  scaled) under_scaled_window_manager "${run[@]}" ;;
  tsan) under_display "${run[@]}" ;;
esac
