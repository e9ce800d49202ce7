#!/usr/bin/env bash
# Installs what is missing, then configures and builds everything in Release.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# A configured build folder is reused; configuring again only picks up new folders.
if [ -f build/CMakeCache.txt ]; then
  cmake -S . -B build >/dev/null
else
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build build
