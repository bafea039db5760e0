#!/usr/bin/env bash
# Installs what is needed, builds Morfello and starts it.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
BUILD="${MORFELLO_BUILD_DIR:-$ROOT/build}"
morfello_build "$BUILD" -DMORFELLO_BUILD_TESTS=OFF -DMORFELLO_BUILD_BENCH=OFF
cd "$BUILD"
exec ./morfello "$@"
