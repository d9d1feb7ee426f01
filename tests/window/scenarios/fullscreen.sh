#!/bin/bash
# Fullscreen on an X server without a window manager: after each switch the
# picture is whole, centred and at a whole-number scale in the size the
# window really has, and switching back restores the window. A burst of
# switches never holds up the keys typed after it.
# shellcheck source=SCRIPTDIR/../window_lib.sh
source "$(dirname "$0")/../window_lib.sh" "$@"

start_x 1280x1024x24
references isoview "$work/ref" @ Right @
open_program "$isoview" isoview
expect_frame "$window" "$work/ref-1.ppm" 1280x960
# key, the window's size after it
while read -r key size; do
  keys "$key"
  expect_frame "$window" "$work/ref-1.ppm" "$size"
done <<'CASES'
F11 1280x1024
F11 1280x960
alt+Return 1280x1024
alt+KP_Enter 1280x960
CASES

# 101 switches in about a second, then a walk and Escape at once.
presses=()
for _ in $(seq 101); do presses+=(F11); done
xdotool key --delay 8 "${presses[@]}" || fail "xdotool key F11 ..."
keys Right
expect_frame "$window" "$work/ref-2.ppm" 1280x1024
xdotool key Escape || fail "xdotool key Escape"
finish_within 3
expect_report
pass
