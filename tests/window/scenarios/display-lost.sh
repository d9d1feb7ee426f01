#!/bin/bash
# A display that goes away under the program (the X server ends, the
# program's connection is killed, its window is destroyed from outside):
# the program ends by itself with a message and status 1, never by a signal.
# shellcheck source=SCRIPTDIR/../window_lib.sh
source "$(dirname "$0")/../window_lib.sh" "$@"

# how, program, the message after "PROGRAM: "
while read -r how name message; do
  program=$isoview
  [ "$name" = isoedit ] && program=$isoedit
  start_x 1280x1024x24
  open_program "$program" "$name"
  case $how in
  server) stop_x ;;
  kill) xdotool windowkill "$window" || fail "xdotool windowkill" ;;
  destroy) xdotool windowclose "$window" || fail "xdotool windowclose" ;;
  esac
  finish_within 10
  [ "$status" = 1 ] || fail "$name, display lost by $how: status $status, expected 1; stderr: $(cat "$work/err")"
  grep -qxF "$name: $message" "$work/err" || fail "$name, display lost by $how: stderr: $(cat "$work/err")"
  [ "$(grep -c . "$work/err")" = 1 ] || fail "$name, display lost by $how: more on stderr: $(cat "$work/err")"
  stop_x
done <<'CASES'
server isoview the display went away
server isoedit the display went away
kill isoview the display went away
destroy isoedit the window went away
CASES
pass
