#!/bin/bash
# The window's settings file: a run that changes nothing writes none; F11
# then Escape writes it and the next start is fullscreen; the command line
# goes over it and is not remembered; a resize to another scale is
# remembered with the window's size; a damaged file is named with its line
# and gives the defaults; the screenshot key it names is the window's own,
# with its modifiers and no others.
# shellcheck source=SCRIPTDIR/../window_lib.sh
source "$(dirname "$0")/../window_lib.sh" "$@"

conf=$HOME/.config/isoworld/settings.conf
start_x 1600x1200x24
references isoview "$work/ref" @ F12 @

# run_and_end SIZE [ARGUMENT...]: isoview opens at that size, Escape ends it.
run_and_end() {
  local size=$1
  shift
  open_program "$isoview" isoview "$@"
  expect_frame "$window" "$work/ref-1.ppm" "$size"
  keys Escape
  finish_within 20
  expect_report
}

run_and_end 1280x960
[ -e "$HOME/.config" ] && fail "a run without changes made $(find "$HOME/.config")"

open_program "$isoview" isoview
keys F11
expect_frame "$window" "$work/ref-1.ppm" 1600x1200
keys Escape
finish_within 20
expect_report
grep -qx "fullscreen = yes" "$conf" || fail "F11 was not remembered: $(cat "$conf" 2>&1)"
[ "$(stat -c %a "$(dirname "$conf")")" = 700 ] || fail "the settings folder is open to others"
cp "$conf" "$work/remembered"
run_and_end 1600x1200
run_and_end 1280x960 --window
cmp -s "$conf" "$work/remembered" || fail "a run without changes rewrote the file"

# Back in a window from a fullscreen start is remembered too.
open_program "$isoview" isoview
expect_frame "$window" "$work/ref-1.ppm" 1600x1200
keys F11
expect_frame "$window" "$work/ref-1.ppm" 1280x960
keys Escape
finish_within 20
grep -qx "fullscreen = no" "$conf" || fail "F11 back was not remembered: $(cat "$conf")"

# A resize to another scale: the scale and the size, written once the
# window has kept still for a moment; the next start opens so. A resize
# within the scale is no change. The window manager's own sizes in the
# first moment after the window is shown are not the user's.
open_program "$isoview" isoview
sleep 1.5
xdotool windowsize "$window" 700 500 || fail "cannot resize the window"
expect_frame "$window" "$work/ref-1.ppm" 700x500
for _ in $(seq 50); do
  grep -qx "window_size = 700x500" "$conf" && break
  sleep 0.1
done
grep -qx "scale = 1" "$conf" && grep -qx "window_size = 700x500" "$conf" ||
  fail "the resize was not remembered as scale 1 at 700x500: $(cat "$conf")"
xdotool windowsize "$window" 720 520 || fail "cannot resize the window"
expect_frame "$window" "$work/ref-1.ppm" 720x520
keys Escape
finish_within 20
grep -qx "window_size = 700x500" "$conf" || fail "a resize within the scale was written: $(cat "$conf")"
run_and_end 700x500

# A damaged file: one line naming it and the line, the defaults, and the
# file as it was.
printf '# mine\nfullscreen = yes\nscael = 3\n' >"$conf"
cp "$conf" "$work/damaged"
run_and_end 1280x960
[ "$(cat "$work/err")" = "isoview: the settings file $conf is damaged at line 3 (no setting is called 'scael'); using the defaults" ] ||
  fail "the damaged file gave: $(cat "$work/err")"
cmp -s "$conf" "$work/damaged" || fail "the damaged file was changed"

# The screenshot key from the file is the window's own; the key without
# its modifier, and Print Screen, are the program's as any other key.
printf 'screenshot_key = Ctrl+F12\n' >"$conf"
open_program "$isoview" isoview
expect_frame "$window" "$work/ref-1.ppm"
keys ctrl+F12
wait_for_stderr "^isoview: screenshot saved as $HOME/Pictures/isoview-"
keys Print
expect_frame "$window" "$work/ref-1.ppm"
keys F12
expect_frame "$window" "$work/ref-2.ppm"
keys Escape
finish_within 20
expect_report
[ "$(grep -c "screenshot saved" "$work/err")" = 1 ] || fail "Print Screen took a screenshot: $(cat "$work/err")"

# The chord's modifiers exactly: with P the screenshot key, P with Num Lock
# on is still it, and Ctrl+P is the program's.
printf 'screenshot_key = KeyP\n' >"$conf"
open_program "$isoview" isoview
expect_frame "$window" "$work/ref-1.ppm"
keys Num_Lock p Num_Lock
wait_for_stderr "^isoview: screenshot saved as $HOME/Pictures/isoview-"
expect_frame "$window" "$work/ref-1.ppm"
keys ctrl+p
expect_frame "$window" "$work/ref-2.ppm"
keys Escape
finish_within 20
expect_report
[ "$(grep -c "screenshot saved" "$work/err")" = 1 ] || fail "Ctrl+P took a screenshot: $(cat "$work/err")"
pass
