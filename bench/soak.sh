#!/usr/bin/env bash
# Soak benchmark: the real program for a long time under a virtual display,
# with a fake 640x480 camera at 30 frames per second, switching effects and
# taking pictures through real X input. Prints CPU per second of run time,
# resident memory over time, the render tick period and pictures asked for
# against JPEG files written; exits non-zero when the program died or the
# pictures and files differ (see docs/benchmarks.md).
#
#   bash bench/soak.sh [--seconds N] [--build DIR] [--no-build] [driver options]
#
#   --seconds N     length of the measured run (default 600, or $MORFELLO_SOAK_SECONDS)
#   --build DIR     build folder (default $MORFELLO_SOAK_BUILD_DIR or build-soak);
#                   configured with the tests on, which builds the fake camera plugin
#   --no-build      use the build folder as it is
#   --camera DESC   the fake camera (default: a moving test pattern, YUY2 640x480, 30 fps)
#   --warm-up S, --effect-every S, --photo-every S (0: no pictures), --samples N
#                   passed to bench/soak_driver.py
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${MORFELLO_SOAK_BUILD_DIR:-$ROOT/build-soak}"
SECONDS_TO_RUN="${MORFELLO_SOAK_SECONDS:-600}"
CAMERA="name=Soak Cam,formats=YUY2@640x480,fps=30,pattern=ball"
BUILD_FIRST=1
DRIVER_ARGS=()

while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) SECONDS_TO_RUN="$2"; shift 2 ;;
    --build) BUILD="$(realpath -m "$2")"; shift 2 ;;
    --no-build) BUILD_FIRST=0; shift ;;
    --camera) CAMERA="$2"; shift 2 ;;
    --warm-up|--effect-every|--photo-every|--samples) DRIVER_ARGS+=("$1" "$2"); shift 2 ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d'; exit 0 ;;
    *) echo "unknown argument: $1 (see --help)" >&2; exit 2 ;;
  esac
done

if [ "$BUILD_FIRST" = 1 ]; then
  bash "$ROOT/scripts/install-deps.sh"
  cmake -S "$ROOT" -B "$BUILD" -DMORFELLO_BUILD_TESTS=ON >/dev/null
  cmake --build "$BUILD" -j"$(nproc)" --target morfello gstmorfellofakecameras
fi
PROGRAM="$BUILD/morfello"
FAKE_PLUGINS="$BUILD/tests/fakes/gst-plugins"
for needed in "$PROGRAM" "$FAKE_PLUGINS"; do
  [ -e "$needed" ] || { echo "missing $needed: build with -DMORFELLO_BUILD_TESTS=ON" >&2; exit 2; }
done
for tool in xvfb-run xdotool xwininfo python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh" >&2; exit 2; }
done

WORK_NAME=soak
source "$ROOT/bench/program_environment.sh"

export MORFELLO_TICK_LOG="$work/ticks.txt"

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" \
  python3 "$ROOT/bench/soak_driver.py" --program "$PROGRAM" --work "$work" \
    --pictures "$work/pictures" --tick-log "$MORFELLO_TICK_LOG" --seconds "$SECONDS_TO_RUN" \
    "${DRIVER_ARGS[@]}" || status=$?
echo "machine: load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
exit "$status"
