#!/usr/bin/env bash
# Runs one test program (the command line given) and passes on its exit code.
#
# LeakSanitizer stops every thread with a tracer thread when the program
# exits; now and then that tracer itself crashes ("Tracer caught signal 11
# ... LeakSanitizer has encountered a fatal error"), a known intermittent
# fault of the tool with many threads about (Mesa's and GStreamer's here).
# The test has then passed or failed already, but its exit code says
# "failed". Only in that case is the program run once more; real leak reports
# and every other failure count at once.
set -u
err="$(mktemp)"
trap 'rm -f "$err"' EXIT

run() {
  # stderr goes through tee (for the check), stdout straight on.
  { "$@" 2>&1 1>&3 3>&- | tee "$err" >&2 3>&-; } 3>&1
  return "${PIPESTATUS[0]}"
}

run "$@"
rc=$?
if [ "$rc" -ne 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$err" &&
   ! grep -q "ERROR: LeakSanitizer: detected memory leaks" "$err"; then
  echo "(LeakSanitizer's tracer crashed at exit; running the test program once more)" >&2
  run "$@"
  rc=$?
fi
exit "$rc"
