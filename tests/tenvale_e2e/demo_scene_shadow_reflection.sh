#!/bin/bash
# The test game shows the renderer's demonstration scene: a screenshot of the whole program has
# the cube's shadow darkening the floor beside it and the cube's reflection in the mirror strip.
# The probes are fractions of the game window's client area; the picture is kept as
# demo_scene.png in the folder named by $E2E_KEEP when that is set.
set -u
source "$(dirname "$0")/../e2e_support.sh"
e2e_setup tenvale_demo_scene_e2e "$1"
e2e_start
e2e_game_open Tenvale 200 --onlyvisible
sleep 2

# The colour of the pixel at (x, y) of the 1280 x 1024 screen, as "r g b".
probe() {
  convert "$work/screen.png" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:
}
brightness() {
  local r g b
  read -r r g b <<< "$1"
  echo $(((r + g + b) / 3))
}

import -window root "$work/screen.png" || fail "no screenshot"
if [ -n "${E2E_KEEP:-}" ]; then
  cp "$work/screen.png" "$E2E_KEEP/demo_scene.png"
fi
# The scene fills the 4:3 picture centred on the screen; these points are where the cube's shadow,
# the open floor beside it, the cube's reflection and the empty mirror lie.
floor_left="$(brightness "$(probe 439 561)")"
floor_right="$(brightness "$(probe 800 561)")"
floor_between="$(brightness "$(probe 680 561)")"
shadow="$(brightness "$(probe 573 561)")"
read -r reflection_r _ _ <<< "$(probe 540 637)"
read -r mirror_r mirror_g mirror_b <<< "$(probe 300 680)"
read -r far_r far_g far_b <<< "$(probe 1000 680)"
echo "floor $floor_left $floor_between $floor_right shadow $shadow reflection red $reflection_r mirror $mirror_r $mirror_g $mirror_b"
[ "$floor_left" -gt 100 ] && [ "$floor_right" -gt 100 ] && [ "$floor_between" -gt 100 ] ||
  fail "the open floor is not lit ($floor_left $floor_between $floor_right)"
[ $((shadow * 10)) -lt $((floor_left * 6)) ] || fail "no shadow beside the cube ($shadow against $floor_left)"
[ "$reflection_r" -gt $((mirror_r + 50)) ] || fail "no reflection of the cube in the mirror ($reflection_r against $mirror_r)"
for channel in "$mirror_r $far_r" "$mirror_g $far_g" "$mirror_b $far_b"; do
  read -r a b <<< "$channel"
  [ $((a - b)) -le 8 ] && [ $((b - a)) -le 8 ] || fail "the empty mirror is not even ($mirror_r $mirror_g $mirror_b against $far_r $far_g $far_b)"
done
# Quitting through the prompt shuts the scene down cleanly.
for _ in 1 2; do
  keys "$game" Escape
  sleep 1
done
e2e_exit_wait "$pid" 100 || fail "the second Escape did not quit"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
echo "tenvale_demo_scene_e2e: passed"
