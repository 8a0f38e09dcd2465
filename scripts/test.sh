#!/usr/bin/env bash
# Builds Dorvane with its tests and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
cmake -S . -B build-test -DDORVANE_BUILD_TESTS=ON > /dev/null
cmake --build build-test -j2
cd build-test
ctest --output-on-failure -j2 "$@"
