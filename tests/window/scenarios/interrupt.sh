#!/bin/bash
# Ctrl+C in the terminal ends the program as Escape does; a Ctrl+C that the
# program was started ignoring (with & from a script) stays ignored.
source "$(dirname "$0")/../window_lib.sh" "$@"

start_x 1280x1024x24
start "$isoview"
window_of isoview >/dev/null || exit 1
sleep 0.5
kill -INT "$program_pid"
finish_within 20
expect_report

start_from_script "$isoview"
window=$(window_of isoview) || exit 1
sleep 0.5
kill -INT "$program_pid"
sleep 1
kill -0 "$program_pid" 2>/dev/null || fail "an ignored Ctrl+C ended the program; output: $(cat "$work/out")"
"$tools/x_window" focus "$window"
keys Escape
finish_within 20
expect_report
pass
