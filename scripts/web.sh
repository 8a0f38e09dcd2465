#!/usr/bin/env bash
# Builds the web page, build-web/dorvane.html: the model compiled to
# WebAssembly and inlined with the page's markup, style and script
# (DORVANE_JOBS compile jobs at once, else the preset's).
# Also build-web/site/, the same page as a folder for a static host, with
# a manifest and a worker that keeps it for use offline.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/ensure-packages.sh "${WEB_PACKAGES[@]}"
# The chart library is inlined from the npm packages the lock file pins.
if [ ! -d node_modules/uplot ]; then
    command -v npm > /dev/null || bash scripts/ensure-packages.sh npm
    npm ci --no-audit --no-fund --loglevel=error
fi
# The NEC-2 engine's source, Debian's nec2c, fetched and verified once.
bash scripts/nec2c-source.sh build-web/nec2c-src
# Debian's emscripten runs its JavaScript optimiser with the system Node.js,
# whose modules live here.
export NODE_PATH=/usr/share/nodejs
# The preset names emscripten's toolchain, as emcmake would.
cmake --preset web > /dev/null
cmake --build --preset web ${DORVANE_JOBS:+-j "$DORVANE_JOBS"}
echo "The page: $(realpath build-web/dorvane.html)"
echo "For a web host: $(realpath build-web/site)/"
