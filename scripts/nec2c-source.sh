#!/usr/bin/env bash
# Fetches the NEC-2 engine's source, Debian's source package nec2c, into the
# web build tree (build-web/nec2c-src by default), checked as apt checks it:
# the Sources index signed by Debian's archive key, the files' checksums from
# that index, and dpkg-source's checks of the .dsc when unpacking. The
# system's apt configuration is left as it is: the deb-src line, the lists
# and the cache are private to the build tree. A source already verified and
# unpacked there is not fetched again.
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian 12's nec2c; the page's engine must be the same code as the binary
# the report tool runs (1.3-4+b1 is a rebuild of this source).
readonly version=1.3-4
readonly dest=${1:-build-web/nec2c-src}
readonly stamp=$dest/.dorvane-verified
readonly keyring=/usr/share/keyrings/debian-archive-keyring.gpg

if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "nec2c $version" ]; then
    exit 0
fi
source scripts/packages.sh
bash scripts/ensure-packages.sh dpkg-dev debian-archive-keyring

apt_dir=$(realpath -m "$dest/../nec2c-apt")
rm -rf "$apt_dir" "$dest"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/download"
echo "deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main" > "$apt_dir/sources.list"
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
apt-get "${apt_options[@]}" -qq update

offered=$(apt-cache "${apt_options[@]}" showsrc nec2c | sed -n 's/^Version: //p' | sort -u | tr '\n' ' ')
if [ "${offered% }" != "$version" ]; then
    echo "nec2c-source.sh: Debian offers nec2c source ${offered:-none}where this build pins $version; stopping." >&2
    exit 1
fi
# apt downloads as its own unprivileged user when it can write there.
if [ "$(id -u)" = 0 ] && id _apt > /dev/null 2>&1; then chown _apt "$apt_dir/download"; fi
# Downloaded only, so that the unpacking below runs dpkg-source's own checks
# (apt-get source would pass it --no-check).
(cd "$apt_dir/download" && apt-get "${apt_options[@]}" -qq --download-only source "nec2c=$version")
dsc=$apt_dir/download/nec2c_$version.dsc
if [ "$(sed -n 's/^Version: //p' "$dsc")" != "$version" ]; then
    echo "nec2c-source.sh: the fetched nec2c.dsc is not version $version; stopping." >&2
    exit 1
fi
# The .dsc's own signature is its maintainer's, whose key is in debian-keyring
# rather than the archive keyring, so dpkg-source warns that it cannot check
# it; the .dsc and its files are covered by the signed index.
dpkg-source --require-strong-checksums -x "$dsc" "$dest" > /dev/null
echo "nec2c $version" > "$stamp"
echo "nec2c $version source verified into $dest"
