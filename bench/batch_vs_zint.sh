#!/usr/bin/env bash
# Times `zelba-cli batch` on 10,000 random JAN-13 codes against `zint --batch` on the same
# list and against a floor: a plain C loop that writes as many files of the same size
# into a fresh folder. The three alternate round by round; the medians are printed with
# the ratios, for SVG and then for PNG. A fourth timing, in the same rounds, runs the same
# batch again into the folder its first run filled, so that every file is replaced: it
# must stay close to the run into a fresh folder (each file is written once either way).
# The CPU time (user and system, every thread's) of the fresh batch and of the floor are
# taken in the same runs, to the microsecond (GNU time counts in hundredths of a second,
# a seventh of the floor's CPU time on a tmpfs).
#
#   bench/batch_vs_zint.sh [BUILD_DIR] [ROUNDS] [CODES] [FORMATS] [PARENT_DIR]
#
# FORMATS is "svg png" unless given (e.g. "svg" alone). PARENT_DIR is the folder whose
# file system is measured: the temporary folder is made in it (in $TMPDIR, or /tmp,
# unless given). Mount options change the figures (ext4's discard makes freeing each
# replaced file's blocks wait for the disk), so the file system and its options are
# printed first.
#
# Needs zint (Debian package zint) and a C compiler; writes only under a temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-5}
count=${3:-10000}
formats=${4:-svg png}
parent=${5:-${TMPDIR:-/tmp}}
cli=$build/bin/zelba-cli
[ -x "$cli" ] || { echo "no $cli: build first" >&2; exit 2; }
command -v zint >/dev/null || { echo "zint is missing (apt-get install zint)" >&2; exit 2; }

[ -d "$parent" ] || { echo "no folder $parent" >&2; exit 2; }
work=$(mktemp -d -p "$parent")
trap 'rm -rf "$work"' EXIT
# A font cache of its own: another user of the shared one could make a run ask fontconfig.
export XDG_CACHE_HOME="$work/cache"
# The last line of findmnt's is the mount on top, where a folder is mounted over.
mounted() { findmnt -n -o "$1" -T "$work" 2>/dev/null | tail -n 1; }
printf 'in %s: %s (%s)\n' "$work" "$(mounted FSTYPE)" "$(mounted OPTIONS)"

# The same random codes for every program: twelve digits each, no repeats.
awk -v n="$count" 'BEGIN { srand(20240611); while (k < n) { c = "";
  for (d = 0; d < 12; d++) c = c int(rand() * 10);
  if (!(c in seen)) { seen[c] = 1; print c; k++ } } }' >"$work/codes.txt"

# The floor: creates, writes and closes COUNT files of SIZE bytes, nothing else.
cat >"$work/floor.c" <<'C'
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
int main(int argc, char** argv) {
    const int count = atoi(argv[2]);
    const size_t size = (size_t)atol(argv[3]);
    char* bytes = malloc(size);
    memset(bytes, 'x', size);
    char path[4096];
    for (int i = 0; i < count; ++i) {
        snprintf(path, sizeof path, "%s/%012d.out", argv[1], i);
        const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (fd < 0 || write(fd, bytes, size) != (ssize_t)size || close(fd) != 0) return 1;
    }
    return 0;
}
C
cc -O2 -o "$work/floor" "$work/floor.c"

# cputime FILE COMMAND…: runs the command and adds the CPU seconds (user + system) it
# and its threads took as a line to FILE.
cat >"$work/cputime.c" <<'C'
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return 1;
    FILE* out = fopen(argv[1], "a");
    if (out == NULL) return 1;
    fprintf(out, "%.6f\n", usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                              (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6);
    fclose(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
C
cc -O2 -o "$work/cputime" "$work/cputime.c"

now() { date +%s.%N; }
# Runs the command and adds its CPU seconds (user + system) as a line to FILE.
cpu() { "$work/cputime" "$@"; }
since() { awk -v a="$(now)" -v b="$1" 'BEGIN { print a - b }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for format in $formats; do
  # The floor writes files of the mean size of ours.
  rm -rf "$work/probe" && "$cli" batch jan13 -i "$work/codes.txt" -o "$work/probe" --format "$format" >/dev/null
  size=$(( $(du -sb --apparent-size "$work/probe" | cut -f1) / count ))
  : >"$work/zelba.times"; : >"$work/zint.times"; : >"$work/floor.times"; : >"$work/again.times"
  : >"$work/zelba.cpu"; : >"$work/floor.cpu"
  for ((round = 1; round <= rounds; round++)); do
    rm -rf "$work/out" && sync
    start=$(now); cpu "$work/zelba.cpu" "$cli" batch jan13 -i "$work/codes.txt" -o "$work/out" --format "$format" >/dev/null
    since "$start" >>"$work/zelba.times"

    sync
    start=$(now); "$cli" batch jan13 -i "$work/codes.txt" -o "$work/out" --format "$format" >/dev/null
    since "$start" >>"$work/again.times"

    rm -rf "$work/out" && mkdir "$work/out" && sync
    start=$(now); (cd "$work/out" && zint --batch --mirror -b 13 --filetype="$format" -i "$work/codes.txt" >/dev/null)
    since "$start" >>"$work/zint.times"

    rm -rf "$work/out" && mkdir "$work/out" && sync
    start=$(now); cpu "$work/floor.cpu" "$work/floor" "$work/out" "$count" "$size"
    since "$start" >>"$work/floor.times"
  done
  zelba=$(median <"$work/zelba.times"); zintTime=$(median <"$work/zint.times"); floor=$(median <"$work/floor.times")
  again=$(median <"$work/again.times")
  zelbaCpu=$(median <"$work/zelba.cpu"); floorCpu=$(median <"$work/floor.cpu")
  printf '%s, %d JAN-13 files (%d bytes each on average), median of %d rounds:\n' "$format" "$count" "$size" "$rounds"
  printf '  zelba-cli batch  %8.3f s\n  zint --batch     %8.3f s   zelba/zint  %s\n  floor            %8.3f s   zelba/floor %s\n' \
    "$zelba" "$zintTime" "$(ratio "$zelba" "$zintTime")" "$floor" "$(ratio "$zelba" "$floor")"
  printf '  again, replacing %8.3f s   again/fresh %s\n' "$again" "$(ratio "$again" "$zelba")"
  printf '  CPU, zelba-cli   %8.3f s\n  CPU, floor       %8.3f s   zelba/floor %s\n' \
    "$zelbaCpu" "$floorCpu" "$(ratio "$zelbaCpu" "$floorCpu")"
done
