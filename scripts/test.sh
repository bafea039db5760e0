#!/usr/bin/env bash
# Installs what is needed, builds Morfello with its tests and runs, each under
# a virtual display (Xvfb, Mesa's software OpenGL) where it needs one:
#   1. the whole test suite built with AddressSanitizer and
#      UndefinedBehaviorSanitizer (build-tests/), under the openbox window
#      manager as on a desktop; then, from the same build, the start-up and
#      closing tests again on a bare display (no window manager) and the
#      whole-program picture tests on a display scaled by 2 (GDK_SCALE=2);
#   2. the frame delivery tests (camera frames against render ticks) built with
#      ThreadSanitizer (build-tests-tsan/, only the camera and picture tests
#      are built), with the picture saver's hand-over;
#   3. each fuzz target, built with Clang and libFuzzer (build-tests-fuzz/):
#      its seeds and saved findings replayed, then a short run with a fixed
#      seed, the same every time (scripts/fuzz.sh fuzzes at random, at a desk).
# Any sanitizer report fails the test it came from. Each part prints ctest's
# summary; the script fails when any part failed.
#
# Arguments go to the first part's ctest (e.g. -R Settings) and then leave out
# the bare-display and scaled passes; scripts/test-one.sh runs one test again
# alone, the way this script ran it. For quicker runs at your desk:
# MORFELLO_TEST_TSAN=0 and MORFELLO_TEST_FUZZ=0 leave out parts 2 and 3,
# MORFELLO_FUZZ_SECONDS sets the length of each fuzz run (20 s).
# CI runs everything.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
BUILD="${MORFELLO_TEST_BUILD_DIR:-$ROOT/build-tests}"
JOBS="$(nproc)"
# A compiler waits for its files: one job more than the cores keeps them busy.
BUILD_JOBS="$((JOBS + 1))"
# Most tests spend their time waiting (for a display, a camera's frames, a
# program's start): two more than the cores keep them busy.
TEST_JOBS="$((JOBS + 2))"

bash "$ROOT/scripts/install-deps.sh"

source "$ROOT/scripts/test_environment.sh"

# The sanitizer builds at -O1 (what the sanitizers recommend) with line
# tables only: reports keep their files and lines, and the builds take a
# third less time than at -O2 with full debugging information.
SANITIZER_FLAGS="-O1 -g1 -DNDEBUG"

configure_and_build() {
  local dir="$1" target="$2"; shift 2
  cmake -S "$ROOT" -B "$dir" -DMORFELLO_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="$SANITIZER_FLAGS" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$SANITIZER_FLAGS" \
    -DMORFELLO_UNITY_TESTS=ON "$@" >/dev/null
  # shellcheck disable=SC2086 # target may name several
  cmake --build "$dir" -j"$BUILD_JOBS" ${target:+--target $target}
}

# The ThreadSanitizer and fuzzing builds are made in the background while the
# first part's tests run: those tests leave a core idle while they wait, and
# the builds take it. (At a lower priority they would crawl on a machine kept
# busy by something else.) Each build's output and status wait in files for
# the part that needs it.
BACKGROUND="$BUILD-background"
background_builds() {
  rm -rf "$BACKGROUND" && mkdir -p "$BACKGROUND"
  (
    if [ "${MORFELLO_TEST_TSAN:-1}" != 0 ]; then
      tsan_build >"$BACKGROUND/tsan.log" 2>&1
      echo $? >"$BACKGROUND/tsan.status"
    fi
    if [ "${MORFELLO_TEST_FUZZ:-1}" != 0 ]; then
      fuzz_build >"$BACKGROUND/fuzz.log" 2>&1
      echo $? >"$BACKGROUND/fuzz.status"
    fi
  ) </dev/null &
  BACKGROUND_PID=$!
}

# Waits for a background build; prints its output; fails as it did. Builds
# in the foreground when the first part never got as far as starting them.
built_in_background() {
  local name="$1"
  [ -n "${BACKGROUND_PID:-}" ] || { "${name}_build"; return; }
  while [ ! -f "$BACKGROUND/$name.status" ] && kill -0 "$BACKGROUND_PID" 2>/dev/null; do
    sleep 1
  done
  cat "$BACKGROUND/$name.log" 2>/dev/null
  [ "$(cat "$BACKGROUND/$name.status" 2>/dev/null)" = 0 ]
}

