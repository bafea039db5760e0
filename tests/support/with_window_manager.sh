#!/usr/bin/env bash
# Runs a command on $DISPLAY with the openbox window manager running there, as
# on a desktop: windows get frames, are placed, focused and closed (Alt+F4) by
# the window manager, not by the program alone. Ends the window manager after
# the command and exits with the command's status.
#
#   xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash with_window_manager.sh ctest ...
#
# MORFELLO_WINDOW_MANAGER=none runs the command on the bare display instead.
set -u

[ -n "${DISPLAY:-}" ] || { echo "with_window_manager.sh: no DISPLAY" >&2; exit 1; }

if [ "${MORFELLO_WINDOW_MANAGER:-openbox}" = none ]; then
  exec "$@"
fi

wm_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

if wm_running; then
  echo "with_window_manager.sh: a window manager already runs on $DISPLAY" >&2
  exec "$@"
fi

# The system's configuration (/etc/xdg/openbox/rc.xml): what a user starts with.
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do
  wm_running && break
  kill -0 "$wm" 2>/dev/null || break
  sleep 0.1
done
if ! wm_running; then
  echo "with_window_manager.sh: openbox did not start on $DISPLAY" >&2
  kill "$wm" 2>/dev/null
  exit 1
fi

"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$status"
