#!/bin/bash
# isoedit.exe's F2 under wine saves the MAP.DAT that the native isoedit
# saves for the same keys in its window, keeps the map before as MAP.BAK,
# and marks unsaved work in the title as the native one does; the Windows
# program works in a folder whose name is not ASCII.
# shellcheck source=SCRIPTDIR/../../window/window_lib.sh
source "$(dirname "$0")/../../window/window_lib.sh" "$@"
# shellcheck source=SCRIPTDIR/../wine_lib.sh
source "$(dirname "$0")/../wine_lib.sh"

# Tiles, heights, the view, both keypads' forms, Ctrl+Z and Ctrl+Y.
EDITS=(Right Right 3 KP_Add KP_Add Down 5 minus Left 2 ctrl+z asterisk slash KP_Up 6 KP_Subtract ctrl+z ctrl+y)

# edit_and_save FOLDER PROGRAM...: the program started in FOLDER, the edits
# typed, then F2 and Escape.
edit_and_save() {
  local folder=$1
  shift
  cp "$data/_TAMO.DAT" "$data/MAP.DAT" "$folder/"
  echo "isoedit in $folder: $1"
  start_in "$folder" "$@"
  window=$(window_of isoedit) || exit 1
  sleep 0.5
  "$tools/x_window" focus "$window"
  expect_title "$window" "isoedit — MAP.DAT"
  keys "${EDITS[@]}"
  expect_title "$window" "isoedit — MAP.DAT *"
  [ -e "$folder/MAP.BAK" ] && fail "$1 wrote a file before F2"
  keys F2
  expect_title "$window" "isoedit — MAP.DAT"
  wait_for_stderr "^isoedit: saved MAP.DAT"
  keys Escape
  finish_within 30
  plain_output
  expect_report
}

own_wine_prefix
start_x 1344x1056x24
start_wm
mkdir "$work/native" "$work/Karten été"
edit_and_save "$work/native" "$ISO_NATIVE_BUILD/isoedit/isoedit"
edit_and_save "$work/Karten été" "$isoedit"
cmp -s "$work/native/MAP.DAT" "$data/MAP.DAT" && fail "the edits changed nothing in the native isoedit's map"
cmp -s "$work/Karten été/MAP.DAT" "$work/native/MAP.DAT" || fail "isoedit.exe saved another map than the native isoedit"
cmp -s "$work/Karten été/MAP.BAK" "$data/MAP.DAT" || fail "isoedit.exe's MAP.BAK is not the map as it was"
pass
