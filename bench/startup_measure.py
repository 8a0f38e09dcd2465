"""Times process start to first window map, and peak memory, for programs
run alternately on the current X display. Prints medians and ratios."""
import argparse
import os
import queue
import signal
import statistics
import subprocess
import threading
import time


def watch_maps(events):
    # xev reports every top-level window mapped on the root window.
    xev = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
                           stdout=subprocess.PIPE, text=True)
    for line in xev.stdout:
        if line.startswith("MapNotify"):
            events.put(time.monotonic())
    return xev


def run_once(exe, events):
    while not events.empty():
        events.get_nowait()
    start = time.monotonic()
    proc = subprocess.Popen([exe], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        mapped = events.get(timeout=20)
    except queue.Empty:
        proc.kill()
        raise SystemExit(f"{exe}: no window mapped")
    time.sleep(0.2)  # let it finish its first paint before memory is read
    proc.send_signal(signal.SIGTERM)
    _, _, usage = os.wait4(proc.pid, 0)
    return (mapped - start) * 1000.0, usage.ru_maxrss / 1024.0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("program")
    parser.add_argument("floor")
    args = parser.parse_args()

    events = queue.Queue()
    threading.Thread(target=watch_maps, args=(events,), daemon=True).start()
    time.sleep(0.5)
    results = {args.program: [], args.floor: []}
    run_once(args.floor, events)  # warm the caches for both alike
    run_once(args.program, events)
    for _ in range(args.runs):
        for exe in (args.program, args.floor):
            results[exe].append(run_once(exe, events))

    med = {}
    for exe, runs in results.items():
        t = statistics.median(r[0] for r in runs)
        m = statistics.median(r[1] for r in runs)
        med[exe] = (t, m)
        print(f"{os.path.basename(exe):10s} start-to-map median {t:7.1f} ms   "
              f"peak RSS median {m:6.1f} MiB   ({len(runs)} runs)")
    t_ratio = med[args.program][0] / med[args.floor][0]
    m_ratio = med[args.program][1] / med[args.floor][1]
    print(f"ratio Dorvane / floor: time {t_ratio:.3f}, memory {m_ratio:.3f}")


if __name__ == "__main__":
    main()
