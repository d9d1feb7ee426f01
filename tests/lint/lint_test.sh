#!/bin/bash
# make lint catches each rule it keeps: a scratch copy of the tree passes,
# then one violation at a time is planted in the copy and the check for that
# rule must fail and say where.
#
#   lint_test.sh SOURCE_DIR
set -u
source_dir=$(realpath "$1")
# The copy's path holds a blank, as a clone in "~/My projects" does.
scratch_top=$(mktemp -d)
trap 'rm -rf "$scratch_top"' EXIT
scratch="$scratch_top/my tree"
mkdir "$scratch"

fail() { echo "FAIL: $*"; exit 1; }

# The tree as git has it (committed or about to be), without .git, so the
# checks also walk a tree that is not a work tree.
(cd "$source_dir" && git ls-files --cached --others --exclude-standard -z 2>/dev/null ||
    find . \( -name .git -o -name 'build*' \) -prune -o -type f -print0) |
    (cd "$source_dir" && xargs -0 cp --parents -t "$scratch" 2>/dev/null)
[ -f "$scratch/tools/lint/lint.sh" ] || fail "no scratch copy of $source_dir"
lint() { bash "$scratch/tools/lint/lint.sh" --root "$scratch" "$@"; }
# ESLint comes with the browser tests' packages, which git does not hold:
# the copy uses the tree's own. Without them (make test installs them
# first) its rule is not tried, and this says so.
eslint_modules="$source_dir/tests/browser/node_modules"
if [ -x "$eslint_modules/.bin/eslint" ]; then
    ln -s "$eslint_modules" "$scratch/tests/browser/node_modules"
    output=$(lint eslint) || fail "the clean copy does not pass ESLint:"$'\n'"$output"
else
    echo "skip: ESLint is not installed (sh tools/install-deps.sh lint), so its rule is not tried"
fi

# Files the naming and declaration checks look at here (the whole tree is
# the job of make lint itself).
sample=(pc/card.cpp platform/clear.cpp platform/flip.cpp world/person.cpp)
output=$(lint format includes shell) || fail "the clean copy does not pass:"$'\n'"$output"
output=$(lint naming declarations -- "${sample[@]}") || fail "the clean copy does not pass:"$'\n'"$output"

# check | file | text appended to it | what the check must say
cases=(
    "format|platform/clear.cpp|int  spaced ( ) {return 1;}|platform/clear.cpp:[0-9]*: not as clang-format writes it"
    "naming|pc/card.cpp|int Wrong_case() { return 1; }|pc/card.cpp:[0-9]*:[0-9]*: invalid case style for function 'Wrong_case'"
    "naming|world/person.cpp|struct plain {};|world/person.cpp:[0-9]*:[0-9]*: invalid case style for struct 'plain'"
    "includes|platform/clear.cpp|#include <SDL.h>|platform/clear.cpp:[0-9]*: includes SDL"
    "includes|tests/platform/draw_test.cpp|#include <SDL2/SDL_video.h>|tests/platform/draw_test.cpp:[0-9]*: includes SDL"
    "includes|platform/CMakeLists.txt|find_package(SDL2 REQUIRED)|platform/CMakeLists.txt:[0-9]*: uses SDL2"
    "includes|platform/clear.cpp|#include \"render/scroll.h\"|platform/clear.cpp:[0-9]*: platform/ may not include render/scroll.h"
    "includes|render/scroll.cpp|#include \"pc/pc.h\"|render/scroll.cpp:[0-9]*: render/ may not include pc/pc.h"
    "includes|graphics/batch/lint_probe.cpp|#include \"render/scroll.h\"|graphics/batch/lint_probe.cpp:[0-9]*: graphics/ may not include render/scroll.h"
    "includes|platform/flip.cpp|#include \"pc/internal.h\"|platform/flip.cpp:[0-9]*: includes pc/internal.h, which only pc/ may include"
    "includes|extra/thing.cpp|#include \"pc/pc.h\"|extra/thing.cpp: its folder has no row in the layer map"
    "declarations|platform/flip.cpp|void cardReset(const card_config_T& config);|platform/flip.cpp:[0-9]*: declares a function by hand"
    "declarations|platform/clear.cpp|extern unsigned long hidden_counter;|platform/clear.cpp:[0-9]*: declares a variable by hand"
    "shell|tools/test-summary.sh|cp \$1 /tmp|tools/test-summary.sh:[0-9]*:[0-9]*: note: Double quote to prevent globbing"
    "shell|tests/window/scenarios/view.sh|echo \"\$no_such_variable\"|tests/window/scenarios/view.sh:[0-9]*:[0-9]*: warning: no_such_variable is referenced but not assigned"
    "shell|.ci/run|echo \`date\`|.ci/run:[0-9]*:[0-9]*: note: Use \$(...) notation"
    "eslint|host/web/page/help.js|const lint_probe = 1;|host/web/page/help.js:[0-9]*:[0-9]*: 'lint_probe' is assigned a value but never used"
    "eslint|host/web/serve.js|if (process.argv.length == 0) process.exit(3);|host/web/serve.js:[0-9]*:[0-9]*: Expected '===' and instead saw '=='"
    "eslint|host/web/serve.js|require('fs').statSync('.');|host/web/serve.js:[0-9]*:[0-9]*: name node's own modules with node:"
    "eslint|tests/browser/page_modules_test.mjs|import 'path';|tests/browser/page_modules_test.mjs:[0-9]*:[0-9]*: name node's own modules with node:"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r check file text expected <<<"$entry"
    [ "$check" = eslint ] && [ ! -e "$scratch/tests/browser/node_modules" ] && continue
    target="$scratch/$file"
    mkdir -p "$(dirname "$target")"
    [ -f "$target" ] && cp "$target" "$target.clean"
    printf '%s\n' "$text" >>"$target"
    output=$(lint "$check" -- "$file")
    status=$?
    if [ -f "$target.clean" ]; then mv "$target.clean" "$target"; else rm -f "$target"; fi
    [ $status -ne 0 ] || fail "$check passes with '$text' in $file:"$'\n'"$output"
    grep -q "^$expected" <<<"$output" || fail "$check does not say '$expected':"$'\n'"$output"
    echo "ok: $check catches '$text' in $file"
done
