#!/bin/sh
# Builds the Debian package: a release build of the programs, isotool and
# everything they install, with Debian's hardening flags, packed by CPack.
#
#   build_package.sh SOURCE_DIR BUILD_DIR JOBS
#
# The package lands in BUILD_DIR/package/ as isoworld_VERSION_ARCH.deb; its
# path is all that goes to standard output, the build's own talk to stderr.
set -eu
source=$(realpath "$1")
build=$(realpath -m "$2")
jobs=$3

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS="$cppflags $(dpkg-buildflags --get CFLAGS)" \
  -DCMAKE_CXX_FLAGS="$cppflags $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_STRIP="$source/dist/strip.sh" -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$build" -j "$jobs" --target programs >&2
rm -rf "$build/package"
(cd "$build" && cpack -G DEB -B "$build/package" >&2)
ls "$build"/package/isoworld_*.deb
