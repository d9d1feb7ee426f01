#!/bin/bash
# The Windows download as a user has it: unzipped anywhere, isoview.exe
# started in its own folder (as a double-click does) shows the shipped world
# from world\ exactly as the native engine draws it, walks, shows its help
# in the typeface from fonts\, and ends with its report; every DLL that a
# program or DLL of the zip imports is in the zip or is Windows' own.
# shellcheck source=SCRIPTDIR/../../window/window_lib.sh
source "$(dirname "$0")/../../window/window_lib.sh" "$@"
# shellcheck source=SCRIPTDIR/../wine_lib.sh
source "$(dirname "$0")/../wine_lib.sh"

zip=$(ls "$ISO_WINDOWS_BUILD"/isoworld-*-windows-x64.zip) || fail "no download in $ISO_WINDOWS_BUILD"
mkdir "$work/unzipped"
(cd "$work/unzipped" && cmake -E tar xf "$zip") || fail "cannot unzip $zip"
folder=$(ls -d "$work"/unzipped/isoworld-*-windows-x64)
for file in isoview.exe isoedit.exe isotool.exe SDL2.dll SDL2_ttf.dll README.txt world/_TAMO.DAT world/MAP.DAT \
  fonts/DejaVuSans.ttf fonts/DejaVuSans-Bold.ttf licences/isoworld.txt licences/libsdl2.txt \
  licences/libsdl2-ttf.txt licences/freetype.txt licences/libpng1.6.txt licences/zlib.txt \
  licences/fonts-dejavu-core.txt; do
  [ -f "$folder/$file" ] || fail "the download has no $file"
done
gallery=$(sed -n 's/^\([a-z][a-z]*\)[[:space:]].*/\1/p' "$(dirname "$0")/../../../art/gallery/worlds.txt")
for name in $gallery; do
  for file in _TAMO.DAT MAP.DAT; do
    cmp -s "$folder/world/gallery/$name/$file" "$data/gallery/$name/$file" ||
      fail "the download's world/gallery/$name/$file is not the gallery's"
  done
done

# Windows' own DLLs, which every Windows has.
WINDOWS_DLLS=" advapi32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll setupapi.dll \
shell32.dll user32.dll version.dll winmm.dll "
for file in "$folder"/*.exe "$folder"/*.dll; do
  for dll in $(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
    lower=$(echo "$dll" | tr '[:upper:]' '[:lower:]')
    case "$WINDOWS_DLLS" in *" $lower "*) continue ;; esac
    [ -n "$(find "$folder" -maxdepth 1 -iname "$dll")" ] ||
      fail "$(basename "$file") imports $dll, which is neither in the download nor Windows' own"
  done
done
for exe in isoview isoedit isotool; do
  x86_64-w64-mingw32-objdump -p "$folder/$exe.exe" | grep -q "^Subsystem.*(Windows $([ $exe = isotool ] && echo CUI || echo GUI))" ||
    fail "$exe.exe is not of the kind of program it should be"
  x86_64-w64-mingw32-objdump -h "$folder/$exe.exe" | grep -q " \.rsrc " || fail "$exe.exe has no icon or version information"
done

own_wine_prefix
start_x 1344x1056x24
start_wm
references isoview "$work/ref" @ Right Right Down @
# Started the way Explorer starts a program, in its folder, with no DLL
# but the download's own and Windows'.
start_in "$folder" sh "$ISO_WINE_RUN" "$ISO_WINE_PREFIX" "$folder" "$folder/isoview.exe"
window=$(window_of isoview) || exit 1
sleep 0.5
"$tools/x_window" focus "$window"
expect_frame "$window" "$work/ref-1.ppm"
keys Right KP_Right Down
expect_frame "$window" "$work/ref-2.ppm"
# The help over the picture, in the zip's own typeface.
keys F1
expect_drawn_over "$window" "$work/ref-2.ppm" 0 479
keys F1
expect_frame "$window" "$work/ref-2.ppm"
keys Escape
finish_within 30
plain_output
expect_report
grep -q "using the shipped world in .*world" "$work/err" || fail "not the shipped world beside the programs: $(cat "$work/err")"
grep -q "no text in the window" "$work/err" && fail "the download's font was not found: $(cat "$work/err")"
pass
