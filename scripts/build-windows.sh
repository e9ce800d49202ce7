#!/usr/bin/env bash
# Cross-builds zelba-cli.exe for 64-bit Windows with MinGW-w64 into build/windows/zelba/bin: the
# engine and the command line without Qt, every library linked in (FreeType, libpng and
# ZXing-C++ cross-built once from Debian's source packages into build/windows/libraries,
# zlib from Debian's libz-mingw-w64-dev).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
out=build/windows
jobs="${ZELBA_JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}"
ZELBA_JOBS="$jobs" bash scripts/windows-libraries.sh "$out/libraries"
if [ ! -f "$out/zelba/CMakeCache.txt" ]; then
  cmake -S . -B "$out/zelba" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_PREFIX_PATH="$PWD/$out/libraries/prefix" -DZLIB_USE_STATIC_LIBS=ON >/dev/null
fi
cmake --build "$out/zelba" --target zelba-cli -j"$jobs"
