#!/usr/bin/env bash
# An idle game gets no focus or activation messages: nothing changes, so the window layer sends
# none (each would render an extra frame). Counted over a second, in full screen and in a window.
#   idle_focus.sh <program>   (inside an X server)
set -u
source "$(dirname "$0")/../e2e_support.sh"
program="$1"
work="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/system"
cp -r "$(dirname "$program")/system/." "$work/system/" 2>/dev/null
cp -r "$(dirname "$program")/Tenvale_res" "$work/" 2>/dev/null
cd "$work"

fail() {
  echo "tenvale_idle_focus_e2e: $*" >&2
  cat "$work/program.log" >&2
  exit 1
}

# $1: "full screen" or "window"; the settings file decides which the dialog offers.
idle_second() {
  rm -f "$work/focus.log"
  PLATFORM_FOCUS_LOG="$work/focus.log" "$program" > "$work/program.log" 2>&1 &
  pid=$!
  local dialog
  dialog="$(e2e_window_wait "$pid" "Game Options" 200)" || fail "the Game Options dialog did not appear"
  sleep 0.5
  xdotool windowfocus "$dialog" 2>/dev/null
  sleep 0.3
  xdotool keydown Return; sleep 0.2; xdotool keyup Return
  e2e_window_wait "$pid" Tenvale 200 >/dev/null || fail "the game window did not open"
  sleep 2
  local before after
  before="$(wc -l < "$work/focus.log")"
  sleep 1
  after="$(wc -l < "$work/focus.log")"
  kill -TERM "$pid"
  e2e_exit_wait "$pid" 30 || fail "the program did not end"
  pid=""
  [ "$after" -eq "$before" ] || fail "$1: $((after - before)) focus and activation messages in an idle second"
}

idle_second "full screen"
# The same with Full Screen Mode unticked in the stored choices (the fifth 32-bit field).
printf '\0\0\0\0' | dd of="$work/system/settings.bin" bs=1 seek=16 conv=notrunc 2>/dev/null
idle_second "window"
echo "tenvale_idle_focus_e2e: passed"
