#!/usr/bin/env bash
# F10 saves the screen as screenshot.bmp in the base folder: one file per press however long the key
# is held, a picture of the display mode's size, replaced by the next press.
#   screenshot_key.sh <program> [folder for screenshots]   (inside an X server)
set -u
source "$(dirname "$0")/../e2e_support.sh"
e2e_setup tenvale_screenshot_key_e2e "$@"
e2e_start TENVALE_TEST_START=parameters
e2e_game_open "Tenvale v3.0" 300
xdotool windowfocus "$game" 2>/dev/null
sleep 2
picture="$work/screenshot.bmp"
[ -e "$picture" ] && fail "a screenshot exists before F10"

# The picture is written in pieces: its time counts once the whole 640 x 480 x 24-bit file is there.
whole=$((54 + 640 * 480 * 3))
written() {
  for _ in $(seq 1 50); do
    [ "$(stat -c '%s' "$picture" 2>/dev/null || echo 0)" -eq "$whole" ] && return 0
    sleep 0.1
  done
  return 1
}

xdotool keydown F10
written || fail "F10 wrote no whole screenshot.bmp"
first="$(stat -c '%.9Y' "$picture")"
sleep 1
held="$(stat -c '%.9Y' "$picture")"
xdotool keyup F10
[ "$first" = "$held" ] || fail "holding F10 wrote the screenshot again"
size="$(identify -format '%w x %h, %[bit-depth] bits x %[channels]' "$picture" 2>/dev/null)"
echo "screenshot: $size"
# The Game Options defaults choose the 640 x 480 display mode.
identify -format '%w %h' "$picture" | grep -qx '640 480' || fail "the screenshot is not the display mode's size ($size)"
[ "$(head -c 2 "$picture")" = "BM" ] || fail "screenshot.bmp is no BMP file"
colours="$(convert "$picture" -format '%k' info:)"
[ "$colours" -gt 50 ] || fail "the screenshot holds $colours colours, not the screen"

sleep 0.5
key F10
written || fail "the second press left no whole screenshot.bmp"
second="$(stat -c '%.9Y' "$picture")"
[ "$second" != "$first" ] || fail "a second press did not replace the screenshot"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
echo "tenvale_screenshot_key_e2e: passed"
