#!/usr/bin/env bash
# The bowling game from the Game Options dialog into its intro: Enter takes the dialog's defaults,
# the window titled "Tenvale v3.0" opens on the attract film (the scene under the skip hint and the
# zooming title), Enter skips it and the program keeps running on the state after it.
#   game_intro.sh <program> [screenshot]   (inside an X server)
set -u
source "$(dirname "$0")/../e2e_support.sh"
e2e_setup tenvale_game_intro_e2e "$1"
keep="${2:-}"
e2e_start
e2e_game_open "Tenvale v3.0" 300
# Into the first title: it zooms in from two seconds on.
sleep 5
kill -0 "$pid" 2>/dev/null || fail "the program ended during the intro"
shot screen
[ -n "$keep" ] && cp "$work/screen.png" "$keep"
colours="$(convert "$work/screen.png" -resize 64x48 -colors 16 -unique-colors -format '%k' info:)"
[ "$colours" -ge 3 ] || fail "the intro shows a blank frame ($colours colours)"
keys "$game" Return
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended when the intro was skipped"
echo "tenvale_game_intro_e2e: passed"
