#!/usr/bin/env bash
# Runs a command (a test program) on an X display of its own: a new Xvfb
# screen, with the openbox window manager on it as on a desktop
# (with_window_manager.sh; MORFELLO_WINDOW_MANAGER=none leaves it out). The
# main window's tests type real keys and move the real pointer, which reach
# whatever window is under the pointer: on a display of their own they can
# run beside each other. Exits with the command's status.
#
#   MORFELLO_TEST_SCREEN  the screen's size and depth (1280x1024x24)
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
screen="${MORFELLO_TEST_SCREEN:-1280x1024x24}"
work="$(mktemp -d "${TMPDIR:-/tmp}/morfello-display-XXXXXX")"
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display number itself and writes it once it
# accepts connections (no race between servers started side by side).
# -noreset: the server would otherwise reset whenever its last client leaves.
Xvfb -displayfd 3 -screen 0 "$screen" -noreset -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
for _ in $(seq 300); do
  [ -s "$work/display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
number="$(head -n1 "$work/display" 2>/dev/null)"
if [ -z "$number" ]; then
  echo "own_display.sh: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

export DISPLAY=":$number"
unset XAUTHORITY
bash "$here/with_window_manager.sh" "$@"
exit $?
