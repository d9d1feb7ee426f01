#!/bin/bash
# Window tests: the real isoview and isoedit under a private X server, keys
# sent with xdotool, pictures of the window held against the frames the
# engine draws in-process for the same keys.
#
#   window_test.sh SCENARIO TOOLS_DIR ISOVIEW ISOEDIT DATA_DIR
#
# TOOLS_DIR holds x_window, frame_compare and reference_frame. Every wait is
# bounded, and the X server and the program are ended on every way out.
set -u
scenario=$1
tools=$(realpath "$2") isoview=$(realpath "$3") isoedit=$(realpath "$4") data=$(realpath -m "$5")
SKIP=77

fail() { echo "FAIL: $*"; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill -9 "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "SKIP: $tool is not installed (tools/install-deps.sh)"; exit $SKIP; }
done
if [ ! -f "$data/_TAMO.DAT" ] || [ ! -f "$data/MAP.DAT" ]; then
  echo "SKIP: the shipped data files are not in $data (target shipped_data)"
  exit $SKIP
fi
cp "$data/_TAMO.DAT" "$data/MAP.DAT" "$work/"

# The programs' windows go through X alone; leaks inside the X and GL
# libraries at exit are theirs, not the engine's.
export SDL_VIDEODRIVER=x11
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
unset WAYLAND_DISPLAY

# A private X server on a free display of its own choosing, so tests can run
# side by side.
start_x() {
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n 1 "$work/display")"
}

# start PROGRAM: runs it in the data folder, its output kept.
start() {
  (cd "$work" && exec "$1" >"$work/out" 2>"$work/err") &
  program_pid=$!
}

# Waits at most $1 seconds for the program to end; sets $status.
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

window_of() {
  "$tools/x_window" find "$1" 20 || fail "no window titled $1 appeared; stderr: $(cat "$work/err")"
}

keys() { xdotool key --delay 250 "$@" || fail "xdotool key $*"; }

# The window must come to show the reference frame: pictures are taken until
# one matches, for a few seconds, since a frame reaches the window only at
# the next present.
expect_frame() {
  local window=$1 reference=$2
  for _ in $(seq 40); do
    "$tools/x_window" shot "$window" "$work/shot.ppm" || fail "cannot take a picture of the window"
    "$tools/frame_compare" "$work/shot.ppm" "$reference" >"$work/compare" 2>&1 && { cat "$work/compare"; return; }
    sleep 0.1
  done
  cat "$work/compare"
  fail "the window does not show the engine's frame $reference"
}

expect_report() {
  [ "$status" = 0 ] || fail "exit status $status, expected 0; output: $(cat "$work/out")"
  for line in "* VIDEO write bank : 0" "* VIDEO read  bank : 0" "* VIDEO shift bank : 0"; do
    grep -qxF "$line" "$work/out" || fail "report line '$line' missing from: $(cat "$work/out")"
  done
  grep -q "^o Average Flipping : " "$work/out" || fail "no rate line in: $(cat "$work/out")"
}

# Waits at most 10 seconds for standard error to hold a line matching $1.
wait_for_stderr() {
  for _ in $(seq 100); do
    grep -q "$1" "$work/err" && return
    sleep 0.1
  done
  fail "no line '$1' on stderr: $(cat "$work/err")"
}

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

references() {
  (cd "$work" && "$tools/reference_frame" "$@" >"$work/reference.out") || fail "reference_frame $*"
}

case $scenario in
view)
  # 1344 x 1056 leaves room for the window at twice the size.
  start_x 1344x1056x24
  references isoview "$work/ref" @ Right Right Down @
  cmp -s "$work/ref-1.ppm" "$work/ref-2.ppm" && fail "the walk changed nothing on the engine's screen"
  start "$isoview"
  window=$(window_of isoview)
  sleep 0.5
  "$tools/x_window" focus "$window"
  expect_frame "$window" "$work/ref-1.ppm"
  keys Right KP_Right Down
  expect_frame "$window" "$work/ref-2.ppm"
  grep -q "scale 2:" "$work/compare" || fail "the window opened at another scale than 2: $(cat "$work/compare")"
  keys Escape
  finish_within 20
  expect_report
  "$tools/x_window" gone isoview 5 || fail "the window is still open"
  ;;
