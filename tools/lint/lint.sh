#!/bin/bash
# The house rules that tools can keep:
#   format        every C++ file is as .clang-format makes it
#   naming        the .clang-tidy naming check finds nothing in the engine,
#                 the hosts and the tools
#   includes      each folder includes only the layers that docs/DEVELOPING.md's
#                 layer map allows it; SDL only in host/sdl/ and the benchmark's
#                 SDL peer; a folder's internal.h only from that folder
#   declarations  no .cpp declares by hand a function or variable that
#                 another file defines
#   eslint        ESLint finds nothing in the page, its server and build
#                 step, the browser and server tests and the benchmark
#                 (tests/browser/eslint.config.mjs, ESLint as its lock
#                 file pins it)
#   shell         shellcheck -x finds nothing in any shell script: the .sh
#                 files and those that start with a shell's #! line (a
#                 sourced library says its shell with `# shellcheck
#                 shell=bash`, a script the library it sources with
#                 `# shellcheck source=SCRIPTDIR/...`)
#
# lint.sh [--root DIR] [--jobs N] [CHECK...] [-- FILE...]
# Runs the named checks (all when none is named) over the tree at DIR (the
# repository by default), or over the FILEs given (paths relative to DIR).
# Prints one line per problem and exits 1 when there is any.
set -uo pipefail

ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
JOBS="$(nproc)"
CHECKS=()
ONLY=()
while [ $# -gt 0 ]; do
    case "$1" in
    --root) ROOT="$(cd "$2" && pwd)"; shift 2 ;;
    --jobs) JOBS="$2"; shift 2 ;;
    --) shift; ONLY=("$@"); break ;;
    format | naming | includes | declarations | eslint | shell) CHECKS+=("$1"); shift ;;
    *) echo "lint: unknown argument '$1' (checks: format naming includes declarations eslint shell)" >&2; exit 2 ;;
    esac
