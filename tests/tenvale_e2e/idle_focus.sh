#!/usr/bin/env bash
# An idle game gets no focus or activation messages: nothing changes, so the window layer sends
# none (each would render an extra frame). Counted over a second, in full screen and in a window.
#   idle_focus.sh <program>   (inside an X server)
set -u
source "$(dirname "$0")/../e2e_support.sh"
e2e_setup tenvale_idle_focus_e2e "$1"

# $1: "full screen" or "window"; the settings file decides which the dialog offers.
idle_second() {
  rm -f "$work/focus.log"
  e2e_start PLATFORM_FOCUS_LOG="$work/focus.log"
  e2e_game_open Tenvale 200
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
