#!/bin/bash
# F1 is the window's own key: it shows and hides the help panel over the
# picture, never reaches the program (the chasers do not step for it), and
# the keys typed while the panel shows work as ever; the panel follows the
# window's scale and names the screenshot key the settings chose. Without a usable font the window draws nothing, says so
# once, and what it would have shown goes to standard error.
# shellcheck source=SCRIPTDIR/../window_lib.sh
source "$(dirname "$0")/../window_lib.sh" "$@"

start_x 1280x1024x24
references isoedit "$work/ref" Right @ + @

open_program "$isoedit" isoedit
keys Right
expect_frame "$window" "$work/ref-1.ppm"
keys F1
expect_drawn_over "$window" "$work/ref-1.ppm" 0 479
keys F1
expect_frame "$window" "$work/ref-1.ppm"
keys F1 KP_Add
xdotool windowmove "$window" 0 0 windowsize "$window" 1280 960 || fail "cannot resize the window"
expect_drawn_over "$window" "$work/ref-2.ppm" 0 479
grep -q "scale 2:" "$work/compare" || fail "not at twice the size: $(cat "$work/compare")"
keys F1
expect_frame "$window" "$work/ref-2.ppm"
keys Escape Escape
finish_within 20
expect_report
[ -s "$work/err" ] && fail "standard error: $(cat "$work/err")"

# isoview has the panel too, and Escape ends it while the panel shows.
references isoview "$work/view" @
open_program "$isoview" isoview
keys F1
expect_drawn_over "$window" "$work/view-1.ppm" 0 479
mv "$work/shot.ppm" "$work/panel-print-screen.ppm"
keys Escape
finish_within 20
expect_report

# The panel names the screenshot key that the settings chose, not Print
# Screen: the same panel otherwise, drawn over the same place.
mkdir -p "$HOME/.config/isoworld"
echo "screenshot_key = Ctrl+F12" >"$HOME/.config/isoworld/settings.conf"
open_program "$isoview" isoview
keys F1
expect_drawn_over "$window" "$work/view-1.ppm" 0 479
cmp -s "$work/shot.ppm" "$work/panel-print-screen.ppm" &&
  fail "with screenshot_key = Ctrl+F12 the panel is the one that names Print Screen"
keys Escape
finish_within 20
expect_report
rm -r "$HOME/.config"

# A font that is no font: nothing is drawn, one line says so, and the
# question about unsaved changes is asked on standard error instead.
export ISOWORLD_FONT="$work/MAP.DAT"
open_program "$isoedit" isoedit
keys Right F1
expect_frame "$window" "$work/ref-1.ppm"
keys KP_Add Escape
wait_for_stderr "^isoedit: Unsaved changes to MAP.DAT "
expect_frame "$window" "$work/ref-2.ppm"
running || fail "the first Escape ended the program with changes not saved"
keys Escape
finish_within 20
expect_report
[ "$(grep -c "no text in the window" "$work/err")" = 1 ] || fail "not one line about the font: $(cat "$work/err")"
pass
