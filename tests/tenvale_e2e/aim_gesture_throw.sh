#!/usr/bin/env bash
# The bowling game opened on a practice game's aim screen (arcade style): a right click in the
# bottom strip arms the gesture, a quick upward stroke through the corridor releases the ball over
# the top line, and the throw starts: the still aim screen gives way to the moving lane.
#   aim_gesture_throw.sh <program> [folder for screenshots]   (inside an X server)
set -u
source "$(dirname "$0")/../e2e_support.sh"
e2e_setup tenvale_aim_gesture_e2e "$@"
e2e_start TENVALE_TEST_START=arcade
e2e_game_open "Tenvale v3.0" 300
xdotool windowfocus "$game" 2>/dev/null
sleep 2
kill -0 "$pid" 2>/dev/null || fail "the program ended on the aim screen"

# The pointer moves relatively (9.375 mouse units per view unit at the default mouse speed on a
# 640 x 480 back buffer): first against the top-left corner, view (-16, 12), then by view units.
move() {
  xdotool mousemove_relative -- "$(awk -v d="$1" 'BEGIN { printf "%d", d * 9.375 }')" \
    "$(awk -v d="$2" 'BEGIN { printf "%d", -d * 9.375 }')"
  sleep 0.05
}
xdotool mousemove_relative -- -3000 -3000
sleep 0.3
move 12 -22.5 # to (-4, -10.5), the arming strip
sleep 0.3
shot aim_before
xdotool mousedown 3; sleep 0.2; xdotool mouseup 3
sleep 0.3
move 0 3.5 # into the corridor at (-4, -7): the stroke starts
for _ in 1 2 3 4 5 6 7; do move 0.3 2; done
shot aim_stroke
move 0 3 # over the top line: released
sleep 2.5 # the launch follows 1.5 s after the release
kill -0 "$pid" 2>/dev/null || fail "the program ended at the launch"
shot throw_running
sleep 1
shot throw_later
moved="$(changed aim_before throw_running)"
[ "${moved%.*}" -ge 20 ] || fail "the aim screen still stands after the gesture ($moved % changed)"
rolling="$(changed throw_running throw_later)"
[ "${rolling%.*}" -ge 1 ] || fail "nothing moves after the launch ($rolling % changed)"
echo "tenvale_aim_gesture_e2e: passed ($moved % changed at the launch, $rolling % while rolling)"
