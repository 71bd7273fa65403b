#!/usr/bin/env bash
# The bowling game as a new player meets it: the intro, skipped with Enter, hands over to the
# attract tutorial, whose recorded pointer throws a ball; a key ends it on the main menu; B and N
# open the ball and lane set-up screens and Enter leaves them.
#   menus_e2e.sh <program> [screenshot folder]   (inside an X server)
set -u
source "$(dirname "$0")/../e2e_support.sh"
e2e_setup bowling_menus_e2e "$@"
e2e_start

# The share of pixels near a colour (r g b, within 40 each) in the screenshot, in percent.
share() {
  convert "$work/$1.png" -resize 160x128! -fx "abs(r*255-$2)<40 && abs(g*255-$3)<40 && abs(b*255-$4)<40 ? 1 : 0" \
    -format '%[fx:int(mean*100)]' info:
}

e2e_game_open "Tenvale v3.0" 300
sleep 3
keys "$game" Return
# The attract tutorial's first example: its title, then its recorded throw.
sleep 4
shot tutorial
# The throw comes some 9 s of game time into the example; a loaded machine runs slower.
for _ in $(seq 1 40); do
  sleep 1
  shot tutorial_throw
  [ "$(share tutorial_throw 220 190 140)" -ge 15 ] && break
done
kill -0 "$pid" 2>/dev/null || fail "the program ended during the tutorial"
# The pointer is put in the window's middle while the tutorial holds the game's own pointer; its
# end puts that pointer in the middle of the view too.
eval "$(xdotool getwindowgeometry --shell "$game")"
xdotool mousemove --window "$game" $((WIDTH / 2)) $((HEIGHT / 2))
sleep 0.5
keys "$game" space
sleep 2
shot menu
kill -0 "$pid" 2>/dev/null || fail "the program ended on the menu"
colours="$(convert "$work/menu.png" -resize 64x48 -colors 16 -unique-colors -format '%k' info:)"
[ "$colours" -ge 3 ] || fail "the menu shows a blank frame ($colours colours)"
# The throw: the lane's maple fills much of the frame.
[ "$(share tutorial_throw 220 190 140)" -ge 15 ] || fail "the tutorial's throw does not show the lane"
# A click on the difficulty (-8, -5.45 in the 32 x 24 view) lowers it to NORMAL. The game's pointer
# moves 1/300 of the view's width per screen pixel (mouse speed 300), in both directions.
xdotool mousemove_relative -- -75 53
sleep 0.5
# Held for a few updates: the game polls the buttons once per update.
xdotool mousedown 1
sleep 0.2
xdotool mouseup 1
sleep 1
shot menu_clicked
# The difficulty's text, at fractions of the frame (the game fills the screen).
read -r fw fh <<< "$(identify -format '%w %h' "$work/menu.png")"
crop="$((fw / 4))x$((fh / 12))+$((fw / 8))+$((fh * 70 / 100))"
convert "$work/menu.png" -crop "$crop" +repage "$work/before.png"
convert "$work/menu_clicked.png" -crop "$crop" +repage "$work/after.png"
changed="$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 | cut -d' ' -f1)"
[ "${changed%.*}" -ge 50 ] || fail "the click on the difficulty changed nothing ($changed pixels)"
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