done
[ ${#CHECKS[@]} -eq 0 ] && CHECKS=(format naming includes declarations eslint shell)
cd "$ROOT" || exit 2

LINT_BUILD="$ROOT/build-lint"
LAYER_MAP="docs/DEVELOPING.md"
# The folders the naming check holds to the system's naming. The tests,
# benchmarks and fuzz targets name their fixtures and cases after GoogleTest,
# Google Benchmark and libFuzzer.
NAMED_FOLDERS='base|pc|platform|graphics|world|render|host|isoview|isoedit|tools|dist'

# Every C++ source and header of the tree: what git knows (committed or
# about to be), or, outside a git work tree, every file but the build folders.
sourceFiles() {
    if [ ${#ONLY[@]} -gt 0 ]; then
        printf '%s\n' "${ONLY[@]}"
    elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.c' | while read -r f; do
            [ -f "$f" ] && echo "$f"
        done
    else
        find . \( -name '.git' -o -name 'build*' -o -name node_modules \) -prune -o \
            -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print | sed 's#^\./##'
    fi | sort
}

# Every shell script of the tree, found as sourceFiles finds the C++: the
# .sh files and the files whose first line runs a shell.
shellFiles() {
    local files
    if [ ${#ONLY[@]} -gt 0 ]; then
        files="$(printf '%s\n' "${ONLY[@]}")"
    elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        files="$(git ls-files --cached --others --exclude-standard)"
    else
        files="$(find . \( -name '.git' -o -name 'build*' -o -name node_modules \) -prune -o -type f -print | sed 's#^\./##')"
    fi
    echo "$files" | while read -r f; do
        [ -f "$f" ] || continue
        case "$f" in
        *.sh) echo "$f" ;;
        *) head -n 1 -- "$f" 2>/dev/null | grep -qE '^#!.*[/ ](sh|bash|dash)$' && echo "$f" ;;
        esac
    done | sort
}

# The translation units of a compile database configured with clang, so the
# clang tools see exactly the build's flags. Only configured, never built.
compiledFiles() {
    if [ ! -f "$LINT_BUILD/compile_commands.json" ] || [ "$ROOT/CMakeLists.txt" -nt "$LINT_BUILD/compile_commands.json" ] ||
        [ "$ROOT/CMakePresets.json" -nt "$LINT_BUILD/compile_commands.json" ] ||
        [ -n "$(find "$ROOT" -name CMakeLists.txt -newer "$LINT_BUILD/compile_commands.json" -not -path "$ROOT/build*" | head -1)" ]; then
        mkdir -p "$LINT_BUILD"
        (cd "$ROOT" && cmake --preset lint -B "$LINT_BUILD") >"$LINT_BUILD/configure.log" 2>&1 || {
            echo "lint: cannot configure $LINT_BUILD (see $LINT_BUILD/configure.log)" >&2
            return 1
        }
    fi
    local all
    all="$(sed -n 's#^ *"file": "\(.*\)",\{0,1\}$#\1#p' "$LINT_BUILD/compile_commands.json" | sed "s#^$ROOT/##" | sort -u)"
    if [ ${#ONLY[@]} -gt 0 ]; then
        comm -12 <(echo "$all") <(printf '%s\n' "${ONLY[@]}" | sort -u)
    else
        echo "$all"
    fi
}

checkFormat() {
    sourceFiles | xargs -r -d '\n' -P "$JOBS" -n 16 clang-format --dry-run --Werror 2>&1 |
        sed -n 's#^\(.*:[0-9]*\):[0-9]*: error: code should be clang-formatted.*#\1: not as clang-format writes it (clang-format -i)#p' |
        sed "s#^$ROOT/##" | sort -u
}

checkNaming() {
    local files
    files="$(compiledFiles)" || return 1
    echo "$files" | grep -E "^($NAMED_FOLDERS)/" |
        xargs -r -d '\n' -P "$JOBS" -n 4 clang-tidy -p "$LINT_BUILD" --quiet \
            --header-filter="^$ROOT/($NAMED_FOLDERS)/" 2>/dev/null |
        sed -n -e 's#^\(.*:[0-9]*:[0-9]*\): warning: \(.*\) \[readability-identifier-naming\]$#\1: \2 (.clang-tidy naming)#p' \
            -e 's#^\(.*:[0-9]*:[0-9]*\): error: \(.*\)$#\1: clang-tidy cannot read it: \2#p' |
        sed "s#^$ROOT/##" | sort -u
}

# The layer map: the rows of the table under "## Layers" in docs/DEVELOPING.md.
# The first column names folders (ending in /) or files; the last column the
# folders they may include besides their own (`*`: any of ours, `SDL`: SDL).
# Prints "key allowed..." lines.
layerRows() {
    awk '
        /^## / { inside = ($0 ~ /^## Layers/) ; next }
        inside && /^\|/ && !/^\|[ -:|]*$/ {
            n = split($0, cells, "|")
            keys = cells[2]; allowed = cells[n - 1]
            if (keys !~ /`/) next
            line = ""
            while (match(allowed, /`[^`]*`/)) { line = line " " substr(allowed, RSTART + 1, RLENGTH - 2); allowed = substr(allowed, RSTART + RLENGTH) }
            while (match(keys, /`[^`]*`/)) { print substr(keys, RSTART + 1, RLENGTH - 2) line; keys = substr(keys, RSTART + RLENGTH) }
        }' "$LAYER_MAP"
}

checkIncludes() {
    [ -f "$LAYER_MAP" ] || { echo "$LAYER_MAP: missing, and with it the layer map"; return; }
    local rows
    rows="$(layerRows)"
    [ -n "$rows" ] || { echo "$LAYER_MAP: no layer map (a table under \"## Layers\")"; return; }
    # A row for something the tree no longer has would let the map drift.
    echo "$rows" | while read -r key _; do
        [ -e "$key" ] || echo "$LAYER_MAP: the layer map's row $key names nothing in the tree"
    done
    sourceFiles | xargs -r -d '\n' grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' /dev/null |
        awk -v rows="$rows" '
        BEGIN {
            n = split(rows, lines, "\n")
            for (i = 1; i <= n; i++) { split(lines[i], w, " "); key[i] = w[1]; allow[i] = substr(lines[i], length(w[1]) + 2) }
        }
        # The row of a file: the longest key that names it or a folder above it.
        function rowOf(file,    i, best) {
            best = 0
            for (i = 1; i <= n; i++) {
                if ((key[i] ~ /\/$/ && index(file, key[i]) == 1) || key[i] == file)
                    if (best == 0 || length(key[i]) > length(key[best])) best = i
            }
            return best
        }
        function allowed(r, path,    t, words, k) {
            k = split(allow[r], words, " ")
            for (t = 1; t <= k; t++) {
                if (words[t] == "*" && path != "SDL") return 1
                if (words[t] == path || (words[t] ~ /\/$/ && index(path, words[t]) == 1)) return 1
            }
            return 0
        }
        {
            colon1 = index($0, ":"); file = substr($0, 1, colon1 - 1)
            rest = substr($0, colon1 + 1); colon2 = index(rest, ":"); line = substr(rest, 1, colon2 - 1)
            text = substr(rest, colon2 + 1)
            dir = file; sub(/[^\/]*$/, "", dir)
            if (match(text, /"[^"]*"/)) {
                path = substr(text, RSTART + 1, RLENGTH - 2)
                if (path !~ /\//) path = dir path        # next to the including file
            } else if (match(text, /<[^>]*>/)) {
                path = substr(text, RSTART + 1, RLENGTH - 2)
                if (path !~ /^SDL/) next                 # the system headers are free
                path = "SDL"
            } else next
            where = file ":" line ": "
            r = rowOf(file)
            if (r == 0) {
                if (!(file in unmapped)) print file ": its folder has no row in the layer map of docs/DEVELOPING.md"
                unmapped[file] = 1
                next
            }
            if (path == "SDL") {
                if (!allowed(r, "SDL")) print where "includes SDL; only host/sdl/ and the benchmark'"'"'s SDL peer do"
                next
            }
            if (path ~ /(^|\/)internal\.h$/) {
                owner = path; sub(/[^\/]*$/, "", owner)
                if (owner != dir) print where "includes " path ", which only " owner " may include"
                next
            }
            own = key[r] ~ /\/$/ ? key[r] : dir          # the folder of its row, subfolders too
            if (index(path, own) == 1 || index(path, dir) == 1) next
            if (!allowed(r, path)) print where key[r] " may not include " path " (layer map in docs/DEVELOPING.md)"
        }'
    # Only the window host and the benchmark look for SDL in the build.
    find . \( -name '.git' -o -name 'build*' \) -prune -o -name CMakeLists.txt -print | sed 's#^\./##' |
        xargs -r -d '\n' grep -nE 'find_package\(SDL2|SDL2::' /dev/null |
        grep -vE '^(host/sdl|bench)/CMakeLists\.txt:' |
        sed 's#^\([^:]*:[0-9]*\):.*#\1: uses SDL2; only host/sdl/ and bench/ look for it#'
}

checkDeclarations() {
    local files query
    files="$(compiledFiles)" || return 1
    query="$(mktemp)"
    # Declarations written in the .cpp itself that are not definitions and
    # have external linkage: functions outside classes and anonymous
    # namespaces, and extern variables (a class's own members are the
    # class's business).
    cat >"$query" <<'EOF'
set output diag
match functionDecl(isExpansionInMainFile(), unless(isDefinition()), unless(isImplicit()), unless(isStaticStorageClass()), unless(hasAncestor(namespaceDecl(isAnonymous()))), unless(hasAncestor(cxxRecordDecl()))).bind("function")
match varDecl(isExpansionInMainFile(), hasExternalFormalLinkage(), unless(isDefinition()), unless(hasAncestor(cxxRecordDecl()))).bind("variable")
EOF
    echo "$files" | grep -E '\.(cpp|c)$' | sed "s#^#$ROOT/#" |
        xargs -r -d '\n' -P "$JOBS" -n 4 clang-query -p "$LINT_BUILD" -f "$query" 2>&1 |
        awk '
            # A match names its place; the next line is the declaration itself.
            match($0, /:[0-9]+:[0-9]+: note: "(function|variable)" binds here$/) {
                place = substr($0, 1, RSTART - 1); tail = substr($0, RSTART + 1)
                split(tail, parts, ":"); what = (tail ~ /"function"/) ? "function" : "variable"
                getline text; gsub(/^[ \t]+|[ \t]+$/, "", text)
                print place ":" parts[1] ": declares a " what " by hand (" text "); include the header of the file that defines it, or make it internal"
                next
            }
            / error: / { print $0 " (clang-query cannot read it)" }' |
        sed "s#^$ROOT/##" | sort -u
    rm -f "$query"
}

# ESLint as the browser tests' npm install brings it (tools/install-deps.sh
# lint), over the JavaScript that is not the emscripten build's own.
checkEslint() {
    local folder="$ROOT/tests/browser"
    local eslint="$folder/node_modules/.bin/eslint"
    if [ ! -x "$eslint" ]; then
        echo "tests/browser/node_modules: no ESLint (sh tools/install-deps.sh lint installs it)"
        return
    fi
    (cd "$ROOT" && "$eslint" --max-warnings 0 --no-warn-ignored --config "$folder/eslint.config.mjs" \
        --format "$folder/eslint_format.js" host/web tests/browser tests/web_server bench 2>&1) |
        sed -e "s#$ROOT/##" -e '/^$/d'
}

# Debian's shellcheck (tools/install-deps.sh lint), following what
# each script sources.
checkShell() {
    if ! command -v shellcheck >/dev/null 2>&1; then
        echo "shellcheck: not installed (sh tools/install-deps.sh lint installs it)"
        return
    fi
    shellFiles | xargs -r -d '\n' shellcheck -x -f gcc 2>&1 |
        sed -n 's#^\(.*:[0-9]*:[0-9]*: [a-z]*: .*\) \[\(SC[0-9]*\)\]$#\1 (shellcheck \2)#p' | sort -u
}

status=0
for check in "${CHECKS[@]}"; do
    case "$check" in
    format) found="$(checkFormat)" ;;
    naming) found="$(checkNaming)" || status=1 ;;
    includes) found="$(checkIncludes)" ;;
    declarations) found="$(checkDeclarations)" || status=1 ;;
    eslint) found="$(checkEslint)" ;;
    shell) found="$(checkShell)" ;;
    esac
    if [ -n "$found" ]; then
        echo "$found"
        echo "lint $check: $(echo "$found" | wc -l) problem(s)"
        status=1
    else
        echo "lint $check: clean"
    fi
done
exit $status
