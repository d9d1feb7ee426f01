#!/bin/bash
# Ctrl+C in the terminal ends the program as Escape does.
source "$(dirname "$0")/../window_lib.sh" "$@"

start_x 1280x1024x24
start "$isoview"
window_of isoview >/dev/null || exit 1
sleep 0.5
kill -INT "$program_pid"
finish_within 20
expect_report
pass
