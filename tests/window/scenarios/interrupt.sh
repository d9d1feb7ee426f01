#!/bin/bash
# Ctrl+C in the terminal, SIGTERM (timeout, a service manager, shutdown) and
# SIGHUP (the terminal or the session closing) end the program as Escape
# does, with its report; with unsaved edits, standard error names the file
# and folder whose edits were not saved. A signal that the program was started ignoring (Ctrl+C with &
# from a script, SIGHUP under nohup) stays ignored.
# shellcheck source=SCRIPTDIR/../window_lib.sh
source "$(dirname "$0")/../window_lib.sh" "$@"

start_x 1280x1024x24
for signal in INT TERM HUP; do
  start "$isoview"
  window_of isoview >/dev/null || exit 1
  sleep 0.5
  kill -$signal "$program_pid"
  finish_within 20
  expect_report
  [ ! -s "$work/err" ] || fail "SIG$signal without edits says: $(cat "$work/err")"
done

for signal in TERM HUP INT; do
  open_program "$isoedit" isoedit
  keys Right KP_Add
  expect_title "$window" "isoedit — MAP.DAT *"
  kill -$signal "$program_pid"
  finish_within 20
  expect_report
  grep -qxF "isoedit: ended with unsaved changes to MAP.DAT in $(realpath "$work"); they were not saved" "$work/err" ||
    fail "SIG$signal with unsaved edits says: $(cat "$work/err")"
done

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

(cd "$work" && trap '' HUP && exec "$isoview" >"$work/out" 2>"$work/err") &
program_pid=$!
window=$(window_of isoview) || exit 1
sleep 0.5
kill -HUP "$program_pid"
sleep 1
kill -0 "$program_pid" 2>/dev/null || fail "SIGHUP under nohup ended the program; output: $(cat "$work/out")"
"$tools/x_window" focus "$window"
keys Escape
finish_within 20
expect_report
pass
