#!/bin/bash
# Without a display the program says it cannot open a window, in one line,
# and ends with status 1.
source "$(dirname "$0")/../window_lib.sh" "$@"

start "$isoview"
finish_within 20
[ "$status" = 1 ] || fail "status $status without a display, expected 1"
grep -q "^isoview: cannot open a window: ." "$work/err" || fail "stderr: $(cat "$work/err")"
[ "$(grep -c . "$work/err")" = 1 ] || fail "more than one line on stderr: $(cat "$work/err")"
pass
