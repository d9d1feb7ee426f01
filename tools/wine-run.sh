#!/bin/sh
# Runs a Windows program of the Windows build under wine, in a wine prefix
# of the build's own (never the user's ~/.wine), with the build's DLLs on
# the program's DLL path:
#
#   sh tools/wine-run.sh PREFIX DLL_DIR PROGRAM.exe [ARGUMENT...]
#
# The prefix is made on first use (10-20 s, once per build folder), under a
# lock, since ctest starts many programs at once. Wine's own messages stay
# off unless WINEDEBUG is set; without them a program that cannot find a
# DLL ends with status 53 and says nothing, so set WINEDEBUG=err+all to see.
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
export WINEPATH="$(winepath -w "$dlls" 2>/dev/null || echo "$dlls")"
if [ ! -f "$prefix/.isoworld-ready" ]; then
  (
    flock 9
    if [ ! -f "$prefix/.isoworld-ready" ]; then
      wineboot -i >/dev/null 2>&1 || true
      wineserver -w
      touch "$prefix/.isoworld-ready"
    fi
  ) 9>"$prefix.lock"
fi
exec wine "$@"
