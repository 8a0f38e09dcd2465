#!/usr/bin/env bash
# Without a display the window cannot open: one clear line, not Qt's abort.
set -uo pipefail
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" 2>&1)
status=$?
lines=$(printf '%s\n' "$out" | wc -l)
if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -q 'xvfb-run' <<<"$out"; then
    echo "unexpected: status $status, output: $out"
    exit 1
fi
echo "ok: $out"
