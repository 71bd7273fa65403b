#!/usr/bin/env bash
# A single game against a computer bowler started from the menu: the human is chosen, the start
# screen names both bowlers, and P during the game brings up the score sheet.
#   single_game_sheet.sh <program> [folder for screenshots]   (inside an X server)
set -u
source "$(dirname "$0")/../e2e_support.sh"
e2e_setup tenvale_single_game_e2e "$@"
e2e_start
e2e_menu_open
# The mode hotspot steps practice to single game.
point -8 -1
xdotool mousedown 1
sleep 0.2
xdotool mouseup 1
sleep 0.4
key Return # start: the human selection
key 1
sleep 1
shot single_start
key Return # the first bowler's aim screen, or the computer's throw
sleep 3
key p # the score sheet: at once on the human's screen, after the ball during the computer's throw
sleep 12
shot single_sheet
kill -0 "$pid" 2>/dev/null || fail "the program ended during the single game"
# Both the start screen's names and the sheet's "PRESS [P] TO CONTINUE" line are white text: the
# sheet's footer puts white in the strip near the bottom where the start screen has none (its OK
# button and backdrop are blue and gold).
footer() {
  convert "$work/$1.png" -crop 420x28+430+887 -colorspace Gray -threshold 85% -format '%[fx:int(mean*1000)]' info:
}
[ "$(footer single_start)" -lt 5 ] || fail "the start screen already shows a footer"
[ "$(footer single_sheet)" -ge 20 ] || fail "no score sheet after P ($(footer single_sheet))"
echo "tenvale_single_game_e2e: passed"
