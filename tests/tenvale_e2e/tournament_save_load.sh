#!/usr/bin/env bash
# An elimination tournament started from the menu is saved into slot 3 and left; the load screen
# then lists slot 3 with its time, and loading it brings back the tournament's hub.
#   tournament_save_load.sh <program> [folder for screenshots]   (inside an X server)
set -u
source "$(dirname "$0")/../e2e_support.sh"
e2e_setup tenvale_tournament_save_load_e2e "$@"
e2e_start
e2e_menu_open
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
left="$(changed load_screen loaded_hub)"
awk -v d="$left" 'BEGIN { exit !(d >= 1.5) }' || fail "loading slot 3 left the load screen standing ($left % changed)"
same="$(changed elimination_hub loaded_hub)"
awk -v d="$same" 'BEGIN { exit !(d < 0.5) }' || fail "the loaded hub differs from the saved one ($same % changed)"
echo "tenvale_tournament_save_load_e2e: passed"
