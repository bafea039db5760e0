#!/usr/bin/env bash
# Builds Morfello's Debian package: a release build without tests and
# benchmarks, then `cpack -G DEB`, and shows what the package holds.
#
#   bash scripts/package.sh            writes build-package/morfello_<version>_<arch>.deb
#   bash scripts/package.sh --install  also installs it with apt-get (as root or with sudo)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
BUILD="${MORFELLO_PACKAGE_BUILD_DIR:-$ROOT/build-package}"

install=0
case "${1:-}" in
  --install) install=1 ;;
  "") ;;
  *) echo "usage: $0 [--install]" >&2; exit 2 ;;
esac

morfello_build "$BUILD" -DCMAKE_BUILD_TYPE=Release -DMORFELLO_BUILD_TESTS=OFF -DMORFELLO_BUILD_BENCH=OFF
rm -f "$BUILD"/morfello_*.deb
(cd "$BUILD" && cpack -G DEB)
deb=$(ls "$BUILD"/morfello_*.deb)

dpkg-deb --field "$deb" Package Version Architecture Section Depends
dpkg-deb --contents "$deb"
echo "package: $deb"

if [ "$install" -eq 1 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  # apt-get takes a local file only by a path with a slash.
  $SUDO apt-get install -y "$deb"
fi
