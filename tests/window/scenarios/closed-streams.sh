#!/bin/bash
# Started with standard input or output closed, the programs run and end as
# usual. A standard output that cannot take the report (a full disk) is said
# on standard error, and the run ends with status 1.
# shellcheck source=SCRIPTDIR/../window_lib.sh
source "$(dirname "$0")/../window_lib.sh" "$@"

start_x 1280x1024x24
references isoview "$work/ref" Right @
for closed in output input; do
  if [ $closed = output ]; then
    (cd "$work" && exec "$isoview" >&- 2>"$work/err") &
  else
    (cd "$work" && exec "$isoview" <&- >"$work/out" 2>"$work/err") &
  fi
  program_pid=$!
  window=$(window_of isoview) || exit 1
  sleep 0.5
  "$tools/x_window" focus "$window"
  keys Right
  expect_frame "$window" "$work/ref-1.ppm"
  keys Escape
  finish_within 20
  [ "$status" = 0 ] || fail "standard $closed closed: status $status; stderr: $(cat "$work/err")"
  [ -s "$work/err" ] && fail "standard $closed closed: stderr: $(cat "$work/err")"
  [ $closed = input ] && expect_report
done

(cd "$work" && exec "$isoview" >/dev/full 2>"$work/err") &
program_pid=$!
window=$(window_of isoview) || exit 1
sleep 0.5
"$tools/x_window" focus "$window"
keys Escape
finish_within 20
[ "$status" = 1 ] || fail "standard output full: status $status; stderr: $(cat "$work/err")"
grep -qxF "standard output could not be written (No space left on device): the output is lost" "$work/err" ||
  fail "standard output full: stderr: $(cat "$work/err")"
pass
