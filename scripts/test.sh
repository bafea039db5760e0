#!/usr/bin/env bash
# Installs what is needed, builds Morfello with its tests and runs them all
# under a virtual display (Xvfb, Mesa's software OpenGL).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
BUILD="${MORFELLO_TEST_BUILD_DIR:-$ROOT/build-tests}"
morfello_build "$BUILD" -DMORFELLO_BUILD_TESTS=ON
cd "$BUILD"
export LIBGL_ALWAYS_SOFTWARE=1
# One test at a time: several tests drive the real pointer and keyboard of the
# shared virtual display, and would disturb each other's windows if run together.
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --output-on-failure "$@"
