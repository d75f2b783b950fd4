#!/usr/bin/env bash
# Start-up time and memory of zorvik beside its floor, a bare Qt window with one edit field built by the
# project (build/bench/startup_floor), and beside two other desktop calculators when installed, under Xvfb.
#
# Each program starts on its own fresh virtual display with a fresh HOME. The time runs from the exec to
# the first top-level window mapped on that display (seen by xev on the root window); the memory is the
# program's resident set one second later. Each program runs RUNS times (default 15), the programs taking
# turns; min, median and max are shown, and zorvik's time and memory as ratios to the floor's, taken round
# by round (each round starts every program once) so that a machine whose speed drifts weighs on both alike.
#
#   bench/startup.sh [path/to/zorvik [path/to/startup_floor [path/to/another/zorvik ...]]]
#
# Further programs after the floor (another build of zorvik, say the one before a change) take their turns
# in the same rounds, each shown under the name of its folder and with its own ratios to the floor.
#
# SpeedCrunch and galculator are measured when installed (apt-get install speedcrunch galculator) and
# PEERS is not 0; they are only for comparison and nothing of the project needs them.
set -euo pipefail

zorvik=${1:-build/app/gui/zorvik}
floor=${2:-build/bench/startup_floor}
runs=${RUNS:-15}

for tool in Xvfb xev stdbuf; do
  command -v "$tool" >/dev/null || { echo "startup: $tool is missing (apt-get install xvfb x11-utils coreutils)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One start: prints "milliseconds rss_kib", or "fail".
measure_once() {
  local display=$1; shift
  local home="$work/home.$display"
  rm -rf "$home"; mkdir -p "$home"

  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  local xvfb=$!
  local i
  for i in $(seq 200); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.01
  done

  local mapped="$work/mapped.$display"
  rm -f "$mapped"
  # Read xev's report of the root's children as it comes and stamp the first mapping.
  local fifo="$work/xev.$display"
  rm -f "$fifo"; mkfifo "$fifo"
  stdbuf -oL xev -display ":$display" -root -event substructure >"$fifo" 2>/dev/null &
  local xevpid=$!
  ( while IFS= read -r line; do
      if [[ $line == MapNotify* ]] && [ ! -e "$mapped" ]; then echo "$EPOCHREALTIME" > "$mapped.tmp"; mv "$mapped.tmp" "$mapped"; fi
    done <"$fifo" ) &
  local watcher=$!
  sleep 0.3 # let xev select its events before the program starts

  local start=$EPOCHREALTIME
  env -i PATH="$PATH" HOME="$home" DISPLAY=":$display" XDG_RUNTIME_DIR="$home" LANG=C.UTF-8 "$@" >/dev/null 2>&1 &
  local pid=$!

  local result=fail
  for i in $(seq 1000); do
    [ -e "$mapped" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.005
  done
  if [ -e "$mapped" ]; then
    local end; end=$(cat "$mapped")
    local ms; ms=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.0f", (b - a) * 1000 }')
    sleep 1
    local rss; rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
    result="$ms $rss"
  fi

  kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
  kill "$xevpid" 2>/dev/null || true; wait "$xevpid" 2>/dev/null || true
  kill "$watcher" 2>/dev/null || true; wait "$watcher" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true
  echo "$result"
}

# Reads numbers one a line; prints "min median max" (or "- - -").
spread() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "- - -"; else print v[1], v[int((NR + 1) / 2)], v[NR] }'; }

# Arguments: name=command pairs, zorvik first and the floor second. Every round starts each program once,
# in turn, each round beginning with the next one, so a machine that slows down or speeds up during the
# measurement weighs on all alike.
compare() {
  local names=() cmds=() a
  for a in "$@"; do names+=("${a%%=*}"); cmds+=("${a#*=}"); done
  local -A times=() rsss=()
  local display=$((90 + RANDOM % 400)) r i
  local count=${#names[@]} k
  for r in $(seq "$runs"); do
    for k in $(seq 0 $((count - 1))); do
      i=$(( (r + k) % count )) # each round begins with the next program
      while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
      local out; out=$(measure_once "$display" ${cmds[$i]})
      display=$((display + 1))
      [ "$out" = fail ] && continue
      times[$i,$r]=${out%% *}; rsss[$i,$r]=${out##* }
    done
  done
  local ours="" best_peer="" t1 t2 t3 m1 m2 m3
  for i in "${!names[@]}"; do
    local t="" m="" n=0
    for r in $(seq "$runs"); do
      [ -n "${times[$i,$r]:-}" ] || continue
      t+="${times[$i,$r]}"$'\n'; m+="$(awk -v k="${rsss[$i,$r]}" 'BEGIN { printf "%.1f", k / 1024 }')"$'\n'; n=$((n + 1))
    done
    if [ "$n" -eq 0 ]; then printf '%-14s  no window appeared\n' "${names[$i]}"; continue; fi
    read -r t1 t2 t3 < <(printf '%s' "$t" | spread)
    read -r m1 m2 m3 < <(printf '%s' "$m" | spread)
    printf '%-14s  start %4s ms (min %s, max %s)   rss %6s MiB (min %s, max %s)   %d runs\n' \
      "${names[$i]}" "$t2" "$t1" "$t3" "$m2" "$m1" "$m3" "$n"
    if [ "$i" -eq 0 ]; then ours=$t2
    elif [ "$i" -ge "$peers_from" ] && { [ -z "$best_peer" ] || [ "$t2" -lt "$best_peer" ]; }; then best_peer=$t2; fi
  done
  if [ -n "$best_peer" ] && [ -n "$ours" ]; then
    awk -v a="$ours" -v b="$best_peer" 'BEGIN { printf "zorvik takes %.2f of the fastest other calculator'"'"'s time\n", a / b }'
  fi
  # Zorvik, and every further program but the peers, against the floor, round by round.
  for i in "${!names[@]}"; do
    [ "$i" -ne 1 ] && [ "$i" -lt "$peers_from" ] || continue
    local tr="" mr="" pairs=0
    for r in $(seq "$runs"); do
      [ -n "${times[$i,$r]:-}" ] && [ -n "${times[1,$r]:-}" ] || continue
      tr+="$(awk -v a="${times[$i,$r]}" -v b="${times[1,$r]}" 'BEGIN { printf "%.3f", a / b }')"$'\n'
      mr+="$(awk -v a="${rsss[$i,$r]}" -v b="${rsss[1,$r]}" 'BEGIN { printf "%.3f", a / b }')"$'\n'
      pairs=$((pairs + 1))
    done
    if [ "$pairs" -gt 0 ]; then
      read -r a1 a2 a3 < <(printf '%s' "$tr" | spread)
      read -r b1 b2 b3 < <(printf '%s' "$mr" | spread)
      echo "${names[$i]} / floor, $pairs rounds:"
      printf '  time    median %s (min %s, max %s)\n' "$a2" "$a1" "$a3"
      printf '  memory  median %s (min %s, max %s)\n' "$b2" "$b1" "$b3"
    fi
  done
}

programs=()
if [ -x "$zorvik" ]; then programs+=("zorvik=$zorvik"); else echo "zorvik: $zorvik not found (build it first)"; exit 1; fi
if [ -x "$floor" ]; then programs+=("floor=$floor"); else echo "startup_floor: $floor not found (build the benchmarks first)"; exit 1; fi
for other in "${@:3}"; do
  [ -x "$other" ] || { echo "$other not found"; exit 1; }
  programs+=("$(basename "$(dirname "$(realpath "$other")")")=$other")
done
peers_from=${#programs[@]}
if [ "${PEERS:-1}" != 0 ]; then
  if command -v speedcrunch >/dev/null; then programs+=("speedcrunch=speedcrunch"); else echo "speedcrunch: not installed"; fi
  if command -v galculator >/dev/null; then programs+=("galculator=galculator"); else echo "galculator: not installed"; fi
fi

echo "start-up to the first mapped window, and resident memory one second later ($runs runs each, taken in turns):"
compare "${programs[@]}"
