#!/usr/bin/env bash
# Builds an optimised Prismel and measures it on a long scripted session, at
# start-up, writing the default Michel-Levy chart, and one interference colour.
# Usage: bench/run.sh [calculations]   (default 100000)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target benchmarks -j "$(nproc)" >/dev/null
session="$build/session.txt"
"$build/bench/make_session" "${1:-100000}" > "$session"
echo "session: ${1:-100000} calculations, $(wc -c < "$session") bytes of input"
"$build/bench/bench" "$build/prismel" "$build/bench/hello" "$session"
"$build/bench/chart_bench"
"$build/bench/colour_bench"