failed=()
part() {
  local name="$1"; shift
  local started=$SECONDS
  echo
  echo "=== $name"
  if ! "$@"; then
    failed+=("$name")
  fi
  # Each part's time, build included: where a slow run spent it.
  echo "=== $name: $(( (SECONDS - started) / 60 )) min $(( (SECONDS - started) % 60 )) s"
}

# The sanitizer builds compile the program's files, as the tests', eight to
# a unit: a third less build time. The README's build compiles them one by
# one, so that a missing include still shows there.
UNITY=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8)

asan_suite() {
  configure_and_build "$BUILD" "" -DMORFELLO_BUILD_TESTS=ON -DMORFELLO_SANITIZE=address "${UNITY[@]}" || return 1
  background_builds
  (cd "$BUILD" && under_window_manager ctest --output-on-failure -j"$TEST_JOBS" "$@")
}

# Without a window manager the program places, sizes and closes its windows
# itself: the start-up, the process tests and a few ways of closing.
BARE_TESTS='^(StartUpTest\.|ProgramProcessTest\.|Cases/ProgramCloseTest\.[A-Za-z]+/(Exit|CloseMain|CloseFullScreen|CloseMainWithAboutBox)( |$))'

bare_display() {
  (cd "$BUILD" && MORFELLO_WINDOW_MANAGER=none under_window_manager ctest --output-on-failure -j"$TEST_JOBS" \
    -R "$BARE_TESTS")
}

# A scaled display (GDK_SCALE=2, a screen twice the usual size each way):
# windows measured in logical pixels, the picture drawn and read back in
# twice as many real ones. The whole program: the live picture fills the
# view to its corners in the window and in full screen, the countdown and the
# strip stand in their places, closing works. (The view's own tests at scale
# 2, snapshots included, are a test of the suite: render_HiDpi_view_at_scale_2.)
SCALED_TESTS='^(StripTest\.|ProgramProcessTest\.ADesktopSession|Cases/ProgramCloseTest\.[A-Za-z]+/(CloseFullScreen|CloseMainDuringCountdown|CloseFullScreenDuringCountdown|CloseMainWithViewer)( |$))'

scaled_display() {
  (cd "$BUILD" && under_scaled_window_manager ctest --output-on-failure -j"$TEST_JOBS" -R "$SCALED_TESTS")
}

# Frame delivery on the streaming thread against render ticks, the camera
# logic around it, and the live fake cameras; snapshots handed to the
# picture saver's thread and back.
TSAN_TESTS='^(DeliveryStress|FrameBufferSinkTest|Cases/SinkRescaleTest|LiveCameraTest|Cases/LiveCameraTableTest|CameraLogicTest|SnapshotSaverTest)(#[0-9]+)?$'

tsan_build() {
  configure_and_build "$BUILD-tsan" "capture_tests pictures_tests" -DMORFELLO_BUILD_TESTS=ON \
    -DMORFELLO_SANITIZE=thread "${UNITY[@]}"
}

tsan_delivery() {
  built_in_background tsan || return 1
  (cd "$BUILD-tsan" && under_display ctest --output-on-failure -j"$JOBS" -R "$TSAN_TESTS")
}

fuzz_build() {
  configure_and_build "$BUILD-fuzz" morfello_fuzzers -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DMORFELLO_BUILD_TESTS=OFF -DMORFELLO_BUILD_FUZZERS=ON -DMORFELLO_SANITIZE=address \
    -DMORFELLO_FUZZ_SECONDS="${MORFELLO_FUZZ_SECONDS:-20}"
}

fuzz_runs() {
  built_in_background fuzz || return 1
  (cd "$BUILD-fuzz" && ctest --output-on-failure -j"$JOBS" -L fuzz)
}

part "Test suite under AddressSanitizer + UndefinedBehaviorSanitizer, with a window manager" asan_suite "$@"
if [ $# -eq 0 ]; then
  part "Start-up and closing on a bare display" bare_display
  part "View and snapshots on a display scaled by 2" scaled_display
fi
if [ "${MORFELLO_TEST_TSAN:-1}" != 0 ]; then
  part "Frame delivery under ThreadSanitizer" tsan_delivery
fi
if [ "${MORFELLO_TEST_FUZZ:-1}" != 0 ]; then
  part "Fuzz targets, ${MORFELLO_FUZZ_SECONDS:-20} s each" fuzz_runs
fi

echo
if [ ${#failed[@]} -ne 0 ]; then
  printf 'FAILED: %s\n' "${failed[@]}"
  exit 1
fi
echo "All parts passed."
