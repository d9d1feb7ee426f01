#!/bin/sh
# What the Windows build needs: Debian's mingw-w64 compilers (the
# POSIX-threads variant), wine to run what they make and the rest of
# install-deps.sh's group "windows"; then the libraries the programs use (SDL2,
# SDL2_ttf with freetype, libpng, zlib; for isotool pugixml, nlohmann-json
# and zstd), built for Windows from Debian's own
# source packages of the versions the Linux build has, into
#
#   LIBS_DIR/prefix          headers, import libraries, DLLs, licence texts
#   LIBS_DIR/src, build      the unpacked sources and their builds
#   LIBS_DIR/apt             a private deb-src list and its indexes
#
# (LIBS_DIR is the first argument, build-windows/libs by default.) Each
# library is built once: a stamp in the prefix names the source version it
# was built from, and only a library whose version changed is built again.
# The machine's own apt setup is not changed: the sources come through a
# list of our own in LIBS_DIR/apt, made from the machine's Debian entries.
#
#   sh tools/install-windows-deps.sh [LIBS_DIR] [JOBS]
set -e
here=$(cd "$(dirname "$0")" && pwd)
tree=$(dirname "$here")
libs=${1:-$tree/build-windows/libs}
jobs=${2:-$(nproc)}
mkdir -p "$libs"
libs=$(cd "$libs" && pwd)
prefix=$libs/prefix
toolchain=$tree/cmake/windows-x64.cmake

# ---- packages -----------------------------------------------------------
# The compilers, wine and the rest are install-deps.sh's group "windows".
sh "$here/install-deps.sh" windows

