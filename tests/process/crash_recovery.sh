#!/usr/bin/env bash
# The unsaved calculation survives a crash: the real program is killed (SIGKILL) under Xvfb after a sum
# was typed into it; started again, it asks to restore the calculation, and accepted, the sheet is the one
# typed: the program writes its recovery file again from the restored sheet, byte for byte as the killed
# one wrote it (the file is given other line ends before the start, which the load accepts and the new
# write does not keep). A clean exit removes the file. A damaged recovery file is reported, removed, and
# the program goes on.
#
#   crash_recovery.sh PATH_TO_ZORVIK
set -euo pipefail

if [ "${1:-}" = "--inside" ]; then
  exe=$2
  work=$3
  recovery=$XDG_STATE_HOME/zorvik/unsaved.txt
  pid=
  trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true' EXIT

  fail() { echo "crash_recovery: $*"; [ -f "$work/log" ] && cat "$work/log"; exit 1; }
  # Waits up to 20 s for a condition.
  wait_for() {
    local tries=0
    until eval "$1"; do
      sleep 0.2
      tries=$((tries + 1))
      [ "$tries" -lt 100 ] || fail "timed out waiting: $2"
    done
  }
  # The first visible window whose title is exactly $1.
  window() {
    timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
  }
  start() {
    "$exe" >"$work/log" 2>&1 &
    pid=$!
  }
  keys() {
    xdotool key --delay 60 "$@"
    sleep 0.3
  }

  # 1. A sum typed into the window, then the program is killed.
  start
  main=$(window "Калькулятор") || fail "no main window"
  xdotool windowfocus --sync "$main"
  keys 5 Return 7 Down plus
  wait_for "grep -q plus_f '$recovery' 2>/dev/null" "the recovery file with the sum"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
  cp "$recovery" "$work/typed.txt"
  grep -q '|12||' "$work/typed.txt" || fail "the recovery file holds no sum: $(cat -v "$work/typed.txt")"
  sed -i 's/\r/\r\n/g' "$recovery"

  # 2. Started again: the question, answered with Enter (its default is "Да...!").
  start
  question=$(window "Вопрос") || fail "no question at start-up"
  xdotool windowfocus --sync "$question"
  keys Return
  wait_for "cmp -s '$recovery' '$work/typed.txt'" "the restored sheet written again as it was"

  # 3. A clean exit: Ctrl+Q asks to save the changed sheet; "Нет" (left of the default "Отмена") closes.
  main=$(window "Калькулятор") || fail "no main window after restoring"
  xdotool windowfocus --sync "$main"
  # The question has no caption: it is the visible window without a name that was not there before.
  untitled() { xdotool search --onlyvisible --name '^$' 2>/dev/null | sort; }
  before=$(untitled)
  keys ctrl+q
  wait_for "[ -n \"\$(comm -13 <(echo \"\$before\") <(untitled))\" ]" "the close question"
  close_question=$(comm -13 <(echo "$before") <(untitled) | head -n 1)
  xdotool windowfocus --sync "$close_question"
  keys shift+Tab space
  wait_for "! kill -0 $pid 2>/dev/null" "the program to end"
  pid=
  [ ! -e "$recovery" ] || fail "a clean exit left the recovery file"

  # 4. A damaged recovery file: the load's message, the file is gone, the program runs on.
  mkdir -p "$(dirname "$recovery")"
  printf 'not a calculation\r' >"$recovery"
  start
  question=$(window "Вопрос") || fail "no question for the damaged file"
  xdotool windowfocus --sync "$question"
  keys Return
  message=$(window "Zk") || fail "no message for the damaged file"
  xdotool windowfocus --sync "$message"
  keys Return
  wait_for "[ ! -e '$recovery' ]" "the damaged file to be removed"
  kill -0 "$pid" 2>/dev/null || fail "the program ended after the damaged file"
  echo "crash_recovery: passed"
  exit 0
fi

exe=$1
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "crash_recovery: $tool is missing (script/bootstrap installs it)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A home, state, runtime and configuration folder of the test's own: no other instance is met.
export HOME=$work/home XDG_STATE_HOME=$work/state XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME" "$XDG_STATE_HOME" "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM || true
xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$exe" "$work"
