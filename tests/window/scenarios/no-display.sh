#!/bin/bash
# Without a display that answers, the program says it cannot open a window
# and why (with SDL's own reason), in one line, and ends with status 1 at once, instead of running
# unseen in one of SDL's drivers that draw into memory only. Those serve
# only a user who names them.
# shellcheck source=SCRIPTDIR/../window_lib.sh
source "$(dirname "$0")/../window_lib.sh" "$@"

nowhere=$(unused_display) || exit 1
# A user's session has a runtime folder; without one libwayland complains.
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 0700 "$XDG_RUNTIME_DIR"

# program, DISPLAY, WAYLAND_DISPLAY (- for unset), the reason given (the rest of the line)
while read -r name display wayland reason; do
  program=$isoview
  [ "$name" = isoedit ] && program=$isoedit
  unset DISPLAY WAYLAND_DISPLAY
  [ "$display" = - ] || export DISPLAY=${display//NOWHERE/$nowhere}
  [ "$wayland" = - ] || export WAYLAND_DISPLAY=$wayland
  reason=${reason//NOWHERE/$nowhere}
  start "$program"
  finish_within 10
  [ "$status" = 1 ] || fail "$name, DISPLAY $display, WAYLAND_DISPLAY $wayland: status $status, expected 1"
  # SDL's own reason for each driver it tried ends the line.
  [[ "$(cat "$work/err")" == "$name: cannot open a window: $reason (SDL: "?*")" ]] ||
    fail "$name, DISPLAY $display, WAYLAND_DISPLAY $wayland: stderr: $(cat "$work/err")"
  [ "$(grep -c . "$work/err")" = 1 ] || fail "more than one line on stderr: $(cat "$work/err")"
  [ -s "$work/out" ] && fail "$name printed: $(cat "$work/out")"
done <<'CASES'
isoview - - no display (DISPLAY and WAYLAND_DISPLAY are not set)
isoedit - - no display (DISPLAY and WAYLAND_DISPLAY are not set)
isoview NOWHERE - no display answers at DISPLAY=NOWHERE
isoedit - wayland-9 no display answers at WAYLAND_DISPLAY=wayland-9
CASES

# Asked for by name, a driver without a picture runs the program as usual.
unset DISPLAY WAYLAND_DISPLAY
for driver in offscreen dummy; do
  SDL_VIDEODRIVER=$driver start "$isoview"
  sleep 1
  kill -0 "$program_pid" 2>/dev/null || fail "isoview ended in the $driver driver: $(cat "$work/err")"
  kill -INT "$program_pid"
  finish_within 20
  expect_report
done
pass
