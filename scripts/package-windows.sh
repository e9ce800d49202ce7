#!/usr/bin/env bash
# Builds the portable zip of the Windows zelba-cli, build/windows/zelba-cli-VERSION-windows-x86_64.zip:
# zelba-cli.exe (every library linked in: no DLL beside it), OCR-B and its licence, IPA
# Gothic and its licence, our label sheets and glabels' Hisago sheets with their licence,
# the README in Japanese and English, and the licences of the libraries linked in.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-windows.sh
version="$(sed -n 's/^project(Zelba VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
name="zelba-cli-$version-windows-x86_64"
bin=build/windows/zelba/bin
stage="$(mktemp -d build/windows/package.XXXXXX)"
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/$name/licences"
cp "$bin/OCRB.otf" "$bin/OCRB-copyright.txt" "$stage/$name/"
# The label sheets, where the build has them (expat and minizip cross-built).
if [ -f "$bin/ipag.ttf" ]; then
  cp "$bin/ipag.ttf" "$bin/ipag-copyright.txt" "$bin/zelba-ja-templates.xml" "$stage/$name/"
  cp -r "$bin/glabels" "$stage/$name/"
fi
x86_64-w64-mingw32-strip -o "$stage/$name/zelba-cli.exe" "$bin/zelba-cli.exe"
# The text files in Windows' line ends, so that Notepad shows them as they are written.
sed 's/$/\r/' packaging/windows/README.txt >"$stage/$name/README.txt"
sources=build/windows/libraries/sources
for library in freetype libpng1.6 zxing-cpp expat minizip; do
  copyright="$(ls -d "$sources/$library"-*/debian/copyright 2>/dev/null | tail -1)"
  [ -n "$copyright" ] || continue
  cp "$copyright" "$stage/$name/licences/$library.txt"
done
cp /usr/share/doc/libz-mingw-w64-dev/copyright "$stage/$name/licences/zlib.txt"
# The C++ runtime and the threads' library that MinGW-w64 links in.
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/$name/licences/gcc-runtime.txt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/$name/licences/mingw-w64.txt"
zip_file="$PWD/build/windows/$name.zip"
rm -f "$zip_file"
(cd "$stage" && find "$name" -exec touch -d 2020-01-01T00:00:00Z {} + && zip -qrX "$zip_file" "$name")
echo "$zip_file"
