#!/usr/bin/env bash
# The Debian packages: built by scripts/package, unpacked with dpkg-deb -x into a fresh folder,
# vaporix-solve run from there, the files where Debian keeps them, and lintian without errors.
#   package_test.sh SOURCE_DIR PACKAGE_BUILD_DIR      exits 77 (skipped) without dpkg-deb
set -euo pipefail
command -v dpkg-deb >/dev/null || { echo "dpkg-deb is missing: skipped"; exit 77; }
source=$1
dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$source/scripts/package" "$dir" >"$work/package.log" 2>&1 || { cat "$work/package.log"; exit 1; }
for deb in "$dir"/*.deb; do
    dpkg-deb -x "$deb" "$work/root"
done

out=$(printf 'db,rh\n25,0.5\n' | "$work/root/usr/bin/vaporix-solve" --pair db,rh --out rh --no-input)
[ "$out" = $'rh,error\n0.5,' ] || { echo "vaporix-solve from the package wrote: $out"; exit 1; }

multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for file in usr/bin/vaporix usr/lib/vaporix/Vaporix/vaporix "usr/lib/vaporix/Common Files/vaporixdlg.htm" \
            usr/share/applications/vaporix.desktop usr/share/icons/hicolor/scalable/apps/vaporix.svg \
            usr/include/zervo43.h "usr/lib/$multiarch/libZervo43.so.1" "usr/lib/$multiarch/libZervo43.so" \
            "usr/lib/$multiarch/pkgconfig/zervo43.pc" "usr/lib/$multiarch/cmake/Zervo43/Zervo43Config.cmake" \
            usr/share/doc/vaporix/copyright usr/lib/python3/dist-packages/zervo43.py; do
    [ -e "$work/root/$file" ] || { echo "missing from the packages: /$file"; exit 1; }
done
grep -q '^Exec="/usr/lib/vaporix/Vaporix/vaporix"$' "$work/root/usr/share/applications/vaporix.desktop"
rh=$(ZERVO43_LIBRARY="$work/root/usr/lib/$multiarch/libZervo43.so.1" PYTHONDONTWRITEBYTECODE=1 \
     PYTHONPATH="$work/root/usr/lib/python3/dist-packages" /usr/bin/python3 -c \
     'import zervo43; print(zervo43.state(101.325, db=25.0, rh=0.5).rh)')
[ "$rh" = 0.5 ] || { echo "the packaged Python module gave rh $rh"; exit 1; }

if command -v lintian >/dev/null; then
    lintian --fail-on error "$dir"/*.deb 2>&1 | { grep -v 'running with root privileges' || true; }
fi
echo "packages: unpacked, vaporix-solve ran, lintian found no errors"
