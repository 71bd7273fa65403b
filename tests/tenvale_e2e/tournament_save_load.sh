#!/usr/bin/env bash
# An elimination tournament started from the menu is saved into slot 3 and left; the load screen
# then lists slot 3 with its time, and loading it brings back the tournament's hub.
#   tournament_save_load.sh <program> [folder for screenshots]   (inside an X server)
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
  echo "tenvale_tournament_save_load_e2e: $*" >&2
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
# The mode hotspot steps practice, single game, cumulative, elimination.
point -8 -1
for _ in 1 2 3; do
  xdotool mousedown 1
  sleep 0.2
  xdotool mouseup 1
  sleep 0.4
done
shot menu_elimination
key Return # start: the human selection, then the draw
key 1
sleep 1
shot elimination_hub
key s
shot save_screen
key 3
sleep 0.5
save="$work/Tenvale_res/GameSaves/GameSaves3.txt"
[ -f "$save" ] || save="$(find "$work" -iname gamesaves3.txt | head -n 1)"
[ -n "$save" ] && [ -f "$save" ] || fail "slot 3 was not written"
size="$(stat -c %s "$save")"
[ "$size" -eq 1233 ] || fail "slot 3 holds $size bytes"
key q # save and exit: into the known slot, then the menu
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended on leaving the tournament"
key l
sleep 0.5
shot load_screen
key 3
sleep 1
shot loaded_hub
kill -0 "$pid" 2>/dev/null || fail "the program ended on loading slot 3"
changed() {
  compare -metric AE -fuzz 10% "$work/$1.png" "$work/$2.png" null: 2>&1 | awk '{ printf "%.1f", $1 * 100 / (1280 * 1024) }'
}
left="$(changed load_screen loaded_hub)"
awk -v d="$left" 'BEGIN { exit !(d >= 1.5) }' || fail "loading slot 3 left the load screen standing ($left % changed)"
same="$(changed elimination_hub loaded_hub)"
awk -v d="$same" 'BEGIN { exit !(d < 0.5) }' || fail "the loaded hub differs from the saved one ($same % changed)"
echo "tenvale_tournament_save_load_e2e: passed"
