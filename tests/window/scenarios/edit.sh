#!/bin/bash
# isoedit's commands from the main keys and the keypad; the window's own
# keys stay out of the program; a resized window shows the screen whole;
# closing the window ends the program with its report (asked twice, as the
# ground was changed and not saved: unsaved.sh).
# shellcheck source=SCRIPTDIR/../window_lib.sh
source "$(dirname "$0")/../window_lib.sh" "$@"

start_x 1280x1024x24
references isoedit "$work/ref" Right Right Down @ + @ / @ Enter @
cmp -s "$work/ref-1.ppm" "$work/ref-2.ppm" && fail "'+' changed nothing on the engine's screen"
cmp -s "$work/ref-2.ppm" "$work/ref-3.ppm" && fail "'/' changed nothing on the engine's screen"
# Any key moves the chasers, so a frame that stays as it was shows that a
# key never reached the program.
cmp -s "$work/ref-3.ppm" "$work/ref-4.ppm" && fail "Enter changed nothing on the engine's screen"
open_program "$isoedit" isoedit --scale 1
keys Right Right Down
expect_frame "$window" "$work/ref-1.ppm"
keys KP_Add
expect_frame "$window" "$work/ref-2.ppm"
keys slash
expect_frame "$window" "$work/ref-3.ppm"
# The window's own keys stay out of the program, and an even number of
# fullscreen switches leaves the window as it was; a larger window shows
# the screen at twice the size between black bars.
keys alt+Return F11 alt+KP_Enter F11
expect_frame "$window" "$work/ref-3.ppm" 640x480
xdotool windowmove "$window" 0 0 windowsize "$window" 1280 1000 || fail "cannot resize the window"
expect_frame "$window" "$work/ref-3.ppm"
grep -q "1280x1000, scale 2:" "$work/compare" || fail "not twice the size: $(cat "$work/compare")"
"$tools/x_window" close "$window"
sleep 0.3
"$tools/x_window" close "$window"
finish_within 20
expect_report
pass
