#!/usr/bin/env bash
# A single game against a computer bowler started from the menu: the human is chosen, the start
# screen names both bowlers, and P during the game brings up the score sheet.
#   single_game_sheet.sh <program> [folder for screenshots]   (inside an X server)
set -u
source "$(dirname "$0")/../e2e_support.sh"
program="$1"
shots="${2:-}"
work="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$(dirname "$program")/system" "$(dirname "$program")/Tenvale_res" "$work/"
cd "$work"
"$program" > "$work/program.log" 2>&1 &
pid=$!

fail() {
  echo "tenvale_single_game_e2e: $*" >&2
  cat "$work/program.log" >&2
  exit 1
}

shot() {
  import -window root "$work/$1.png"
  [ -n "$shots" ] && cp "$work/$1.png" "$shots/"
  return 0
}

key() {
  xdotool keydown "$1"
  sleep 0.2
  xdotool keyup "$1"
  sleep 0.5
}

# The pointer moves relatively (9.375 mouse units per view unit at the default mouse speed on a
# 640 x 480 back buffer): first against the top-left corner, view (-16, 12), then by view units.
point() {
  xdotool mousemove_relative -- -3000 -3000
  sleep 0.2
  xdotool mousemove_relative -- "$(awk -v d="$1" 'BEGIN { printf "%d", (d + 16) * 9.375 }')" \
    "$(awk -v d="$2" 'BEGIN { printf "%d", (12 - d) * 9.375 }')"
  sleep 0.2
}

dialog="$(e2e_window_wait "$pid" "Game Options" 200)" || fail "the Game Options dialog did not appear"
sleep 0.5
xdotool windowfocus "$dialog" 2>/dev/null
sleep 0.3
key Return
game="$(e2e_window_wait "$pid" "Tenvale v3.0" 300)" || fail "the game window did not open with its title"
xdotool windowfocus "$game" 2>/dev/null
sleep 2
key Return # past the intro into the attract tutorial
sleep 3
key space # the tutorial ends on a key: the menu
sleep 2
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
