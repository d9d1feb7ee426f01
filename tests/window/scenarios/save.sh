#!/bin/bash
# F2 in isoedit's window: the title names MAP.DAT and marks unsaved edits,
# the saved MAP.DAT is the one the engine saves in-process for the same
# keys, MAP.BAK holds the map as it was, and the chasers still take their
# step for the key.
# shellcheck source=SCRIPTDIR/../window_lib.sh
source "$(dirname "$0")/../window_lib.sh" "$@"

start_x 1280x1024x24
mkdir "$work/engine"
cp "$data/_TAMO.DAT" "$data/MAP.DAT" "$work/engine/"
(cd "$work/engine" && "$tools/reference_frame" isoedit "$work/ref" Right + F2 @ >/dev/null) ||
  fail "reference_frame could not save"
open_program "$isoedit" isoedit
expect_title "$window" "isoedit — MAP.DAT"
keys Right KP_Add
expect_title "$window" "isoedit — MAP.DAT *"
[ -e "$work/MAP.BAK" ] && fail "a file was written before F2"
keys F2
expect_title "$window" "isoedit — MAP.DAT"
wait_for_stderr "^isoedit: saved MAP.DAT$"
cmp -s "$work/MAP.DAT" "$work/engine/MAP.DAT" || fail "the window's isoedit saved another map than the engine"
cmp -s "$work/MAP.BAK" "$data/MAP.DAT" || fail "MAP.BAK is not the map as it was"
expect_frame "$window" "$work/ref-1.ppm"
keys Escape
finish_within 20
expect_report
pass
