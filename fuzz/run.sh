#!/bin/sh
# Runs the fuzz targets of a build for a given time, in parallel:
#   sh fuzz/run.sh BUILD_DIR SECONDS [TARGET ...]
#   (targets: graphic_data map keys batch isotool_import isotool_check tiled_tmx tiled_tmj replay isotool_world_link)
# Each works on its own corpus in BUILD_DIR/fuzz/work/TARGET, seeded from
# fuzz/corpus/TARGET, which is only read. Crashing inputs land in
# BUILD_DIR/fuzz/work/TARGET/artifacts. Exit status 0 when no target failed.
set -eu
[ $# -ge 2 ] || { echo "usage: $0 BUILD_DIR SECONDS [TARGET ...]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
seconds=$2
shift 2
[ $# -gt 0 ] || set -- graphic_data map keys batch isotool_import isotool_check tiled_tmx tiled_tmj replay isotool_world_link

max_len() {
  case $1 in
    graphic_data) echo 100000 ;;   # the shipped file is about 83 KB
    map) echo 30065 ;;             # the key count, 32 keys, the map
    isotool_import) echo 20000 ;;  # the choice, then a PNG (the shipped ones are at most 4 KB)
    isotool_check) echo 100000 ;;  # as graphic_data
    isotool_world_link) echo 33000 ;;  # a link of at most 32000 characters, or its packed stream
    keys) echo 257 ;;              # the program byte, then 128 keys
    batch) echo 40000 ;;           # images, then calls or a map's worth of cells
    tiled_tmx | tiled_tmj) echo 200000 ;;  # a map as Tiled writes it (the shipped one: 55 KB, 76 KB)
    replay) echo 4096 ;;           # a header and some hundred records
  esac
}

# The largest single allocation a target may make: isotool's readers hold
# nothing near it, so a hostile file that makes them ask for more is a fault.
malloc_limit() {
  case $1 in
    isotool_import | isotool_check | tiled_tmx | tiled_tmj | isotool_world_link) echo 256 ;;
    *) echo 4096 ;;
  esac
}

run_one() {
  target=$1
  work=$build/fuzz/work/$target
  mkdir -p "$work/corpus" "$work/artifacts"
  # The seed folders, each one argument whatever its path holds: the
  # target's own; check reads the data files' seeds.
  case $target in
    isotool_check) set -- "$here/corpus/graphic_data" "$here/corpus/map" ;;
    *) set -- "$here/corpus/$target" ;;
  esac
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="$(max_len "$target")" \
    -timeout=60 -rss_limit_mb=4096 -malloc_limit_mb="$(malloc_limit "$target")" -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
    "$work/corpus" "$@" >"$work/log" 2>&1
}

report() {
  target=$1
  work=$build/fuzz/work/$target
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$' || true)
  echo "fuzz_$target: ${runs:-?} executions, corpus $(find "$work/corpus" -mindepth 1 -maxdepth 1 | wc -l) files"
}

if [ $# -eq 1 ]; then
  status=0
  run_one "$1" || status=$?
  [ $status -eq 0 ] || tail -n 60 "$build/fuzz/work/$1/log"
  report "$1"
  exit $status
fi

pids=""
for target in "$@"; do
  run_one "$target" &
  pids="$pids $!"
done
failed=0
set -- "$@"
for pid in $pids; do
  wait "$pid" || failed=1
done
for target in "$@"; do report "$target"; done
if [ $failed -ne 0 ]; then
  for target in "$@"; do
    grep -l 'ERROR\|fuzz check failed\|deadly signal' "$build/fuzz/work/$target/log" >/dev/null 2>&1 &&
      { echo "--- fuzz_$target"; tail -n 60 "$build/fuzz/work/$target/log"; }
  done
  exit 1
fi
