#!/usr/bin/env bash
# The outer size is the designed 895 x 526 under a window manager that reports
# its frame (openbox here), and the client area 887 x 499 where none does.
set -euo pipefail
exe=$(realpath "$1")

if [ -z "${INSIDE_XVFB:-}" ]; then
    INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1400x800x24 -nolisten tcp" "$0" "$exe"
fi

client_size() { # window id -> "W H"
    xwininfo -id "$1" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w, h}'
}

"$exe" &
app=$!
trap 'kill $app ${wm:-} 2>/dev/null || true' EXIT
wid=$(timeout 20 xdotool search --sync --name '^Dorvane$' | head -n 1)
sleep 0.5
read -r w h < <(client_size "$wid")
if [ "$w $h" != "887 499" ]; then
    echo "without a window manager the client area is $w x $h, not 887 x 499"
    exit 1
fi
kill "$app"
wait "$app" 2>/dev/null || true

openbox > /dev/null 2>&1 &
wm=$!
sleep 1
"$exe" &
app=$!
timeout 20 xdotool search --sync --name '^Dorvane$' > /dev/null
sleep 1
# The client window: the one of that name that carries the frame extents.
for id in $(xdotool search --name '^Dorvane$'); do
    if xprop -id "$id" _NET_FRAME_EXTENTS | grep -q '='; then wid=$id; fi
done
read -r w h < <(client_size "$wid")
extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
IFS=, read -r left right top bottom <<<"$extents"
outer="$((w + left + right)) x $((h + top + bottom))"
if [ "$outer" != "895 x 526" ]; then
    echo "under openbox the outer size is $outer (client $w x $h, frame $extents), not 895 x 526"
    exit 1
fi
echo "ok: 887 x 499 without a window manager; outer $outer under openbox (frame $extents)"
