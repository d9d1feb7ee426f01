#!/bin/sh
# fuzz/run.sh from folders whose paths hold a blank, as a clone in
# "~/My projects" has: the target reads both its seed folders and runs.
#
#   blank_path_test.sh SOURCE_FUZZ_DIR BUILD_DIR
set -eu
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tree="$scratch/my tree/fuzz" build="$scratch/my build"
mkdir -p "$tree/corpus" "$build/fuzz"
cp "$1/run.sh" "$tree/"
cp -r "$1/corpus/graphic_data" "$1/corpus/map" "$tree/corpus/"
ln -s "$(realpath "$2")/fuzz/fuzz_isotool_check" "$build/fuzz/"
sh "$tree/run.sh" "$build" 1 isotool_check || {
  echo "FAIL: run.sh from '$tree' into '$build'"
  exit 1
}
seeds=$(find "$tree/corpus/graphic_data" "$tree/corpus/map" -mindepth 1 -maxdepth 1 | wc -l)
grep -q "seed corpus: files: $seeds " "$build/fuzz/work/isotool_check/log" || {
  echo "FAIL: not all $seeds seeds were read: $(grep -m 3 'INFO' "$build/fuzz/work/isotool_check/log")"
  exit 1
}
echo "PASS"
