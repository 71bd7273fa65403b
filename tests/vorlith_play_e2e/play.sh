#!/usr/bin/env bash
# Plays a 3 x 2 all-filled library puzzle with the mouse: library (F2), first puzzle, Play; a mark,
# a drag, the select-all button (which leaves the mark alone) and a last click solve it. The congratulation dialog must appear and the
# puzzle file must afterwards hold a best time above zero.
#   play.sh <vorlith binary> <run tree> <work folder>
set -euo pipefail
program="$1" runtree="$2" work="$3"
rm -rf "$work"
mkdir -p "$work/Puzzles"
cp -r "$runtree/Resources" "$work/" 2>/dev/null || mkdir -p "$work/Resources"
cp "$program" "$work/vorlith"

# Settings: strips above the grid, fixed 30-pixel cells, clock shown.
printf '%s\r\n' "Do not edit - you have been warned!" "GRIDSIZE= 10 x 10" "FIX AMBIGUITIES= 0" "" \
  "TOLERANCE= 50" "BLOCKSIZE= 30" "FIX TEXT WIDTH= 1" "FONT SIZE= 8" "AUTO FONT SIZE= 1" \
  "LINE SELECTOR POS= 1" "HIGHLIGHT CLUES= 1" "FIX BY ADD= 0" "AUTO SIZE= 0" "SHOW TIMER= 1" "$work" "$work" \
  > "$work/Vorlith.ini"
puzzle="$work/Puzzles/full.vth"
printf '%s\r\n' "Full" "GRIDSIZE= 3 x 2" "DIFFICULTY= 1" "Tester" "Every cell" "COMPLETED= 0" > "$puzzle"
printf '\001\001\001\001\001\001\r\n' >> "$puzzle"

cd "$work"
./vorlith &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

shot() { import -window root "$work/$1.png"; }
fail() { echo "FAIL: $*" >&2; shot failure; exit 1; }
findwindow() { # name → window id, waiting up to 10 s
  for _ in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
geometry() { # id → "x y w h"
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}
clickat() { xdotool mousemove "$1" "$2"; sleep 0.2; xdotool click 1; sleep 0.3; }

main=$(findwindow Vorlith) || fail "no main window"
read -r mx my mw mh < <(geometry "$main")
xdotool mousemove $((mx + mw / 2)) $((my + mh / 2))
sleep 0.5
xdotool key F2
library=$(findwindow "Load Vorlith") || fail "F2 opened no library"
read -r lx ly _ _ < <(geometry "$library")
clickat $((lx + 30)) $((ly + 15))   # the first puzzle of the list
shot library
clickat $((lx + 75)) $((ly + 336))  # Play (30, 200, 40 x 14 dialog units)
sleep 1

# The background window's light blue starts 28 pixels below the client area's top.
shot playing
read -r mx my mw mh < <(geometry "$main")
top=$(convert "$work/playing.png" -crop "1x$((mh))+$((mx + 5))+$my" txt:- |
      awk -F'[ :,]+' '/#97B7FF/ && !found { print $2; found = 1 }' || true)
[ -n "$top" ] || fail "no play screen"
cy=$((my + top - 28))
# The grid window's client area starts at (-27, -27) in the background window: its cells at (53, 53),
# 30 pixels each, and the select-all button at (43, 43).
cell() { echo "$((mx + 41 + 30 * $1)) $((cy + 28 + 41 + 30 * $2))"; }
xdotool mousemove $(cell 0 0); sleep 0.2; xdotool click 3; sleep 0.3   # mark the first cell
xdotool mousemove $(cell 1 0); sleep 0.2                                # drag across two cells
xdotool mousedown 1; sleep 0.2
xdotool mousemove $(cell 2 0); sleep 0.2
xdotool mouseup 1; sleep 1.2                                            # the clock passes a second
# The clock window stays over the main window after a modal dialog has closed, and the keys reach the
# main window again (Ctrl+Z takes back the drag, Ctrl+Y brings it back).
pixel() { convert "$work/$1.png" -crop "1x1+$2+$3" txt:- | grep -o '#[0-9A-F]\{6\}' | head -1; }
clockx=$((mx + mw - 41)) clocky=$((my + 70 + 13)) # within its 80 x 51 window's client area
xdotool key ctrl+i
findwindow "Puzzle Information" >/dev/null || fail "Ctrl+I opened no information dialog"
xdotool key Return; sleep 0.5
shot afterdialog
[ "$(pixel afterdialog $clockx $clocky)" != "#97B7FF" ] || fail "the clock window is hidden after a dialog"
read -r x y < <(cell 2 0)
xdotool key ctrl+z; sleep 0.5; shot undone
[ "$(pixel undone "$x" "$y")" = "#FFFFFF" ] || fail "Ctrl+Z after a dialog left the drag: $(pixel undone "$x" "$y")"
xdotool key ctrl+y; sleep 0.5; shot redone
[ "$(pixel redone "$x" "$y")" != "#FFFFFF" ] || fail "Ctrl+Y after a dialog did not redo the drag"
clickat $((mx + 21)) $((cy + 28 + 21))                                  # select-all fills the rest
shot marked
if xdotool search --onlyvisible --name "^Congratulations\$" >/dev/null 2>&1; then
  fail "solved with a marked cell"
fi
read -r x y < <(cell 0 0)
clickat "$x" "$y"                                                       # the marked cell filled
congrats=$(findwindow Congratulations) || fail "no congratulation dialog"
shot congratulations
read -r gx gy gw gh < <(geometry "$congrats")
clickat $((gx + 150)) $((gy + 131))                        # OK (80, 74, 40 x 14 dialog units)
sleep 0.5
grep -a -q "^COMPLETED= [1-9]" "$puzzle" || fail "no best time in the puzzle file: $(grep -a COMPLETED "$puzzle")"
echo "best time stored: $(grep -a COMPLETED "$puzzle" | tr -d '\r')"
