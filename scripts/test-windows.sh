#!/usr/bin/env bash
# The Windows zelba-cli: cross-built, packaged as its portable zip and run under wine
# against the Linux build's zelba-cli (tests/windows/wine_tests.sh). Needs build/bin/zelba-cli
# (scripts/build.sh). The libraries and the wine prefix stay in build/windows, so a second
# run builds and makes neither again.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
zip_file="$(bash scripts/package-windows.sh | tail -1)"
built=$SECONDS
bash tests/windows/wine_tests.sh build/bin/zelba-cli build/windows/zelba/bin/zelba-cli.exe \
  "$zip_file" build/windows/tests
echo "Windows: built and packaged in $((built - started)) s, wine tests in $((SECONDS - built)) s"
