#!/bin/bash
# The window tests from a folder whose path holds a blank, as a clone in
# "~/My projects" has: a copy of the shared steps run from there opens
# isoview and ends it with its report, the sanitizer build's leak check
# reading its suppressions from that path.
# shellcheck source=SCRIPTDIR/../window_lib.sh
source "$(dirname "$0")/../window_lib.sh" "$@"

copy="$work/my tests/window"
mkdir -p "$copy/scenarios"
cp "$here/window_lib.sh" "$here/lsan.supp" "$copy/"
cat >"$copy/scenarios/inner.sh" <<'INNER'
#!/bin/bash
source "$(dirname "$0")/../window_lib.sh" "$@"
start_x 1024x768x24
open_program "$isoview" isoview
keys Escape
finish_within 20
expect_report
[ -s "$work/err" ] && fail "stderr: $(cat "$work/err")"
pass
INNER
bash "$copy/scenarios/inner.sh" "$tools" "$isoview" "$isoedit" "$data" >"$work/inner" 2>&1 ||
  fail "run from '$copy': $(cat "$work/inner")"
pass
