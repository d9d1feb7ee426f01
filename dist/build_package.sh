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

# The preset "package" (CMakePresets.json) takes Debian's flags from these.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
ISO_PACKAGE_CFLAGS="$cppflags $(dpkg-buildflags --get CFLAGS)"
ISO_PACKAGE_CXXFLAGS="$cppflags $(dpkg-buildflags --get CXXFLAGS)"
ISO_PACKAGE_LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export ISO_PACKAGE_CFLAGS ISO_PACKAGE_CXXFLAGS ISO_PACKAGE_LDFLAGS
(cd "$source" && cmake --preset package -B "$build") >/dev/null
cmake --build "$build" -j "$jobs" --target programs >&2
rm -rf "$build/package"
(cd "$build" && cpack -G DEB -B "$build/package" >&2)
ls "$build"/package/isoworld_*.deb
