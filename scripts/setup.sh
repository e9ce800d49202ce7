#!/usr/bin/env bash
# Installs whatever a fresh Debian 12 (or Ubuntu) machine lacks to build, run
# and test the program. Safe to run again: installed packages are skipped.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  # lrelease: our own Japanese texts for the Qt dialogs' words qtbase_ja lacks
  qt6-l10n-tools
  # label sheets: glabels' template files are read with expat; glabels-data holds the
  # templates of the sheets sold (also a dependency of the package)
  libexpat1-dev glabels-data
  # our PNG encoder compresses with zlib itself
  zlib1g-dev
  # the print-quality grade reads PNG files with libpng
  libpng-dev
  # the symbol text's font: found through fontconfig, read and rendered by FreeType
  libfreetype-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # the scan check reads the drawn raster with ZXing-C++
  libzxing-dev
  # fonts: OCR-B for the symbol text, IPA Gothic for the windows
  fonts-ocr-b fonts-ipafont-gothic
  # test tools: a display, the clipboard, input, decoders and format converters; the
  # programs that open the metafile as users do (LibreOffice Draw, Inkscape); the PDF's
  # page size and raster (poppler-utils); a batch's waits counted (strace)
  xvfb xauth xclip xdotool zbar-tools zxing-cpp-tools librsvg2-bin imagemagick strace
  libreoffice-draw-nogui inkscape poppler-utils
  # the Debian package: building it (dpkg-shlibdeps, gzip'd manual pages, icons from
  # rsvg-convert above) and checking it (validators, groff, bash completion, file)
  dpkg-dev file desktop-file-utils appstream groff-base bash-completion
  # what the package depends on beyond the build's own: Qt's own texts in Japanese
  # (qtbase_ja.qm, loaded at start) and the scan check's decoder
  qt6-translations-l10n libzxing2
  # oracles of the tests: zint draws the add-ons, python3-stdnum hyphenates ISBNs (and
  # ships the range file scripts/refresh-isbn-ranges.py converts); zint also serves the
  # batch comparison, libzint the benchmarks as a yardstick
  zint python3-stdnum libzint-dev
  # product lists for label sheets: an .xlsx workbook is a zip archive (minizip) of XML
  # parts (expat)
  libminizip-dev libexpat1-dev
  # the label sheets' benchmark: glabels-3-batch merges the same list as the yardstick,
  # GNU time measures each run's peak memory
  glabels time
  # the benchmark scripts in bench/: hyperfine times whole programs side by side,
  # valgrind counts their instructions
  hyperfine valgrind
  # the Windows zelba-cli: MinGW-w64 with posix threads (std::thread) and its zlib, the
  # keyring that apt checks Debian's source packages by (FreeType, libpng and ZXing-C++
  # are cross-built from them), wine to run the program in the tests, zip for its
  # portable package
  g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev debian-archive-keyring
  wine wine64 zip unzip
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests of what another user can do in a shared folder (the font caches') act as a
# second, unprivileged user, made here where the setup runs as root (a test run as root
# makes it too when it is missing).
if [ "$(id -u)" -eq 0 ] && ! id zelba-test >/dev/null 2>&1; then
  useradd --system --no-create-home --shell /usr/sbin/nologin zelba-test
fi
