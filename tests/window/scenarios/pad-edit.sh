#!/bin/bash
# isoedit with a gamepad: Y, A, the shoulders, X and B type +, -, /, *, the
# tile keys 1 to 6 in turn and F2, each exactly as the key; Back ends the
# program.
# shellcheck source=SCRIPTDIR/../window_lib.sh
source "$(dirname "$0")/../window_lib.sh" "$@"
# shellcheck source=SCRIPTDIR/../pad_lib.sh
source "$here/pad_lib.sh"

start_x 1344x1056x24
# The references in a folder of their own, so that what their F2 does to
# the files cannot change what the program reads.
mkdir "$work/reference" && cp "$work"/*.DAT "$work/reference/"
(cd "$work/reference" && "$tools/reference_frame" isoedit "$work/ref" Right NumpadAdd NumpadAdd NumpadDivide \
  Digit1 Digit2 NumpadMultiply NumpadSubtract @ Digit3 Digit4 Digit5 Digit6 Digit1 @ F2 @ >/dev/null) ||
  fail "reference_frame"
distinct_references 3
open_pad_program isoedit
pad attach "tap dpright" "tap y" "tap y" "tap leftshoulder" "tap x" "tap x" "tap rightshoulder" "tap a"
expect_frame "$window" "$work/ref-1.ppm"
# The tile goes round: 3, 4, 5, 6, then 1 again.
pad "tap x" "tap x" "tap x" "tap x" "tap x"
expect_frame "$window" "$work/ref-2.ppm"
pad "tap b"
expect_frame "$window" "$work/ref-3.ppm"
pad "tap back"
finish_within 20
expect_report
pass
