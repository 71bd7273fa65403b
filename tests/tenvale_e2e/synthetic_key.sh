#!/usr/bin/env bash
# One key sent as a synthetic X event reaches the game's rendering window once, as one key down, one
# character and one key up, and nothing follows it. Sent to each shown window of the game with
# `xdotool key --window` and once to the focused window, in full screen and in a window.
#   synthetic_key.sh <program>   (inside an X server)
set -u
source "$(dirname "$0")/../e2e_support.sh"
program="$1"
work="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/system"
cp -r "$(dirname "$program")/system/." "$work/system/" 2>/dev/null
cp -r "$(dirname "$program")/Tenvale_res" "$work/" 2>/dev/null
cd "$work" || exit 1

fail() {
  echo "tenvale_synthetic_key_e2e: $*" >&2
  cat "$work/keys.log" "$work/program.log" >&2
  exit 1
}

# $1: what was sent, $2: the log's line count before it. The key is x: virtual key 88, character 120.
expect_one_x() {
  sleep 1
  local got
  got="$(tail -n +"$(($2 + 1))" "$work/keys.log")"
  [ "$(printf '%s\n' "$got" | grep -c .)" -eq 3 ] || fail "$1: $(printf '%s\n' "$got" | grep -c .) key messages instead of 3"
  printf '%s\n' "$got" | grep -q '^keydown [0-9]* 88$' || fail "$1: no key down for x"
  printf '%s\n' "$got" | grep -q '^char [0-9]* 120$' || fail "$1: no character x"
  printf '%s\n' "$got" | grep -q '^keyup [0-9]* 88$' || fail "$1: no key up for x"
  [ "$(printf '%s\n' "$got" | cut -d' ' -f2 | sort -u | wc -l)" -eq 1 ] || fail "$1: the messages went to more than one window"
  local settled
  settled="$(wc -l < "$work/keys.log")"
  sleep 1
  [ "$(wc -l < "$work/keys.log")" -eq "$settled" ] || fail "$1: key messages kept coming after the key"
}

# $1: "full screen" or "window"; the settings file decides which the dialog offers.
one_key_each() {
  rm -f "$work/keys.log"
  PLATFORM_KEY_LOG="$work/keys.log" "$program" > "$work/program.log" 2>&1 &
  pid=$!
  local dialog
  dialog="$(e2e_window_wait "$pid" "Game Options" 200)" || fail "the Game Options dialog did not appear"
  sleep 0.5
  xdotool windowfocus "$dialog" 2>/dev/null
  sleep 0.3
  xdotool keydown Return; sleep 0.2; xdotool keyup Return
  e2e_window_wait "$pid" Tenvale 200 >/dev/null || fail "the game window did not open"
  sleep 2
  local windows window before
  windows="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null)"
  [ -n "$windows" ] || fail "$1: the game shows no window"
  for window in $windows; do
    before="$(wc -l < "$work/keys.log")"
    xdotool key --window "$window" x
    expect_one_x "$1, sent to window $window" "$before"
  done
  before="$(wc -l < "$work/keys.log")"
  xdotool key x
  expect_one_x "$1, sent to the focused window" "$before"
  kill -TERM "$pid"
  e2e_exit_wait "$pid" 30 || fail "the program did not end"
  pid=""
}

one_key_each "full screen"
# The same with Full Screen Mode unticked in the stored choices (the fifth 32-bit field).
printf '\0\0\0\0' | dd of="$work/system/settings.bin" bs=1 seek=16 conv=notrunc 2>/dev/null
one_key_each "window"
echo "tenvale_synthetic_key_e2e: passed"
