#!/usr/bin/env bash
# Builds Dorvane with its tests and runs every test: the web page and the
# ordinary build (model, widget and window tests, real-window tests, memcheck,
# the page under Node and in chromium), then the whole suite again under
# AddressSanitizer and UBSan together with each fuzz target.
# Extra arguments go to both ctest runs (e.g. -L model).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
command -v npm > /dev/null || bash scripts/ensure-packages.sh npm
npm ci --no-audit --no-fund --loglevel=error

# Each build's settings live in CMakePresets.json; the test build is also
# told where the page was built.
bash scripts/web.sh
cmake --preset test -DDORVANE_WEB_DIR="$PWD/build-web" > /dev/null
cmake --build --preset test
ctest --preset test "$@"

cmake --preset sanitize > /dev/null
cmake --build --preset sanitize
ctest --preset sanitize "$@"
