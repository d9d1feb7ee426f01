#!/bin/bash
# Lays out the Windows download and packs it:
#
#   make_zip.sh OUT NAME VERSION LIBS_PREFIX DATA_DIR TREE FONTS FONT_LICENCE PROGRAM.exe...
#
# writes OUT/NAME.zip holding the folder NAME with the programs (stripped),
# every DLL of LIBS_PREFIX/bin that they import (and those import in turn),
# the shipped world in world\ and its gallery in world\gallery\, the
# window's typeface (the .ttf files of FONTS) in fonts\, the licence texts
# in licences\ and README.txt, all with Windows' line ends where they are
# text. The folder is laid out in a temporary folder of this run's own and
# the zip takes its name only when complete, so a test or a copy that reads
# the zip while another build writes it never sees half of one.
set -euo pipefail
out=$1 name=$2 version=$3 libs=$4 data=$5 tree=$6 fonts=$7 font_licence=$8
shift 8
temp=$(mktemp -d "$out/.$name.XXXXXX")
trap 'rm -rf "$temp"' EXIT
stage=$temp/$name
mkdir -p "$stage/world" "$stage/licences" "$stage/fonts"
for program in "$@"; do
  x86_64-w64-mingw32-strip -o "$stage/$(basename "$program")" "$program"
done

imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'; }
queue=("$stage"/*.exe)
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  for dll in $(imports "$file"); do
    found=$(find "$libs/bin" -maxdepth 1 -iname "$dll" | head -n 1)
    [ -n "$found" ] || continue # Windows' own
    [ -e "$stage/$(basename "$found")" ] && continue
    cp "$found" "$stage/"
    queue+=("$stage/$(basename "$found")")
  done
done

cp "$data/_TAMO.DAT" "$data/MAP.DAT" "$stage/world/"
cp "$fonts"/*.ttf "$stage/fonts/"
cp -R "$data/gallery" "$stage/world/gallery"
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }
# The licences of the libraries in the zip: each DLL's, and those linked
# into the programs (whatever else was built is not shipped).
shipped() {
  case $1 in
    libsdl2) [ -e "$stage/SDL2.dll" ] ;;
    libsdl2-ttf) [ -e "$stage/SDL2_ttf.dll" ] ;;
    freetype) [ -n "$(find "$stage" -maxdepth 1 -iname 'libfreetype*.dll')" ] ;;
    *) true ;;
  esac
}
for licence in "$libs/licences"/*.txt; do
  shipped "$(basename "$licence" .txt)" && crlf "$licence" "$stage/licences/$(basename "$licence")"
done
crlf "$font_licence" "$stage/licences/fonts-dejavu-core.txt"
crlf "$tree/dist/copyright" "$stage/licences/isoworld.txt"
sed "s/@VERSION@/$version/" "$tree/dist/windows/README.txt" >"$temp/README.txt"
crlf "$temp/README.txt" "$stage/README.txt"
(cd "$temp" && cmake -E tar cf "$name.zip" --format=zip "$name")
mv -f "$temp/$name.zip" "$out/$name.zip"
echo "$out/$name.zip"
