#!/bin/sh
# Instructions per frame of each pass of the engine's frame, counted by
# callgrind: they do not move with the machine's load, so two builds of a
# pass compare exactly where a timing on a shared machine cannot.
#
#   sh bench/count_instructions.sh BUILD_DIR [FRAMES [SCENE ...]]
#
# Each scene (default: all of iso_bench's) is drawn FRAMES times (default
# 50) after one frame that is not counted; only what runs inside those
# frames is counted. Columns, in thousands of instructions per frame:
# the whole frame; the walk of the cells with the queueing of their images
# (and the lines above the view); the batch's first pass, its background
# fill and its second pass; the borders' bars; the flip. memcpy and memset
# count one instruction per byte where they use `rep movsb` / `rep stosb`
# (the flip, and large fills), so their figures are no measure of time.
set -eu
[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [FRAMES [SCENE ...]]" >&2; exit 2; }
bench="$1/bench/iso_bench"
frames=${2:-50}
[ $# -ge 2 ] && shift 2 || shift $#
if ! command -v valgrind >/dev/null 2>&1 || ! command -v callgrind_annotate >/dev/null 2>&1; then
  echo "count_instructions.sh: valgrind is not installed (make deps installs it); no instruction counts" >&2
  exit 0
fi
[ -x "$bench" ] || { echo "count_instructions.sh: no $bench (make build)" >&2; exit 1; }
# shellcheck disable=SC2046 # one scene name a word
[ $# -gt 0 ] || set -- $("$bench" --scenes)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

printf '%-16s %8s %8s %8s %8s %8s %8s %8s\n' "k instr/frame" frame walk "pass 1" backgr "pass 2" borders flip
for scene in "$@"; do
  out="$scratch/callgrind.out"
  valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect='*drawCountedFrames*' \
    "$bench" "--count=$scene:$frames" >"$scratch/log" 2>&1 ||
    { cat "$scratch/log" >&2; exit 1; }
  callgrind_annotate --inclusive=yes --threshold=100 "$out" 2>/dev/null |
    awk -v scene="$scene" -v frames="$frames" '
      function cost() { v = $1; gsub(",", "", v); return v + 0 }
      /drawCountedFrames\(/ { total = cost() }
      /:flipPage\(\)/ { flip = cost() }
      /:endImageBatch\(\)/ { batch = cost() }
      /:findShownLines\(/ { pass1 = cost() }
      /:fillBackground\(/ { background = cost() }
      /:drawShownLines\(/ { pass2 = cost() }
      /:bar\(/ { bars = cost() }
      END {
        k = 1000 * frames
        printf "%-16s %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f\n", scene, total / k,
          (total - flip - batch - bars) / k, pass1 / k, background / k, pass2 / k, bars / k, flip / k
      }'
done
