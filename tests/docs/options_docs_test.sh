#!/bin/bash
# The options that --help lists come from one table in the programs; the
# manual pages and the README list the same options, each with the same
# help: the manual page's paragraph begins with it, the README's row holds
# it. Nothing more and nothing less.
#
#   options_docs_test.sh ISOVIEW ISOEDIT MAN_DIR README
set -u
isoview=$1 isoedit=$2 man_dir=$3 readme=$4
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
command -v man >/dev/null || { echo "SKIP: man-db is not installed"; exit 77; }

# help_options PROGRAM: "NAMES|HELP" for each line of --help's options,
# where two blanks or more part the two.
help_options() {
  "$1" --help | sed -n '/^Options:$/,/^$/p' |
    awk '/^  -/ { sub(/^  /, ""); match($0, /  +/); print substr($0, 1, RSTART - 1) "|" substr($0, RSTART + RLENGTH) }'
}

# man_options PAGE: "NAMES|PARAGRAPH" for each option of the OPTIONS section.
man_options() {
  LC_ALL=C.UTF-8 MANWIDTH=1000 man -E ascii -l "$1" 2>/dev/null | sed -n '/^OPTIONS$/,/^[A-Z]/p' |
    awk '/^       -/ { sub(/^ +/, ""); names = $0; next }
         names != "" && /^              / { sub(/^ +/, ""); gsub(/  +/, " "); print names "|" $0; names = "" }'
}

# readme_options: "NAMES|HELP" for each row of the README's options table.
readme_options() {
  # shellcheck disable=SC2016  # the table's backquotes, not a command
  sed -n 's/^| \(`-[^|]*`\) | \([^|]*\) |$/\1|\2/p' "$readme" | tr -d '`'
}

listed=$(help_options "$isoview")
[ -n "$listed" ] || fail "isoview --help lists no options"
[ "$(help_options "$isoedit")" = "$listed" ] || fail "isoedit --help lists other options than isoview's"

for program in "$isoview" "$isoedit"; do
  name=$(basename "$program")
  page=$(ls "$man_dir/$name".[1-8])
  documented=$(man_options "$page")
  [ "$(cut -d'|' -f1 <<<"$documented")" = "$(cut -d'|' -f1 <<<"$listed")" ] ||
    fail "$(basename "$page") has options $(cut -d'|' -f1 <<<"$documented" | paste -sd' '), --help $(cut -d'|' -f1 <<<"$listed" | paste -sd' ')"
  while IFS='|' read -r names help; do
    paragraph=$(grep -F -- "$names|" <<<"$documented" | head -n 1 | cut -d'|' -f2-)
    [[ "${paragraph,}" == "$help"* ]] || fail "$(basename "$page"): $names says '$paragraph', not '$help...'"
  done <<<"$listed"
done

[ "$(readme_options)" = "$listed" ] || fail "the README's options differ from --help's: $(diff <(echo "$listed") <(readme_options))"
[ "$failures" = 0 ] || exit 1
echo "PASS"
