#!/bin/bash
# The programs as a user starts them from a shell, without a display:
# --help, -h and --version answer and end with status 0 before anything
# is opened; a wrong option ends with status 2, one line saying what is
# wrong and the usage, also before anything is opened (past that, only
# status 1 is possible here); other words are ignored; --world reads the
# folder it names, or the gallery's world; a missing data file is named with its folder on
# standard error, after the program's own message.
#
#   command_line_test.sh ISOVIEW ISOEDIT VERSION DATA_DIR
set -u
isoview=$(realpath "$1") isoedit=$(realpath "$2") version=$3 data=$(realpath -m "$4")

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No display at all: a program that got past its command line could only
# fail here, with status 1.
unset DISPLAY WAYLAND_DISPLAY

# run FOLDER PROGRAM ARGS...: sets $status, $out, $err.
run() {
  local folder=$1
  shift
  (cd "$folder" && exec timeout 20 "$@" >"$work/out" 2>"$work/err" </dev/null)
  status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

mkdir "$work/empty"
for program in "$isoview" "$isoedit"; do
  name=$(basename "$program")
  for option in --help -h "extra --help"; do
    # shellcheck disable=SC2086 # the case may hold two arguments
    run "$work/empty" "$program" $option
    [ "$status" = 0 ] || fail "$name $option: status $status, stderr: $err"
    [ -z "$err" ] || fail "$name $option wrote on stderr: $err"
    [[ "$out" == "$name $version: "* ]] || fail "$name $option does not begin with its name and version: $out"
    grep -qxF "Usage: $name [OPTION]..." "$work/out" || fail "$name $option: no usage line in: $out"
    for start in "  arrow keys " "  Escape " "Reads _TAMO.DAT " "in $data\.\$"; do
      grep -q "^$start" "$work/out" || fail "$name $option: no line beginning '$start' in: $out"
    done
    # The program's own gamepad list says what its pad does; no second,
    # shorter one beside it.
    [ "$(grep -ciE '^(  (a )?)?gamepad' "$work/out")" = 1 ] || fail "$name $option: not one gamepad list in: $out"
    grep -q "^  d-pad, left stick " "$work/out" || fail "$name $option: the gamepad list has no d-pad in: $out"
  done
  run "$work/empty" "$program" --version
  [ "$status" = 0 ] && [ "$out" = "$name $version" ] && [ -z "$err" ] ||
    fail "$name --version: status $status, '$out', stderr '$err'"
  # command line, the line on standard error that says what is wrong
  while IFS='|' read -r arguments problem; do
    # shellcheck disable=SC2086 # the case holds several arguments
    run "$work/empty" "$program" $arguments
    [ "$status" = 2 ] || fail "$name $arguments: status $status, expected 2; stderr: $err"
    [ -z "$out" ] || fail "$name $arguments wrote on stdout: $out"
    [ "$(head -n 1 "$work/err")" = "$name: $problem" ] || fail "$name $arguments said: $err"
    grep -qxF "Usage: $name [OPTION]..." "$work/err" || fail "$name $arguments: no usage after the problem: $err"
    grep -q "^  --scale N  *open the window" "$work/err" || fail "$name $arguments: the usage lists no options: $err"
  done <<'CASES'
--fulscreen|unknown option --fulscreen
--help -x|unknown option -x
--scale 0|--scale takes a whole number from 1 to 16, not '0'
--scale two --fullscreen|--scale takes a whole number from 1 to 16, not 'two'
--window --world|--world needs its argument DIR
--fullscreen=yes|--fullscreen takes no argument
CASES
  run "$work/empty" "$program" --world "$work/nowhere"
  [ "$status" = 2 ] && [ -z "$out" ] &&
    [ "$err" = "$name: cannot read the world in $work/nowhere: No such file or directory" ] ||
    fail "$name --world nowhere: status $status, stdout '$out', stderr '$err'"
  # A name that is no folder here is the gallery's world of that name, read
  # where it lies; a folder of that name comes first; a name that is
  # neither is answered with the gallery's names.
  run "$work/empty" "$program" --world harbour
  [ "$status" = 1 ] && [ "$(head -n 1 "$work/err")" = "$name: the gallery's world harbour, from $data/gallery/harbour" ] ||
    fail "$name --world harbour: status $status, stderr '$err'"
  mkdir -p "$work/named/harbour"
  run "$work/named" "$program" --world harbour
  [ "$status" = 1 ] && [[ "$(head -n 1 "$work/err")" == "$name: no _TAMO.DAT or MAP.DAT in $work/named/harbour;"* ]] ||
    fail "$name --world harbour beside a folder harbour: status $status, stderr '$err'"
  names=$(find "$data/gallery" -mindepth 1 -maxdepth 1 ! -name '.*' -printf '%f\n' | sort | paste -sd, | sed 's/,/, /g')
  run "$work/empty" "$program" --world harbor
  [ "$status" = 2 ] && [ -z "$out" ] &&
    [ "$err" = "$name: cannot read the world in harbor: No such file or directory; the gallery's worlds are shipped, $names" ] ||
    fail "$name --world harbor: status $status, stdout '$out', stderr '$err'"
done

if [ -f "$data/_TAMO.DAT" ] && [ -f "$data/MAP.DAT" ]; then
  here="$work/map-only"
  mkdir "$here"
  cp "$data/MAP.DAT" "$here/"
  # Other words change nothing; the folder's line comes after the message.
  (cd "$here" && timeout 20 "$isoview" --fullscreen some words >"$work/both" 2>&1 </dev/null)
  status=$?
  [ "$status" = 1 ] || fail "isoview without _TAMO.DAT: status $status"
  expected=$(printf 'File not found.\nisoview: cannot open _TAMO.DAT in %s' "$(realpath "$here")")
  [ "$(cat "$work/both")" = "$expected" ] || fail "isoview without _TAMO.DAT said: $(cat "$work/both")"

  here="$work/graphics-only"
  mkdir "$here"
  cp "$data/_TAMO.DAT" "$here/"
  run "$here" "$isoview"
  [ "$status" = 1 ] && [ -z "$out" ] && [ "$err" = "isoview: cannot open MAP.DAT in $(realpath "$here")" ] ||
    fail "isoview without MAP.DAT: status $status, stdout '$out', stderr '$err'"
  # --world reads the folder it names, from wherever the program starts,
  # a relative one from the start folder.
  run "$work/empty" "$isoview" --world ../graphics-only
  [ "$status" = 1 ] && [ -z "$out" ] && [ "$err" = "isoview: cannot open MAP.DAT in $(realpath "$here")" ] ||
    fail "isoview --world ../graphics-only: status $status, stdout '$out', stderr '$err'"
else
  fail "the shipped data files are not in $data"
fi

[ "$failures" = 0 ] || exit 1
echo "PASS"
