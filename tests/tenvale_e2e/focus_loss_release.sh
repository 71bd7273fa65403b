#!/usr/bin/env bash
# A key held while another program takes the focus is let go there: once the game has the focus
# again the key counts as up. Holding D on the parameter screen shows the tournament settings; the
# focus moves to another window, D comes up there, the focus comes back, and the settings are gone.
#   focus_loss_release.sh <program> [folder for screenshots]   (inside an X server)
set -u
source "$(dirname "$0")/../e2e_support.sh"
e2e_setup tenvale_focus_loss_e2e "$@"
e2e_start TENVALE_TEST_START=parameters
e2e_game_open "Tenvale v3.0" 300
xdotool windowfocus "$game" 2>/dev/null
sleep 2
xdotool mousemove_relative -- -3000 -3000
sleep 0.5
shot before
xdotool keydown d
sleep 1
shot held
held="$(changed before held)"
awk -v d="$held" 'BEGIN { exit !(d >= 10) }' || fail "holding D showed no settings ($held % changed)"

# Another program's window, away from the game's, takes the focus and gets D's release.
display -title "other program" -geometry 64x64+1200+960 "$work/before.png" &
other_pid=$!
other="$(e2e_window_wait "$other_pid" "other program" 100)" || fail "the other window did not open"
xdotool windowfocus "$other" 2>/dev/null
sleep 1
xdotool keyup d
sleep 0.5
kill "$other_pid" 2>/dev/null
wait "$other_pid" 2>/dev/null
xdotool windowfocus "$game" 2>/dev/null
sleep 1.5
shot after
kill -0 "$pid" 2>/dev/null || fail "the program ended"
gone="$(changed before after)"
awk -v d="$gone" 'BEGIN { exit !(d < 0.5) }' || fail "D still counts as held after the focus came back ($gone % changed)"
echo "tenvale_focus_loss_e2e: passed"
