#!/usr/bin/env bash
# Reads Dorvane as a screen reader does: over the desktop accessibility bus
# (AT-SPI), with the real window on Xvfb. See screen_reader_client.py.
set -euo pipefail
exe=$(realpath "$1")
here=$(dirname "$(realpath "$0")")

if [ -z "${INSIDE_SESSION:-}" ]; then
    INSIDE_SESSION=1 exec dbus-run-session -- xvfb-run -a -s "-screen 0 1400x800x24 -nolisten tcp" "$0" "$exe"
fi

/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$exe" &
app=$!
trap 'kill $app $launcher 2>/dev/null || true' EXIT
timeout 20 xdotool search --sync --name '^Dorvane$' > /dev/null
timeout 60 /usr/bin/python3 "$here/screen_reader_client.py"
