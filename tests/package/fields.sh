#!/usr/bin/env bash
# Checks the control fields of the Debian package that build.sh made.
#
#   fields.sh PACKAGE_DIR VERSION
set -euo pipefail
package_dir=$1 version=$2
deb=$(echo "$package_dir"/prismel_*.deb)
status=0

expect() {  # FIELD EXPECTED
  local actual
  actual=$(dpkg-deb -f "$deb" "$1")
  if [ "$actual" != "$2" ]; then
    echo "$1: expected '$2', found '$actual'" >&2
    status=1
  fi
}

expect Package prismel
expect Version "$version"
expect Architecture "$(dpkg --print-architecture)"
expect Maintainer "Prismel maintainers <maintainers@prismel.invalid>"

description=$(dpkg-deb -f "$deb" Description)
summary=${description%%$'\n'*}
if [ -z "$summary" ] || [ "$summary" = "$description" ]; then
  echo "Description needs a summary line and a longer text, found: $description" >&2
  status=1
fi

# dpkg-shlibdeps names the shared libraries that the binary links against; the
# C++ runtime is linked in, so the C library is the one every build needs.
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
for library in libc6; do
  if ! grep -qxF "$library" <<<"$names"; then
    echo "Depends lacks $library: '$depends'" >&2
    status=1
  fi
done

exit $status
