#!/usr/bin/env bash
# Ctrl+C (SIGINT) and SIGTERM end the program promptly and as its own quit does, once at the Game
# Options dialog and once in the game: exit status 0 and settings.ini written.
#   signals_quit.sh <program>   (inside an X server)
set -u
source "$(dirname "$0")/../e2e_support.sh"
program="$1"
work="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/system"
if [ -d "$(dirname "$program")/system" ]; then
  cp -r "$(dirname "$program")/system/." "$work/system/"
  cp -r "$(dirname "$program")/Tenvale_res" "$work/" 2>/dev/null
fi
cd "$work"

fail() {
  echo "tenvale_signals_e2e: $*" >&2
  cat "$work/program.log" >&2
  exit 1
}

# Starts the program; with "game", Enter takes the dialog's defaults and the game window opens.
start() {
  rm -f "$work/system/settings.ini"
  "$program" > "$work/program.log" 2>&1 &
  pid=$!
  local dialog
  dialog="$(e2e_window_wait "$pid" "Game Options" 200)" || fail "the Game Options dialog did not appear"
  sleep 0.5
  if [ "$1" = game ]; then
    xdotool windowfocus "$dialog" 2>/dev/null
    sleep 0.3
    xdotool keydown Return; sleep 0.2; xdotool keyup Return
    e2e_window_wait "$pid" Tenvale 200 >/dev/null || fail "the game window did not open"
    sleep 1
  fi
}

# Sends the signal and expects a clean end within three seconds.
stopped_by() {
  kill -s "$1" "$pid"
  e2e_exit_wait "$pid" 30 || fail "SIG$1 $2 did not end the program"
  wait "$pid"
  local status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "SIG$1 $2: exit status $status"
  head -n 1 "$work/system/settings.ini" 2>/dev/null | grep -q '^v1' || fail "SIG$1 $2: settings.ini was not written"
}

start dialog
stopped_by TERM "at the Game Options dialog"
start dialog
stopped_by INT "at the Game Options dialog"
start game
stopped_by INT "in the game"
start game
stopped_by TERM "in the game"
echo "tenvale_signals_e2e: passed"
