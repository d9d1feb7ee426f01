# shellcheck shell=bash
# shellcheck disable=SC2034,SC2154  # it reads window_lib.sh's variables, the scenarios its own
# Shared steps of the gamepad scenarios, sourced after window_lib.sh.

# open_pad_program PROGRAM: isoview or isoedit under pad_driver (the
# program's own main with a virtual gamepad that `pad` works), its window
# found and focused; sets $window. The driver's commands come through a
# pipe held open on descriptor 3.
open_pad_program() {
  mkfifo "$work/pad"
  (cd "$work" && exec "$tools/pad_driver" "$1" <"$work/pad" >"$work/out" 2>"$work/err") &
  program_pid=$!
  exec 3>"$work/pad"
  window=$(window_of "$1") || exit 1
  sleep 0.5
  "$tools/x_window" focus "$window"
}

# pad COMMAND...: one line each to the driver (see pad_driver.cpp), which
# takes them a tenth of a second apart.
trap '' PIPE
pad() {
  local command
  for command in "$@"; do
    echo "$command" >&3 || fail "the program no longer takes pad commands: $(cat "$work/err")"
  done
}

# distinct_references N: the first N reference frames all differ, so that
# each step of the scenario shows.
distinct_references() {
  local a b
  for a in $(seq "$1"); do
    for b in $(seq $((a + 1)) "$1"); do
      cmp -s "$work/ref-$a.ppm" "$work/ref-$b.ppm" && fail "reference frames $a and $b are the same"
    done
  done
}
