#!/bin/bash
# The Debian package as a user gets it: built as `make package` builds it,
# clean for lintian, unpacked into a scratch root, and the programs in it
# work from there: isotool finds the shipped world and the gallery sound,
# the menu entries are valid, isoview started in an empty folder opens its
# window on the shipped world and shows the engine's frame, and isoedit's
# F2 there saves a whole world into that folder.
#
#   package_test.sh SOURCE_DIR WORK_DIR WINDOW_TOOLS_DIR VERSION
set -u
source_dir=$(realpath "$1") work_dir=$(realpath -m "$2") tools_dir=$(realpath "$3") version=$4

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for tool in lintian desktop-file-validate dpkg-deb dpkg-buildflags; do
  command -v $tool >/dev/null || fail "$tool is not installed (tools/install-deps.sh)"
done

deb=$("$source_dir/dist/build_package.sh" "$source_dir" "$work_dir/build" "${ISO_PACKAGE_JOBS:-4}" | tail -n 1) ||
  fail "the package did not build"
[ -f "$deb" ] || fail "no package: $deb"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version), not $version"

# No errors and no warnings; what is overridden says why in the package.
lintian --fail-on error,warning "$deb" 2>"$work_dir/lintian.err" || {
  cat "$work_dir/lintian.err" >&2
  fail "lintian"
}

root=$work_dir/root
rm -rf "$root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
world=$root/usr/share/games/isoworld
for file in usr/games/isoview usr/games/isoedit usr/bin/isotool usr/share/man/man6/isoview.6.gz \
  usr/share/man/man6/isoedit.6.gz usr/share/man/man1/isotool.1.gz usr/share/games/isoworld/_TAMO.DAT \
  usr/share/games/isoworld/MAP.DAT usr/share/icons/hicolor/48x48/apps/isoworld.png; do
  [ -f "$root/$file" ] || fail "the package holds no /$file"
done

for program in usr/games/isoview usr/games/isoedit usr/bin/isotool; do
  said=$("$root/$program" --version) || fail "/$program --version failed"
  [ "$said" = "$(basename $program) $version" ] || fail "/$program --version says '$said'"
done
"$root/usr/bin/isotool" check "$world/_TAMO.DAT" "$world/MAP.DAT" >"$work_dir/check.out" 2>&1 ||
  fail "the installed isotool does not find the installed world sound: $(cat "$work_dir/check.out")"
[ "$(grep -c ": sound " "$work_dir/check.out")" = 2 ] || fail "isotool check said: $(cat "$work_dir/check.out")"
# The gallery lies beside it, each world a whole folder that isotool finds sound.
gallery=$(sed -n 's/^\([a-z][a-z]*\)[[:space:]].*/\1/p' "$source_dir/art/gallery/worlds.txt")
for name in $gallery; do
  "$root/usr/bin/isotool" check "$world/gallery/$name/_TAMO.DAT" "$world/gallery/$name/MAP.DAT" \
    >"$work_dir/check.out" 2>&1 || fail "the gallery's $name is not sound: $(cat "$work_dir/check.out")"
done

