#!/bin/bash
# isoview walks in its window, which opens at twice the size where the
# desktop has room, and Escape ends it with its report.
# shellcheck source=SCRIPTDIR/../window_lib.sh
source "$(dirname "$0")/../window_lib.sh" "$@"

# 1344 x 1056 leaves room for the window at twice the size.
start_x 1344x1056x24
references isoview "$work/ref" @ Right Right Down @
cmp -s "$work/ref-1.ppm" "$work/ref-2.ppm" && fail "the walk changed nothing on the engine's screen"
open_program "$isoview" isoview
expect_frame "$window" "$work/ref-1.ppm"
keys Right KP_Right Down
expect_frame "$window" "$work/ref-2.ppm"
grep -q "scale 2:" "$work/compare" || fail "the window opened at another scale than 2: $(cat "$work/compare")"
keys Escape
finish_within 20
expect_report
"$tools/x_window" gone isoview 5 || fail "the window is still open"
pass
