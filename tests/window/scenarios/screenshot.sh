#!/bin/bash
# Print Screen saves the engine's frame in a fresh account's ~/Pictures and
# never reaches the program (Ctrl+Print Screen does); a folder that cannot
# be written gives the message, no file, and the program goes on; one named
# by a file is passed over for ~/Pictures with a word of why.
# shellcheck source=SCRIPTDIR/../window_lib.sh
source "$(dirname "$0")/../window_lib.sh" "$@"

# Waits for the program to report its N-th saved screenshot; prints its path.
saved_shot() {
  local saved="^isoview: screenshot saved as /"
  for _ in $(seq 100); do
    [ "$(grep -c "$saved" "$work/err")" -ge "$1" ] && break
    sleep 0.1
  done
  grep "$saved" "$work/err" | sed -n "$1{s/^isoview: screenshot saved as //;p}" | grep . ||
    fail "no screenshot $1 reported: $(cat "$work/err")"
}

# A fresh account: no pictures folder until the first Print Screen.
start_x 1280x1024x24
references isoview "$work/ref" @ Right @ ctrl+PrintScreen @
open_program "$isoview" isoview
expect_frame "$window" "$work/ref-1.ppm"
[ -e "$HOME/Pictures" ] && fail "a pictures folder before any Print Screen"
keys Print
shot=$(saved_shot 1) || exit 1
case $shot in "$HOME/Pictures/isoview-"*.png) ;; *) fail "the screenshot went to $shot" ;; esac
[ "$(ls "$HOME/Pictures")" = "$(basename "$shot")" ] || fail "more than the shot in: $(ls -a "$HOME/Pictures")"
"$tools/screenshot_check" "$shot" "$work/ref-1.ppm" || fail "the screenshot is not the engine's frame"
# Print Screen is the window's own: had it reached the program, the
# chasers would have taken one more step.
keys Print Right
saved_shot 2 >/dev/null || exit 1
expect_frame "$window" "$work/ref-2.ppm"
# Print Screen with a modifier is not the window's: Ctrl+Print Screen is a
# keystroke of the program's, which steps the chasers once more.
keys ctrl+Print
expect_frame "$window" "$work/ref-3.ppm"
[ "$(grep -c "screenshot saved" "$work/err")" = 2 ] || fail "Ctrl+Print Screen took a screenshot: $(cat "$work/err")"
keys Escape
finish_within 20
expect_report

# A pictures folder that cannot be written: the message, no file anywhere,
# and the program goes on. Root writes into any folder, but not into /proc.
locked=/proc
if [ "$(id -u)" != 0 ]; then
  locked="$work/locked"
  mkdir -m 0555 "$locked"
fi
rm -r "$HOME/Pictures"
export XDG_PICTURES_DIR=$locked
open_program "$isoview" isoview
keys Print
wait_for_stderr "^isoview: cannot save a screenshot in $locked: "
keys Right
expect_frame "$window" "$work/ref-2.ppm"
keys Escape
finish_within 20
expect_report
[ "$(grep -c . "$work/err")" = 1 ] || fail "stderr: $(cat "$work/err")"
[ -e "$HOME/Pictures" ] && fail "a screenshot went to ~/Pictures instead"
[ -z "$(find "$work" -name '*.png')" ] || fail "a screenshot was written: $(find "$work" -name '*.png')"

# A pictures folder named by a file: the shots go to ~/Pictures, and
# standard error says why, once.
echo "not a folder" >"$work/shots"
export XDG_PICTURES_DIR=$work/shots
open_program "$isoview" isoview
keys Print
shot=$(saved_shot 1) || exit 1
case $shot in "$HOME/Pictures/isoview-"*.png) ;; *) fail "the screenshot went to $shot" ;; esac
keys Print
saved_shot 2 >/dev/null || exit 1
keys Escape
finish_within 20
expect_report
why="isoview: the pictures folder $work/shots (XDG_PICTURES_DIR) is not a folder; screenshots go to $HOME/Pictures"
[ "$(grep -cxF "$why" "$work/err")" = 1 ] || fail "not once the word of why: $(cat "$work/err")"
[ "$(grep -c . "$work/err")" = 3 ] || fail "stderr: $(cat "$work/err")"
pass
