#!/bin/bash
# Every key of the PC keyboard reaches the Windows program under wine as
# the keystroke it gives the program on Linux: the same keys, typed into
# key_log (isoview writing down each keystroke it reads) built for each,
# give the same keystrokes in the same order. Plain, with Shift, Ctrl and
# Alt (left and right), under Caps Lock and Num Lock, and the window's own
# keys, which give none on either.
# shellcheck source=SCRIPTDIR/../../window/window_lib.sh
source "$(dirname "$0")/../../window/window_lib.sh" "$@"
# shellcheck source=SCRIPTDIR/../wine_lib.sh
source "$(dirname "$0")/../wine_lib.sh"

# xdotool's names. Left out: F11 and Alt+Enter in every form, which
# switch the window to fullscreen (the window tests cover them), Alt+Tab,
# Alt+F4 and Alt+Space, which the window manager takes, and Ctrl+[, whose
# character is Escape's. Ctrl+Pause (which gives nothing) is typed on
# Linux only: wine gives its press Num Lock's scan code (Windows gives
# Scroll Lock's), which SDL takes as Num Lock held down, so that every
# keypad key after it came in its other Num Lock form, under wine only.
# The keypad's keys go by their Num Lock off names: xdotool would wrap KP_1
# in Num Lock presses of its own.
LETTERS="a b c d e f g h i j k l m n o p q r s t u v w x y z"
DIGITS="1 2 3 4 5 6 7 8 9 0"
MARKS="BackSpace space minus equal bracketright backslash semicolon apostrophe grave comma period slash"
FUNCTIONS="F2 F3 F4 F5 F6 F7 F8 F9 F10 F12"
GREY="Insert Home Prior Delete End Next Right Left Down Up"
KEYPAD="KP_Divide KP_Multiply KP_Subtract KP_Add KP_End KP_Down KP_Next KP_Left KP_Begin KP_Right KP_Home KP_Up KP_Prior KP_Insert KP_Delete"
with() {
  local modifier=$1 key
  shift
  for key in "$@"; do echo "$modifier+$key"; done
}
# shellcheck disable=SC2206,SC2207,SC2086  # the key lists are words, split on purpose
KEYS=($LETTERS $DIGITS $MARKS Return Tab bracketleft $FUNCTIONS $GREY $KEYPAD KP_Enter
  F1 F1 Print Scroll_Lock Scroll_Lock Pause
  $(with shift $LETTERS $DIGITS $MARKS Return Tab bracketleft $FUNCTIONS $GREY $KEYPAD KP_Enter)
  $(with ctrl $LETTERS $DIGITS $MARKS Return Tab $FUNCTIONS $GREY $KEYPAD KP_Enter)
  $(with alt $LETTERS $DIGITS ${MARKS/space /} bracketleft ${FUNCTIONS/F4 /} $GREY $KEYPAD)
  $(with Control_R a Home F5) $(with Shift_R a 1 F5) $(with Alt_R a Home F5)
  Caps_Lock $LETTERS shift+a shift+1 Caps_Lock
  Num_Lock $KEYPAD shift+KP_Home Num_Lock
  Escape)

# type_into LOG PROGRAM [KEY...]: the program started in $work, the keys
# typed, then all of KEYS.
type_into() {
  local log=$1 program=$2
  shift 2
  start "$program" "$log"
  window=$(window_of isoview) || exit 1
  sleep 0.5
  "$tools/x_window" focus "$window"
  xdotool key --delay 20 "$@" "${KEYS[@]}" || fail "xdotool key"
  finish_within 30
  plain_output
  expect_report
}

own_wine_prefix
start_x 1344x1056x24
start_wm
type_into "$work/linux.keys" "$tools/key_log" ctrl+Pause
type_into "$work/windows.keys" "$ISO_WINDOWS_BUILD/tests/windows/wine-key_log"
[ "$(wc -l <"$work/linux.keys")" -gt 300 ] || fail "the Linux program read only $(wc -l <"$work/linux.keys") keystrokes"
tr -d '\r' <"$work/windows.keys" >"$work/windows.plain"
diff "$work/linux.keys" "$work/windows.plain" >"$work/diff" ||
  fail "keystrokes under wine (>) differ from Linux's (<): $(cat "$work/diff")"
pass
