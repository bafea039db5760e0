#!/usr/bin/env bash
# Makes the screenshots named in the AppStream metadata (packaging/screenshots/):
#   main-window.png  the program's window with a fake camera showing the test portrait
#   effects.jpg      the sixteen effects of the portrait (the contact sheet tool)
# Runs everything under a virtual display, so it works on a machine without
# camera or screen. Rerun it when the main window changes.
#
#   bash scripts/screenshots.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
BUILD="${MORFELLO_SCREENSHOTS_BUILD_DIR:-$ROOT/build-screenshots}"
OUT="$ROOT/packaging/screenshots"
PORTRAIT="$ROOT/tests/data/portrait.png"

bash "$ROOT/scripts/install-deps.sh"
cmake -S "$ROOT" -B "$BUILD" -DMORFELLO_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target morfello morfello-contact-sheet gstmorfellofakecameras

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$OUT" "$work/home" "$work/plugins"

# GStreamer sees only the plugins a picture camera needs, plus the fake camera.
system_plugins=$(pkg-config --variable=pluginsdir gstreamer-1.0)
for plugin in coreelements videoconvertscale app jpeg png imagefreeze videotestsrc; do
  ln -s "$system_plugins/libgst$plugin.so" "$work/plugins/"
done

export LIBGL_ALWAYS_SOFTWARE=1
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
export GST_PLUGIN_SYSTEM_PATH_1_0="$work/plugins" GST_PLUGIN_PATH_1_0="$BUILD/tests/fakes/gst-plugins"
export GST_REGISTRY_1_0="$work/registry.bin"
export MORFELLO_FAKE_CAMERAS="name=Portrait,picture=$PORTRAIT,formats=YUY2@640x480"

# Starts the program, waits for its window, picks an effect with the arrow keys
# and takes a picture
# (xdotool types into the window under the pointer: no window manager here),
# waits for a few frames and grabs the window.
cat >"$work/grab.sh" <<'GRAB'
set -euo pipefail
program="$1" out="$2"
"$program" >/dev/null 2>&1 &
pid=$!
for _ in $(seq 100); do
  id=$(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Morfello": (.*/\1/p' | head -n1)
  [ -n "$id" ] && break
  sleep 0.1
done
[ -n "$id" ] || { echo "no Morfello window" >&2; kill "$pid"; exit 1; }
sleep 2
# Pear, the eighth effect to the right, and one picture taken with it, so the
# strip of pictures is not empty.
xdotool mousemove 400 300
for _ in $(seq 8); do xdotool key Right; sleep 0.3; done
xdotool key space
sleep 6
import -window "$id" "$out"
kill "$pid"
GRAB
(cd "$work" && xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/grab.sh" "$BUILD/morfello" "$OUT/main-window.png")
# The contact sheet is all photograph: JPEG keeps it small.
(cd "$BUILD" && xvfb-run -a -s "-screen 0 1280x1024x24" \
  tools/morfello-contact-sheet "$PORTRAIT" "$work/effects.png")
convert "$work/effects.png" -quality 85 "$OUT/effects.jpg"
ls -l "$OUT"
