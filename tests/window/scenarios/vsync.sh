#!/bin/bash
# With vsync (--vsync, or the setting) the window presents at the display's
# rate and the loop waits for each present: the engine's thread no longer
# takes a whole core standing still, walking works as ever, and the
# report's rate is the display's (Xvfb's 60).
# shellcheck source=SCRIPTDIR/../window_lib.sh
source "$(dirname "$0")/../window_lib.sh" "$@"

start_x 1280x1024x24
references isoview "$work/ref" @ Right @
engine_ticks() { awk '{ print $14 + $15 }' "/proc/$program_pid/task/$program_pid/stat"; }
ticks_per_second=$(getconf CLK_TCK)

for how in option setting; do
  if [ "$how" = option ]; then
    open_program "$isoview" isoview --vsync
  else
    mkdir -p "$HOME/.config/isoworld"
    echo "vsync = yes" >"$HOME/.config/isoworld/settings.conf"
    open_program "$isoview" isoview
  fi
  expect_frame "$window" "$work/ref-1.ppm"
  before=$(engine_ticks)
  sleep 3
  after=$(engine_ticks)
  # Without vsync the loop takes a whole core; with it, a release build's
  # takes about 1%, a sanitizer build's (a frame there costs some ms) half.
  [ $((after - before)) -le $((3 * ticks_per_second * 3 / 4)) ] ||
    fail "vsync by $how: the engine used $((after - before)) ticks in 3 s standing still"
  keys Right
  expect_frame "$window" "$work/ref-2.ppm"
  keys Escape
  finish_within 20
  expect_report
  # Xvfb's 60 Hz: above it only by the DOS clock's steps (55 ms in a run
  # of some seconds) and the frames before the window showed; below it by
  # the display frames that a frame missed, which happens when the engine
  # or the window did not get a processor in time. Drawing the next frame
  # while the window presents the last, a sanitizer build keeps 59 to 60
  # Hz with a core to itself; a machine with more to run than cores takes
  # it down to half, which is why this test runs alone (RUN_SERIAL).
  rate=$(sed -n 's/^o Average Flipping : //p' "$work/out")
  awk -v rate="$rate" 'BEGIN { exit !(rate > 40 && rate < 70) }' || fail "vsync by $how: the rate is $rate, not the display's"
done
pass
