#!/usr/bin/env bash
# Starts the built window under Xvfb, waits for the window titled "Dorvane",
# presses Enter (the focus starts on Exit) and expects exit code 0.
set -euo pipefail
exe=$(realpath "$1")

if [ -z "${INSIDE_XVFB:-}" ]; then
    INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1400x800x24 -nolisten tcp" "$0" "$exe"
fi

"$exe" &
app=$!
trap 'kill $app 2>/dev/null || true' EXIT
wid=$(timeout 20 xdotool search --sync --name '^Dorvane$' | head -n 1)
xdotool windowfocus --sync "$wid"
sleep 0.3
xdotool key Return
status=0
timeout 10 tail --pid=$app -f /dev/null || { echo "Dorvane did not exit after Enter"; exit 1; }
wait $app || status=$?
trap - EXIT
if [ "$status" -ne 0 ]; then
    echo "Dorvane exited with $status"
    exit 1
fi
echo "Dorvane exited with 0 after Enter"
