"""Start-up as a person sees it: process start to the first complete frame,
for programs run alternately on an Xvfb whose screen is a memory-mapped file.

The screen (DIR/Xvfb_screen0, an XWD image) is sampled every couple of
milliseconds; a run's first complete frame is the last change before the
screen stays still for STILL_MS. Also reported: process start to the window's
MapNotify (as a second column) and peak resident memory. Prints medians and
the median of the per-pair ratios."""
import argparse
import mmap
import os
import queue
import signal
import statistics
import struct
import subprocess
import tempfile
import threading
import time
import zlib

STILL_MS = 700
SAMPLE_S = 0.002


class Screen:
    """The Xvfb frame buffer; `digest` hashes the rows the windows cover."""

    def __init__(self, path, top, bottom):
        self.file = open(path, 'rb')
        self.map = mmap.mmap(self.file.fileno(), 0, access=mmap.ACCESS_READ)
        (header_size,) = struct.unpack('>I', self.map[0:4])
        fields = struct.unpack('>25I', self.map[0:100])
        ncolors = fields[19]
        bytes_per_line = fields[12]
        start = header_size + ncolors * 12
        self.region = (start + top * bytes_per_line, start + bottom * bytes_per_line)

    def digest(self):
        return zlib.crc32(self.map[self.region[0] : self.region[1]])


def watch_maps(display, events):
    xev = subprocess.Popen(
        ['stdbuf', '-oL', 'xev', '-display', display, '-root', '-event', 'substructure'],
        stdout=subprocess.PIPE,
        text=True,
    )
    for line in xev.stdout:
        if line.startswith('MapNotify'):
            events.put(time.monotonic())


def settle(screen, still_ms=STILL_MS, timeout=20):
    """Waits until the screen has not changed for still_ms; returns the time of
    the last change (or of the start, when nothing changed)."""
    last = screen.digest()
    changed_at = time.monotonic()
    give_up = changed_at + timeout
    while True:
        time.sleep(SAMPLE_S)
        now = time.monotonic()
        d = screen.digest()
        if d != last:
            last, changed_at = d, now
        elif now - changed_at >= still_ms / 1000:
            return changed_at
        if now > give_up:
            raise SystemExit('the screen never settled')


def run_once(exe, display, screen, maps):
    settle(screen, 200)
    while not maps.empty():
        maps.get_nowait()
    env = dict(os.environ, DISPLAY=display)
    start = time.monotonic()
    proc = subprocess.Popen([exe], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    last_change = settle(screen)
    try:
        mapped = maps.get(timeout=1)
    except queue.Empty:
        proc.kill()
        raise SystemExit(f'{exe}: no window mapped')
    proc.send_signal(signal.SIGTERM)
    _, _, usage = os.wait4(proc.pid, 0)
    return {
        'frame': (last_change - start) * 1000.0,
        'map': (mapped - start) * 1000.0,
        'rss': usage.ru_maxrss / 1024.0,
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--runs', type=int, default=30)
    parser.add_argument('program')
    parser.add_argument('floor')
    args = parser.parse_args()

    fbdir = tempfile.mkdtemp(prefix='dorvane-fb-')
    display = f':{90 + os.getpid() % 100}'
    xvfb = subprocess.Popen(
        ['Xvfb', display, '-screen', '0', '1400x800x24', '-nolisten', 'tcp', '-fbdir', fbdir],
        stderr=subprocess.DEVNULL,
    )
    try:
        path = os.path.join(fbdir, 'Xvfb_screen0')
        for _ in range(100):
            if os.path.exists(path) and os.path.getsize(path) > 0:
                break
            time.sleep(0.05)
        time.sleep(0.3)
        # Both windows sit at 490, 92 and end above row 92 + 526.
        screen = Screen(path, 80, 92 + 526)
        maps = queue.Queue()
        threading.Thread(target=watch_maps, args=(display, maps), daemon=True).start()
        time.sleep(0.5)
        run_once(args.floor, display, screen, maps)  # warm the caches for both alike
        run_once(args.program, display, screen, maps)
        results = {args.program: [], args.floor: []}
        for _ in range(args.runs):
            for exe in (args.program, args.floor):
                results[exe].append(run_once(exe, display, screen, maps))
    finally:
        xvfb.terminate()

    med = {
        exe: {k: statistics.median(r[k] for r in runs) for k in ('frame', 'map', 'rss')}
        for exe, runs in results.items()
    }
    for exe in results:
        m = med[exe]
        print(
            f"{os.path.basename(exe):10s} first complete frame {m['frame']:7.1f} ms   "
            f"window mapped {m['map']:7.1f} ms   peak RSS {m['rss']:6.1f} MiB   "
            f"(medians of {len(results[exe])} runs)"
        )
    pairs = list(zip(results[args.program], results[args.floor]))
    for key, what in (
        ('frame', 'first complete frame'),
        ('map', 'window mapped'),
        ('rss', 'peak memory'),
    ):
        ratio = statistics.median(p[key] / f[key] for p, f in pairs)
        print(
            f'Dorvane / floor, {what}: median of ratios {ratio:.3f}, '
            f"ratio of medians {med[args.program][key] / med[args.floor][key]:.3f}"
        )


if __name__ == '__main__':
    main()
