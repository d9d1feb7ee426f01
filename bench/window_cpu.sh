#!/bin/bash
# What the window costs in processor time when it need not run flat out:
# isoview minimized (under openbox) and with --vsync, standing still and
# walking. Each line: the case, the seconds measured, the whole process's
# user + system time and the engine's thread's, as seconds and as a share
# of one core; after each run, the report's rate. docs/PERFORMANCE.md has the figures.
#
#   bench/window_cpu.sh BUILD_DIR [SECONDS]
set -u
build=$(realpath "$1") seconds=${2:-10}
# shellcheck source=SCRIPTDIR/../tests/window/window_lib.sh
source "$(dirname "$0")/../tests/window/window_lib.sh" "$build/tests/window" "$build/isoview/isoview" \
  "$build/isoedit/isoedit" "$build/data"
ticks_per_second=$(getconf CLK_TCK)

# ticks [TASK]: the clock ticks of user + system time of the process, or of
# one of its threads.
ticks() {
  if [ $# = 1 ]; then awk '{ print $14 + $15 }' "/proc/$program_pid/task/$1/stat"; else
    awk '{ print $14 + $15 }' "/proc/$program_pid/stat"; fi
}

# measure CASE: the cost of the next $seconds of the running program.
measure() {
  local process engine
  process=$(ticks) engine=$(ticks "$program_pid")
  if [ "${walking:-}" = yes ]; then
    walk=()
    for _ in $(seq $((seconds * 1000 / 16 / 4))); do walk+=(Right Down Left Up); done
    xdotool key --delay 16 "${walk[@]}"
  else
    sleep "$seconds"
  fi
  process=$(($(ticks) - process)) engine=$(($(ticks "$program_pid") - engine))
  awk -v c="$1" -v s="$seconds" -v p="$process" -v e="$engine" -v t="$ticks_per_second" 'BEGIN {
    printf "%-24s %3d s  process %5.2f s (%5.1f%%)  engine %5.2f s (%5.1f%%)\n", c, s, p / t, 100 * p / t / s, e / t, 100 * e / t / s }'
}

finish() {
  "$tools/x_window" focus "$window"
  keys Escape
  finish_within 20
  echo "  the report's rate: $(sed -n 's/^o Average Flipping : //p' "$work/out")"
}

start_x 1920x1080x24
start_wm
open_program "$isoview" isoview
sleep 1
walking=no measure "running"
xdotool windowminimize "$window"
"$tools/x_window" gone isoview 5 || fail "not minimized"
sleep 1
walking=no measure "minimized"
xdotool windowactivate "$window"
window=$(window_of isoview) || exit 1
finish

for walking in no yes; do
  open_program "$isoview" isoview --vsync
  sleep 1
  measure "--vsync, $([ $walking = yes ] && echo walking || echo standing still)"
  finish
done
