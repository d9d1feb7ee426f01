#!/bin/bash
# The window opens at the largest whole-number scale that fits the
# desktop's usable area with the frame the window manager puts around it:
# without a manager on screens of common sizes, and under openbox, whose
# frame it has to leave room for.
# shellcheck source=SCRIPTDIR/../window_lib.sh
source "$(dirname "$0")/../window_lib.sh" "$@"

references isoview "$work/ref" @
# open_at SIZE: isoview opens showing the frame at that window size, and ends.
open_at() {
  start "$isoview"
  window=$(window_of isoview) || exit 1
  expect_frame "$window" "$work/ref-1.ppm" "$1"
  "$tools/x_window" focus "$window"
  keys Escape
  finish_within 20
  expect_report
}

# screen, the window's size on it
while read -r screen size; do
  start_x "${screen}x24"
  open_at "$size"
  stop_x
done <<'CASES'
1280x1024 1280x960
1366x768 640x480
1920x1080 1280x960
1920x1440 1920x1440
CASES

command -v xprop >/dev/null || skip "xprop is not installed (tools/install-deps.sh)"
# Under openbox the scale is what fits with the frame it says it draws.
for screen in 1280x1024 1920x1080 1284x990; do
  start_x "${screen}x24"
  start_wm
  start "$isoview"
  window=$(window_of isoview) || exit 1
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"$extents"
  [ -n "$bottom" ] || fail "openbox gives the window no _NET_FRAME_EXTENTS"
  width=${screen%x*} height=${screen#*x}
  scale=$(((width - left - right) / 640))
  [ $(((height - top - bottom) / 480)) -lt "$scale" ] && scale=$(((height - top - bottom) / 480))
  [ "$scale" -ge 1 ] || scale=1
  expect_frame "$window" "$work/ref-1.ppm" "$((640 * scale))x$((480 * scale))"
  "$tools/x_window" focus "$window"
  keys Escape
  finish_within 20
  expect_report
  stop_x
done
pass
