#!/bin/bash
# A run of walks and edits recorded in the window (--record) plays back in
# the window (--replay) frame for frame: the pictures taken while it was
# recorded, the screens isotool replay-check draws for the passes after
# each key, and what the window shows while it plays back are the same.
# A key, the window's close or a signal ends a replay early, and says which;
# a timedemo of the same run prints its figures after the report.
# shellcheck source=SCRIPTDIR/../window_lib.sh
source "$(dirname "$0")/../window_lib.sh" "$@"

isotool="$tools/../../tools/isotool/isotool"
[ -x "$isotool" ] || skip "no isotool beside the test tools"
command -v convert >/dev/null || skip "ImageMagick's convert is not installed"
start_x 1280x1024x24

# Recorded: a second between keys, so that each picture stands long enough
# to be seen again when it plays back in real time.
steps=(Right KP_Add Down 3 slash Left)
start "$isoedit" --record "$work/run.isorec"
window=$(window_of isoedit) || exit 1
sleep 0.5
"$tools/x_window" focus "$window"
n=0
for key in "${steps[@]}"; do
  xdotool key "$key" || fail "xdotool key $key"
  sleep 1
  n=$((n + 1))
  shoot "$window" "$work/recorded-$n.ppm"
done
# Unsaved edits: the first close asks, the second ends the program.
"$tools/x_window" close "$window"
sleep 0.3
"$tools/x_window" close "$window"
finish_within 20
expect_report
[ -f "$work/run.isorec" ] || fail "no recording; stderr: $(cat "$work/err")"
[ ! -e "$work/run.isorec.partial" ] || fail "the recording's partial file stayed"
grep -q "^isoedit: recorded $work/run.isorec (" "$work/err" || fail "no word of the recording: $(cat "$work/err")"

# Headless: every checkpoint holds, and the screens of the passes after the
# six keys are the pictures the window showed.
"$isotool" replay-check "$work/run.isorec" "$work" --keys >"$work/check" || fail "replay-check: $(cat "$work/check")"
# The six keys and one closing Escape: the host types Escape again only in
# a pass after the one that took it, never while getKey drains the buffer.
mapfile -t passes < <(sed -n 's/^pass \([0-9]*\): keystroke .*/\1/p' "$work/check")
[ "${#passes[@]}" = 7 ] || fail "not six keys and the closing Escape: $(cat "$work/check")"
frames=()
for k in 1 2 3 4 5 6; do
  frames+=(--frame $((passes[k - 1] + 1)) "$work/frame-$k.png")
done
"$isotool" replay-check "$work/run.isorec" "$work" "${frames[@]}" >/dev/null || fail "replay-check --frame"
for k in 1 2 3 4 5 6; do
  convert "$work/frame-$k.png" "$work/frame-$k.ppm" || fail "cannot convert frame $k"
  "$tools/frame_compare" "$work/recorded-$k.ppm" "$work/frame-$k.ppm" >"$work/compare" 2>&1 ||
    fail "the window showed otherwise after key $k than the recording's pass $((passes[k - 1] + 1)): $(cat "$work/compare")"
done
cmp -s "$work/frame-1.ppm" "$work/frame-2.ppm" && fail "'+' changed nothing on the recorded screen"

# Played back in real time: the window comes to show each of them in turn,
# and the replay ends by itself where the recorded run ended.
start "$isoedit" --replay "$work/run.isorec"
window=$(window_of isoedit) || exit 1
for k in 1 2 3 4 5 6; do
  expect_frame "$window" "$work/frame-$k.ppm" >/dev/null
done
finish_within 20
expect_report
grep -q "held to its end" "$work/err" || fail "the replay did not hold: $(cat "$work/err")"

# A key ends a replay early, with the report.
start "$isoedit" --replay "$work/run.isorec"
window=$(window_of isoedit) || exit 1
sleep 0.5
"$tools/x_window" focus "$window"
keys x
finish_within 20
expect_report
grep -q "was ended at pass [0-9]* by a key" "$work/err" || fail "no word of the early end: $(cat "$work/err")"

# The window's close and a signal end a replay early too, each said as
# what it is; the report and the status are those of any early end. A
# walk in isoview, whose close nothing holds.
start "$isoview" --record "$work/walk.isorec"
window=$(window_of isoview) || exit 1
sleep 0.5
"$tools/x_window" focus "$window"
keys Right Down Left Up
sleep 4
keys Escape
finish_within 20
expect_report
for end in close TERM INT; do
  start "$isoview" --replay "$work/walk.isorec"
  window=$(window_of isoview) || exit 1
  sleep 0.5
  if [ $end = close ]; then
    "$tools/x_window" close "$window"
    said="the window's close"
  else
    kill -$end "$program_pid"
    said="a signal"
  fi
  finish_within 20
  expect_report
  grep -q "^isoview: the replay of $work/walk.isorec was ended at pass [0-9]* by $said$" "$work/err" ||
    fail "$end: no word of the early end by $said: $(cat "$work/err")"
done

# As fast as the engine goes, edits and all; the same passes.
passes_run=$(sed -n 's/.* keystrokes in \([0-9]*\) passes.*/\1/p' "$work/check")
start "$isoedit" --timedemo "$work/run.isorec"
finish_within 60
expect_report
for line in "^\* TIMEDEMO frames : $passes_run$" "^o TIMEDEMO rate   : *[0-9]" "^o TIMEDEMO ratio  : [0-9.]* x real time$"; do
  grep -q "$line" "$work/out" || fail "no line '$line' in: $(cat "$work/out")"
done
grep -q "held to its end" "$work/err" || fail "the timedemo did not hold: $(cat "$work/err")"
pass
