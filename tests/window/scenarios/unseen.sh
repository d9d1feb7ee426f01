#!/bin/bash
# While nobody can see the window the PC sleeps: minimized (under openbox)
# or wholly covered by another window, the engine's thread uses next to no
# processor time; back in view the keys work as before; and the report's
# rate leaves the sleep out, so it is about that of a run that never slept.
# With the setting off the program goes on running when minimized.
# shellcheck source=SCRIPTDIR/../window_lib.sh
source "$(dirname "$0")/../window_lib.sh" "$@"

start_x 1280x1024x24
start_wm
references isoview "$work/ref" @ Right @ Down @

# The processor time the engine's thread (the process's first) has used, in
# clock ticks.
engine_ticks() { awk '{ print $14 + $15 }' "/proc/$program_pid/task/$program_pid/stat"; }
ticks_per_second=$(getconf CLK_TCK)
rate() { sed -n 's/^o Average Flipping : //p' "$work/out"; }

# expect_asleep SECONDS WHAT: the engine's thread uses at most 3% of a core
# for that long.
expect_asleep() {
  local before after
  before=$(engine_ticks)
  sleep "$1"
  after=$(engine_ticks)
  [ $((after - before)) -le $(($1 * ticks_per_second * 3 / 100)) ] ||
    fail "$2, the engine used $((after - before)) ticks in $1 s"
}

# A run that never sleeps, for its rate.
open_program "$isoview" isoview
expect_frame "$window" "$work/ref-1.ppm"
sleep 3
keys Escape
finish_within 20
expect_report
awake=$(rate)

open_program "$isoview" isoview
expect_frame "$window" "$work/ref-1.ppm"
sleep 1
xdotool windowminimize "$window" || fail "xdotool windowminimize"
"$tools/x_window" gone isoview 5 || fail "the window was not minimized"
expect_asleep 6 "minimized"
xdotool windowactivate "$window" || fail "xdotool windowactivate"
window=$(window_of isoview) || exit 1
"$tools/x_window" focus "$window"
keys Right
expect_frame "$window" "$work/ref-2.ppm"
"$tools/x_window" cover "$window" 6 &
cover_pid=$!
sleep 1
expect_asleep 4 "covered"
wait "$cover_pid"
"$tools/x_window" focus "$window"
keys Down
expect_frame "$window" "$work/ref-3.ppm"
keys Escape
finish_within 20
expect_report
slept=$(rate)
# About 11 s of the run slept and 3 ran: a clock that went on would give a
# fifth of the other rate.
awk -v awake="$awake" -v slept="$slept" 'BEGIN { exit !(slept > awake / 2) }' ||
  fail "the rate $slept counts the sleep (a run that never slept: $awake)"

# The setting off: minimized, the program runs on.
mkdir -p "$HOME/.config/isoworld"
echo "pause_when_hidden = no" >"$HOME/.config/isoworld/settings.conf"
open_program "$isoview" isoview
expect_frame "$window" "$work/ref-1.ppm"
xdotool windowminimize "$window" || fail "xdotool windowminimize"
"$tools/x_window" gone isoview 5 || fail "the window was not minimized"
# Awake, the engine's thread never waits: it wants a processor all the
# time, running or waiting for one, however busy the machine (which only
# moves that time from running to waiting); asleep it wants one a few times
# a second, for next to nothing. Half of the wall clock's time tells them
# apart on any machine.
wanted() { awk '{ print $1 + $2 }' "/proc/$program_pid/task/$program_pid/schedstat"; }
before=$(wanted) since=$(date +%s%N)
sleep 4
after=$(wanted) until=$(date +%s%N)
[ $((2 * (after - before))) -ge $((until - since)) ] ||
  fail "with pause_when_hidden = no the engine slept: it wanted a processor for $(((after - before) / 1000000)) ms of $(((until - since) / 1000000))"
xdotool windowactivate "$window" || fail "xdotool windowactivate"
window=$(window_of isoview) || exit 1
"$tools/x_window" focus "$window"
keys Escape
finish_within 20
expect_report
pass
