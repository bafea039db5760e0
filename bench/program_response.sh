#!/usr/bin/env bash
# Response benchmark: how fast the real program answers a person, under a
# virtual display with a fake 640x480 camera: the time from Space to the
# picture's JPEG file in place, and from SIGTERM or SIGINT (a logout, Ctrl+C
# in the terminal) to the program's exit, over several starts. Each figure is
# printed with its goal and, for the exit, as a ratio to a bare GStreamer
# camera chain (gst-launch-1.0) ended the same way in the same run.
#
#   bash bench/program_response.sh [--runs N] [--build DIR] [--no-build]
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${MORFELLO_BENCH_BUILD_DIR:-$ROOT/build-soak}"
CAMERA="name=Bench Cam,formats=YUY2@640x480,fps=30,pattern=ball"
RUNS=6
BUILD_FIRST=1

while [ $# -gt 0 ]; do
  case "$1" in
    --runs) RUNS="$2"; shift 2 ;;
    --build) BUILD="$(realpath -m "$2")"; shift 2 ;;
    --no-build) BUILD_FIRST=0; shift ;;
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

WORK_NAME=response
source "$ROOT/bench/program_environment.sh"

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
  python3 "$ROOT/bench/program_response_driver.py" --program "$PROGRAM" --work "$work" \
    --pictures "$work/pictures" --runs "$RUNS"
