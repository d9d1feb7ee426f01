#!/bin/bash
# A windowed run in a fresh account writes no file: no file is opened for
# writing (only /dev/null), made, renamed or removed, by any thread. A run
# that neither records nor replays opens each data file once, to load it.
# shellcheck source=SCRIPTDIR/../window_lib.sh
source "$(dirname "$0")/../window_lib.sh" "$@"

command -v strace >/dev/null || skip "strace is not installed (tools/install-deps.sh)"
strace -f -qq -o /dev/null true 2>/dev/null || skip "strace cannot trace here"
start_x 1280x1024x24
for name in isoview isoedit; do
  program=$isoview
  [ "$name" = isoedit ] && program=$isoedit
  # The leak check cannot run under a tracer (it ends the program with
  # status 1 when it finds itself traced); the other window tests keep it.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" start strace -f -qq -o "$work/trace" \
    -e trace=open,openat,openat2,creat,mkdir,mkdirat,rename,renameat,renameat2,link,linkat,symlink,symlinkat,unlink,unlinkat,rmdir,truncate,ftruncate \
    "$program"
  window=$(window_of "$name") || exit 1
  sleep 0.5
  "$tools/x_window" focus "$window"
  keys Right F11 Down F11 Escape
  finish_within 20
  expect_report
  for file in _TAMO.DAT MAP.DAT; do
    opens=$(grep -c "openat(.*\"$file\"" "$work/trace")
    [ "$opens" = 1 ] || fail "$name opens $file $opens times: $(grep "$file" "$work/trace")"
  done
  writes=$(grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|creat\(|mkdir|rename|link\(|linkat\(|unlink|rmdir|truncate' "$work/trace" |
    grep -vE '"/dev/null", O_(RDWR|WRONLY)|= -1 ')
  [ -z "$writes" ] || fail "$name writes: $writes$(cat "$HOME/.config/isoworld/settings.conf" 2>/dev/null)"
done
[ -z "$(find "$HOME" -mindepth 1)" ] || fail "the account holds: $(find "$HOME" -mindepth 1)"
pass
