#!/bin/bash
# Nothing lost at Escape or close: with changes not saved, the first Escape
# or close does not reach isoedit, which goes on while the window asks at
# the foot of the picture (drawn over the engine's frame there and nowhere
# else; Print Screen still saves the engine's frame alone); a second Escape
# or close ends it with its report, status 0; any other key takes the
# question away and reaches the program. Without unsaved changes one Escape
# ends it, as ever.
# shellcheck source=SCRIPTDIR/../window_lib.sh
source "$(dirname "$0")/../window_lib.sh" "$@"

# The foot of the picture: the black band below the view and a little more.
FOOT=432

start_x 1280x1024x24
references isoedit "$work/ref" Right + @ Right @
references isoedit "$work/walk" Right @
mkdir -p "$HOME/Pictures"

# Escape, Escape.
open_program "$isoedit" isoedit
keys Right KP_Add
expect_frame "$window" "$work/ref-1.ppm"
keys Escape
expect_drawn_over "$window" "$work/ref-1.ppm" $FOOT 479
running || fail "the first Escape ended the program with changes not saved"
keys Print
wait_for_stderr "^isoedit: screenshot saved as /"
# The question stands for a few seconds: the second Escape goes first, the
# screenshot is looked at afterwards.
keys Escape
finish_within 20
expect_report
shot=$(sed -n 's/^isoedit: screenshot saved as //p' "$work/err")
"$tools/screenshot_check" "$shot" "$work/ref-1.ppm" || fail "the screenshot holds more than the engine's frame"

# Another key takes the question away and goes to the program; the next
# Escape asks again.
open_program "$isoedit" isoedit
keys Right KP_Add Escape
expect_drawn_over "$window" "$work/ref-1.ppm" $FOOT 479
keys Right
expect_frame "$window" "$work/ref-2.ppm"
keys Escape
expect_drawn_over "$window" "$work/ref-2.ppm" $FOOT 479
running || fail "an Escape after another key ended the program"
keys Escape
finish_within 20
expect_report

# The close button asks the same, and a second close ends it.
open_program "$isoedit" isoedit
keys Right KP_Add
expect_frame "$window" "$work/ref-1.ppm"
"$tools/x_window" close "$window"
expect_drawn_over "$window" "$work/ref-1.ppm" $FOOT 479
running || fail "closing the window ended the program with changes not saved"
"$tools/x_window" close "$window"
finish_within 20
expect_report

# Walking changes nothing to save: one Escape ends it.
open_program "$isoedit" isoedit
keys Right
expect_frame "$window" "$work/walk-1.ppm"
keys Escape
finish_within 20
expect_report

# A world isoedit makes up (no MAP.DAT here) is in no file, and no later
# run makes it again: the first Escape asks, as on the web page.
rm "$work/MAP.DAT"
open_program "$isoedit" isoedit
keys Escape
sleep 1
running || fail "the first Escape ended isoedit on a made-up world"
keys Escape
finish_within 20
expect_report
pass
