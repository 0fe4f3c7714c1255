#!/usr/bin/env bash
# Builds an optimised Prismel and measures the interference figure: a
# 512 x 512 figure in white light against the same figure in one wavelength,
# in milliseconds, and one position of the stage in microseconds.
# Usage: bench/figure.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target figure_bench -j 4 >/dev/null
"$build/bench/figure_bench"
