#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian packages (dpkg-buildpackage -b -us -uc) from a copy of the working tree,
# checks them with lintian (no errors allowed), unpacks them into a scratch root (no
# installation into the system) and starts what they hold from there: tesmo-palette --help,
# the Python module's import, the demo under the offscreen platform for a second; and
# validates the demo's desktop entry and AppStream metadata as installed.
#   scripts/build-debs.sh [WORK_DIR]    (default build-debs/; JOBS=N sets the parallelism)
# The packages are left in WORK_DIR; WORK_DIR/root is the unpacked tree.
set -euo pipefail

src="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(realpath -m "${1:-$src/build-debs}")"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
rm -rf "$work"
mkdir -p "$work/src" "$work/root"

# The tracked and the new files of the working tree, without build trees or anything ignored
# (outside a git checkout of its own: everything but the build trees).
if [ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" = "$src" ]; then
  (cd "$src" && git ls-files -z --cached --others --exclude-standard \
    | xargs -0 -r -I{} sh -c 'test -e "{}" && printf "%s\0" "{}"' \
    | tar --null -T - -cf -) | tar -xf - -C "$work/src"
else
  tar -C "$src" --exclude='./build*' --exclude='./obj-*' --exclude='./.git' -cf - . \
    | tar -xf - -C "$work/src"
fi

(cd "$work/src" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -b -us -uc)

changes=("$work"/*.changes)
lintian --fail-on error "${changes[@]}"

for deb in "$work"/*.deb; do
  dpkg -x "$deb" "$work/root"
done

root="$work/root"
multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
export LD_LIBRARY_PATH="$root/usr/lib/$multiarch"
export QT_QPA_PLATFORM=offscreen

echo "build-debs: tesmo-palette --help"
"$root/usr/bin/tesmo-palette" --help > /dev/null
"$root/usr/bin/tesmo-palette" samples --size 16 "$work/palettes" > /dev/null
test -s "$root/usr/share/man/man1/tesmo-palette.1.gz"

echo "build-debs: import tesmo_palette"
PYTHONPATH="$root/usr/lib/python3/dist-packages" /usr/bin/python3 -c '
import sys, tesmo_palette
assert tesmo_palette.__file__.startswith(sys.argv[1]), tesmo_palette.__file__
print("tesmo_palette", tesmo_palette.__version__, len(tesmo_palette.samples(16)), "sample folders")
' "$root"

echo "build-debs: the demo for a second"
status=0
timeout 1 "$root/usr/bin/tesmo-palette-demo" || status=$?
if [ "$status" -ne 124 ]; then
  echo "build-debs: the demo ended with status $status before its second was up" >&2
  exit 1
fi

echo "build-debs: the Designer plugin's libraries"
if ldd "$root/usr/lib/$multiarch/qt6/plugins/designer/libtesmo_designer_plugin.so" | grep -q "not found"; then
  ldd "$root/usr/lib/$multiarch/qt6/plugins/designer/libtesmo_designer_plugin.so" >&2
  exit 1
fi

desktop-file-validate "$root/usr/share/applications/"*.desktop
appstreamcli validate --no-net "$root/usr/share/metainfo/"*.metainfo.xml

echo "build-debs: packages in $work:"
ls "$work"/*.deb
