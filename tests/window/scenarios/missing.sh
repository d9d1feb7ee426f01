#!/bin/bash
# A missing data file: the program's message and status, and no window left.
# shellcheck source=SCRIPTDIR/../window_lib.sh
source "$(dirname "$0")/../window_lib.sh" "$@"

start_x 1280x1024x24
# program, file removed, message (blanks as _, - for none), exit status
while read -r name file message expected; do
  rm -f "$work"/*.DAT
  cp "$data/_TAMO.DAT" "$data/MAP.DAT" "$work/"
  rm "$work/$file"
  program=$isoview
  [ "$name" = isoedit ] && program=$isoedit
  start "$program"
  finish_within 20
  [ "$status" = "$expected" ] || fail "$name without $file: status $status, expected $expected"
  if [ "$message" = "-" ]; then
    [ -s "$work/out" ] && fail "$name without $file printed: $(cat "$work/out")"
  else
    grep -qxF "${message//_/ }" "$work/out" || fail "$name without $file printed: $(cat "$work/out")"
  fi
  "$tools/x_window" gone "$name" 0 || fail "$name left a window open"
done <<'CASES'
isoview _TAMO.DAT File_not_found. 1
isoview MAP.DAT - 1
isoedit _TAMO.DAT File_not_found_:_TAMO.DAT 1
CASES
pass
