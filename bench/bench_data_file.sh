#!/usr/bin/env bash
# Builds and runs the data-file benchmark: the maximum of 10,000,000 decimal values, scanned and sorted
# and written back, against the floor program built beside it, in the same run (see bench_data_file.cpp).
# Arguments go to the benchmark: --rounds N, --values N, --no-files.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ZORVIK_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target bench_data_file data_file_floor >/dev/null
"$build/bench/bench_data_file" "$@"
