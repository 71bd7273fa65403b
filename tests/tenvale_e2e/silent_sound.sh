#!/usr/bin/env bash
# With no sound device the program says so in one line and runs on: none of the sound libraries'
# own error lines reach the terminal. ALSA is given a configuration without any device.
#   silent_sound.sh <program>   (inside an X server)
set -u
source "$(dirname "$0")/../e2e_support.sh"
program="$1"
work="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/system"
cp -r "$(dirname "$program")/system/." "$work/system/" 2>/dev/null
cp -r "$(dirname "$program")/Tenvale_res" "$work/" 2>/dev/null
: > "$work/no-devices.conf"
cd "$work"
ALSOFT_DRIVERS=alsa ALSA_CONFIG_PATH="$work/no-devices.conf" "$program" > "$work/program.log" 2>&1 &
pid=$!

fail() {
  echo "tenvale_silent_e2e: $*" >&2
  cat "$work/program.log" >&2
  exit 1
}

e2e_window_wait "$pid" "Game Options" 200 >/dev/null || fail "the Game Options dialog did not appear"
kill -TERM "$pid"
e2e_exit_wait "$pid" 30 || fail "the program did not end"
pid=""
[ "$(grep -c '^no sound device: running silent$' "$work/program.log")" -eq 1 ] ||
  fail "not one 'no sound device: running silent' line"
! grep -E 'ALSA|AL lib|ALSOFT|\(EE\)' "$work/program.log" || fail "the sound libraries' messages reached the terminal"
echo "tenvale_silent_e2e: passed"
