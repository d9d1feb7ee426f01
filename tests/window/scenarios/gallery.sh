#!/bin/bash
# Every gallery world opens in both programs' windows with --world NAME,
# started in a folder that holds no world, and shows the engine's first
# frame of that world; isoedit's F2 then saves the edited world into the
# start folder, beside a copy of its _TAMO.DAT, and never into the gallery.
# shellcheck source=SCRIPTDIR/../window_lib.sh
source "$(dirname "$0")/../window_lib.sh" "$@"

start_x 1280x1024x24
rm "$work/_TAMO.DAT" "$work/MAP.DAT"
names=$(sed -n 's/^\([a-z][a-z]*\)[[:space:]].*/\1/p' "$here/../../art/gallery/worlds.txt")
[ -n "$names" ] || fail "the gallery lists no world"
for name in $names; do
  gallery=$data/gallery/$name
  mkdir "$work/engine-$name"
  cp "$gallery/_TAMO.DAT" "$gallery/MAP.DAT" "$work/engine-$name/"
  for program in isoview isoedit; do
    (cd "$work/engine-$name" && "$tools/reference_frame" $program "$work/$name-$program" @ >/dev/null) ||
      fail "reference_frame $program on $name"
    open_program "${!program}" $program --world "$name"
    expect_frame "$window" "$work/$name-$program-1.ppm"
    grep -qxF "$program: the gallery's world $name, from $gallery" "$work/err" ||
      fail "$program --world $name said: $(cat "$work/err")"
    keys Escape
    finish_within 20
    expect_report
  done
done

name=${names%%$'\n'*}
gallery=$data/gallery/$name
cp "$gallery/MAP.DAT" "$work/gallery-map-before"
(cd "$work/engine-$name" && "$tools/reference_frame" isoedit "$work/saved" Right + F2 @ >/dev/null) ||
  fail "reference_frame could not save"
open_program "$isoedit" isoedit --world "$name"
keys Right KP_Add F2
wait_for_stderr "^isoedit: saved MAP.DAT$"
cmp -s "$work/MAP.DAT" "$work/engine-$name/MAP.DAT" || fail "the window's isoedit saved another map than the engine"
cmp -s "$work/_TAMO.DAT" "$gallery/_TAMO.DAT" || fail "no copy of the world's _TAMO.DAT beside the saved map"
cmp -s "$gallery/MAP.DAT" "$work/gallery-map-before" || fail "the save wrote into the gallery"
expect_frame "$window" "$work/saved-1.ppm"
keys Escape
finish_within 20
expect_report
pass
