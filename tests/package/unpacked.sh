#!/usr/bin/env bash
# Unpacks the Debian package that build.sh made into a scratch folder (nothing
# is installed on the machine), checks that it holds the program and its
# manual page, and runs the unpacked program through one calculation.
#
#   unpacked.sh PACKAGE_DIR SOURCE_DIR BUILT_BINARY
set -euo pipefail
package_dir=$1 source_dir=$2 built_binary=$3
deb=$(echo "$package_dir"/prismel_*.deb)
root=$package_dir/unpacked

rm -rf "$root"
dpkg-deb -x "$deb" "$root"

program=$root/usr/bin/prismel
manual=$root/usr/share/man/man1/prismel.1
[ -x "$program" ] || { echo "no program at usr/bin/prismel" >&2; exit 1; }
cmp "$manual" "$source_dir/doc/prismel.1"

# Topic C: the retardation of a plate of birefringence 0.009, 30 microns thick.
session=$'C\n1\n0.009\n30\n\nQ\nQ\n'
output=$(printf '%s' "$session" | "$program"; echo "exit $?")
expected=$(printf '%s' "$session" | "$built_binary"; echo "exit $?")

for line in $'\tRetardation    = 270.0 nm.' $'\tBirefringence  = 0.0090' \
            $'\tThickness      = 30.0 microns.' 'Quit Prismel' 'exit 0'; do
  if ! grep -qxF -- "$line" <<<"$output"; then
    echo "the unpacked program did not print the line: $line" >&2
    exit 1
  fi
done
# The packaged program is the one that was built, stripped.
if [ "$output" != "$expected" ]; then
  echo "the unpacked program and the built one differ on the same session" >&2
  diff <(echo "$expected") <(echo "$output") >&2 || true
  exit 1
fi
