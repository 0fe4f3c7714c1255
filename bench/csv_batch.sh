#!/usr/bin/env bash
# Measures a CSV batch of `retardation` rows, side by side in one run with
# its yardsticks: the same arithmetic done by numpy (loadtxt, savetxt), and
# cat moving Prismel's output through the same kind of pipe.  Reports the
# peak memory of Prismel at that row count and at a tenth of it, to show it
# stays flat.
#   Usage: [ROUNDS=n] bench/csv_batch.sh [rows]   (default 1000000)
# Needs python3-numpy.
set -euo pipefail
cd "$(dirname "$0")/.."
rows=${1:-1000000}
build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target prismel -j "$(nproc)" >/dev/null
python=/usr/bin/python3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$python" bench/make_rows.py "$rows" >"$scratch/rows.csv"
"$python" bench/make_rows.py $((rows / 10)) >"$scratch/tenth.csv"
echo "rows: $rows, $(wc -c <"$scratch/rows.csv") bytes of input"

# Seconds taken by a command, its output into a pipe drained by cat.
timed() {
  local start end
  start=$(date +%s.%N)
  "$@" | cat >/dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}

# The median of a list of times, one a line.
median() { sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }

# One run of each varies by a third or more on a busy machine, so Prismel and
# cat run in turns ROUNDS times (default 9) and numpy, some 20 times slower,
# in every third round; the medians are compared.
"$build/prismel" retardation --csv "$scratch/rows.csv" >"$scratch/out.csv"
rounds=${ROUNDS:-9}
: >"$scratch/prismel.times" >"$scratch/cat.times" >"$scratch/numpy.times"
for ((round = 0; round < rounds; round++)); do
  timed "$build/prismel" retardation --csv "$scratch/rows.csv" >>"$scratch/prismel.times"
  timed cat "$scratch/out.csv" >>"$scratch/cat.times"
  if ((round % 3 == 0)); then
    timed "$python" bench/numpy_retardation.py "$scratch/rows.csv" >>"$scratch/numpy.times"
  fi
done
prismel=$(median <"$scratch/prismel.times")
cat_time=$(median <"$scratch/cat.times")
numpy=$(median <"$scratch/numpy.times")
peak=$( { /usr/bin/time -f '%M' "$build/prismel" retardation --csv "$scratch/rows.csv" >/dev/null; } 2>&1)
peak_tenth=$( { /usr/bin/time -f '%M' "$build/prismel" retardation --csv "$scratch/tenth.csv" >/dev/null; } 2>&1)

echo "medians of $rounds rounds (numpy of $(wc -l <"$scratch/numpy.times"))"
printf 'prismel batch:  %8.3f s\n' "$prismel"
printf 'numpy:          %8.3f s   (prismel %.1fx faster; goal 10x)\n' "$numpy" \
  "$(echo "$numpy / $prismel" | bc -l)"
printf 'cat of output:  %8.3f s   (prismel takes %.1fx as long; goal 5x, 3x beyond)\n' "$cat_time" \
  "$(echo "$prismel / $cat_time" | bc -l)"
printf 'peak memory:    %8d KB at %d rows, %d KB at %d rows (goal under 8 MB)\n' "$peak" "$rows" \
  "$peak_tenth" $((rows / 10))
