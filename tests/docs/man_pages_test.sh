#!/bin/bash
# The manual pages format without a single warning from groff, and their
# NAME lines are what whatis and apropos will index.
#
#   man_pages_test.sh MAN_DIR
set -u
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
command -v man >/dev/null && command -v lexgrog >/dev/null || { echo "SKIP: man-db is not installed"; exit 77; }

for page in "$1"/*.[1-8]; do
  name=$(basename "$page")
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$name: $warnings"
  entry=$(lexgrog "$page") || fail "$name: lexgrog finds no NAME section"
  [[ "$entry" == *": \"${name%.*} - "* ]] || fail "$name: its NAME line is '$entry'"
done
[ "$failures" = 0 ] || exit 1
echo "PASS"
