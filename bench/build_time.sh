#!/usr/bin/env bash
# Measures clean builds side by side in one run: the tree of a commit to
# compare with (main by default) and the working tree, each configured as the
# README's commands configure it, built once for the program alone and once
# for everything, tests included.  Prints the CPU seconds (user + system, of
# every compiler and linker run) and the ratios, which are the goals: the
# program alone at most 30% of before, everything at most 40%.  CPU seconds,
# unlike the time on the clock, do not depend on the number of cores.
# On a machine that others share, a compiler waiting on a busy core is
# charged more CPU time, so each build is run ROUNDS times (default 1), the
# two trees in turn, and the least time of each is kept.
#   Usage: [ROUNDS=n] [JOBS=n] bench/build_time.sh [commit]   (default main)
set -euo pipefail
cd "$(dirname "$0")/.."
base=${1:-main}
jobs=${JOBS:-8}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

mkdir "$scratch/before" "$scratch/after"
git archive "$base" | tar -x -C "$scratch/before"
git ls-files -z | tar --null -cf - -T - | tar -xf - -C "$scratch/after"

# CPU seconds of `cmake --build` in a fresh build folder of $1, for the
# targets after it (all when none).
cpu_seconds() {
  local source=$1
  shift
  rm -rf "$source/build"
  cmake -S "$source" -B "$source/build" >/dev/null
  local targets=()
  for target in "$@"; do targets+=(--target "$target"); done
  /usr/bin/time -f '%U %S' -o "$scratch/time" \
    cmake --build "$source/build" -j "$jobs" "${targets[@]}" >/dev/null 2>&1
  awk '{ printf "%.1f", $1 + $2 }' "$scratch/time"
}

least() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }
before_program="" after_program="" before_all="" after_all=""
for ((round = 0; round < ${ROUNDS:-1}; round++)); do
  before_program=$(least "$before_program" "$(cpu_seconds "$scratch/before" prismel)")
  after_program=$(least "$after_program" "$(cpu_seconds "$scratch/after" prismel)")
  before_all=$(least "$before_all" "$(cpu_seconds "$scratch/before")")
  after_all=$(least "$after_all" "$(cpu_seconds "$scratch/after")")
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f%%", 100 * a / b }'; }
printf '%-28s %10s %10s %8s %6s\n' "clean build, CPU seconds" "$base" "this tree" ratio goal
printf '%-28s %10s %10s %8s %6s\n' "the program alone" "$before_program" "$after_program" \
  "$(ratio "$after_program" "$before_program")" "30%"
printf '%-28s %10s %10s %8s %6s\n' "everything, tests included" "$before_all" "$after_all" \
  "$(ratio "$after_all" "$before_all")" "40%"
