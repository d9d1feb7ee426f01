#!/bin/bash
# isotool.exe check finds the shipped world sound, and says so as the
# native isotool does, status and text.
# shellcheck source=SCRIPTDIR/../../window/window_lib.sh
source "$(dirname "$0")/../../window/window_lib.sh" "$@"
# shellcheck source=SCRIPTDIR/../wine_lib.sh
source "$(dirname "$0")/../wine_lib.sh"

(cd "$work" && "$ISO_WINE_ISOTOOL" check _TAMO.DAT MAP.DAT >"$work/out" 2>"$work/err")
status=$?
plain_output
[ "$status" = 0 ] || fail "isotool.exe check: status $status; $(cat "$work/out" "$work/err")"
(cd "$work" && "$ISO_NATIVE_BUILD/tools/isotool/isotool" check _TAMO.DAT MAP.DAT >"$work/native.out" 2>&1) ||
  fail "the native isotool check failed"
cat "$work/err" >>"$work/out"
cmp -s "$work/out" "$work/native.out" || fail "isotool.exe says: $(cat "$work/out"); the native one: $(cat "$work/native.out")"
pass
