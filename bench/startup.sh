#!/usr/bin/env bash
# Start-up time (process start to window mapped) and peak memory of Dorvane
# against a minimal Qt window, alternating, under Xvfb. RUNS=n sets the count
# (60 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" xvfb xauth x11-utils python3 coreutils
cmake -S . -B build-bench -DDORVANE_BUILD_TESTS=OFF -DDORVANE_BUILD_BENCH=ON > /dev/null
cmake --build build-bench -j2
cmake -S bench/floor -B build-bench/floor > /dev/null
cmake --build build-bench/floor -j2
xvfb-run -a -s "-screen 0 1400x800x24 -nolisten tcp" \
    python3 bench/startup_measure.py --runs "${RUNS:-60}" build-bench/ui/Dorvane build-bench/floor/floor
