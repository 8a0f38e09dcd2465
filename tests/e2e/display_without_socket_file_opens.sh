#!/usr/bin/env bash
# A display reached only through its abstract socket (as in sandboxes, where
# /tmp/.X11-unix is not shared) opens like any other; an unreachable one is
# explained in one line.
set -uo pipefail
exe=$(realpath "$1")
num=$((90 + RANDOM % 100))
Xvfb ":$num" -screen 0 1400x800x24 -nolisten tcp 2>/dev/null &
xvfb=$!
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
app=
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$num" ] && break; sleep 0.1; done
# Hide the socket file; the abstract socket of the same name stays.
mv "/tmp/.X11-unix/X$num" "/tmp/.X11-unix/hidden$num"

DISPLAY=":$num" "$exe" 2>/tmp/dorvane-display-$num.err &
app=$!
if ! DISPLAY=":$num" timeout 20 xdotool search --sync --name '^Dorvane$' >/dev/null; then
    echo "no window on :$num: $(cat /tmp/dorvane-display-$num.err)"
    exit 1
fi
kill "$app"
mv "/tmp/.X11-unix/hidden$num" "/tmp/.X11-unix/X$num"

# A display number nothing listens on.
out=$(DISPLAY=":$((num + 200))" "$exe" 2>&1)
status=$?
if [ "$status" -ne 1 ] || [ "$(printf '%s\n' "$out" | wc -l)" -ne 1 ]; then
    echo "unreachable display: status $status, output: $out"
    exit 1
fi
echo "ok: opened through the abstract socket; unreachable display: $out"
