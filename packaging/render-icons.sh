#!/usr/bin/env bash
# Renders the PNG icon sizes from icons/dorvane.svg, and the web app's
# maskable icon from icons/dorvane-maskable.svg (needs librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/icons"
# 192 and 512 are the sizes an installed web app is asked for.
for size in 16 32 48 64 128 192 256 512; do
    rsvg-convert -w "$size" -h "$size" dorvane.svg -o "dorvane-$size.png"
done
for size in 192 512; do
    rsvg-convert -w "$size" -h "$size" dorvane-maskable.svg -o "dorvane-maskable-$size.png"
done
