#!/bin/bash
# The line that ends make test sums what ctest reported for every suite:
# two small suites of real ctest results (passing, failing, skipped tests)
# and one suite that left none.
#
#   test_summary_test.sh SOURCE_DIR
set -u
source=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# suite name | its tests as NAME=EXIT_STATUS (77: skipped)
while IFS='|' read -r suite tests; do
  mkdir -p "$scratch/$suite"
  {
    echo 'cmake_minimum_required(VERSION 3.25)'
    echo "project($suite NONE)"
    echo 'enable_testing()'
    for t in $tests; do
      echo "add_test(NAME ${t%=*} COMMAND sh -c \"exit ${t#*=}\")"
      echo "set_tests_properties(${t%=*} PROPERTIES SKIP_RETURN_CODE 77)"
    done
  } >"$scratch/$suite/CMakeLists.txt"
  cmake -S "$scratch/$suite" -B "$scratch/$suite/build" >/dev/null || fail "cannot configure $suite"
  (cd "$scratch/$suite/build" && ctest --output-junit "$scratch/results/$suite.xml" >/dev/null 2>&1)
done <<'EOF_SUITES'
one|a=0 b=0 broken=1 skipped=77
two|c=0 d=0 e=0
EOF_SUITES

said=$(sh "$source/tools/test-summary.sh" "$scratch/results" one two)
[ $? = 1 ] || fail "a failed test does not fail the summary"
[ "$said" = "make test: 5 passed, 1 failed, 1 skipped: one:broken" ] || fail "with a failure: $said"
said=$(sh "$source/tools/test-summary.sh" "$scratch/results" two) || fail "all passed, yet it failed: $said"
[ "$said" = "make test: 3 passed, 0 failed" ] || fail "all passed: $said"
said=$(sh "$source/tools/test-summary.sh" "$scratch/results" two three) && fail "a suite without results passes"
[ "$said" = "make test: 3 passed, 1 failed: three (no results)" ] || fail "a suite without results: $said"
[ "$failures" = 0 ] || exit 1
echo "PASS"
