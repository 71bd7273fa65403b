#!/usr/bin/env bash
# Each program run with neither DISPLAY nor WAYLAND_DISPLAY nor QT_QPA_PLATFORM must say why it
# cannot start and end with status 1 within a few seconds (not run unseen on a fallback platform).
#   no_display.sh <program>...
set -uo pipefail
status=0
for program in "$@"; do
  work="$(mktemp -d)"
  cp "$program" "$work/"
  name="$(basename "$program")"
  ( cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "./$name" >"$work/out" 2>&1 )
  rc=$?
  if [ "$rc" -ne 1 ]; then
    echo "FAIL: $name ended with status $rc (124 is a hang)" >&2
    status=1
  fi
  if ! grep -qx "no display: set DISPLAY or run under a desktop session" "$work/out"; then
    echo "FAIL: $name printed: $(head -c 300 "$work/out")" >&2
    status=1
  fi
  rm -rf "$work"
done
exit "$status"
