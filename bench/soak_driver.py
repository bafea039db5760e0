#!/usr/bin/env python3
"""Drives a running Morfello for a long time and prints what it cost.

Started by bench/soak.sh inside xvfb-run, with the environment already set up
(fake camera, temporary home and settings, tick log). Starts the program,
waits for its window, warms it up, then for the given time switches effects
with the arrow keys and takes pictures with the Space bar through real X
input (xdotool), sampling the program's memory as it goes. At the end it asks
the program to close through File > Exit (mouse clicks) and prints:

  - CPU seconds per second of run time, of the program and of the X server;
  - resident memory after the warm-up, at the end and at samples between;
  - the render tick period (median, 99th percentile), from the program's
    tick log (MORFELLO_TICK_LOG);
  - pictures asked for against JPEG files written.

Exits 1 when the program died, the pictures and files do not match or no
tick was logged; 2 on bad arguments or when the program never showed up.
"""
import argparse
import os
import re
import signal
import statistics
import subprocess
import sys
import time

WINDOW_TITLE = "Morfello"
WINDOW_TIMEOUT_S = 60
# Where the pointer rests (keys go to the window under it: there is no window
# manager on the test display): over the video area of the main window.
POINTER_X, POINTER_Y = 400, 300
# The File menu's title in the menu bar, and the Exit item (the menu's last)
# seen from the menu's left edge and bottom.
FILE_MENU_X, FILE_MENU_Y = 18, 11
LAST_ITEM_X, LAST_ITEM_FROM_BOTTOM = 30, 12
# After the last key: time for the last picture to be written.
SETTLE_S = 3
CLOSE_TIMEOUT_S = 20
# The render timer's own period, the reference for the tick figures, and what
# the ticks should keep to: a median of the period itself, and 99 ticks in 100
# no more than 5 ms late (the timer keeps a fixed grid, so drawing time is not
# added; a busy machine can still delay single ticks).
RENDER_PERIOD_MS = 40
TICK_MEDIAN_GOAL_MS = (39.5, 40.5)
TICK_P99_GOAL_MS = 45.0
# A picture holds the view still for 3 s, and Space is ignored meanwhile.
SNAPSHOT_FREEZE_S = 3
# The saved-picture strip keeps a 128x96 thumbnail of every picture taken, as
# a small JPEG; a toolkit bitmap of it (in X shared memory, which the X server
# maps too) lives only while it is drawn. Its pixels alone would be 36 kB, the
# bitmap 48 kB more. Goal: the program and the X server together grow by no
# more than this per picture.
THUMBNAIL_BYTES = 128 * 96 * 3
GROWTH_PER_PICTURE_GOAL_KB = 40

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def together(first, last):
    """Growth in kB from one sample to another of the program and the X server, the
    shared images both map counted once."""
    program = last[1]["rss"] - first[1]["rss"]
    shared = last[1]["shmem"] - first[1]["shmem"]
    if not (first[3] and last[3]):
        return program
    return program + max(0, last[3]["rss"] - first[3]["rss"] - shared)


