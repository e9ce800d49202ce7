#!/usr/bin/env bash
# Times ラミスタ's window from the program's start until its window is mapped on an X
# display, against a plain Qt program's main window of the same size with a menu bar, six
# tabs and a few controls in the same faces (zelba_bare_qt_window), and against the same
# program's empty main window (--empty, which loads no font), on a display of its own
# (Xvfb). The three alternate start by start for ROUNDS rounds; the medians are printed with
# their ratios. The window starts with an empty settings folder and a font cache of its own.
#
#   bench/window_start_vs_bare_qt.sh [BUILD_DIR] [ROUNDS]
#
# Needs Xvfb (Debian package xvfb) and the benchmarks built (zelba_window_mapped,
# zelba_bare_qt_window); writes only under a temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-40}
for program in zelba zelba_bare_qt_window zelba_window_mapped; do
  [ -x "$build/bin/$program" ] || { echo "no $build/bin/$program: build the benchmarks" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "Xvfb is missing (apt-get install xvfb)" >&2; exit 2; }

work=$(mktemp -d)
mkdir -m 0700 "$work/config" "$work/runtime"
# Xvfb picks a free display and writes its number on the descriptor given.
exec {display}<> <(:)
Xvfb -displayfd "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$work"' EXIT
read -r -t 10 number <&"$display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" \
  XDG_CACHE_HOME="$work/cache"

mapped=$(realpath "$build/bin/zelba_window_mapped")
for ((round = 0; round <= rounds; round++)); do
  # The first round warms the page cache and the font caches and is not counted.
  zelba=$("$mapped" "$build/bin/zelba" 2>/dev/null)
  bare=$("$mapped" "$build/bin/zelba_bare_qt_window" 2>/dev/null)
  empty=$("$mapped" "$build/bin/zelba_bare_qt_window" --empty 2>/dev/null)
  if ((round > 0)); then
    echo "$zelba" >>"$work/zelba.times"
    echo "$bare" >>"$work/bare.times"
    echo "$empty" >>"$work/empty.times"
  fi
done
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
zelba=$(median <"$work/zelba.times")
bare=$(median <"$work/bare.times")
empty=$(median <"$work/empty.times")
awk -v a="$zelba" -v b="$bare" -v e="$empty" -v n="$rounds" 'BEGIN {
  printf "start to a mapped window, median of %d starts each:\n", n
  printf "  zelba           %6.1f ms\n", a * 1000
  printf "  bare Qt         %6.1f ms   zelba/bare %.2f\n", b * 1000, a / b
  printf "  bare Qt, empty  %6.1f ms   zelba/empty %.2f\n", e * 1000, a / e }'
