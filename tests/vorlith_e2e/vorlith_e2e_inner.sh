#!/usr/bin/env bash
# The part of the whole-program test that runs inside the virtual X server.
set -uo pipefail
source "$(dirname "$0")/../e2e_support.sh"
cd "$WORK"
unset QT_QPA_PLATFORM
./vorlith > vorlith.log 2>&1 &
pid=$!
fail() {
  echo "vorlith_e2e: $*" >&2
  cat vorlith.log >&2 || true
  kill "$pid" 2>/dev/null || true
  exit 1
}

# Waits until a window titled $1 is mapped; prints its id.
waitwindow() {
  e2e_window_wait "$pid" "$1" 100 --onlyvisible
}

# Counts the screenshot's pixels within a tolerance of 10 per channel of the colour r g b.
countcolour() {
  convert shot.png -depth 8 txt:- | awk -v r="$1" -v g="$2" -v b="$3" -F'[(),]' '
    NR > 1 { dr = $3 - r; dg = $4 - g; db = $5 - b
             if (dr < 0) dr = -dr; if (dg < 0) dg = -dg; if (db < 0) db = -db
             if (dr <= 10 && dg <= 10 && db <= 10) n++ }
    END { print n + 0 }'
}

# Gives a window the keyboard focus (there is no window manager) and presses a key.
focuskey() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1" || true
  sleep 0.2
  xdotool key "$2"
}

main="$(waitwindow Vorlith)" || fail "the main window did not appear"
sleep 1.5
import -window root shot.png || fail "no screenshot"
# The logo is a puzzle grid: its pale blue cells and its dark filled cells are both on screen,
# and so is the blue of the picture buttons.
pale="$(countcolour 232 240 255)"
dark="$(countcolour 31 31 31)"
blue="$(countcolour 158 185 247)"
echo "pixels: pale $pale, dark $dark, button blue $blue"
[ "$pale" -gt 15000 ] || fail "the logo's grid is not on screen ($pale pixels)"
[ "$dark" -gt 6000 ] || fail "the logo's filled cells are not on screen ($dark pixels)"
[ "$blue" -gt 3000 ] || fail "the picture buttons are not on screen ($blue pixels)"

# The first picture button opens the puzzle library; Esc cancels it.
eval "$(xdotool getwindowgeometry --shell "$main")"
menubar=18
xdotool mousemove $((X + 7 * WIDTH / 24)) $((Y + menubar + 5 * (HEIGHT - menubar) / 11 + 32)) click 1
library="$(waitwindow "Load Vorlith")" || fail "the first picture button did not open the library"
focuskey "$library" Escape
for _ in $(seq 1 50); do
  xdotool search --onlyvisible --name "^Load Vorlith\$" >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name "^Load Vorlith\$" >/dev/null 2>&1 && fail "Esc did not close the library"

# Esc asks; Cancel (Esc in the box) keeps the program running.
focuskey "$main" Escape
box="$(waitwindow "Exit Program")" || fail "Esc did not ask to close"
focuskey "$box" Escape
for _ in $(seq 1 50); do
  xdotool search --onlyvisible --name "^Exit Program\$" >/dev/null 2>&1 || break
  sleep 0.1
done
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "Cancel ended the program"

# Esc again; OK (Return) ends it cleanly and writes the settings.
focuskey "$main" Escape
box="$(waitwindow "Exit Program")" || fail "Esc did not ask to close the second time"
focuskey "$box" Return
e2e_exit_wait "$pid" 100 || fail "OK did not end the program"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ -f Vorlith.ini ] || fail "the settings file was not written"
head -n 1 Vorlith.ini | grep -q "Do not edit" || fail "the settings file does not start as it should"
echo "vorlith_e2e: ok"
