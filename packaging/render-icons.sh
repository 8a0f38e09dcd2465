#!/usr/bin/env bash
# Renders the PNG icon sizes from icons/dorvane.svg (needs librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/icons"
for size in 16 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" dorvane.svg -o "dorvane-$size.png"
done
