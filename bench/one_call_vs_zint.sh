#!/usr/bin/env bash
# Times one call of zelba-cli against one call of zint, side by side with hyperfine:
# `check` against `zint --dump`, `draw` to an SVG and to a PNG file against zint writing
# the same (and `draw --sync`, which also forces the file and its folder to the disk,
# against the same zint call), in a folder on the disk and in one on a tmpfs. Each pair
# is timed by hyperfine in five blocks in turn; the medians of all runs are printed with
# their ratio. Where valgrind is, the instructions of one call each follow, which the
# machine's load does not move.
#
#   bench/one_call_vs_zint.sh [BUILD_DIR] [RUNS] [DISK_PARENT] [TMPFS_PARENT]
#
# DISK_PARENT is the folder the disk's temporary folder is made in ($TMPDIR or /tmp unless
# given); TMPFS_PARENT a folder on a tmpfs (/dev/shm unless given; bench/side_by_side.sh
# mounts one of its own). Needs zint, hyperfine and python3 (Debian packages zint,
# hyperfine, python3); writes only under temporary folders.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-300}
disk=${3:-${TMPDIR:-/tmp}}
memory=${4:-/dev/shm}
cli=$(realpath "$build/bin/zelba-cli")
[ -x "$cli" ] || { echo "no $cli: build first" >&2; exit 2; }
for tool in zint hyperfine python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install $tool)" >&2; exit 2; }
done

work=$(mktemp -d -p "$disk")
places=("$work")
names=("disk")
if [ -d "$memory" ] && [ -w "$memory" ]; then
  places+=("$(mktemp -d -p "$memory")")
  names+=("tmpfs")
fi
trap 'rm -rf "${places[@]}"' EXIT
# A font cache of its own: another user of the shared one could make a call ask fontconfig.
export XDG_CACHE_HOME="$work/cache"

code=490123456789
rounds=5  # hyperfine runs each command of a pair in a block; short blocks in turn follow the load
measure() {  # NAME FOLDER OURS THEIRS
  for ((round = 1; round <= rounds; round++)); do
    (cd "$2" && hyperfine -N --warmup 10 --runs $(( (runs + rounds - 1) / rounds )) \
       --export-json "$2/times-$round.json" "$3" "$4" >/dev/null 2>&1)
  done
  python3 - "$1" "$2"/times-*.json <<'PY'
import json, statistics, sys
ours, theirs = [], []
for path in sys.argv[2:]:
    a, b = json.load(open(path))["results"]
    ours += a["times"]
    theirs += b["times"]
ma, mb = statistics.median(ours) * 1000, statistics.median(theirs) * 1000
print(f"{sys.argv[1]:24} zelba-cli {ma:6.2f} ms   zint {mb:6.2f} ms   ratio {ma / mb:.2f}")
PY
  rm -f "$2"/times-*.json
}

measure "check" "$work" "$cli check jan13 $code" "zint -b 13 --dump -d $code"
for i in "${!places[@]}"; do
  for ext in svg png; do
    measure "draw ${ext^^}, ${names[$i]}" "${places[$i]}" \
      "$cli draw jan13 $code -o a.$ext" "zint -b 13 -d $code -o b.$ext"
  done
  measure "draw SVG --sync, ${names[$i]}" "${places[$i]}" \
    "$cli draw jan13 $code -o a.svg --sync" "zint -b 13 -d $code -o b.svg"
done

# The instructions each call runs, which the machine's load does not change (one call each,
# in the disk's folder, after the calls above filled the caches).
if command -v valgrind >/dev/null; then
  instructions() {
    (cd "$work" && valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
       awk '/refs:/ { gsub(",", "", $NF); print $NF }')
  }
  count() {  # NAME OURS… -- THEIRS…
    local name=$1 ours=() theirs=()
    shift
    while [ "$1" != "--" ]; do ours+=("$1"); shift; done
    shift
    theirs=("$@")
    awk -v n="$name" -v a="$(instructions "${ours[@]}")" -v b="$(instructions "${theirs[@]}")" \
      'BEGIN { printf "%-24s zelba-cli %5.2f M   zint %5.2f M   ratio %.2f (instructions)\n", n, a / 1e6, b / 1e6, a / b }'
  }
  count "check" "$cli" check jan13 "$code" -- zint -b 13 --dump -d "$code"
  count "draw SVG" "$cli" draw jan13 "$code" -o a.svg -- zint -b 13 -d "$code" -o b.svg
  count "draw PNG" "$cli" draw jan13 "$code" -o a.png -- zint -b 13 -d "$code" -o b.png
fi
