#!/bin/bash
# Plain `make` lists every target the Makefile declares, the README names
# every one of them, and `make clean` leaves no build folder behind.
#
#   make_targets_test.sh SOURCE_DIR
set -u
source=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

listed=$(make -s --no-print-directory -C "$source") || fail "plain make failed: $listed"
[ "$(make -s --no-print-directory -C "$source" help)" = "$listed" ] || fail "make help differs from plain make"
declared=$(sed -n 's/^\.PHONY: *//p' "$source/Makefile")
[ -n "$declared" ] || fail "no .PHONY line in the Makefile"
for target in $declared; do
  grep -q "^  $target  *[^ ]" <<<"$listed" || fail "plain make does not list '$target': $listed"
  grep -qF "make $target" "$source/README.md" || fail "README.md does not name 'make $target'"
done

# make clean removes every build folder the tree's commands make: the
# Makefile's own and the one the lint check configures.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$source/Makefile" "$scratch/"
folders=$({
  sed -n 's/^[A-Z_]* ?= \(build[a-z0-9-]*\)$/\1/p' "$source/Makefile"
  grep -rhoE '\$ROOT/build[a-z0-9-]*' "$source/tools" | sed 's#.*/##'
} | sort -u)
[ -n "$folders" ] || fail "found no build folders to clean"
for folder in $folders; do mkdir -p "$scratch/$folder/sub"; done
make -s --no-print-directory -C "$scratch" clean >/dev/null || fail "make clean failed"
left=$(cd "$scratch" && ls -d build* 2>/dev/null)
[ -z "$left" ] || fail "make clean leaves: $left"
[ "$failures" = 0 ] || exit 1
echo "PASS"
