#!/usr/bin/env bash
# With no sound device the program says so in one line and runs on: none of the sound libraries'
# own error lines reach the terminal. ALSA is given a configuration without any device.
#   silent_sound.sh <program>   (inside an X server)
set -u
source "$(dirname "$0")/../e2e_support.sh"
e2e_setup tenvale_silent_e2e "$1"
: > "$work/no-devices.conf"
e2e_start ALSOFT_DRIVERS=alsa ALSA_CONFIG_PATH="$work/no-devices.conf"
e2e_dialog_wait
kill -TERM "$pid"
e2e_exit_wait "$pid" 30 || fail "the program did not end"
pid=""
[ "$(grep -c '^no sound device: running silent$' "$work/program.log")" -eq 1 ] ||
  fail "not one 'no sound device: running silent' line"
! grep -E 'ALSA|AL lib|ALSOFT|\(EE\)' "$work/program.log" || fail "the sound libraries' messages reached the terminal"
echo "tenvale_silent_e2e: passed"
