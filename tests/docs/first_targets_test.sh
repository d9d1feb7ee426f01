#!/bin/bash
# What a new user's first targets do on their machine: make programs, run
# and edit install only what the programs need, and each test or cross
# target its own (as the README's table says), quietly and waiting for the
# package system's lock; make run and make edit start the programs in the
# user's world folder (the menu's), never in the build's data folder, and
# refuse one that is a file.
#
#   first_targets_test.sh SOURCE_DIR
#
# A scratch copy of the Makefile and the install script runs with stand-ins
# for apt-get, dpkg-query, npm, cmake and the programs: nothing is
# installed or built.
#
# shellcheck disable=SC2016  # the stand-ins' scripts expand their own variables
set -u
source=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tree="$scratch/tree"
bin="$scratch/bin"
mkdir -p "$tree/tools" "$tree/tests/browser" "$bin" "$scratch/home"
for folder in build-package build-wasm build-arm64 build-web; do mkdir -p "$tree/$folder"; done
cp "$source/Makefile" "$tree/"
cp "$source/tools/"install-*.sh "$tree/tools/"
cp "$source/tests/browser/package-lock.json" "$tree/tests/browser/"

# Nothing is installed; apt-get notes its arguments and talks as dpkg does;
# npm notes that it ran. APT_FAILS makes the install fail.
stand_in() { printf '#!/bin/sh\n%s\n' "$2" >"$bin/$1" && chmod +x "$bin/$1"; }
stand_in dpkg-query 'exit 1'
stand_in apt-get 'echo "$@" >>"$ASKED"
echo "Selecting previously unselected package libfoo."
echo "Setting up libfoo (1.0) ..."
[ -z "${APT_FAILS:-}" ] || { echo "E: Unable to locate package $APT_FAILS"; exit 100; }'
stand_in sudo 'exec "$@"'
stand_in npm 'echo "npm $*" >>"$ASKED"; mkdir -p node_modules'
stand_in cmake ':'
stand_in emcmake ':'
stand_in ctest ':'
mkdir -p "$tree/dist"
printf '#!/bin/sh\n: >"$2/isoworld_1_all.deb"\necho "$2/isoworld_1_all.deb"\n' >"$tree/dist/build_package.sh"
# The programs tell where they were started.
for program in isoview isoedit; do
  mkdir -p "$tree/build/$program"
  printf '#!/bin/sh\necho "%s in $(pwd)" >>"$ASKED"\n' "$program" >"$tree/build/$program/$program"
  chmod +x "$tree/build/$program/$program"
done

# asked TARGET: what `make TARGET` asked apt-get, npm and the programs for,
# one word a line; its output is in $scratch/out.
asked() {
  rm -f "$scratch/asked"
  ASKED="$scratch/asked" HOME="$scratch/home" XDG_DATA_HOME="${XDG_DATA_HOME_FOR_TEST:-}" PATH="$bin:$PATH" \
    make -s --no-print-directory -C "$tree" "$1" >"$scratch/out" 2>&1
  local status=$?
  [ -f "$scratch/asked" ] && tr ' ' '\n' <"$scratch/asked"
  return $status
}

# target | asked for, among others | never asked for
while IFS='|' read -r target wanted unwanted; do
  words=$(asked "$target") || fail "make $target failed: $(cat "$scratch/out")"
  for p in $wanted; do grep -qx -- "$p" <<<"$words" || fail "make $target does not install $p"; done
  for p in $unwanted; do ! grep -qx -- "$p" <<<"$words" || fail "make $target installs $p"; done
  ! grep -q -e "Selecting previously" -e "Setting up" "$scratch/out" ||
    fail "make $target shows dpkg's progress: $(cat "$scratch/out")"
  if [ -n "$wanted" ]; then
    grep -q "^installing: " "$scratch/out" || fail "make $target does not say what it installs"
    grep -qx -- "DPkg::Lock::Timeout=[1-9][0-9]*" <<<"$words" ||
      fail "make $target does not wait for the package lock: $words"
  fi
done <<'EOF'
programs|libsdl2-dev libpng-dev g++ cmake|emscripten chromium qemu-user g++-aarch64-linux-gnu libgtest-dev ci
run|libsdl2-dev|emscripten chromium qemu-user libgtest-dev ci
edit|libsdl2-dev|emscripten chromium qemu-user libgtest-dev ci
package|libsdl2-dev dpkg-dev|emscripten chromium qemu-user libgtest-dev ci
build|libgtest-dev xvfb|emscripten chromium qemu-user ci
test-wasm|emscripten googletest|chromium qemu-user g++-aarch64-linux-gnu ci
test-arm64|qemu-user g++-aarch64-linux-gnu googletest|emscripten chromium ci
web|emscripten|chromium qemu-user googletest ci
test-web|emscripten chromium ci|qemu-user g++-aarch64-linux-gnu
EOF

# A failed install shows apt-get's own words and stops the target.
APT_FAILS=libsdl2-dev asked programs >/dev/null && fail "make programs goes on after a failed install"
grep -q "Unable to locate package libsdl2-dev" "$scratch/out" ||
  fail "a failed install hides apt-get's reason: $(cat "$scratch/out")"

# make run and make edit start in the user's world folder, which make edit
# makes, under XDG_DATA_HOME when it is set.
world="$scratch/home/.local/share/isoworld"
for program in isoview isoedit; do
  target=$([ "$program" = isoview ] && echo run || echo edit)
  rm -rf "$scratch/home/.local"
  words=$(asked "$target") || fail "make $target failed: $(cat "$scratch/out")"
  grep -qxF "$world" <<<"$words" || fail "make $target started $program elsewhere: $words"
  words=$(XDG_DATA_HOME_FOR_TEST="$scratch/data" asked "$target")
  grep -qxF "$scratch/data/isoworld" <<<"$words" || fail "make $target ignores XDG_DATA_HOME: $words"
  # A world folder that is a file: refused, naming it, and nothing runs.
  rm -rf "$scratch/home/.local" && mkdir -p "$scratch/home/.local/share" && : >"$world"
  words=$(asked "$target") && fail "make $target runs with a file as the world folder"
  ! grep -q "^$program in" "$scratch/asked" 2>/dev/null || fail "make $target started $program beside a file: $words"
  grep -qF "$world" "$scratch/out" || fail "make $target's refusal does not name $world: $(cat "$scratch/out")"
done

[ "$failures" = 0 ] || exit 1
echo "PASS"
