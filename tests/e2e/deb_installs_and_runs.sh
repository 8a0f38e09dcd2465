#!/usr/bin/env bash
# Builds the .deb, unpacks it into a fresh prefix, checks its files and Qt
# dependencies, and starts both programs from that prefix.
set -euo pipefail
build=$(realpath "$1")
src=$(realpath "$(dirname "$0")/../..")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB > cpack.log) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libqt6widgets6' <<<"$depends" || { echo "no Qt Widgets dependency: $depends"; exit 1; }

prefix="$work/root"
dpkg-deb -x "$deb" "$prefix"
for f in usr/bin/Dorvane usr/bin/dorvane-sheet \
         usr/share/applications/org.dorvane.Dorvane.desktop \
         usr/share/metainfo/org.dorvane.Dorvane.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/org.dorvane.Dorvane.svg \
         usr/share/icons/hicolor/48x48/apps/org.dorvane.Dorvane.png; do
    [ -e "$prefix/$f" ] || { echo "missing from the package: $f"; exit 1; }
done
desktop-file-validate "$prefix/usr/share/applications/org.dorvane.Dorvane.desktop"
appstreamcli validate --no-net "$prefix/usr/share/metainfo/org.dorvane.Dorvane.metainfo.xml" > /dev/null

"$prefix/usr/bin/dorvane-sheet" | grep -qx 'nlblCylLen 652.8' || { echo "dorvane-sheet from the package failed"; exit 1; }
"$src/tests/e2e/window_exits_on_enter.sh" "$prefix/usr/bin/Dorvane"
echo "package $(basename "$deb") installs and runs"
