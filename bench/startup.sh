#!/usr/bin/env bash
# Start-up as a person sees it (process start to the first complete frame,
# read from Xvfb's memory-mapped screen), the time to the window's map, and
# peak memory, of Dorvane against a minimal Qt window, alternating. RUNS=n
# sets the number of pairs (30 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" xvfb xauth x11-utils python3 coreutils
cmake --preset bench > /dev/null
cmake --build --preset bench
cmake -S bench/floor -B build-bench/floor > /dev/null
cmake --build build-bench/floor -j2
python3 bench/startup_measure.py --runs "${RUNS:-30}" build-bench/ui/Dorvane build-bench/floor/floor
