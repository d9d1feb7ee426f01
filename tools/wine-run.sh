#!/bin/sh
# Runs a Windows program of the Windows build under wine, in a wine prefix
# of the build's own (never the user's ~/.wine), with the build's DLLs on
# the program's DLL path:
#
#   sh tools/wine-run.sh PREFIX DLL_DIR PROGRAM.exe [ARGUMENT...]
#   sh tools/wine-run.sh PREFIX DLL_DIR --copy-to FOLDER
#
# The prefix is made on first use (10-20 s, once per build folder), under a
# lock, since ctest starts many programs at once. Its user folders
# (Pictures, Documents, ...) are folders of the prefix, not wine's usual
# links into the home of whoever made it, so a program under test never
# writes into a real home.
#
# --copy-to makes FOLDER a prefix of its own from PREFIX (hard links, in a
# few milliseconds): its programs get a wineserver of their own. Wine shows
# the windows of every program of a prefix through the one desktop process
# that its wineserver started first, on the display that process had, so a
# test that opens windows on a private X server needs a prefix of its own.
#
# Wine's own messages stay off unless WINEDEBUG is set; without them a
# program that cannot find a DLL ends with status 53 and says nothing, so
# set WINEDEBUG=err+all to see.
set -e
prefix=$1 dlls=$2
shift 2
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
export WINEPREFIX="$prefix"
export WINEDEBUG="${WINEDEBUG:--all}"
# No installer dialogs for wine's .NET and browser parts, which nothing here
# uses; and no menu entries or file types of the prefix's programs, which
# wine's menu builder would write into the user's home (~/.local/share,
# ~/.config/menus) when it makes the prefix.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"
# Wine turns the programs' file names (UTF-16, as on Windows) into Linux
# ones through the locale's character set; in the C locale, which a bare
# environment such as CI's has, that is ASCII, and every other name fails
# to be made or found. Linux file names are UTF-8 whatever the locale says,
# so wine gets a UTF-8 character set. Windows itself keeps names in UTF-16
# and needs nothing of the kind.
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
  export LC_ALL=C.UTF-8
fi
WINEPATH="$(winepath -w "$dlls" 2>/dev/null || echo "$dlls")"
export WINEPATH
ready=.isoworld-prefix-2
if [ ! -f "$prefix/$ready" ]; then
  (
    flock 9
    if [ ! -f "$prefix/$ready" ]; then
      wineboot -i >/dev/null 2>&1 || true
      wineserver -w
      for folder in "$prefix"/drive_c/users/*/*; do
        if [ -L "$folder" ]; then
          rm "$folder"
          mkdir "$folder"
        fi
      done
      touch "$prefix/$ready"
    fi
  ) 9>"$prefix.lock"
fi
if [ "${1:-}" = --copy-to ]; then
  copy=$2
  rm -rf "$copy"
  # Programs that other tests run in PREFIX at the same time make and
  # remove files in its users' Temp folders while the copy is made; a file
  # gone before cp reached it is theirs and no loss to the copy. Any other
  # failure fails the copy.
  errors=$(mktemp)
  if ! cp -al "$prefix" "$copy" 2>"$errors"; then
    if grep -v "/drive_c/users/[^/]*/Temp/" "$errors" >&2; then
      rm -f "$errors"
      exit 1
    fi
  fi
  rm -f "$errors"
  # The registry's files are written in place when they have other links:
  # each copy has files of its own.
  for file in "$prefix"/*.reg; do
    cp --remove-destination "$file" "$copy/"
  done
  exit 0
fi
exec wine "$@"
