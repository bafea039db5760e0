#!/usr/bin/env bash
# Installs the Debian packages Morfello needs to build, run and test.
# Idempotent: packages already present are skipped, and a busy dpkg lock
# (another apt run, unattended upgrades) is waited for rather than failing.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake pkg-config
  # windowing, OpenGL
  libwxgtk3.2-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  # opening folders, web pages and mail links (xdg-open; wx does not depend on it)
  xdg-utils
  # camera, and video recording: vp8enc, webmmux and pulsesrc (the microphone)
  # are in -good, opusenc and videorate in -base; the tests read recordings
  # back with the discoverer (-base-apps has gst-discoverer-1.0 for by hand)
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-base-apps
  # recording from a PipeWire microphone (pipewiresrc), and the tests' private
  # PipeWire daemon and session manager with a fake microphone node
  pipewire wireplumber gstreamer1.0-pipewire
  # pictures
  libturbojpeg0-dev libjpeg-turbo-progs
  # printing (the tests run their own CUPS scheduler with a PDF queue)
  libcups2-dev libgtk-3-dev cups-daemon cups-client cups-filters poppler-utils
  # tests and tools; Clang with its sanitizer and libFuzzer runtimes for the fuzz targets
  libgtest-dev libgmock-dev libbenchmark-dev clang-14 libclang-rt-14-dev
  # the whole-program tests run under a window manager, as on a desktop;
  # stress-ng keeps the cores busy for a run of the suite under load
  xvfb xauth x11-utils imagemagick openbox stress-ng
  python3 python3-pil fonts-dejavu-core
  # installing and packaging: validators of the installed files, the .deb's library
  # dependencies, the screenshots (scripts/screenshots.sh)
  desktop-file-utils appstream groff-base dpkg-dev file xdotool
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# apt-get waits for the lock itself when given a timeout; retry on top of it
# because "apt-get update" can also fail transiently on a busy mirror.
apt_retry() {
  local n
  for n in 1 2 3 4 5; do
    if $SUDO apt-get -o DPkg::Lock::Timeout=300 "$@"; then return 0; fi
    echo "apt-get $1 failed (attempt $n), retrying..." >&2
    sleep $((n * 5))
  done
  return 1
}

echo "Installing: ${missing[*]}"
apt_retry update -q
apt_retry install -y -q --no-install-recommends "${missing[@]}"
