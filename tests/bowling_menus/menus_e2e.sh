#!/usr/bin/env bash
# The bowling game as a new player meets it: the intro, skipped with Enter, hands over to the
# attract tutorial, whose recorded pointer throws a ball; a key ends it on the main menu; B and N
# open the ball and lane set-up screens and Enter leaves them.
#   menus_e2e.sh <program> [screenshot folder]   (inside an X server)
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
  echo "bowling_menus_e2e: $*" >&2
  cat "$work/program.log" >&2
  exit 1
}

keys() {
  xdotool windowfocus "$1" 2>/dev/null
  sleep 0.3
  xdotool keydown "$2"
  sleep 0.2
  xdotool keyup "$2"
}

shot() {
  import -window root "$work/$1.png"
  [ -n "$shots" ] && cp "$work/$1.png" "$shots/$1.png"
}

# The share of pixels near a colour (r g b, within 40 each) in the screenshot, in percent.
share() {
  convert "$work/$1.png" -resize 160x128! -fx "abs(r*255-$2)<40 && abs(g*255-$3)<40 && abs(b*255-$4)<40 ? 1 : 0" \
    -format '%[fx:int(mean*100)]' info:
}

dialog="$(e2e_window_wait "$pid" "Game Options" 200)" || fail "the Game Options dialog did not appear"
sleep 0.5
keys "$dialog" Return
game="$(e2e_window_wait "$pid" "Tenvale v3.0" 300)" || fail "the game window did not open with its title"
sleep 3
keys "$game" Return
# The attract tutorial's first example: its title, then its recorded throw.
sleep 4
shot tutorial
sleep 8
shot tutorial_throw
kill -0 "$pid" 2>/dev/null || fail "the program ended during the tutorial"
keys "$game" space
sleep 2
shot menu
kill -0 "$pid" 2>/dev/null || fail "the program ended on the menu"
colours="$(convert "$work/menu.png" -resize 64x48 -colors 16 -unique-colors -format '%k' info:)"
[ "$colours" -ge 3 ] || fail "the menu shows a blank frame ($colours colours)"
# The throw: the lane's maple fills much of the frame.
[ "$(share tutorial_throw 220 190 140)" -ge 15 ] || fail "the tutorial's throw does not show the lane"
# Ball set-up by key, back by Enter; lane set-up by key, back by Enter.
keys "$game" b
sleep 2
shot ball_setup
keys "$game" Return
sleep 1
keys "$game" n
sleep 1
shot lane_setup
keys "$game" Return
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended on the set-up screens"
echo "bowling_menus_e2e: passed"
