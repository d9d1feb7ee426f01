#!/bin/bash
# The window's options, on an X server without a window manager: --scale N
# opens the window at N times 640 x 480, without it at the largest scale
# that fits the display; --fullscreen opens it over the whole display, and
# F11 then puts it in a window; --window after --fullscreen stands. The
# window carries the programs' icon.
# shellcheck source=SCRIPTDIR/../window_lib.sh
source "$(dirname "$0")/../window_lib.sh" "$@"

start_x 2000x1500x24
references isoview "$work/ref" @
# the window's size, the options
while read -r size options; do
  # shellcheck disable=SC2086 # the case holds several options or none
  start "$isoview" $options
  window=$(window_of isoview) || exit 1
  expect_frame "$window" "$work/ref-1.ppm" "$size"
  if command -v xprop >/dev/null; then
    xprop -id "$window" _NET_WM_ICON | grep -q "Icon (64 x 64)" || fail "the window has no icon"
  fi
  "$tools/x_window" focus "$window"
  keys Escape
  finish_within 20
  expect_report
done <<'CASES'
640x480 --scale=1
1280x960 --scale 2
1920x1440 --scale 3
1920x1440
2000x1500 --fullscreen
1280x960 --fullscreen --scale 2 --window
CASES

# Fullscreen from the start, then in a window at the scale asked.
start "$isoview" --fullscreen --scale 2
window=$(window_of isoview) || exit 1
expect_frame "$window" "$work/ref-1.ppm" 2000x1500
"$tools/x_window" focus "$window"
keys F11
expect_frame "$window" "$work/ref-1.ppm" 1280x960
keys Escape
finish_within 20
expect_report
pass