# ---- which versions ---------------------------------------------------------
# The source version of the Linux build's package as installed, and of the
# one apt would install now (what a fresh machine's Linux build gets).
installed_version() {
  dpkg-query -W -f='${Status} ${source:Version}' "$1" 2>/dev/null | sed -n 's/^install ok installed //p'
}
candidate_version() {
  apt-cache show --no-all-versions "$1" 2>/dev/null | awk '
    /^Version:/ { version = $2 }
    /^Source:.*\(/ { source = $0; sub(/.*\(/, "", source); sub(/\).*/, "", source) }
    /^$/ { exit }
    END { print (source != "" ? source : version) }'
}

# ---- the private deb-src list -----------------------------------------------
# The machine's Debian entries for its own suites (deb822 files in
# sources.list.d, or one-line entries in sources.list), each as deb-src.
apt_dir=$libs/apt
apt_opts="-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts=$apt_dir/sources \
-o Dir::State::Lists=$apt_dir/lists -o Dir::Cache=$apt_dir/cache -o Debug::NoLocking=1 -q"
private_list_ready=""
private_list() {
  [ -n "$private_list_ready" ] && return 0
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  list=$apt_dir/sources/src.sources
  : >"$list"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v codename="$codename" '
      function flush() {
        if (stanza != "" && types ~ /(^| )deb( |$)/ && suites ~ ("(^| )" codename)) printf "%s\n", stanza
        stanza = ""; types = ""; suites = ""
      }
      /^[ \t]*$/ { flush(); next }
      /^#/ { next }
      /^Types:/ { types = $0; sub(/^Types:[ \t]*/, "", types); stanza = stanza "Types: deb-src\n"; next }
      /^Suites:/ { suites = $0; sub(/^Suites:[ \t]*/, "", suites) }
      { stanza = stanza $0 "\n" }
      END { flush() }' "$f" >>"$list"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E "^deb[ \t]+([^ \t]+[ \t]+)?[a-z]+://[^ \t]+[ \t]+$codename" /etc/apt/sources.list |
      sed 's/^deb\([ \t]\)/deb-src\1/' >"$apt_dir/sources/src.list" || true
  fi
  if [ ! -s "$list" ] && [ ! -s "$apt_dir/sources/src.list" ]; then
    echo "install-windows-deps: no Debian entry for $codename in the machine's apt sources" >&2
    exit 1
  fi
  echo "install-windows-deps: reading Debian's source indexes (private list in $apt_dir)" >&2
  # shellcheck disable=SC2086
  apt-get $apt_opts update >"$apt_dir/update.log" 2>&1 || {
    cat "$apt_dir/update.log" >&2
    exit 1
  }
  private_list_ready=yes
}

# fetch SOURCE VERSION: the source package unpacked, with Debian's patches,
# in $libs/src/SOURCE-VERSION; prints that folder. Fails when it cannot be
# downloaded (the log stays in $libs/src/download).
fetch() {
  folder=$(unpacked "$1" "$2")
  if [ ! -f "$folder/.unpacked" ]; then
    mkdir -p "$libs/src/download"
    rm -rf "$folder"
    # apt checks every file against the signed index before it keeps it.
    # shellcheck disable=SC2086
    (cd "$libs/src/download" && apt-get $apt_opts source --download-only "$1=$2" >"$1.log" 2>&1) || return 1
    dsc=$libs/src/download/$1_$(echo "$2" | sed 's/^[0-9]*://').dsc
    # The .dsc's own signature needs a keyring this machine may not have;
    # its hashes were checked by apt above.
    dpkg-source -x --no-check "$dsc" "$folder" >"$libs/src/download/$1.unpack.log" || return 1
    touch "$folder/.unpacked"
  fi
  echo "$folder"
}

licence() { mkdir -p "$prefix/licences" && cp "$1/debian/copyright" "$prefix/licences/$2.txt"; }

cmake_library() {
  name=$1 source=$2
  shift 2
  rm -rf "$libs/build/$name"
  cmake -S "$source" -B "$libs/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DISO_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" "$@" >"$libs/build/$name.log" 2>&1 &&
    cmake --build "$libs/build/$name" -j "$jobs" >>"$libs/build/$name.log" 2>&1 &&
    cmake --install "$libs/build/$name" >>"$libs/build/$name.log" 2>&1 || {
    tail -n 40 "$libs/build/$name.log" >&2
    echo "install-windows-deps: building $name failed; the whole log is $libs/build/$name.log" >&2
    exit 1
  }
}

upstream() { echo "$1" | sed 's/^[0-9]*://; s/-[^-]*$//'; }

# The versions to try, best first: the Linux build's, the one apt installs
# now, then any other Debian revision of the same upstream release that the
# archive lists, newest first (a security update can leave the index naming
# a revision that the archive's mirror does not hold yet, or any more).
versions_to_try() {
  installed=$(installed_version "$2")
  candidate=$(candidate_version "$2")
  # shellcheck disable=SC2086
  offered=$(apt-cache $apt_opts showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V -r -u)
  for v in $installed $candidate; do
    echo "$offered" | grep -qxF "$v" && echo "$v"
  done
  for v in $offered; do
    [ "$v" = "$installed" ] || [ "$v" = "$candidate" ] && continue
    [ "$(upstream "$v")" = "$(upstream "${installed:-$candidate}")" ] && echo "$v"
  done
}

unpacked() { echo "$libs/src/$1-$(echo "$2" | sed 's/^[0-9]*://')"; }

# build SOURCE LINUX_PACKAGE: builds one library unless its stamp says it
# was built for the Linux package's versions as they are now (installed,
# and what apt would install); the stamp's first line is the version built.
build() {
  wanted="for $2 $(installed_version "$2") $(candidate_version "$2")"
  [ "$(sed -n 2p "$prefix/.built-$1" 2>/dev/null)" = "$wanted" ] && return 0
  private_list
  src=""
  for version in $(versions_to_try "$1" "$2"); do
    if src=$(fetch "$1" "$version"); then break; fi
    src=""
  done
  if [ -z "$src" ]; then
    [ -f "$libs/src/download/$1.log" ] && tail -n 5 "$libs/src/download/$1.log" >&2
    echo "install-windows-deps: no source of $1 for $2 $(installed_version "$2") could be had from Debian" >&2
    exit 1
  fi
  installed=$(installed_version "$2")
  [ -z "$installed" ] || [ "$version" = "$installed" ] ||
    echo "install-windows-deps: $2 $installed is installed, but Debian's archive has not its source; using $version" >&2
  echo "install-windows-deps: building $1 $version for Windows"
  mkdir -p "$libs/build"
  "build_$(echo "$1" | tr -c 'a-z0-9\n' _)" "$src"
  licence "$src" "$1"
  printf '%s\n%s\n' "$version" "$wanted" >"$prefix/.built-$1"
}

# zlib and libpng are linked into the programs (no DLL to ship for them).
build_zlib() {
  rm -rf "$libs/build/zlib"
  cp -a "$1" "$libs/build/zlib"
  # Debian's source has no win32/ folder; zlib's own configure knows mingw.
  (cd "$libs/build/zlib" && CHOST=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix ./configure --static &&
    make -j "$jobs" libz.a) >"$libs/build/zlib.log" 2>&1 || {
    tail -n 40 "$libs/build/zlib.log" >&2
    exit 1
  }
  mkdir -p "$prefix/lib" "$prefix/include"
  cp "$libs/build/zlib/libz.a" "$prefix/lib/"
  cp "$libs/build/zlib/zlib.h" "$libs/build/zlib/zconf.h" "$prefix/include/"
}

build_libpng1_6() {
  cmake_library libpng "$1" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DSKIP_INSTALL_PROGRAMS=ON -DZLIB_ROOT="$prefix"
}

# isotool's Tiled maps: pugixml, nlohmann-json (headers only) and zstd,
# linked into isotool like zlib.
build_pugixml() {
  cmake_library pugixml "$1" -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF
}

build_nlohmann_json3() {
  cmake_library nlohmann_json "$1" -DJSON_BuildTests=OFF -DJSON_Install=ON
}

build_libzstd() {
  cmake_library zstd "$1/build/cmake" -DZSTD_BUILD_SHARED=OFF -DZSTD_BUILD_STATIC=ON -DZSTD_BUILD_PROGRAMS=OFF \
    -DZSTD_BUILD_TESTS=OFF -DZSTD_MULTITHREAD_SUPPORT=OFF
}

build_libsdl2() {
  cmake_library sdl2 "$1" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
}

build_freetype() {
  cmake_library freetype "$1" -DBUILD_SHARED_LIBS=ON -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_libsdl2_ttf() {
  cmake_library sdl2_ttf "$1" -DBUILD_SHARED_LIBS=ON -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF
}

build zlib zlib1g-dev
build libpng1.6 libpng-dev
build libsdl2 libsdl2-dev
build freetype libfreetype-dev
build libsdl2-ttf libsdl2-ttf-dev
build pugixml libpugixml-dev
build nlohmann-json3 nlohmann-json3-dev
build libzstd libzstd-dev
