#!/bin/sh
# Installs what a make target needs, when it is missing, and nothing more.
#
#   install-deps.sh GROUP...      (make deps: every group)
#
# Each group is one list below; each make target names the groups it
# needs (the README's table says which target installs what). To add a
# package, put it in the one group whose targets need it; a new group is a
# new list here plus its name in the targets that need it.
#
# Debian packages come through apt-get, as root or through sudo, quietly:
# one line says what is installed, and apt's and dpkg's own talk is shown
# only when the install fails. apt-get waits for the package system's lock
# (another install running at the same time) rather than failing at once.
# shellcheck disable=SC2034  # the lists are read through eval, by their names
set -e

# Building and running isoview, isoedit and isotool: make programs, run, edit.
# isotool reads Tiled's maps with pugixml and nlohmann-json, zlib and zstd.
GROUP_PROGRAMS="cmake ninja-build g++ make pkg-config libpng-dev libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core \
libpugixml-dev nlohmann-json3-dev zlib1g-dev libzstd-dev libcli11-dev"
# The native tests, the lint check, the benchmark and the fuzz targets:
# make build, test-fast, lint, bench, fuzz, and the first part of make test.
GROUP_TEST="libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev \
clang-format clang-tidy clang-tools xvfb xdotool openbox imagemagick x11-utils strace valgrind nodejs \
dpkg-dev file lintian desktop-file-utils man-db tiled"
# The Debian package: make package.
GROUP_PACKAGE="dpkg-dev file"
# The engine's tests as WebAssembly under node: make test-wasm.
GROUP_WASM="emscripten nodejs googletest libcli11-dev"
# The engine's tests for arm64 under qemu-user: make test-arm64.
GROUP_ARM64="g++-aarch64-linux-gnu qemu-user googletest libcli11-dev"
# The web page: make web, web-serve.
GROUP_WEB="emscripten nodejs"
# The page in the browsers: make test-web, bench-web (npm brings puppeteer-core,
# as tests/browser/package-lock.json pins it).
GROUP_BROWSER="chromium firefox-esr fonts-liberation xvfb nodejs npm"
# The Windows build and its tests under wine: make windows, test-windows
# (tools/install-windows-deps.sh then builds the libraries from Debian's sources).
GROUP_WINDOWS="g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev \
binutils-mingw-w64-x86-64 wine wine64 openbox zip dpkg-dev googletest xvfb xdotool imagemagick libcli11-dev"
# ESLint for the page and its tests (npm brings it, as the same lock file
# pins it) and shellcheck for every shell script: make lint.
GROUP_LINT="nodejs npm shellcheck"
# Groups whose packages come without what they recommend (a desktop's daemons).
NO_RECOMMENDS="wasm arm64 web browser windows lint"
ALL_GROUPS="programs test package wasm arm64 web browser windows lint"

root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck disable=SC2086  # the groups, one word each
[ $# -gt 0 ] || set -- $ALL_GROUPS

# A node from elsewhere that brings its own npm is used as it is.
present() {
  case $1 in
    nodejs) command -v node >/dev/null 2>&1 ;;
    npm) command -v npm >/dev/null 2>&1 ;;
    *) dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed" ;;
  esac
}

# A list with one more word, unless it holds that word already.
add() { case " $1 " in *" $2 "*) echo "$1" ;; *) echo "${1:+$1 }$2" ;; esac; }

# Packages of groups that take what they recommend, and of those that do not.
full=""
bare=""
npm_wanted=""
for group in "$@"; do
  case " $ALL_GROUPS " in
    *" $group "*) ;;
    *) echo "install-deps.sh: no group '$group' (groups: $ALL_GROUPS)" >&2; exit 2 ;;
  esac
  eval "packages=\$GROUP_$(echo "$group" | tr '[:lower:]' '[:upper:]')"
  # shellcheck disable=SC2154  # set by the eval above
  for p in $packages; do
    present "$p" && continue
    case " $NO_RECOMMENDS " in
      *" $group "*) bare=$(add "$bare" "$p") ;;
      *) full=$(add "$full" "$p") ;;
    esac
  done
  { [ "$group" = browser ] || [ "$group" = lint ]; } && npm_wanted="yes"
done
bare_only=""
for p in $bare; do
  case " $full " in *" $p "*) ;; *) bare_only=$(add "$bare_only" "$p") ;; esac
done
bare=$bare_only

if [ -n "$full$bare" ]; then
  if [ "$(id -u)" = 0 ]; then
    SUDO=""
  elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    echo "install-deps.sh: these Debian packages are missing; install them as root:" >&2
    echo "  apt-get install $full $bare" >&2
    exit 1
  fi
  echo "installing: $full${full:+${bare:+ }}$bare"
  log=$(mktemp)
  trap 'rm -f "$log"' EXIT
  export DEBIAN_FRONTEND=noninteractive
  apt="$SUDO apt-get -q -y -o DPkg::Lock::Timeout=600 -o Dpkg::Use-Pty=0"
  # shellcheck disable=SC2086  # the package lists, one word each
  if ! { $apt update &&
    { [ -z "$full" ] || $apt install $full; } &&
    { [ -z "$bare" ] || $apt install --no-install-recommends $bare; }; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "install-deps.sh: apt-get failed (above)" >&2
    exit 1
  fi
fi

[ -n "$npm_wanted" ] || exit 0
browser_tests="$root/tests/browser"
installed_lock="$browser_tests/node_modules/.isoworld-lock.json"
cmp -s "$browser_tests/package-lock.json" "$installed_lock" && exit 0
echo "installing: puppeteer-core and ESLint (npm ci in tests/browser)"
# npm's cache (and its logs) lie in the web page's build folder, never in
# the home. It serves what an earlier install fetched, and a registry that
# fails once (a dropped connection) is asked again. npm runs in the folder
# rather than with --prefix, which would make it look for the machine's own
# npm settings (a certificate authority, say) under the prefix instead of
# where they are.
export npm_config_cache="${ISO_NPM_CACHE:-$root/build-web/npm-cache}"
for attempt in 1 2 3; do
  if (cd "$browser_tests" && npm ci --prefer-offline --no-audit --no-fund --no-update-notifier \
    --loglevel=error); then
    break
  fi
  [ "$attempt" = 3 ] && exit 1
  echo "npm ci failed; trying again in 10 s"
  sleep 10
done
cp "$browser_tests/package-lock.json" "$installed_lock"
