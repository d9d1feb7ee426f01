#!/bin/bash
# isoview with a gamepad: the d-pad and the left stick walk, the face and
# shoulder buttons type nothing, a pad unplugged and plugged in again walks
# on, one unplugged while held stops, Start ends the program.
# shellcheck source=SCRIPTDIR/../window_lib.sh
source "$(dirname "$0")/../window_lib.sh" "$@"
# shellcheck source=SCRIPTDIR/../pad_lib.sh
source "$here/pad_lib.sh"

start_x 1344x1056x24
references isoview "$work/ref" Right Right Down Left @ Up @ Right @
distinct_references 3
open_pad_program isoview
# Had a face or shoulder button typed a key, the chasers would have stepped.
pad attach "tap dpright" "tap dpright" "axis lefty 30000" "axis lefty 0" \
  "tap a" "tap b" "tap x" "tap y" "tap leftshoulder" "tap rightshoulder" "axis leftx -32768" "axis leftx 0"
expect_frame "$window" "$work/ref-1.ppm"
pad detach attach "tap dpup"
expect_frame "$window" "$work/ref-2.ppm"
# Unplugged while held: one step, and no repeat after the pad is gone.
pad "press dpright" detach
sleep 1.5
expect_frame "$window" "$work/ref-3.ppm"
pad attach "tap start"
finish_within 20
expect_report
pass
