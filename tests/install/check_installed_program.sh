#!/usr/bin/env bash
# Starts the installed program the way a desktop menu does: from an unrelated
# folder (an empty one here), on the display of the caller (run it under its
# own xvfb-run), with a fresh home, and without a camera.
#
#   check_installed_program.sh --root PREFIX_DIR --app-id ID --check data_files|window_class
#
# data_files:   the program finds its font in PREFIX_DIR/share/morfello. The
#               font reader reports a missing file on standard output, so the
#               installed program must print nothing there. To show that this
#               check can see a missing font, the same program alone in a
#               folder without its data must report "File not found - 512.fnt".
# window_class: the main window's class (X11 WM_CLASS) is the application id,
#               so desktops tie the window to the desktop entry
#               (StartupWMClass) and its icon.
set -uo pipefail

while [ $# -gt 0 ]; do
  case "$1" in
    --root) root="$2" ;;
    --app-id) app_id="$2" ;;
    --check) check="$2" ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
  esac
  shift 2
done

readonly window_title="Morfello"
readonly window_timeout_s=30
# How long the program runs after its window appears. The font is read when
# the view is first set up, about a tenth of a second after the window shows;
# the control run proves that a missing font is reported within this time.
readonly settle_tenths=15

for tool in xwininfo:x11-utils stdbuf:coreutils; do
  command -v "${tool%%:*}" >/dev/null ||
    { echo "FAIL: ${tool%%:*} is missing: install ${tool#*:}" >&2; exit 1; }
done
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no display: run under xvfb-run" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/morfello-installed-XXXXXX")
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/home" "$work/cwd" "$work/no-plugins"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
# No GStreamer plugins at all: no device provider, so no camera, whatever is
# plugged into this machine.
export GST_PLUGIN_SYSTEM_PATH="$work/no-plugins" GST_PLUGIN_SYSTEM_PATH_1_0="$work/no-plugins"
export GST_PLUGIN_PATH="$work/no-plugins" GST_PLUGIN_PATH_1_0="$work/no-plugins"
export GST_REGISTRY="$work/registry.bin" GST_REGISTRY_1_0="$work/registry.bin"

# stdbuf preloads a library ahead of the program's; an AddressSanitizer build
# refuses that unless told the order does not matter.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

# The line xwininfo shows for our main window: ID "TITLE": ("NAME" "CLASS") GEOMETRY.
window_line() { xwininfo -root -tree 2>/dev/null | grep -F "\"$window_title\": (" | head -n1; }

# Starts PROGRAM in the empty folder with standard output unbuffered into
# OUT_FILE and waits for its window; leaves the program running (program_pid)
# and its window line in $window.
start_program() {
  local program="$1" out="$2"
  (cd "$work/cwd" && exec stdbuf -o0 "$program" >"$out" 2>"$out.stderr") &
  program_pid=$!
  window=""
  local waited=0
  while [ -z "$window" ]; do
    running_or_fail "$out" "before showing its window" || return 1
    if [ "$waited" -ge $((window_timeout_s * 10)) ]; then
      echo "FAIL: no window \"$window_title\" after ${window_timeout_s}s" >&2
      return 1
    fi
    sleep 0.1
    waited=$((waited + 1))
    window=$(window_line)
  done
}

running_or_fail() {
  kill -0 "$program_pid" 2>/dev/null && return 0
  echo "FAIL: the program ended $2; its error output:" >&2
  cat "$1.stderr" >&2
  return 1
}

stop_program() {
  kill "$program_pid" 2>/dev/null
  wait "$program_pid" 2>/dev/null
  program_pid=""
}

case "$check" in
data_files)
  # Control: the program without its data folder reports the missing font.
  mkdir -p "$work/alone"
  cp "$root/bin/morfello" "$work/alone/morfello"
  start_program "$work/alone/morfello" "$work/alone.out" || exit 1
  for ((tenth = 0; tenth < settle_tenths; tenth++)); do
    grep -qxF "File not found - 512.fnt" "$work/alone.out" && break
    sleep 0.1
  done
  running_or_fail "$work/alone.out" "after showing its window" || exit 1
  stop_program
  if ! grep -qxF "File not found - 512.fnt" "$work/alone.out"; then
    echo "FAIL: the program without its data did not report the missing font within" \
         "$settle_tenths tenths of a second of showing its window, so the silence of the" \
         "installed one would prove nothing. Its output:" >&2
    cat "$work/alone.out" >&2
    exit 1
  fi

  start_program "$root/bin/morfello" "$work/installed.out" || exit 1
  sleep "$((settle_tenths / 10)).$((settle_tenths % 10))"
  running_or_fail "$work/installed.out" "after showing its window" || exit 1
  stop_program
  if [ -s "$work/installed.out" ]; then
    echo "FAIL: the installed program, started from an unrelated folder, printed:" >&2
    cat "$work/installed.out" >&2
    exit 1
  fi
  echo "the installed program found its data, started from $work/cwd"
  ;;
window_class)
  start_program "$root/bin/morfello" "$work/installed.out" || exit 1
  stop_program
  # e.g.  0x200008 "Morfello": ("io.github.morfello.Morfello" "io.github.morfello.Morfello")  640x480+0+0  +0+0
  class=$(sed -n 's/.*": ("[^"]*" "\([^"]*\)").*/\1/p' <<<"$window")
  if [ "$class" != "$app_id" ]; then
    echo "FAIL: the main window's class is \"$class\", not the application id \"$app_id\"" \
         "that the desktop entry names (StartupWMClass). Window: $window" >&2
    exit 1
  fi
  echo "main window class: $class"
  ;;
*)
  echo "unknown check $check" >&2
  exit 2
  ;;
esac
