#!/bin/sh
# The line that ends `make test`: every suite's tests summed, after each
# suite's own summary. Each suite's ctest leaves its results as
# RESULTS_DIR/SUITE.xml (ctest --output-junit); a suite that left none
# counts as failed. Exit status 1 when anything failed.
#
#   test-summary.sh RESULTS_DIR SUITE...
set -u
results=$1
shift
passed=0 failed=0 skipped=0 failures=""
for suite in "$@"; do
  file="$results/$suite.xml"
  if [ ! -s "$file" ]; then
    failed=$((failed + 1))
    failures="$failures $suite (no results)"
    continue
  fi
  # The counts are attributes of the <testsuite> element; each failed
  # test is a <testcase> with status="fail".
  # shellcheck disable=SC2046  # the three counts, one word each
  set -- $(awk '
    /<testsuite/ { inside = 1 }
    inside {
      rest = $0
      while (match(rest, /(tests|failures|skipped|disabled)="[0-9]+"/)) {
        split(substr(rest, RSTART, RLENGTH), pair, "=")
        gsub(/"/, "", pair[2])
        count[pair[1]] = pair[2]
        rest = substr(rest, RSTART + RLENGTH)
      }
    }
    inside && />/ { inside = 0 }
    END { print count["tests"] + 0, count["failures"] + 0, count["skipped"] + count["disabled"] }
  ' "$file")
  passed=$((passed + $1 - $2 - $3)) failed=$((failed + $2)) skipped=$((skipped + $3))
  names=$(sed -n 's/.*<testcase name="\([^"]*\)".* status="fail".*/\1/p' "$file")
  for name in $names; do
    failures="$failures $suite:$name"
  done
done
line="make test: $passed passed, $failed failed"
[ "$skipped" = 0 ] || line="$line, $skipped skipped"
if [ "$failed" = 0 ]; then
  echo "$line"
  exit 0
fi
echo "$line:$failures"
exit 1
