# shellcheck shell=bash
# Steps shared by the whole-program tests that drive a program under a virtual X server with
# xdotool; source it.

# Waits for a window titled exactly $2, looking every 0.1 s at most $3 times; the arguments after
# those go to xdotool search (--onlyvisible, say). Prints the window's id; fails as soon as the
# program of process id $1 has ended.
e2e_window_wait() {
  local pid="$1" title="$2" tries="$3" id
  shift 3
  for _ in $(seq 1 "$tries"); do
    id="$(xdotool search "$@" --name "^$title\$" 2>/dev/null | head -n 1 || true)"
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits, looking every 0.1 s at most $2 times, for the process of id $1 to end; fails while it
# still runs.
e2e_exit_wait() {
  for _ in $(seq 1 "$2"); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  ! kill -0 "$1" 2>/dev/null
}

# The tenvale tests' common ground. e2e_setup NAME PROGRAM [SHOTS] names the test in its failure
# lines, sets program, shots (a folder screenshots are copied to, or empty), work (a fresh folder
# that is removed at the end, with the program still running then killed) and pid, copies the
# program's system and Tenvale_res folders into work, and enters it.
e2e_setup() {
  e2e_name="$1"
  program="$2"
  shots="${3:-}"
  work="$(mktemp -d)"
  pid=""
  trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
  local run
  run="$(dirname "$program")"
  mkdir -p "$work/system"
  [ -d "$run/system" ] && cp -r "$run/system/." "$work/system/"
  [ -d "$run/Tenvale_res" ] && cp -r "$run/Tenvale_res" "$work/"
  cd "$work" || exit 1
}

# Starts the program in the background, its output in program.log; the arguments are NAME=value
# settings for its environment.
e2e_start() {
  env "$@" "$program" > "$work/program.log" 2>&1 &
  pid=$!
}

fail() {
  echo "$e2e_name: $*" >&2
  cat "$work/program.log" >&2
  exit 1
}

# A screenshot of the whole screen as $work/$1.png, kept in the shots folder when one is named.
shot() {
  import -window root "$work/$1.png"
  [ -n "$shots" ] && cp "$work/$1.png" "$shots/"
  return 0
}

# Pixels that differ between the screenshots $1 and $2, in percent of the 1280 x 1024 screen.
changed() {
  compare -metric AE -fuzz 10% "$work/$1.png" "$work/$2.png" null: 2>&1 | awk '{ printf "%.1f", $1 * 100 / (1280 * 1024) }'
}

# A key held for a fifth of a second, as a hand presses it (the game polls the key state), then
# half a second for the game to answer.
key() {
  xdotool keydown "$1"
  sleep 0.2
  xdotool keyup "$1"
  sleep 0.5
}

# The window $1 is given the focus (there is no window manager), then the key $2 is held for a
# fifth of a second.
keys() {
  xdotool windowfocus "$1" 2>/dev/null
  sleep 0.3
  xdotool keydown "$2"
  sleep 0.2
  xdotool keyup "$2"
}

# The pointer moves relatively (9.375 mouse units per view unit at the default mouse speed on a
# 640 x 480 back buffer): first against the top-left corner, view (-16, 12), then to the view
# point ($1, $2).
point() {
  xdotool mousemove_relative -- -3000 -3000
  sleep 0.2
  xdotool mousemove_relative -- "$(awk -v d="$1" 'BEGIN { printf "%d", (d + 16) * 9.375 }')" \
    "$(awk -v d="$2" 'BEGIN { printf "%d", (12 - d) * 9.375 }')"
  sleep 0.2
}

# Waits for the Game Options dialog; sets dialog to its window.
e2e_dialog_wait() {
  dialog="$(e2e_window_wait "$pid" "Game Options" 200)" || fail "the Game Options dialog did not appear"
  sleep 0.5
}

# Takes the Game Options dialog's defaults with Enter and waits for the game window titled $1,
# looking at most $2 times (the arguments after those go to xdotool search); sets game to it.
e2e_game_open() {
  local title="$1" tries="$2"
  shift 2
  e2e_dialog_wait
  keys "$dialog" Return
  game="$(e2e_window_wait "$pid" "$title" "$tries" "$@")" || fail "the game window \"$title\" did not open"
}

# From the Game Options dialog through the intro and the attract tutorial to the bowling game's
# main menu.
e2e_menu_open() {
  e2e_game_open "Tenvale v3.0" 300
  xdotool windowfocus "$game" 2>/dev/null
  sleep 2
  key Return # past the intro into the attract tutorial
  sleep 3
  key space # the tutorial ends on a key: the menu
  sleep 2
}
