#!/usr/bin/env bash
# The engine installed as a package for other programs: cmake --install into a fresh folder, then
# a small C program built against it twice, with pkg-config and with find_package, and run.
#   install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" --component vaporix >/dev/null
cmake --install "$build" --prefix "$work/prefix" --component dev >/dev/null
lib=$(find "$work/prefix" -name 'libZervo43.so.*.*' | head -1)
test -f "$work/prefix/include/zervo43.h"
readelf -d "$lib" | grep -q 'SONAME.*libZervo43\.so\.1\]'

export PKG_CONFIG_PATH=$(dirname "$(find "$work/prefix" -name zervo43.pc)")
cc -Wall -Wextra -Werror -o "$work/client" "$source/client.c" $(pkg-config --cflags --libs zervo43) -lm
LD_LIBRARY_PATH=$(pkg-config --variable=libdir zervo43) "$work/client"

cmake -S "$source" -B "$work/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/consumer" >/dev/null
LD_LIBRARY_PATH=$(dirname "$lib") "$work/consumer/client"
echo "installed engine: built and ran with pkg-config and find_package"
