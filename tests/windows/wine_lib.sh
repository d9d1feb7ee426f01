# What the Windows scenarios add to tests/window/window_lib.sh (sourced
# after it): a window manager, since wine's windows wait two seconds on a
# bare X server each time one closes, and output read without Windows'
# line ends.

wm_pid=""
# start_window_manager: openbox on the private X server, until the test ends.
start_window_manager() {
  command -v openbox >/dev/null || skip "openbox is not installed (tools/install-deps.sh windows)"
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  trap 'kill "$wm_pid" 2>/dev/null; cleanup' EXIT
  sleep 0.5
}

# plain_output: $work/out and $work/err without carriage returns.
plain_output() {
  local file
  for file in "$work/out" "$work/err"; do
    tr -d '\r' <"$file" >"$file.plain" && mv "$file.plain" "$file"
  done
}

# start_in FOLDER PROGRAM [ARGUMENT...]: as window_lib's start, in FOLDER.
start_in() {
  local folder=$1
  shift
  (cd "$folder" && exec "$@" >"$work/out" 2>"$work/err") &
  program_pid=$!
}

# window_of TITLE: as window_lib's, for a window that a window manager has
# put in a frame of its own (window_lib's looks among the root's children).
window_of() {
  local found
  for _ in $(seq 200); do
    found=$(xdotool search --onlyvisible --name "^$1( |\$)" 2>/dev/null | head -n 1)
    [ -n "$found" ] && echo "$found" && return
    sleep 0.1
  done
  fail "no window titled $1 appeared; stderr: $(cat "$work/err")"
}

# expect_title WINDOW TITLE: at most 5 seconds for the window to be so titled.
expect_title() {
  for _ in $(seq 50); do
    [ "$(xdotool getwindowname "$1")" = "$2" ] && return
    sleep 0.1
  done
  fail "the window is titled '$(xdotool getwindowname "$1")', expected '$2'"
}
