# shellcheck shell=bash
# shellcheck disable=SC2034  # the variables it sets are the scenarios' to read
# Shared shell functions of the window tests, sourced by every scenario in
# scenarios/ as its first line:
#
#   source "$(dirname "$0")/../window_lib.sh" "$@"
#
# with the arguments CMake gives each scenario: TOOLS_DIR ISOVIEW ISOEDIT
# DATA_DIR. TOOLS_DIR holds x_window, frame_compare, reference_frame and the
# other test tools. A scenario then finds:
#
#   $tools $isoview $isoedit $data   the arguments, as absolute paths
#   $here                            this folder (tests/window)
#   $work                            a temporary folder holding copies of
#                                    _TAMO.DAT and MAP.DAT; programs start in it
#   $work/out, $work/err             the last started program's output
#
# and runs in the environment a user's shell has: a fresh HOME with nothing
# in it, no DISPLAY or WAYLAND_DISPLAY until start_x, no forced video
# driver. Every wait is bounded, and the X server and the program are ended
# on every way out. A scenario ends with `pass`.
set -u
SKIP=77

# fail MESSAGE: ends the test. Inside $( ) it ends only that subshell, so
# write `x=$(window_of isoview) || exit 1`.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
skip() {
  echo "SKIP: $*"
  exit $SKIP
}
pass() {
  echo "PASS: $(basename "$0" .sh)"
  exit 0
}

[ $# -ge 4 ] || fail "usage: $0 TOOLS_DIR ISOVIEW ISOEDIT DATA_DIR"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tools=$(realpath "$1") isoview=$(realpath "$2") isoedit=$(realpath "$3") data=$(realpath -m "$4")

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill -9 "$program_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || skip "$tool is not installed (tools/install-deps.sh)"
done
if [ ! -f "$data/_TAMO.DAT" ] || [ ! -f "$data/MAP.DAT" ]; then
  skip "the shipped data files are not in $data (target shipped_data)"
fi
cp "$data/_TAMO.DAT" "$data/MAP.DAT" "$work/"

# A fresh account, with no display and no video driver chosen.
export HOME="$work/home"
mkdir "$HOME"
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_PICTURES_DIR
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER

# The sanitizer build's leak check stays on; only what system libraries
# keep by design is suppressed (lsan.supp says what and why). The path is
# quoted for the sanitizer, which would cut it at a blank.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions='$here/lsan.supp':print_suppressions=0"


# start_x SIZE: a private X server (no window manager) on a free display of
# its own choosing, so tests can run side by side; sets DISPLAY. -noreset:
# an X server resets when its last client leaves, and while it does it
# refuses the next connection, which is often the test's own look for a
# window that just closed.
start_x() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  DISPLAY=":$(head -n 1 "$work/display")"
  export DISPLAY
}

# unused_display: prints the name of a display that no X server serves.
unused_display() {
  local n
  for n in $(seq 90 199); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || {
      echo ":$n"
      return
    }
  done
  fail "no unused display number"
}

# start_wm: a window manager (openbox) on the X server, with a home of its
# own so that the test's stays as it was; once it says it runs.
#
# Debian's openbox runs scrot on Print Screen and Alt+Print, and where
# scrot is missing says so in a dialog that takes the keyboard until a key
# closes it: the keys typed meanwhile never reach the program. Print
# Screen is the programs' own key, so openbox gets its configuration
# without those two bindings.
start_wm() {
  command -v openbox >/dev/null || skip "openbox is not installed (tools/install-deps.sh)"
  mkdir -p "$work/wm-home"
  local config=() rc=/etc/xdg/openbox/rc.xml
  if [ -f "$rc" ]; then
    sed '/<keybind key="\(A-\)\{0,1\}Print">/,/<\/keybind>/d' "$rc" >"$work/wm-home/rc.xml"
    config=(--config-file "$work/wm-home/rc.xml")
  fi
  HOME="$work/wm-home" openbox "${config[@]}" >"$work/wm.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return
    sleep 0.1
  done
  fail "openbox did not start: $(cat "$work/wm.log")"
}

# stop_x: ends the X server (and its window manager), as when it goes away
# under a running program.
stop_x() {
  if [ -n "$wm_pid" ]; then
    kill "$wm_pid" 2>/dev/null
    wait "$wm_pid" 2>/dev/null
    wm_pid=""
  fi
  [ -n "$xvfb_pid" ] || return 0
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
}

# start PROGRAM [ARGUMENT...]: runs it in $work, its output in $work/out and
# $work/err; sets program_pid.
start() {
  (cd "$work" && exec "$@" >"$work/out" 2>"$work/err") &
  program_pid=$!
}

# start_from_script PROGRAM [ARGUMENT...]: as start, but the way a script's
# `PROGRAM &` starts it: Ctrl+C and Ctrl+\ ignored.
start_from_script() {
  (cd "$work" && trap '' INT QUIT && exec "$@" >"$work/out" 2>"$work/err") &
  program_pid=$!
}

# finish_within SECONDS: waits that long at most for the program to end and
# sets $status; a program still running is killed and the test fails.
finish_within() {
  for _ in $(seq $(($1 * 10))); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$program_pid" 2>/dev/null; then
    kill -9 "$program_pid"
    fail "the program did not end within $1 seconds; output: $(cat "$work/out")"
  fi
  wait "$program_pid"
  status=$?
  program_pid=""
}

