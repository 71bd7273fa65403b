#!/usr/bin/env bash
# Runs the media generator twice for each program into fresh folders and compares the trees.
set -euo pipefail
mediagen="$1"
out="$2"
rm -rf "$out"
for program in tenvale vorlith; do
  for run in 1 2; do
    mkdir -p "$out/$program.$run"
    "$mediagen" "$program" "$out/$program.$run"
  done
  diff -r "$out/$program.1" "$out/$program.2"
  # A second run into a filled tree rewrites nothing: the time stamps stay.
  before="$(find "$out/$program.1" -type f -printf '%p %T@\n' | sort)"
  "$mediagen" "$program" "$out/$program.1"
  after="$(find "$out/$program.1" -type f -printf '%p %T@\n' | sort)"
  [ "$before" = "$after" ]
done
rm -rf "$out"
echo "media generator: identical output on every run"