# The menu entries start the programs in the user's own world folder
# (isoedit makes it, isoview only goes there when it exists), so F2 from the
# menu never writes into the home folder. An entry's Exec line, once its
# string escapes are undone, quotes as the shell does; a stub program tells
# where it was started.
rm -rf "$work_dir/menu"
mkdir -p "$work_dir/menu/bin" "$work_dir/menu/home"
# shellcheck disable=SC2016  # the stub expands its own variables
printf '#!/bin/sh\nbasename "$0" >"$HOME/started"\npwd >>"$HOME/started"\n' >"$work_dir/menu/bin/stub"
chmod +x "$work_dir/menu/bin/stub"
run_entry() {
  local line
  line=$(sed -n 's/^Exec=//p' "$1" | sed 's/\\\\/\\/g')
  (cd "$work_dir/menu/home" && HOME="$work_dir/menu/home" XDG_DATA_HOME="" PATH="$work_dir/menu/bin:$PATH" \
    sh -c 'eval "$1"' _ "$line")
}
for entry in "$root"/usr/share/applications/*.desktop; do
  desktop-file-validate "$entry" || fail "$(basename "$entry") is not a valid menu entry"
  command=$(basename "$entry" .desktop)
  [ -x "$root/usr/games/$command" ] || fail "$(basename "$entry"): the package lacks /usr/games/$command"
  ln -sf stub "$work_dir/menu/bin/$command"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ -f "$root/usr/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "$(basename "$entry"): no icon $icon"
done
user_world="$work_dir/menu/home/.local/share/isoworld"
run_entry "$root/usr/share/applications/isoview.desktop"
[ "$(cat "$work_dir/menu/home/started")" = "isoview
$work_dir/menu/home" ] || fail "isoview's menu entry started: $(cat "$work_dir/menu/home/started")"
[ ! -e "$user_world" ] || fail "isoview's menu entry made $user_world"
run_entry "$root/usr/share/applications/isoedit.desktop"
[ "$(cat "$work_dir/menu/home/started")" = "isoedit
$user_world" ] || fail "isoedit's menu entry started: $(cat "$work_dir/menu/home/started")"
run_entry "$root/usr/share/applications/isoview.desktop"
[ "$(cat "$work_dir/menu/home/started")" = "isoview
$user_world" ] || fail "isoview's menu entry does not open the user's world: $(cat "$work_dir/menu/home/started")"
# A file where the world folder belongs: each entry refuses, naming it,
# and starts nothing (isoedit would save into the home folder).
rm -rf "$user_world" "$work_dir/menu/home/started"
: >"$user_world"
for entry in "$root"/usr/share/applications/*.desktop; do
  run_entry "$entry" 2>"$work_dir/menu/said" && fail "$(basename "$entry") starts beside a file as the world folder"
  [ ! -e "$work_dir/menu/home/started" ] || fail "$(basename "$entry") started: $(cat "$work_dir/menu/home/started")"
  grep -qF "$user_world" "$work_dir/menu/said" ||
    fail "$(basename "$entry")'s refusal does not name $user_world: $(cat "$work_dir/menu/said")"
done
rm -f "$user_world"

# Without a package, as the README says: `make programs` in a fresh build
# folder, then `cmake --install`, lays out the package's files under the
# prefix, and the programs there find the world beside them.
programs=$work_dir/programs prefix=$work_dir/prefix
rm -rf "$programs" "$prefix"
# BUILD relative to the tree, as make takes a folder name (the tree's own
# path may hold blanks; a make variable cannot).
env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS make -s --no-print-directory -C "$source_dir" programs \
  BUILD="$(realpath --relative-to="$source_dir" "$programs")" \
  JOBS="${ISO_PACKAGE_JOBS:-4}" >"$work_dir/programs.log" 2>&1 || fail "make programs: $(tail "$work_dir/programs.log")"
cmake --install "$programs" --prefix "$prefix" >"$work_dir/install.log" 2>&1 ||
  fail "cmake --install after make programs: $(grep -v '^-- ' "$work_dir/install.log")"
installed=$(cd "$prefix" && find . -type f | sort)
packaged=$(cd "$root/usr" && find . -type f | sort)
[ "$installed" = "$packaged" ] ||
  fail "the install and the package differ: $(diff <(echo "$packaged") <(echo "$installed") | grep '^[<>]')"
grep -qxF "in $prefix/share/games/isoworld." <("$prefix/games/isoview" --help) ||
  fail "the installed isoview does not find the world beside it: $("$prefix/games/isoview" --help | tail -n 2)"

# That install's menu entries start its own programs, which lie on nobody's
# path (~/.local/games): with a path that does not hold them, stubs in
# their places say which was started, and where.
rm -rf "$work_dir/menu/home"
mkdir "$work_dir/menu/home"
for entry in "$prefix"/share/applications/*.desktop; do
  desktop-file-validate "$entry" || fail "the install's $(basename "$entry") is not a valid menu entry"
  # shellcheck disable=SC2016  # the stub expands its own variables
  printf '#!/bin/sh\necho "$0" >"$HOME/started"\npwd >>"$HOME/started"\n' >"$prefix/games/$(basename "$entry" .desktop)"
done
for program in isoedit isoview; do
  line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$program.desktop" | sed 's/\\\\/\\/g')
  (cd "$work_dir/menu/home" && HOME="$work_dir/menu/home" XDG_DATA_HOME="" PATH=/usr/bin:/bin \
    sh -c 'eval "$1"' _ "$line") || fail "the install's $program menu entry failed"
  [ "$(cat "$work_dir/menu/home/started")" = "$prefix/games/$program
$work_dir/menu/home/.local/share/isoworld" ] ||
    fail "the install's $program menu entry started: $(cat "$work_dir/menu/home/started" 2>&1)"
done

# The window, from an empty folder: the shipped world, said on stderr.
# shellcheck source=SCRIPTDIR/../window/window_lib.sh
source "$source_dir/tests/window/window_lib.sh" "$tools_dir" "$root/usr/games/isoview" \
  "$root/usr/games/isoedit" "$world"
start_x 1344x1056x24
references isoview "$work/ref" @ Right Right Down @
mkdir "$work/empty"
(cd "$work/empty" && exec "$isoview" >"$work/out" 2>"$work/err") &
program_pid=$!
window=$(window_of isoview) || exit 1
sleep 0.5
"$tools/x_window" focus "$window"
expect_frame "$window" "$work/ref-1.ppm"
keys Right Right Down
expect_frame "$window" "$work/ref-2.ppm"
grep -qxF "isoview: no _TAMO.DAT or MAP.DAT in $work/empty; using the shipped world in $world" "$work/err" ||
  fail "stderr does not say which world is used: $(cat "$work/err")"
keys Escape
finish_within 20
expect_report
[ -z "$(ls -A "$work/empty")" ] || fail "the program wrote into its start folder: $(ls -A "$work/empty")"

# isoedit's F2 on the shipped world saves a whole world into the start
# folder and leaves the shipped one as it was.
shipped=$(cd "$world" && md5sum _TAMO.DAT MAP.DAT)
mkdir "$work/mine"
(cd "$work/mine" && exec "$isoedit" >"$work/out" 2>"$work/err") &
program_pid=$!
window=$(window_of isoedit) || exit 1
sleep 0.5
"$tools/x_window" focus "$window"
keys plus F2
wait_for_stderr "^isoedit: saved MAP.DAT$"
keys Escape
finish_within 20
expect_report
grep -qF "saving into $work/mine" "$work/err" || fail "F2 does not say where it saves: $(cat "$work/err")"
cmp -s "$work/mine/_TAMO.DAT" "$world/_TAMO.DAT" || fail "the start folder got no copy of _TAMO.DAT"
[ -f "$work/mine/MAP.DAT" ] || fail "F2 saved no MAP.DAT in the start folder"
[ "$(cd "$world" && md5sum _TAMO.DAT MAP.DAT)" = "$shipped" ] || fail "the shipped world was written"
pass
