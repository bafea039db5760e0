#!/usr/bin/env bash
# Installs the build into a fresh staging folder:
#   stage_install.sh BUILD_DIR STAGE_DIR PREFIX
# The files land in STAGE_DIR/PREFIX, as `DESTDIR=STAGE_DIR cmake --install`
# puts them for a package.
set -euo pipefail
build="$1" stage="$2" prefix="$3"

rm -rf "$stage"
mkdir -p "$stage"
DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >"$stage.log" 2>&1 || {
  cat "$stage.log" >&2
  echo "FAIL: cmake --install into $stage" >&2
  exit 1
}
echo "installed into $stage$prefix:"
(cd "$stage$prefix" && find . -type f | sort)
