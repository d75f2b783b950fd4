#!/usr/bin/env bash
# Start-up of the main window on Qt's offscreen platform (no display server at all): the time from the
# exec to the shown, painted main window, and the resident memory one second later; median of RUNS
# (default 9) starts, each with a fresh HOME.
#
#   bench/startup_offscreen.sh [path/to/startup_probe]
#
# The probe (build/bench/startup_probe) starts exactly what the program starts, without the single-instance
# check, and prints the moment its window was shown.
set -euo pipefail

probe=${1:-build/bench/startup_probe}
runs=${RUNS:-9}
[ -x "$probe" ] || { echo "startup_offscreen: $probe not built (cmake --build build --target startup_probe)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

times=() mems=()
for i in $(seq "$runs"); do
  mkdir -p "$work/home$i"
  start=$(date +%s%N)
  out=$(HOME="$work/home$i" QT_QPA_PLATFORM=offscreen "$probe" 2>/dev/null)
  shown=$(sed -n 's/^shown //p' <<<"$out")
  rss=$(sed -n 's/^rss_kib //p' <<<"$out")
  times+=($(( (shown - start) / 1000000 )))
  mems+=("$rss")
done

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ms=$(median "${times[@]}")
kib=$(median "${mems[@]}")
printf 'offscreen start-up to the shown main window: %s ms (median of %s; all: %s)\n' "$ms" "$runs" "${times[*]}"
awk -v k="$kib" 'BEGIN { printf "resident memory one second later: %s KiB (%.1f MiB)\n", k, k / 1024 }'
