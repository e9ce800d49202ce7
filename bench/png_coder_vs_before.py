#!/usr/bin/python3
"""The PNG coder's time against an earlier commit's, side by side on the same rasters.

Runs zelba_png_coder_bench (today's coder) and zelba_png_coder_bench_before (the coder
of the commit the build was configured with: -DZELBA_PNG_CODER_BEFORE=COMMIT) in turn,
round after round, and prints each benchmark's median CPU time, the files' sizes and the
ratio of the times. Both paint their rasters with today's code; only the coder differs.

    cmake -S . -B build -DZELBA_PNG_CODER_BEFORE=ba3dc48
    cmake --build build --target zelba_png_coder_bench zelba_png_coder_bench_before
    bench/png_coder_vs_before.py [--build build] [--rounds 7]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys


def run(program):
    out = subprocess.run([program, "--benchmark_format=json", "--benchmark_min_time=0.1"],
                         check=True, capture_output=True, text=True).stdout
    return {b["name"]: (b["cpu_time"], b.get("bytes", 0)) for b in json.loads(out)["benchmarks"]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--rounds", type=int, default=7)
    args = parser.parse_args()
    now = os.path.join(args.build, "bin", "zelba_png_coder_bench")
    before = now + "_before"
    if not os.path.exists(before):
        sys.exit(f"{before} is missing: configure with -DZELBA_PNG_CODER_BEFORE=COMMIT")
    times = {"now": {}, "before": {}}
    sizes = {"now": {}, "before": {}}
    for _ in range(args.rounds):
        for which, program in (("now", now), ("before", before)):
            for name, (cpu, size) in run(program).items():
                times[which].setdefault(name, []).append(cpu)
                sizes[which][name] = size
    print(f"{'raster':<18}{'now us':>9}{'before':>9}{'ratio':>7}{'bytes now':>11}{'before':>9}")
    worst = 0.0
    for name in times["now"]:
        t_now = statistics.median(times["now"][name])
        t_before = statistics.median(times["before"][name])
        worst = max(worst, t_now / t_before)
        print(f"{name:<18}{t_now:>9.2f}{t_before:>9.2f}{t_now / t_before:>7.2f}"
              f"{int(sizes['now'][name]):>11}{int(sizes['before'][name]):>9}")
    print(f"worst ratio {worst:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