def fail(message):
    print("FAIL: " + message, file=sys.stderr)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def cpu_seconds(pid):
    """User plus system CPU of a process and all its threads, or None when it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
    except OSError:
        return None
    # utime and stime are fields 14 and 15 of the line; the split starts at field 3.
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def memory_sample(pid):
    """VmRSS and RssAnon in kB, threads and open files; None when the process is gone."""
    try:
        values = {}
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                key, _, rest = line.partition(":")
                if key in ("VmRSS", "RssAnon", "RssFile", "RssShmem", "Threads"):
                    values[key] = int(rest.split()[0])
        fds = len(os.listdir(f"/proc/{pid}/fd"))
    except (OSError, ValueError):
        return None
    return {"rss": values.get("VmRSS", 0), "anon": values.get("RssAnon", 0), "file": values.get("RssFile", 0),
            "shmem": values.get("RssShmem", 0), "threads": values.get("Threads", 0), "fds": fds}


def x_server_pid():
    """The Xvfb serving our DISPLAY (xvfb-run starts it beside us), or None."""
    display = os.environ.get("DISPLAY", "")
    if not display.startswith(":"):
        return None
    number = display[1:].split(".")[0]
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                args = f.read().split(b"\0")
        except OSError:
            continue
        if args and os.path.basename(args[0]) == b"Xvfb" and (":" + number).encode() in args:
            return int(entry)
    return None


def top_windows():
    """(id, x, y, width, height) of every window on the root window."""
    listing = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True, check=False)
    windows = []
    for line in listing.stdout.splitlines():
        match = re.match(r"\s*(0x[0-9a-f]+) .*\s(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s", line)
        if match:
            wid, width, height, x, y = match.groups()
            windows.append((wid, int(x), int(y), int(width), int(height)))
    return windows


def find_window(process):
    deadline = time.monotonic() + WINDOW_TIMEOUT_S
    while time.monotonic() < deadline:
        if process.poll() is not None:
            return None
        found = subprocess.run(["xdotool", "search", "--name", f"^{WINDOW_TITLE}$"],
                               capture_output=True, text=True, check=False)
        if found.stdout.split():
            return found.stdout.split()[0]
        time.sleep(0.2)
    return None


def read_ticks(path, start_us, end_us):
    """Tick times (microseconds, monotonic) logged between start and end."""
    ticks = []
    try:
        with open(path) as f:
            for line in f:
                line = line.strip()
                if line:
                    value = int(line)
                    if start_us <= value <= end_us:
                        ticks.append(value)
    except (OSError, ValueError):
        pass
    return ticks


def percentile(sorted_values, fraction):
    """Nearest-rank percentile of an already sorted list."""
    index = max(0, min(len(sorted_values) - 1, int(round(fraction * len(sorted_values) + 0.5)) - 1))
    return sorted_values[index]


def count_files(folder):
    """(JPEG files whole from SOI to EOI, other files) in the picture folder."""
    jpegs, others = 0, []
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        whole = False
        if name.endswith(".jpg") and os.path.isfile(path):
            with open(path, "rb") as f:
                data = f.read()
            whole = data[:2] == b"\xff\xd8" and data[-2:] == b"\xff\xd9"
        if whole:
            jpegs += 1
        else:
            others.append(name)
    return jpegs, others


class Driver:
    def __init__(self, args):
        self.args = args
        self.process = None
        self.pictures_asked = 0
        self.effect_keys = 0
        self.died = False
        self.server = None  # the X server's pid, when found
        self.window_x = self.window_y = 0

    def alive(self):
        if self.process.poll() is None:
            return True
        self.died = True
        return False

    def photo(self):
        xdotool("key", "space")
        self.pictures_asked += 1

    def next_effect_key(self):
        # Twenty presses one way, then twenty back: both wrap-arounds (15 to 0
        # and 0 to 15) are passed again and again.
        key = "Right" if (self.effect_keys // 20) % 2 == 0 else "Left"
        xdotool("key", key)
        self.effect_keys += 1

    def start(self):
        out = open(os.path.join(self.args.work, "program.out"), "w")
        err = open(os.path.join(self.args.work, "program.err"), "w")
        self.process = subprocess.Popen([self.args.program], cwd=self.args.work, stdout=out, stderr=err)
        window = find_window(self.process)
        if window is None:
            return False
        for wid, x, y, _, _ in top_windows():
            if int(wid, 16) == int(window):
                self.window_x, self.window_y = x, y
        xdotool("mousemove", str(POINTER_X), str(POINTER_Y))
        return True

    def warm_up(self):
        """Lets the camera start and the start-up picture go, and makes every
        first-time allocation (a picture, the strip, an effect change) before
        memory is measured."""
        warm = self.args.warm_up
        time.sleep(warm * 0.4)
        if not self.alive():
            return False
        self.next_effect_key()
        self.photo()
        time.sleep(max(warm * 0.3, SNAPSHOT_FREEZE_S + 0.5))
        self.next_effect_key()
        time.sleep(warm * 0.3)
        return self.alive()

    def soak(self):
        """Runs the timed part; returns the samples [(seconds, memory, pictures)]."""
        a = self.args
        samples = []
        start = time.monotonic()
        end = start + a.seconds
        sample_every = a.seconds / max(1, a.samples)
        next_sample, next_effect = start, start + a.effect_every
        next_photo = start + a.photo_every if a.photo_every > 0 else float("inf")
        while True:
            now = time.monotonic()
            if not self.alive():
                return samples
            if now >= next_sample - 0.001:
                server = memory_sample(self.server) if self.server else None
                samples.append((now - start, memory_sample(self.process.pid), self.pictures_asked, server))
                next_sample += sample_every
            if now >= end:
                return samples
            if now >= next_effect:
                self.next_effect_key()
                next_effect += a.effect_every
            if now >= next_photo:
                self.photo()
                next_photo += a.photo_every
            time.sleep(max(0.0, min(next_sample, next_effect, next_photo, end) - time.monotonic()))

    def close(self):
        """Asks the program to close as File > Exit does; returns how it ended."""
        if not self.alive():
            return "died"
        # With no window manager the toolkit's menu keys (Alt+F, the Ctrl+Q it
        # shows beside Exit) do not reach the menus: click File, then Exit,
        # the last item of the menu that opens.
        before = top_windows()
        xdotool("mousemove", str(self.window_x + FILE_MENU_X), str(self.window_y + FILE_MENU_Y), "click", "1")
        menu = None
        for _ in range(20):
            time.sleep(0.1)
            opened = [w for w in top_windows() if w[0] not in {b[0] for b in before}]
            if opened:
                menu = opened[0]
                break
        if menu:
            _, x, y, _, height = menu
            xdotool("mousemove", str(x + LAST_ITEM_X), str(y + height - LAST_ITEM_FROM_BOTTOM))
            time.sleep(0.3)
            xdotool("click", "1")
        try:
            self.process.wait(CLOSE_TIMEOUT_S)
            return "closed" if self.process.returncode == 0 else f"closed with status {self.process.returncode}"
        except subprocess.TimeoutExpired:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            return "did not close"


def run(args):
    d = Driver(args)
    a = args
    camera = os.environ.get("MORFELLO_FAKE_CAMERAS", "?")
    print(f"Morfello soak: {a.seconds:.0f} s after a {a.warm_up:.0f} s warm-up, camera \"{camera}\"")
    photos = f"Space every {a.photo_every:g} s" if a.photo_every > 0 else "no pictures"
    print(f"input: an arrow key every {a.effect_every:g} s, {photos}; "
          f"display {os.environ.get('DISPLAY', '?')} (Xvfb), Mesa software GL")
    sys.stdout.flush()

    if not d.start():
        fail("the program never showed its window" if d.process.poll() is None else "the program ended at start")
        if d.process.poll() is None:
            d.process.kill()
            d.process.wait()
        return 2
    server = x_server_pid()
    d.server = server
    if not d.warm_up():
        fail("the program died during the warm-up")
        return 1

    pid = d.process.pid
    cpu0, server_cpu0 = cpu_seconds(pid), cpu_seconds(server) if server else None
    wall0, start_us = time.monotonic(), time.monotonic_ns() // 1000
    pictures_before = d.pictures_asked
    server_memory0 = memory_sample(server) if server else None
    samples = d.soak()
    server_memory1 = memory_sample(server) if server else None
    wall1, end_us = time.monotonic(), time.monotonic_ns() // 1000
    cpu1, server_cpu1 = cpu_seconds(pid), cpu_seconds(server) if server else None
    soaked_s = wall1 - wall0
    if d.alive():
        time.sleep(SETTLE_S)
    ending = d.close()

    print()
    print("      time  VmRSS kB   anonymous   file  shared  threads  open files  pictures  X server kB")
    for seconds, memory, pictures, server_memory in samples:
        if memory:
            print(f"{seconds:8.0f} s  {memory['rss']:8d}  {memory['anon']:10d}  {memory['file']:5d}"
                  f"  {memory['shmem']:6d}  {memory['threads']:7d}  {memory['fds']:10d}  {pictures:8d}"
                  f"  {server_memory['rss'] if server_memory else 0:11d}")
    print()

    ok = True
    if d.died or ending == "died":
        fail(f"the program died {soaked_s:.0f} s into the run; the end of its error output:")
        with open(os.path.join(a.work, "program.err")) as f:
            sys.stderr.write("".join(f.readlines()[-20:]))
        ok = False

    if cpu0 is not None and cpu1 is not None and soaked_s > 0:
        line = f"CPU: {(cpu1 - cpu0) / soaked_s:.3f} s per second of run time (the program)"
        if server_cpu0 is not None and server_cpu1 is not None:
            line += f", {(server_cpu1 - server_cpu0) / soaked_s:.3f} s/s the X server (presenting frames)"
        print(line)

    measured = [s for s in samples if s[1]]
    if len(measured) >= 2:
        first, last = measured[0], measured[-1]
        grown = last[1]["rss"] - first[1]["rss"]
        pictures = last[2] - first[2]
        line = (f"memory: VmRSS {first[1]['rss']} kB after the warm-up, {last[1]['rss']} kB at the end "
                f"({grown:+d} kB over {last[0] - first[0]:.0f} s)")
        print(line)
        if pictures > 0:
            anon = last[1]["anon"] - first[1]["anon"]
            shared = last[1]["shmem"] - first[1]["shmem"]
            print(f"        per picture taken: {grown / pictures:+.1f} kB ({anon / pictures:+.1f} anonymous, "
                  f"{shared / pictures:+.1f} shared); a thumbnail's pixels alone are {THUMBNAIL_BYTES / 1024:.0f} kB")
        if server_memory0 and server_memory1:
            server_grown = server_memory1['rss'] - server_memory0['rss']
            print(f"        X server: VmRSS {server_memory0['rss']} kB after the warm-up, "
                  f"{server_memory1['rss']} kB at the end ({server_grown:+d} kB)")
            if pictures > 0:
                print(f"        per picture, program and X server: {together(first, last) / pictures:+.1f} kB "
                      f"(shared images counted once)")
        if len(measured) >= 4:
            # The second half alone: one-time growth is over by then.
            half = measured[len(measured) // 2]
            print(f"        second half: {last[1]['rss'] - half[1]['rss']:+d} kB VmRSS "
                  f"({last[1]['anon'] - half[1]['anon']:+d} anonymous, {last[1]['shmem'] - half[1]['shmem']:+d} "
                  f"shared), over {last[0] - half[0]:.0f} s and {last[2] - half[2]} pictures")
            half_pictures = last[2] - half[2]
            if half_pictures > 0 and half[3] and last[3]:
                per_picture = together(half, last) / half_pictures
                verdict = "meets" if per_picture <= GROWTH_PER_PICTURE_GOAL_KB else "MISSES"
                print(f"        second half per picture, program and X server: {per_picture:+.1f} kB "
                      f"({verdict} the goal of at most {GROWTH_PER_PICTURE_GOAL_KB} kB)")

    ticks = read_ticks(a.tick_log, start_us, end_us)
    periods = sorted((b - a_) / 1000.0 for a_, b in zip(ticks, ticks[1:]))
    if periods:
        median = statistics.median(periods)
        p99 = percentile(periods, 0.99)
        print(f"render tick period: median {median:.1f} ms ({median / RENDER_PERIOD_MS:.2f} x the "
              f"{RENDER_PERIOD_MS} ms timer period), 99th percentile {p99:.1f} ms "
              f"({p99 / RENDER_PERIOD_MS:.2f} x), longest {periods[-1]:.1f} ms; "
              f"{len(ticks)} ticks, {len(ticks) / soaked_s:.1f} per second")
        low, high = TICK_MEDIAN_GOAL_MS
        met = low <= median <= high and p99 <= TICK_P99_GOAL_MS
        print(f"        goal: median {RENDER_PERIOD_MS} ms, 99th percentile at most {TICK_P99_GOAL_MS:.0f} ms: "
              + ("met" if met else "missed"))
    else:
        fail(f"no render ticks logged in {a.tick_log}")
        ok = False

    jpegs, others = count_files(a.pictures)
    print(f"pictures: {d.pictures_asked} asked for ({d.pictures_asked - pictures_before} during the run), "
          f"{jpegs} JPEG files written")
    if jpegs != d.pictures_asked:
        fail(f"{d.pictures_asked} pictures asked for, {jpegs} whole JPEG files in {a.pictures}")
        ok = False
    if others:
        fail(f"other files in the picture folder: {' '.join(others[:10])}")
        ok = False
    print(f"end: {ending} by File > Exit" if ending.startswith("closed") else f"end: {ending}")
    if ending == "did not close":
        fail(f"the program did not close within {CLOSE_TIMEOUT_S} s of File > Exit")
        ok = False
    print("result: " + ("OK" if ok else "FAILED"))
    return 0 if ok else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True, help="the morfello executable")
    parser.add_argument("--work", required=True, help="folder for the program's output files")
    parser.add_argument("--pictures", required=True, help="the picture folder the settings name")
    parser.add_argument("--tick-log", required=True, help="the file MORFELLO_TICK_LOG names")
    parser.add_argument("--seconds", type=float, default=600, help="length of the measured run")
    parser.add_argument("--warm-up", type=float, default=20, help="seconds before measuring")
    parser.add_argument("--effect-every", type=float, default=2, help="seconds between arrow keys")
    parser.add_argument("--photo-every", type=float, default=5, help="seconds between pictures, 0: none")
    parser.add_argument("--samples", type=int, default=10, help="memory samples after the first")
    args = parser.parse_args()
    if args.seconds <= 0 or args.warm_up < 0 or args.effect_every <= 0 or args.samples < 1:
        parser.error("times must be positive")
    if 0 < args.photo_every <= SNAPSHOT_FREEZE_S + 1:
        parser.error(f"pictures need more than {SNAPSHOT_FREEZE_S + 1} s between them: "
                     f"Space is ignored while the last one holds the picture still")
    return run(args)


if __name__ == "__main__":
    sys.exit(main())
