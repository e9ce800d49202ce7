#!/usr/bin/env bash
# Every side-by-side measure of the README's table of targets, in one run: one call of
# zelba-cli against zint (check, draw SVG and PNG) on the disk and on a tmpfs, a batch of
# 10,000 JAN-13 against the floor and zint on both (its CPU time against the floor's),
# the window's start against a bare Qt program's, and one JAN-13 to SVG text in memory
# against libzint. As root, the tmpfs is one of its own (256 MB, mounted in a temporary
# folder and unmounted at the end); otherwise /dev/shm.
#
#   bench/side_by_side.sh [BUILD_DIR] [DISK_PARENT]
#
# DISK_PARENT is the folder on the disk to measure in ($TMPDIR or /tmp unless given). The
# tools each script names must be installed (zint, hyperfine, GNU time, Xvfb, libzint-dev
# for the in-memory line). Read the ratios, taken side by side, rather than the times.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
disk=${2:-${TMPDIR:-/tmp}}

memory=/dev/shm
if [ "$(id -u)" -eq 0 ]; then
  memory=$(mktemp -d)
  mount -t tmpfs -o size=256m,mode=0700 zelba-bench "$memory"
  trap 'umount "$memory" && rmdir "$memory"' EXIT
fi

echo "== one call against zint (hyperfine)"
bench/one_call_vs_zint.sh "$build" 300 "$disk" "$memory"
echo "== batch of 10,000 JAN-13 on the disk"
bench/batch_vs_zint.sh "$build" 5 10000 "svg png" "$disk"
echo "== batch of 10,000 JAN-13 on a tmpfs"
bench/batch_vs_zint.sh "$build" 5 10000 "svg png" "$memory"
echo "== the window's start"
bench/window_start_vs_bare_qt.sh "$build" 40
if [ -x "$build/bin/zelba_zint_bench" ]; then
  echo "== one JAN-13 to SVG text in memory, against libzint (medians of 10)"
  "$build/bin/zelba_zint_bench" --benchmark_filter='ZelbaSvg|ZintVector' \
    --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep -E '_median|^Benchmark'
fi
