#!/usr/bin/env bash
# Remakes docs/dorvane.png: the real window under Xvfb, at start-up.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" xvfb xauth xdotool imagemagick
cmake --preset release > /dev/null
cmake --build --preset release --target Dorvane
if [ -z "${INSIDE_XVFB:-}" ]; then
    INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1400x700x24 -nolisten tcp" "$0"
fi
build/ui/Dorvane &
app=$!
trap 'kill $app 2>/dev/null || true' EXIT
wid=$(timeout 20 xdotool search --sync --name '^Dorvane$' | head -n 1)
sleep 1
import -window "$wid" docs/dorvane.png
echo "wrote docs/dorvane.png"
