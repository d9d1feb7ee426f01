#!/bin/bash
# The window and wine tests run the scenarios their CMakeLists.txt lists,
# one `set(scenarios ...)` line each: every file in scenarios/ is listed
# there and every name listed has its file, so that none is left out.
#
#   scenario_lists_test.sh SOURCE_DIR
set -u
source_dir=$1
failures=0
for folder in tests/window tests/windows; do
  listed=$(sed -n '/^set(scenarios$/,/^)$/p' "$source_dir/$folder/CMakeLists.txt" | sed -n 's/^  \([a-z0-9-]*\)$/\1/p' | sort)
  present=$(find "$source_dir/$folder/scenarios" -maxdepth 1 -name '*.sh' -printf '%f\n' | sed 's/\.sh$//' | sort)
  if [ -z "$listed" ]; then
    echo "FAIL: $folder/CMakeLists.txt lists no scenarios"
    failures=$((failures + 1))
  elif [ "$listed" != "$present" ]; then
    echo "FAIL: $folder/CMakeLists.txt's scenarios and $folder/scenarios/ differ:"
    diff <(echo "$listed") <(echo "$present") | sed -n 's/^< /  listed, no file: /p; s/^> /  a file, not listed: /p'
    failures=$((failures + 1))
  fi
done
[ "$failures" = 0 ] || exit 1
echo "PASS"
