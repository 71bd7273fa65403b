#!/usr/bin/env bash
# Ctrl+C (SIGINT) and SIGTERM end the program promptly and as its own quit does, once at the Game
# Options dialog and once in the game: exit status 0 and settings.ini written.
#   signals_quit.sh <program>   (inside an X server)
set -u
source "$(dirname "$0")/../e2e_support.sh"
e2e_setup tenvale_signals_e2e "$1"

# Starts the program; with "game", Enter takes the dialog's defaults and the game window opens.
start() {
  rm -f "$work/system/settings.ini"
  e2e_start
  if [ "$1" = game ]; then
    e2e_game_open Tenvale 200
    sleep 1
  else
    e2e_dialog_wait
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
