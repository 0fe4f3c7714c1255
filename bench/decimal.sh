#!/usr/bin/env bash
# The comparison of the decimal conversions with printf and strtod, on many
# times the values the tests use: PRISMEL_DECIMAL_SCALE times (default 50,
# some 200 million values).
#   Usage: bench/decimal.sh [scale]
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-bench-tests
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target prismel_tests_dialogue -j "$(nproc)" >/dev/null
PRISMEL_DECIMAL_SCALE=${1:-50} "$build/tests/prismel_tests_dialogue" \
  --gtest_filter='WriteFixed.*:ReadDecimal.*:WriteShortest.*:PrintFormat.*'
