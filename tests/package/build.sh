#!/usr/bin/env bash
# Builds the Debian package of a configured and built tree, the way a
# maintainer does with `cpack -G DEB`, into a scratch folder of that tree.
#
#   build.sh CPACK BUILD_DIR PACKAGE_DIR
set -euo pipefail
cpack=$1 build_dir=$2 package_dir=$3

rm -rf "$package_dir"
mkdir -p "$package_dir"
"$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$package_dir"

shopt -s nullglob
debs=("$package_dir"/prismel_*.deb)
if [ ${#debs[@]} -ne 1 ]; then
  echo "expected one prismel_*.deb in $package_dir, found ${#debs[@]}" >&2
  exit 1
fi
echo "built ${debs[0]}"
