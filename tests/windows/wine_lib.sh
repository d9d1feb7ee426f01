# shellcheck shell=bash
# shellcheck disable=SC2034,SC2154  # it reads window_lib.sh's variables, the scenarios its own
# What the Windows scenarios add to tests/window/window_lib.sh (sourced
# after it): a wine prefix of the test's own, programs started in a folder
# of their own, and output read without Windows' line ends. The scenarios
# run a window manager (start_wm), since wine's windows wait two seconds on
# a bare X server each time one closes.

own_prefix=""
# wine_cleanup: before window_lib's cleanup, every program of the test's
# own wine prefix, and its wineserver.
wine_cleanup() {
  if [ -n "$own_prefix" ]; then
    WINEPREFIX="$own_prefix" wineserver -k 2>/dev/null
    WINEPREFIX="$own_prefix" wineserver -w 2>/dev/null
    # The wineserver's folder for this prefix (named after its device and
    # inode) would stay behind in the temporary folder.
    local server
    server="${TMPDIR:-/tmp}/$(cat "$own_prefix/wineserver" 2>/dev/null)/server-$(stat -c '%D' "$own_prefix")-$(printf %x "$(stat -c %i "$own_prefix")")"
    [ -d "$server" ] && rm -rf "$server"
  fi
  cleanup
}
trap wine_cleanup EXIT

# own_wine_prefix: the rest of the test runs its Windows programs in a wine
# prefix of its own, $work/wine, made from the build's: with a wineserver
# of its own, its windows go to this test's X server and no other test's
# programs share its desktop. Call it before the first Windows program.
own_wine_prefix() {
  sh "$ISO_WINE_RUN" "$ISO_WINE_PREFIX" "$ISO_WINDOWS_BUILD" --copy-to "$work/wine" ||
    fail "cannot make a wine prefix of the test's own from $ISO_WINE_PREFIX"
  own_prefix="$work/wine"
  export ISO_WINE_PREFIX="$own_prefix"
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

# expect_title WINDOW TITLE: at most 5 seconds for the window to be so titled.
expect_title() {
  for _ in $(seq 50); do
    [ "$("$tools/x_window" title "$1")" = "$2" ] && return
    sleep 0.1
  done
  fail "the window is titled '$("$tools/x_window" title "$1")', expected '$2'"
}