edit)
  start_x 1280x1024x24
  references isoedit "$work/ref" Right Right Down @ + @ / @ Enter @
  cmp -s "$work/ref-1.ppm" "$work/ref-2.ppm" && fail "'+' changed nothing on the engine's screen"
  cmp -s "$work/ref-2.ppm" "$work/ref-3.ppm" && fail "'/' changed nothing on the engine's screen"
  # Any key moves the chasers, so a frame that stays as it was shows that a
  # key never reached the program.
  cmp -s "$work/ref-3.ppm" "$work/ref-4.ppm" && fail "Enter changed nothing on the engine's screen"
  start "$isoedit"
  window=$(window_of isoedit)
  sleep 0.5
  "$tools/x_window" focus "$window"
  keys Right Right Down
  expect_frame "$window" "$work/ref-1.ppm"
  keys KP_Add
  expect_frame "$window" "$work/ref-2.ppm"
  keys slash
  expect_frame "$window" "$work/ref-3.ppm"
  # The window's own keys stay out of the program. Without a window manager
  # fullscreen changes nothing; a larger window shows the screen at twice
  # the size between black bars.
  keys alt+Return F11 alt+KP_Enter F11
  xdotool windowmove "$window" 0 0 windowsize "$window" 1280 1000 || fail "cannot resize the window"
  expect_frame "$window" "$work/ref-3.ppm"
  grep -q "1280x1000, scale 2:" "$work/compare" || fail "not twice the size: $(cat "$work/compare")"
  "$tools/x_window" close "$window"
  finish_within 20
  expect_report
  ;;
interrupt)
  start_x 1280x1024x24
  start "$isoview"
  window_of isoview >/dev/null
  sleep 0.5
  kill -INT "$program_pid"
  finish_within 20
  expect_report
  ;;
missing)
  start_x 1280x1024x24
  # program, file removed, message (blanks as _, - for none), exit status
  while read -r name file message expected; do
    rm -f "$work"/*.DAT
    cp "$data/_TAMO.DAT" "$data/MAP.DAT" "$work/"
    rm "$work/$file"
    program=$isoview; [ "$name" = isoedit ] && program=$isoedit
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
  ;;
screenshot)
  # A fresh account: no pictures folder until the first Print Screen.
  export HOME="$work/home"
  mkdir "$HOME"
  unset XDG_PICTURES_DIR XDG_CONFIG_HOME
  start_x 1280x1024x24
  references isoview "$work/ref" @ Right @
  start "$isoview"
  window=$(window_of isoview)
  sleep 0.5
  "$tools/x_window" focus "$window"
  expect_frame "$window" "$work/ref-1.ppm"
  [ -e "$HOME/Pictures" ] && fail "a pictures folder before any Print Screen"
  keys Print
  shot=$(saved_shot 1)
  case $shot in "$HOME/Pictures/isoview-"*.png) ;; *) fail "the screenshot went to $shot" ;; esac
  [ "$(ls "$HOME/Pictures")" = "$(basename "$shot")" ] || fail "more than the shot in: $(ls -a "$HOME/Pictures")"
  "$tools/screenshot_check" "$shot" "$work/ref-1.ppm" || fail "the screenshot is not the engine's frame"
  # Print Screen is the window's own: had it reached the program, the
  # chasers would have taken one more step.
  keys Print Right
  saved_shot 2 >/dev/null
  expect_frame "$window" "$work/ref-2.ppm"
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
  start "$isoview"
  window=$(window_of isoview)
  sleep 0.5
  "$tools/x_window" focus "$window"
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
  ;;
no-display)
  unset DISPLAY
  start "$isoview"
  finish_within 20
  [ "$status" = 1 ] || fail "status $status without a display, expected 1"
  grep -q "^isoview: cannot open a window: ." "$work/err" || fail "stderr: $(cat "$work/err")"
  [ "$(grep -c . "$work/err")" = 1 ] || fail "more than one line on stderr: $(cat "$work/err")"
  ;;
*)
  fail "unknown scenario $scenario"
  ;;
esac
echo "PASS: $scenario"
