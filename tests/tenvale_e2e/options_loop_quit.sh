#!/usr/bin/env bash
# The program from the Game Options dialog to the quit: Enter takes the dialog's defaults, the game
# window opens and shows the test game's text in the game font, Escape opens the quit prompt with
# its picture, Escape quits; both settings files are written.
#   options_loop_quit.sh <program>   (inside an X server)
set -u
source "$(dirname "$0")/../e2e_support.sh"
e2e_setup tenvale_e2e "$1"
e2e_start
e2e_game_open Tenvale 200
sleep 1
[ -f "$work/system/settings.bin" ] || fail "OK wrote no settings.bin"
# The test game clears the screen to a colour that is never black; a loaded machine may take a
# while to show the first frame.
centre="0 0 0"
for _ in $(seq 1 50); do
  import -window root "$work/screen.png"
  centre="$(convert "$work/screen.png" -gravity center -crop 1x1+0+0 -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:)"
  [ "$centre" != "0 0 0" ] && break
  sleep 0.2
done
[ "$centre" != "0 0 0" ] || fail "the game window shows no frame (centre pixel $centre)"

# Pixels of colour $2 (within a few per cent) in the screenshot $1.
pixels_of() {
  convert "$1" -fuzz 4% -fill white -opaque "$2" -fill black +opaque white -colorspace gray \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
# The test game's line of text sits in the top-left quarter: white glyphs over a clear colour that
# is never brighter than 160.
convert "$work/screen.png" -gravity northwest -crop 50%x50%+0+0 +repage "$work/text.png"
glyphs="$(pixels_of "$work/text.png" white)"
[ "$glyphs" -gt 300 ] || fail "no glyph pixels of the test game's text ($glyphs white pixels)"

keys "$game" Escape
# The quit prompt's panel colour fills much of the window.
panel=0
for _ in $(seq 1 30); do
  import -window root "$work/prompt.png"
  panel="$(pixels_of "$work/prompt.png" '#1E3050')"
  [ "$panel" -gt 100000 ] && break
  sleep 0.2
done
[ "$panel" -gt 100000 ] || fail "the quit prompt shows no picture ($panel panel pixels)"
kill -0 "$pid" 2>/dev/null || fail "the program ended before the quit prompt answered"
keys "$game" Escape

e2e_exit_wait "$pid" 100 || fail "the second Escape did not quit"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
[ "$(stat -c %s "$work/system/settings.bin")" -eq 28 ] || fail "settings.bin is not 28 bytes"
head -n 1 "$work/system/settings.ini" | grep -q '^v1' || fail "settings.ini was not written"
echo "tenvale_e2e: passed ($glyphs glyph pixels, $panel prompt panel pixels)"
