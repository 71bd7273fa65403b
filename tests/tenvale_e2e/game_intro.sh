#!/usr/bin/env bash
# The bowling game from the Game Options dialog into its intro: Enter takes the dialog's defaults,
# the window titled "Tenvale v3.0" opens on the attract film (the scene under the skip hint and the
# zooming title), Enter skips it and the program keeps running on the state after it.
#   game_intro.sh <program> [screenshot]   (inside an X server)
set -u
source "$(dirname "$0")/../e2e_support.sh"
program="$1"
shot="${2:-}"
work="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$(dirname "$program")/system" "$(dirname "$program")/Tenvale_res" "$work/"
cd "$work"
"$program" > "$work/program.log" 2>&1 &
pid=$!

fail() {
  echo "tenvale_game_intro_e2e: $*" >&2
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

dialog="$(e2e_window_wait "$pid" "Game Options" 200)" || fail "the Game Options dialog did not appear"
sleep 0.5
keys "$dialog" Return
game="$(e2e_window_wait "$pid" "Tenvale v3.0" 300)" || fail "the game window did not open with its title"
# Into the first title: it zooms in from two seconds on.
sleep 5
kill -0 "$pid" 2>/dev/null || fail "the program ended during the intro"
import -window root "$work/screen.png"
[ -n "$shot" ] && cp "$work/screen.png" "$shot"
colours="$(convert "$work/screen.png" -resize 64x48 -colors 16 -unique-colors -format '%k' info:)"
[ "$colours" -ge 3 ] || fail "the intro shows a blank frame ($colours colours)"
keys "$game" Return
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended when the intro was skipped"
echo "tenvale_game_intro_e2e: passed"
