#!/usr/bin/env bash
# Builds Dorvane and starts its window.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}"
cmake -S . -B build -DDORVANE_BUILD_TESTS=OFF > /dev/null
cmake --build build -j2
exec ./build/ui/Dorvane