# window_of TITLE: prints the id of the program's window once it is shown,
# within a minute: a release build shows it in a fraction of a second, but
# a sanitizer build, or a Windows program whose wine prefix starts its
# wineserver and desktop first, on a machine busy with other suites, has
# taken more than 20 s.
window_of() {
  "$tools/x_window" find "$1" 60 || fail "no window titled $1 appeared; stderr: $(cat "$work/err")"
}

# keys KEY...: xdotool key names, a quarter of a second apart, to the
# focused window.
keys() { xdotool key --delay 250 "$@" || fail "xdotool key $*"; }

# shoot WINDOW FILE: the window's inside as a binary PPM.
shoot() { "$tools/x_window" shot "$1" "$2" || fail "cannot take a picture of the window"; }

# How long a picture is waited for: a frame is on screen within a display
# frame or two, but a sanitizer build on a busy machine (each of its frames
# costs some milliseconds, and its test tools are slow too) may take many
# seconds for what a release build does at once.
PICTURE_WAIT=20

# shot_for_compare WINDOW: the window's inside in $work/shot.ppm for the
# waits below. X gives no picture of a window that is partly off the
# screen, which one is for a moment while a window manager places it (or
# it goes fullscreen): such a moment counts as a picture that does not
# match yet; a wait that never got a picture says so.
shot_for_compare() {
  if "$tools/x_window" shot "$1" "$work/shot.ppm"; then
    return 0
  fi
  echo "cannot take a picture of the window" >"$work/compare"
  return 1
}

# expect_frame WINDOW REFERENCE [WIDTHxHEIGHT]: the window must come to show
# the engine's frame (a PPM from `references`) whole, at a whole-number
# scale, centred between black bars, and have that size when one is given.
# Pictures are taken until one matches, for up to PICTURE_WAIT seconds,
# since a frame reaches the window only at the next present. $work/compare
# then says the window's size and scale.
expect_frame() {
  local window=$1 reference=$2 size=${3:-} until=$((SECONDS + PICTURE_WAIT))
  while [ "$SECONDS" -le "$until" ]; do
    if shot_for_compare "$window" &&
      "$tools/frame_compare" "$work/shot.ppm" "$reference" >"$work/compare" 2>&1 &&
      { [ -z "$size" ] || grep -q "^window $size," "$work/compare"; }; then
      cat "$work/compare"
      return
    fi
    sleep 0.1
  done
  cat "$work/compare"
  fail "the window does not show the engine's frame $reference${size:+ at $size}"
}

# expect_drawn_over WINDOW REFERENCE TOP BOTTOM: the window must come to show
# the engine's frame (a PPM from `references`) with something drawn over it
# (a message, the help panel) between frame lines TOP and BOTTOM and
# nowhere else, the bars left black. $work/compare then says where.
expect_drawn_over() {
  local window=$1 reference=$2 top=$3 bottom=$4 box until=$((SECONDS + PICTURE_WAIT))
  while [ "$SECONDS" -le "$until" ]; do
    shot_for_compare "$window" &&
      "$tools/frame_compare" "$work/shot.ppm" "$reference" >"$work/compare" 2>/dev/null
    box=$(sed -n 's/^differences within x [0-9]*\.\.[0-9]*, y \([0-9]*\)\.\.\([0-9]*\)$/\1 \2/p' "$work/compare")
    if [ -n "$box" ] && ! grep -q "in the bars" "$work/compare" &&
      [ "${box% *}" -ge "$top" ] && [ "${box#* }" -le "$bottom" ]; then
      cat "$work/compare"
      return
    fi
    sleep 0.1
  done
  cat "$work/compare"
  fail "the window does not show $reference with a box drawn over lines $top to $bottom only"
}

# running: the program has not ended.
running() { kill -0 "$program_pid" 2>/dev/null; }

# references PROGRAM PREFIX TOKEN...: the frames the engine draws in-process
# for these keys (see reference_frame.cpp), as PREFIX-1.ppm, PREFIX-2.ppm ...
references() {
  (cd "$work" && "$tools/reference_frame" "$@" >"$work/reference.out") || fail "reference_frame $*"
}

# expect_report: status 0 and the exit report on standard output.
expect_report() {
  [ "$status" = 0 ] || fail "exit status $status, expected 0; output: $(cat "$work/out")"
  for line in "* VIDEO write bank : 0" "* VIDEO read  bank : 0" "* VIDEO shift bank : 0"; do
    grep -qxF "$line" "$work/out" || fail "report line '$line' missing from: $(cat "$work/out")"
  done
  grep -q "^o Average Flipping : " "$work/out" || fail "no rate line in: $(cat "$work/out")"
}

# expect_title WINDOW TITLE: at most 5 seconds for the window to be so titled.
expect_title() {
  for _ in $(seq 50); do
    [ "$("$tools/x_window" title "$1")" = "$2" ] && return
    sleep 0.1
  done
  fail "the window is titled '$("$tools/x_window" title "$1")', expected '$2'"
}

# wait_for_stderr PATTERN: at most 10 seconds for a line of the program's
# standard error to match.
wait_for_stderr() {
  for _ in $(seq 100); do
    grep -q "$1" "$work/err" && return
    sleep 0.1
  done
  fail "no line '$1' on stderr: $(cat "$work/err")"
}

# open_program PROGRAM TITLE [ARGUMENT...]: starts it, waits for its window
# and focuses it; sets $window to the window's id.
open_program() {
  local program=$1 title=$2
  shift 2
  start "$program" "$@"
  window=$(window_of "$title") || exit 1
  sleep 0.5
  "$tools/x_window" focus "$window"
}
