#!/bin/bash
# Every key of the PC reaches the program with its BIOS keystroke: the keys
# that type no text, Ctrl and Alt combinations, the keypad with Num Lock
# off. Any keystroke makes the chasers step, so a lost key leaves the window
# behind the engine's frame; an Alt or Ctrl form that went in as its text
# ('1' sets the tile, '+' raises the ground) changes the world, and Ctrl+1,
# which gives the PC nothing, must give nothing here either. (F1 is the
# window's own key: help.sh.)
# shellcheck source=SCRIPTDIR/../window_lib.sh
source "$(dirname "$0")/../window_lib.sh" "$@"

start_x 1280x1024x24
references isoedit "$work/ref" Right @ alt+Digit1 alt+NumpadAdd @ \
  ctrl+KeyA Home End PageUp PageDown Insert Delete @ F3 F10 F12 Numpad7 Numpad9 @
for n in 1 2 3; do
  cmp -s "$work/ref-$n.ppm" "$work/ref-$((n + 1)).ppm" && fail "keys group $((n + 1)) changed nothing on the engine's screen"
done
open_program "$isoedit" isoedit
keys Right
expect_frame "$window" "$work/ref-1.ppm"
keys alt+1 alt+KP_Add ctrl+1
expect_frame "$window" "$work/ref-2.ppm"
keys ctrl+a Home End Prior Next Insert Delete
expect_frame "$window" "$work/ref-3.ppm"
keys F3 F10 F12 KP_Home KP_Prior
expect_frame "$window" "$work/ref-4.ppm"
keys Escape
finish_within 20
expect_report
pass
