#!/bin/bash
# Plain `make` lists every target the Makefile declares, the README names
# every one of them, its build targets keep paths whole where the tree's
# path holds a blank, and `make clean` leaves no build folder behind.
#
#   make_targets_test.sh SOURCE_DIR
set -u
source=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

listed=$(make -s --no-print-directory -C "$source") || fail "plain make failed: $listed"
[ "$(make -s --no-print-directory -C "$source" help)" = "$listed" ] || fail "make help differs from plain make"
# Every target's words begin in one column, however long its name.
columns=$(sed -n 's/^\(  [a-z0-9-]* *\)[^ ].*/\1/p' <<<"$listed" | awk '{ print length($0) }' | sort -u)
[ "$(wc -l <<<"$columns")" = 1 ] || fail "the targets' words begin in several columns: $listed"
declared=$(sed -n 's/^\.PHONY: *//p' "$source/Makefile")
[ -n "$declared" ] || fail "no .PHONY line in the Makefile"
for target in $declared; do
  grep -q "^  $target  *[^ ]" <<<"$listed" || fail "plain make does not list '$target': $listed"
  grep -qF "make $target" "$source/README.md" || fail "README.md does not name 'make $target'"
done

# A scratch copy of the Makefile in a folder whose path holds a blank, as a
# clone in "~/My projects" has, with every build folder the tree's commands
# make: the Makefile's own and the one the lint check configures.
scratch_top=$(mktemp -d)
trap 'rm -rf "$scratch_top"' EXIT
scratch="$scratch_top/my tree"
mkdir -p "$scratch/tools"
cp "$source/Makefile" "$scratch/"
# `make deps` is not what is tried here.
: >"$scratch/tools/install-deps.sh"
folders=$({
  sed -n 's/^[A-Z0-9_]* ?\{0,1\}= \(build[a-z0-9-]*\)$/\1/p' "$source/Makefile"
  # shellcheck disable=SC2016  # the text $ROOT, as lint.sh writes it
  grep -rhoE '\$ROOT/build[a-z0-9-]*' "$source/tools" | sed 's#.*/##'
} | sort -u)
[ -n "$folders" ] || fail "found no build folders"
for folder in $folders; do mkdir -p "$scratch/$folder/sub"; done

# The build targets hand the tools whole paths: with cmake, emcmake, ctest
# and node standing in, no argument is a piece of the blank's path.
mkdir "$scratch_top/tools"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s"\n' "$scratch_top/arguments" >"$scratch_top/tools/cmake"
chmod +x "$scratch_top/tools/cmake"
for tool in emcmake ctest node; do ln -s cmake "$scratch_top/tools/$tool"; done
PATH="$scratch_top/tools:$PATH" make -s --no-print-directory -C "$scratch" build programs test-wasm test-arm64 \
  web test-web bench-web >"$scratch_top/make.out" 2>&1 || fail "make with stand-in tools: $(cat "$scratch_top/make.out")"
[ -s "$scratch_top/arguments" ] || fail "the stand-in tools were never called"
pieces=$(grep -e '/my$' -e '^tree/' "$scratch_top/arguments")
[ -z "$pieces" ] || fail "a path was cut at its blank: $pieces"

# make clean removes every build folder.
make -s --no-print-directory -C "$scratch" clean >/dev/null || fail "make clean failed"
left=$(cd "$scratch" && ls -d build* 2>/dev/null)
[ -z "$left" ] || fail "make clean leaves: $left"
[ "$failures" = 0 ] || exit 1
echo "PASS"
