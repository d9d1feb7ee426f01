#!/bin/bash
# Plain `make` lists every target the Makefile declares, and the README
# names every one of them.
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
[ "$failures" = 0 ] || exit 1
echo "PASS"
