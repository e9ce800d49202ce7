#!/usr/bin/env bash
# Cross-builds the libraries of the Windows zelba-cli from Debian's own source packages
# (FreeType, libpng, ZXing-C++; zlib is Debian's libz-mingw-w64-dev) into DIR/prefix, as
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

# Builds one library with CMake unless this Debian version of it is installed already.
cross_build() {
  local name="$1"
  shift
  local stamp_glob="$prefix/.built-$name-*"
  # shellcheck disable=SC2086
  if [ -z "${ZELBA_REFRESH_LIBRARIES:-}" ] && ls $stamp_glob >/dev/null 2>&1; then
    return
  fi
  local version folder
  version="$(source_version "$name")"
  folder="$(unpacked_source "$name" "$version")"
  echo "Cross-building $name $version" >&2
  rm -rf "$dir/work/$name"
  cmake -S "$folder" -B "$dir/work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DZLIB_USE_STATIC_LIBS=ON "$@" >"$dir/work-$name.log"
  cmake --build "$dir/work/$name" -j"$jobs" >>"$dir/work-$name.log"
  cmake --install "$dir/work/$name" >>"$dir/work-$name.log"
  rm -rf "$dir/work/$name"
  # shellcheck disable=SC2086
  rm -f $stamp_glob
  touch "$prefix/.built-$name-$version"
}

# FreeType as Debian builds it for the OCR-B outlines; the extra formats (bzip2, PNG
# bitmaps, HarfBuzz, Brotli's WOFF2) are no part of an OpenType CFF font's reading.
cross_build freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cross_build libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
cross_build zxing-cpp -DBUILD_EXAMPLES=OFF -DBUILD_BLACKBOX_TESTS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_PYTHON_MODULE=OFF
