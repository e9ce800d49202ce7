#!/usr/bin/env bash
# Cross-builds the libraries of the Windows zelba-cli from Debian's own source packages
# (FreeType, libpng, ZXing-C++, and for the label sheets expat and minizip; zlib is
# Debian's libz-mingw-w64-dev) into DIR/prefix, as
# static libraries. The sources come through a private apt configuration under DIR that
# lists Debian's source archive, so the machine's own apt sources stay as they are; apt
# checks every download against the archive's signed index. A library already built at
# the same Debian version is kept, so a second run builds nothing.
#   scripts/windows-libraries.sh DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$(mkdir -p "$1" && cd "$1" && pwd)"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
prefix="$dir/prefix"
jobs="${ZELBA_JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}"

apt_dir="$dir/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$dir/sources"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat >"$apt_dir/sources.list" <<LIST
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main
LIST
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
             -o APT::Sandbox::User=root -qq)

updated=no
# The Debian version apt would fetch for a source package, asked once the index is there.
source_version() {
  if [ "$updated" = no ]; then
    apt-get "${apt_options[@]}" update
    updated=yes
  fi
  apt-cache "${apt_options[@]}" showsrc "$1" | awk '/^Version:/ { print $2 }' | sort -V | tail -1
}

# Fetches and unpacks a source package (Debian's patches applied) and prints its folder.
unpacked_source() {
  local name="$1" version="$2" upstream="${2#*:}"
  upstream="${upstream%-*}"
  local folder="$dir/sources/$name-$version"
  if [ ! -f "$folder/.unpacked" ]; then
    rm -rf "$folder" "$dir/sources/fetch-$name"
    mkdir -p "$dir/sources/fetch-$name"
    (cd "$dir/sources/fetch-$name" && apt-get "${apt_options[@]}" source "$name=$version" >&2)
    mv "$dir/sources/fetch-$name/$(cd "$dir/sources/fetch-$name" && ls -d */ | head -1)" "$folder"
    rm -rf "$dir/sources/fetch-$name"
    touch "$folder/.unpacked"
  fi
  echo "$folder"
}

# Whether this library is installed already (at whichever Debian version).
built_already() {
  # shellcheck disable=SC2086
  [ -z "${ZELBA_REFRESH_LIBRARIES:-}" ] && ls $prefix/.built-"$1"-* >/dev/null 2>&1
}

# Marks a library installed at its Debian version.
mark_built() {
  rm -f "$prefix/.built-$1-"*
  touch "$prefix/.built-$1-$2"
}

# Builds one library with CMake unless this Debian version of it is installed already;
# PACKAGE/FOLDER names the folder of the source package that holds the CMake project.
cross_build() {
  local name="${1%%/*}" project="${1#*/}"
  [ "$project" = "$1" ] && project=""
  shift
  if built_already "$name"; then
    return
  fi
  local version folder
  version="$(source_version "$name")"
  folder="$(unpacked_source "$name" "$version")"
  echo "Cross-building $name $version" >&2
  rm -rf "$dir/work/$name"
  cmake -S "$folder/$project" -B "$dir/work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DZLIB_USE_STATIC_LIBS=ON "$@" >"$dir/work-$name.log"
  if declare -F "configured_$name" >/dev/null; then
    "configured_$name" "$dir/work/$name"
  fi
  cmake --build "$dir/work/$name" -j"$jobs" >>"$dir/work-$name.log"
  cmake --install "$dir/work/$name" >>"$dir/work-$name.log"
  rm -rf "$dir/work/$name"
  mark_built "$name" "$version"
}

# minizip as Debian's libminizip holds it, for reading .xlsx workbooks: its unzip and the
# file functions it reads through, compiled and archived directly (its autotools build
# would only add the zip writer, which nothing here uses), with a pkg-config file that
# names it as Debian's does.
cross_build_minizip() {
  if built_already minizip; then
    return
  fi
  local version folder work="$dir/work/minizip"
  version="$(source_version minizip)"
  folder="$(unpacked_source minizip "$version")"
  echo "Cross-building minizip $version" >&2
  rm -rf "$work"
  mkdir -p "$work" "$prefix/include/minizip" "$prefix/lib/pkgconfig"
  local source
  for source in ioapi unzip; do
    x86_64-w64-mingw32-gcc-posix -O2 \
      -c "$folder/$source.c" -o "$work/$source.o"
  done
  rm -f "$prefix/lib/libminizip.a"
  x86_64-w64-mingw32-gcc-ar-posix rcs "$prefix/lib/libminizip.a" "$work/ioapi.o" "$work/unzip.o"
  cp "$folder/ioapi.h" "$folder/unzip.h" "$folder/crypt.h" "$prefix/include/minizip/"
  cat >"$prefix/lib/pkgconfig/minizip.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: minizip
Description: Minizip zip file manipulation library
Version: ${version%%-*}
Libs: -L\${libdir} -lminizip
Cflags: -I\${includedir}/minizip
PC
  rm -rf "$work"
  mark_built minizip "$version"
}

# FreeType as Debian builds it for the OCR-B outlines; the extra formats (bzip2, PNG
# bitmaps, HarfBuzz, Brotli's WOFF2) are no part of an OpenType CFF font's reading.
cross_build freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cross_build libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
cross_build zxing-cpp -DBUILD_EXAMPLES=OFF -DBUILD_BLACKBOX_TESTS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_PYTHON_MODULE=OFF
# Debian's security patches to expat test "#if XML_DTD == 1", as its autotools build
# defines it; expat's own CMake defines the same feature empty.
configured_expat() {
  sed -i 's/^#define XML_DTD$/#define XML_DTD 1/' "$1/expat_config.h"
}
# expat for the label sheets' templates and the workbooks' XML, without its tools.
cross_build expat/expat -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
  -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_FUZZERS=OFF
cross_build_minizip
