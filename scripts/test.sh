#!/usr/bin/env bash
# Builds Dorvane with its tests and runs every test: the web page and the
# ordinary build (model, widget and window tests, real-window tests, memcheck,
# the page under Node and in chromium), then what the sanitizers add: the
# model's, the tools' and the window's tests under AddressSanitizer and UBSan
# with clang, with each fuzz target, and the model's and the tools' tests
# under both with g++.
#   --quick  only the model's and the lint tests of the ordinary build (no
#            web page, no sanitizers): a couple of minutes after a build.
# Further arguments go to every ctest run (e.g. -L model). Builds and tests
# run as many at a time as the machine has cores (DORVANE_JOBS to change it).
set -euo pipefail
cd "$(dirname "$0")/.."
quick=false
if [ "${1:-}" = --quick ]; then
    quick=true
    shift
fi
jobs=${DORVANE_JOBS:-$(nproc)}
export DORVANE_JOBS=$jobs
# Each stage says when it ended, so that a slow one shows in the log.
stage() { echo "== $1: done at $((SECONDS / 60)) min $((SECONDS % 60)) s" >&2; }

source scripts/packages.sh
bash scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
command -v npm > /dev/null || bash scripts/ensure-packages.sh npm
npm ci --no-audit --no-fund --loglevel=error
stage "packages"

if $quick; then
    cmake --preset test > /dev/null
    cmake --build --preset test -j "$jobs"
    ctest --preset quick -j "$jobs" "$@"
    exit
fi

# Each build's settings live in CMakePresets.json; the test build is also
# told where the page was built.
bash scripts/web.sh
stage "the page"
cmake --preset test -DDORVANE_WEB_DIR="$PWD/build-web" > /dev/null
cmake --build --preset test -j "$jobs"
stage "the test build"

# The sanitizer builds compile while the first run's tests wait on browsers
# and the engine, at a lower priority so that the tests keep the processor
# they need; their output goes to a log, shown if a build fails.
cmake --preset sanitize > /dev/null
cmake --preset sanitize-gcc > /dev/null
log=build-sanitize/build.log
(nice -n 10 cmake --build --preset sanitize -j "$jobs" &&
    nice -n 10 cmake --build --preset sanitize-gcc -j "$jobs") > "$log" 2>&1 &
builds=$!
tested=0
ctest --preset test -j "$jobs" "$@" || tested=$?
wait "$builds" || {
    cat "$log"
    exit 1
}
stage "the test build's tests and the sanitizer builds"
[ "$tested" -eq 0 ] || exit "$tested"

ctest --preset sanitize -j "$jobs" "$@"
stage "the clang sanitizer tests"
ctest --preset sanitize-gcc -j "$jobs" "$@"
stage "the g++ sanitizer tests"
