# Sourced by the test scripts: the sanitizers' settings and the displays the
# tests run on, the same for the whole suite (scripts/test.sh) and for one
# test run again alone (scripts/test-one.sh). Needs ROOT.

# Sanitizer settings; options already in the environment are appended, so
# they win.
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$ROOT/tests/sanitizers/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$ROOT/tests/sanitizers/tsan.supp${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
# No accessibility bus under Xvfb: GTK would try to reach one on every start.
export NO_AT_BRIDGE=1
export LIBGL_ALWAYS_SOFTWARE=1

# -noreset: by default the X server resets whenever its last client leaves,
# and a test program starting during the reset cannot open the display.
under_display() {
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"
}

# Starts openbox on the virtual display for the command (the desktop the
# whole-program tests expect); MORFELLO_WINDOW_MANAGER=none leaves it out.
under_window_manager() {
  under_display bash "$ROOT/tests/support/with_window_manager.sh" "$@"
}


# A scaled display: GDK_SCALE=2 on a screen twice the usual size each way, with
# the window manager (and the same for the displays the main window's tests
# make for themselves).
under_scaled_window_manager() {
  GDK_SCALE=2 MORFELLO_TEST_SCREEN=2560x2048x24 xvfb-run -a -s "-screen 0 2560x2048x24 -noreset" \
    bash "$ROOT/tests/support/with_window_manager.sh" "$@"
}
