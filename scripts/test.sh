#!/usr/bin/env bash
# Builds the program and runs every test. Tests that need a display server get a
# virtual one (Xvfb); widget tests use Qt's offscreen platform on their own.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j2
cd ..
# The Windows zelba-cli, cross-built with MinGW-w64 and run under wine.
bash scripts/test-windows.sh
bash scripts/sanitize.sh
