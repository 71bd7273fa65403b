#!/usr/bin/env bash
# Holding D on a throw screen shows the tournament settings over it; letting go brings the screen
# back as it was. Checked on the parameter screen and, after SPACE, on the dynamic aim screen.
#   settings_overlay_release.sh <program> [folder for screenshots]   (inside an X server)
set -u
source "$(dirname "$0")/../e2e_support.sh"
e2e_setup tenvale_settings_overlay_e2e "$@"
e2e_start TENVALE_TEST_START=parameters
e2e_game_open "Tenvale v3.0" 300
xdotool windowfocus "$game" 2>/dev/null
sleep 2

# $1 names the screen in the shots and the failure lines.
overlay_comes_and_goes() {
  xdotool mousemove_relative -- -3000 -3000 # the pointer out of the way, in the same place each time
  sleep 0.5
  shot "$1_before"
  xdotool keydown d
  sleep 1
  shot "$1_held"
  xdotool keyup d
  sleep 1
  shot "$1_after"
  kill -0 "$pid" 2>/dev/null || fail "the program ended on the $1 screen"
  local shown gone
  shown="$(changed "$1_before" "$1_held")"
  gone="$(changed "$1_before" "$1_after")"
  awk -v d="$shown" 'BEGIN { exit !(d >= 10) }' || fail "holding D showed no settings on the $1 screen ($shown % changed)"
  awk -v d="$gone" 'BEGIN { exit !(d < 0.5) }' || fail "the settings stay on the $1 screen after D ($gone % changed)"
}

overlay_comes_and_goes parameters
key space # to the dynamic aim screen
sleep 1
overlay_comes_and_goes aim
echo "tenvale_settings_overlay_e2e: passed"
