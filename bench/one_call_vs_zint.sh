#!/usr/bin/env bash
# Times one call of zelba-cli against one call of zint, side by side: `check` against
# `zint --dump`, `draw` to an SVG and to a PNG file against zint writing the same, in a
# temporary folder on the disk and, where /dev/shm is, on a tmpfs (no disk under the
# syncs that zelba-cli's draw waits for and zint does not). Each pair alternates call by
# call for ROUNDS rounds; the medians of the wall-clock times are printed with their ratio.
#
#   bench/one_call_vs_zint.sh [BUILD_DIR] [ROUNDS]
#
# Needs zint (Debian package zint) and python3; writes only under a temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-200}
cli=$(realpath "$build/bin/zelba-cli")
[ -x "$cli" ] || { echo "no $cli: build first" >&2; exit 2; }
command -v zint >/dev/null || { echo "zint is missing (apt-get install zint)" >&2; exit 2; }

work=$(mktemp -d)
memory=""
[ -d /dev/shm ] && [ -w /dev/shm ] && memory=$(mktemp -d /dev/shm/zelba-bench.XXXXXX)
trap 'rm -rf "$work" ${memory:+"$memory"}' EXIT
cd "$work"

python3 - "$cli" "$rounds" "$memory" <<'PY'
import statistics, subprocess, sys, time
cli, rounds, memory = sys.argv[1], int(sys.argv[2]), sys.argv[3]
code = "490123456789"
pairs = [("check", [cli, "check", "jan13", code], ["zint", "-b", "13", "--dump", "-d", code])]
for folder, where in [(".", "")] + ([(memory, ", tmpfs")] if memory else []):
    for ext in ("svg", "png"):
        pairs.append((f"draw, {ext.upper()}{where}",
                      [cli, "draw", "jan13", code, "-o", f"{folder}/a.{ext}"],
                      ["zint", "-b", "13", "-d", code, "-o", f"{folder}/b.{ext}"]))
def once(command):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start
for name, ours, theirs in pairs:
    for _ in range(10):  # warm the page cache and the font cache
        once(ours), once(theirs)
    a, b = [], []
    for _ in range(rounds):
        a.append(once(ours))
        b.append(once(theirs))
    ma, mb = statistics.median(a) * 1000, statistics.median(b) * 1000
    print(f"{name:17} zelba-cli {ma:6.2f} ms   zint {mb:6.2f} ms   ratio {ma / mb:.2f}")
PY
