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

bash scripts/web.sh
cmake -S . -B build-test -DDORVANE_BUILD_TESTS=ON -DDORVANE_WEB_DIR="$PWD/build-web" > /dev/null
cmake --build build-test -j2
(cd build-test && ctest --output-on-failure -j2 "$@")

cmake -S . -B build-sanitize -DCMAKE_CXX_COMPILER=clang++-14 -DDORVANE_SANITIZE=ON \
    -DDORVANE_BUILD_FUZZ=ON -DDORVANE_BUILD_TESTS=ON > /dev/null
cmake --build build-sanitize -j2
cd build-sanitize
ctest --output-on-failure -j2 "$@"
