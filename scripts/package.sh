#!/usr/bin/env bash
# Builds the program and its Debian package, build/zelba_VERSION_ARCH.deb; install it with
#   sudo apt install ./build/zelba_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build
rm -f zelba_*.deb
cpack -G DEB
echo "Built: $(ls "$PWD"/zelba_*.deb)"
