#!/bin/sh
# Installs the Debian packages the build, the tests and the window need,
# when they are missing. Runs apt-get as root, or through sudo.
set -e
PACKAGES="cmake ninja-build g++ clang libclang-rt-14-dev make pkg-config libgtest-dev libgmock-dev \
libbenchmark-dev libpng-dev libsdl2-dev xvfb xdotool imagemagick x11-utils \
dpkg-dev lintian desktop-file-utils man-db clang-format clang-tidy clang-tools strace"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
# The cross builds, the web page and its browser test (their own script).
sh "$(dirname "$0")/install-cross-deps.sh"
[ -z "$missing" ] && exit 0
echo "installing:$missing"
if [ "$(id -u)" = 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq $missing
