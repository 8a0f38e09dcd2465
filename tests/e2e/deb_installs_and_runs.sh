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
         usr/share/doc/dorvane/copyright \
         usr/share/icons/hicolor/scalable/apps/org.dorvane.Dorvane.svg \
         usr/share/icons/hicolor/48x48/apps/org.dorvane.Dorvane.png; do
    [ -e "$prefix/$f" ] || { echo "missing from the package: $f"; exit 1; }
done
desktop-file-validate "$prefix/usr/share/applications/org.dorvane.Dorvane.desktop"
appstreamcli validate --no-net "$prefix/usr/share/metainfo/org.dorvane.Dorvane.metainfo.xml" > /dev/null
grep -q '<project_license>GPL-3.0-or-later</project_license>' \
    "$prefix/usr/share/metainfo/org.dorvane.Dorvane.metainfo.xml" || { echo "metainfo names no GPL-3.0-or-later"; exit 1; }
# The copyright file in Debian's machine-readable format, one licence for all.
copyright="$prefix/usr/share/doc/dorvane/copyright"
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || { echo "copyright file is not machine-readable"; exit 1; }
grep -qx 'License: GPL-3.0+' "$copyright" || { echo "copyright file names no GPL-3.0+"; exit 1; }
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -qw 'nec2c' <<<"$recommends" || { echo "the package does not recommend nec2c: $recommends"; exit 1; }

"$prefix/usr/bin/dorvane-sheet" | grep -qx 'nlblCylLen 652.8' || { echo "dorvane-sheet from the package failed"; exit 1; }
"$src/tests/e2e/window_exits_on_enter.sh" "$prefix/usr/bin/Dorvane"
echo "package $(basename "$deb") installs and runs"
