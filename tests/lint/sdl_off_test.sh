#!/bin/bash
# ISO_SDL=OFF builds everything but the window host without SDL2: the tree
# is configured with SDL2 hidden from CMake (a REQUIRED look-up for it then
# fails the configure), and nothing in the build it writes mentions SDL,
# while the engine, the headless host, the tools and the tests are all in it.
#
#   sdl_off_test.sh SOURCE_DIR
set -u
source_dir=$(realpath "$1")
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

cmake -S "$source_dir" -B "$build" -G Ninja -DISO_SDL=OFF -DCMAKE_DISABLE_FIND_PACKAGE_SDL2=ON \
    >"$build/configure.log" 2>&1 || fail "configure with ISO_SDL=OFF and no SDL2:"$'\n'"$(cat "$build/configure.log")"
grep -n "SDL" "$build/build.ninja" | head -5 | grep . && fail "the build without SDL2 still names SDL (above)"
targets=$(cmake --build "$build" --target help)
for wanted in iso_pc iso_platform iso_graphics iso_world iso_render iso_isoview iso_isoedit iso_host_headless \
    isotool program_tests; do
    grep -q "^$wanted:" <<<"$targets" || fail "ISO_SDL=OFF leaves out $wanted"
done
for absent in iso_host_sdl isoview isoedit; do
    grep -q "^$absent:" <<<"$targets" && fail "ISO_SDL=OFF still builds $absent"
done
echo "ok: ISO_SDL=OFF configures without SDL2 and builds everything but the window host"
