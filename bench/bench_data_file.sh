#!/usr/bin/env bash
# Builds and runs the data-file benchmark: the maximum of 65,535 and 10,000,000 decimal values, compared
# with `sort -g FILE | tail -n 1` on the same files. Extra arguments are other value counts.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ZORVIK_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target bench_data_file >/dev/null
"$build/bench/bench_data_file" "$@"
