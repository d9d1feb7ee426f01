#!/bin/bash
# Print Screen in isoview.exe under wine saves the engine's frame as a PNG
# in the user's Pictures known folder, and says where on standard error:
# wherever the user moved that folder (here to C:\Shots, in the registry as
# Windows' own settings move it), never in the folder the program started
# in.
# shellcheck source=SCRIPTDIR/../../window/window_lib.sh
source "$(dirname "$0")/../../window/window_lib.sh" "$@"
# shellcheck source=SCRIPTDIR/../wine_lib.sh
source "$(dirname "$0")/../wine_lib.sh"

own_wine_prefix
# No window manager: Debian's openbox takes Print Screen for itself (it
# runs scrot). Without one wine waits two seconds as the window closes.
start_x 1344x1056x24
# The Pictures folder moved, as the folder's Location tab does it; the
# prefix's wineserver ends (and writes the registry) before isoview starts.
sh "$ISO_WINE_RUN" "$own_prefix" "$ISO_WINDOWS_BUILD" reg add \
  'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' \
  /v 'My Pictures' /t REG_EXPAND_SZ /d 'C:\Shots' /f >"$work/reg.out" 2>&1 ||
  fail "cannot move the Pictures folder: $(cat "$work/reg.out")"
WINEPREFIX="$own_prefix" wineserver -w
pictures="$own_prefix/drive_c/Shots" moved="C:\\Shots\\"
references isoview "$work/ref" @
start "$isoview"
window=$(window_of isoview) || exit 1
sleep 0.5
"$tools/x_window" focus "$window"
expect_frame "$window" "$work/ref-1.ppm"
keys Print
wait_for_stderr "^isoview: screenshot saved as "
keys Escape
finish_within 30
plain_output
expect_report

said=$(sed -n 's/^isoview: screenshot saved as //p' "$work/err")
case "$said" in
"$moved"isoview-*.png) ;;
*) fail "the screenshot went to $said, not into the Pictures folder $moved" ;;
esac
shot="$pictures/${said#"$moved"}"
[ -f "$shot" ] || fail "no $shot, where the program said it saved: $(ls -la "$pictures" 2>&1)"
"$tools/screenshot_check" "$shot" "$work/ref-1.ppm" || fail "the screenshot is not the engine's frame"
compgen -G "$work/*.png" >/dev/null && fail "a PNG in the folder the program started in: $(ls "$work")"
pass
