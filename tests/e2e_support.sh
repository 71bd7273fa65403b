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
