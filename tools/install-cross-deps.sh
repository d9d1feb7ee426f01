#!/bin/sh
# Installs what the cross builds, the web page and its browser test need,
# when it is missing (tools/install-deps.sh runs this): Debian's emscripten
# and chromium, the arm64 cross compiler and qemu-user, GoogleTest's source
# for both cross builds, node, and the browser test's puppeteer-core from
# npm exactly as the committed lock file pins it. Debian packages come with
# what they depend on and none of what they recommend (a desktop's daemons).
set -e
PACKAGES="emscripten chromium fonts-liberation g++-aarch64-linux-gnu qemu-user googletest"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
# A node from elsewhere that brings its own npm is used as it is.
command -v node >/dev/null 2>&1 || missing="$missing nodejs"
command -v npm >/dev/null 2>&1 || missing="$missing npm"
if [ -n "$missing" ]; then
  echo "installing:$missing"
  if [ "$(id -u)" = 0 ]; then SUDO=""; else SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
browser_tests="$(dirname "$0")/../tests/browser"
installed_lock="$browser_tests/node_modules/.isoworld-lock.json"
if ! cmp -s "$browser_tests/package-lock.json" "$installed_lock"; then
  echo "installing: puppeteer-core (npm ci in tests/browser)"
  # npm's own cache serves what an earlier install fetched, and a registry
  # that fails once (a dropped connection) is asked again. npm runs in the
  # folder rather than with --prefix, which would make it look for the
  # machine's own npm settings (a certificate authority, say) under the
  # prefix instead of where they are.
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
fi
