#!/usr/bin/env bash
# Runs the real vorlith in a copy of its run tree on a virtual X server: the start screen shows the
# logo and the picture buttons; the first button opens the library; Esc asks "Close Vorlith?";
# Cancel keeps the program; OK ends it and the settings file is written.
set -euo pipefail
program="$1"
runtree="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$runtree/." "$work/"
cp "$program" "$work/vorlith"
rm -f "$work/Vorlith.ini"
export WORK="$work"
exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$(dirname "$0")/vorlith_e2e_inner.sh"
