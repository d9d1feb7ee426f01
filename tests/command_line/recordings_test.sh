#!/bin/bash
# --record, --replay, --timedemo and --replay-anyway from a shell without a
# display: what cannot be played or recorded is said on standard error (a
# line that begins as given here) and ends the program with status 1
# before anything opens.
#
#   recordings_test.sh ISOVIEW ISOEDIT DATA_DIR WALK_RECORDING
set -u
# shellcheck disable=SC2034  # the programs are read as ${!program}
isoview=$(realpath "$1") isoedit=$(realpath "$2") data=$(realpath -m "$3") walk=$(realpath "$4")

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
[ -f "$data/_TAMO.DAT" ] && [ -f "$data/MAP.DAT" ] || { echo "SKIP: no shipped world in $data"; exit 77; }
mkdir "$work/world" "$work/other" "$work/world/folder.isorec"
cp "$data/_TAMO.DAT" "$data/MAP.DAT" "$work/world/"
cp "$data/_TAMO.DAT" "$work/other/"
head -c 29999 "$data/MAP.DAT" >"$work/other/MAP.DAT"
printf 'x' >>"$work/other/MAP.DAT"

# run FOLDER PROGRAM ARGS...: sets $status and $err.
run() {
  local folder=$1
  shift
  (cd "$folder" && exec timeout 20 "$@" >"$work/out" 2>"$work/err" </dev/null)
  status=$?
  err=$(cat "$work/err")
}

while IFS='|' read -r folder program arguments said; do
  # shellcheck disable=SC2086 # the arguments are words
  run "$work/$folder" "${!program}" $arguments
  [ "$status" = 1 ] || fail "$program $arguments: status $status, stderr: $err"
  [[ "$(head -n 1 "$work/err")" == "$program: $said"* ]] || fail "$program $arguments said: $err"
  [ -z "$(cat "$work/out")" ] || fail "$program $arguments printed: $(cat "$work/out")"
done <<CASES
world|isoview|--replay none.isorec|$work/world/none.isorec cannot be opened: there is no such file
world|isoedit|--timedemo folder.isorec|$work/world/folder.isorec cannot be opened: it is a folder
world|isoview|--replay /dev/zero|/dev/zero cannot be opened: it is no file (a pipe or a device)
world|isoview|--timedemo MAP.DAT|$work/world/MAP.DAT is not a recording (it does not begin with ISOREC)
world|isoedit|--replay $walk|$walk is a recording of isoview; play it with isoview
other|isoview|--replay $walk|$walk was recorded with another MAP.DAT (30000 bytes, CRC-32
world|isoview|--replay-anyway|--replay-anyway goes with --replay or --timedemo
world|isoview|--replay $walk --timedemo $walk|--replay and --timedemo play one recording each; give one of them
world|isoedit|--record folder.isorec|cannot record: $work/world/folder.isorec is a folder
world|isoedit|--record $work/nowhere/run.isorec|cannot record: cannot make $work/nowhere/run.isorec.partial: No such file or directory
CASES

# A recording that is asked for is written however the run ends: here it
# cannot open a window.
run "$work/world" "$isoedit" --record run.isorec
[ "$status" = 1 ] && [ -f "$work/world/run.isorec" ] && [ ! -e "$work/world/run.isorec.partial" ] ||
  fail "isoedit --record without a display: status $status, files $(ls "$work/world"), stderr: $err"

[ "$failures" = 0 ] || exit 1
echo "PASS"
