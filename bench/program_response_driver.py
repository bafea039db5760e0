#!/usr/bin/env python3
"""Times the real program's answers to a person: Space to the picture's file,
and a quitting signal to the exit. Started by bench/program_response.sh inside
xvfb-run, with the environment already set up (fake camera, temporary home and
settings). Prints each run and the medians, with the goals and a baseline."""
import argparse
import os
import signal
import statistics
import subprocess
import sys
import time

from soak_driver import count_files, find_window, xdotool, POINTER_X, POINTER_Y

# The start-up picture stays 4.5 s; the camera has been live for a while after this.
SETTLE_S = 6.0
# Goals: a picture's file in place within a second of the key (no countdown),
# and the program gone within a second of a signal.
PICTURE_GOAL_MS = 1000.0
EXIT_GOAL_MS = 1000.0
# Hang guards, not goals.
PICTURE_TIMEOUT_S = 20
EXIT_TIMEOUT_S = 30
# A bare GStreamer camera chain in a process of its own, ended the same way.
BASELINE = ["gst-launch-1.0", "-q", "videotestsrc", "is-live=true", "pattern=ball", "!",
            "video/x-raw,width=640,height=480,framerate=30/1", "!", "videoconvert", "!", "fakesink"]


def wait_for(condition, timeout_s):
    deadline = time.monotonic() + timeout_s
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.002)
    return False


def time_exit(process, signal_number):
    """Milliseconds from the signal to the process's end, or None."""
    sent = time.monotonic()
    process.send_signal(signal_number)
    try:
        process.wait(EXIT_TIMEOUT_S)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        return None
    return (time.monotonic() - sent) * 1000.0


def program_run(args, signal_number):
    """(ms from Space to the file, ms from the signal to the exit, status)."""
    for name in os.listdir(args.pictures):
        os.remove(os.path.join(args.pictures, name))
    with open(os.path.join(args.work, "program.err"), "w") as err:
        process = subprocess.Popen([args.program], cwd=args.work, stdout=subprocess.DEVNULL, stderr=err)
    if find_window(process) is None:
        process.kill()
        process.wait()
        return None, None, "no window"
    xdotool("mousemove", str(POINTER_X), str(POINTER_Y))
    time.sleep(SETTLE_S)
    pressed = time.monotonic()
    xdotool("key", "space")
    picture_ms = None
    if wait_for(lambda: count_files(args.pictures)[0] >= 1, PICTURE_TIMEOUT_S):
        picture_ms = (time.monotonic() - pressed) * 1000.0
    exit_ms = time_exit(process, signal_number)
    return picture_ms, exit_ms, process.returncode


def baseline_run(signal_number):
    process = subprocess.Popen(BASELINE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(2.0)
    return time_exit(process, signal_number)


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--pictures", required=True)
    parser.add_argument("--runs", type=int, default=6)
    args = parser.parse_args()

    print(f"Morfello response: {args.runs} starts, camera \"{os.environ.get('MORFELLO_FAKE_CAMERAS', '?')}\"")
    pictures, exits, baselines, failures = [], [], [], 0
    for run in range(args.runs):
        signal_number = signal.SIGTERM if run % 2 == 0 else signal.SIGINT
        picture_ms, exit_ms, status = program_run(args, signal_number)
        baseline_ms = baseline_run(signal_number)
        name = signal.Signals(signal_number).name
        print(f"run {run + 1}: Space to file {picture_ms or float('nan'):7.1f} ms, "
              f"{name} to exit {exit_ms or float('nan'):7.1f} ms (status {status}), "
              f"bare camera chain {baseline_ms or float('nan'):6.1f} ms")
        sys.stdout.flush()
        failures += picture_ms is None or exit_ms is None or status != 0
        pictures.append(picture_ms)
        exits.append(exit_ms)
        baselines.append(baseline_ms)

    picture, exit_, base = median(pictures), median(exits), median(baselines)
    print()
    if picture is not None:
        print(f"Space to picture file: median {picture:.1f} ms, worst {max(p for p in pictures if p):.1f} ms; "
              f"{picture / PICTURE_GOAL_MS:.2f}x the goal of {PICTURE_GOAL_MS:.0f} ms")
    if exit_ is not None:
        line = (f"signal to exit: median {exit_:.1f} ms, worst {max(e for e in exits if e):.1f} ms; "
                f"{exit_ / EXIT_GOAL_MS:.2f}x the goal of {EXIT_GOAL_MS:.0f} ms")
        if base:
            line += f"; {exit_ / base:.1f}x a bare camera chain ({base:.1f} ms)"
        print(line)
    print(f"load average {open('/proc/loadavg').read().split()[0]} at the end")
    if failures:
        print(f"{failures} run(s) failed: no window, no picture, a hang or a non-zero exit "
              f"(see {args.work}/program.err)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
