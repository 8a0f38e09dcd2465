#!/usr/bin/env bash
# Builds Dorvane and starts its window.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
# The build's settings live in CMakePresets.json.
cmake --preset release > /dev/null
cmake --build --preset release
exec ./build/ui/Dorvane
