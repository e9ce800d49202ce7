#!/usr/bin/python3
"""Our PNG files against zint's PNG of the same JAN-13 at the same pixel size.

For each rate whose module is a whole number of pixels (50, 100, 200 and 500 %: 1, 2, 4
and 10 pixels), with the digits and without them, this draws the PNG with zelba-cli,
then has zint draw 4901234567894 at the scale that gives the same module (--scale
RATE/100) and the bar height that gives the same picture height, and prints both
files' sizes, our bit depth and the ratio. zint writes a 1-bit palette PNG and its own
unshaded font; ours shades the digits' edges in 16 levels (4 bits).

    bench/png_bytes_vs_zint.py [--cli build/bin/zelba-cli] [--zint zint]
"""

import argparse
import os
import struct
import subprocess
import sys
import tempfile

RATES = [50, 100, 200, 500]


def header(path):
    data = open(path, "rb").read()
    width, height, depth, colour = struct.unpack(">IIBB", data[16:26])
    return width, height, depth, colour, len(data)


def zint_file(zint, folder, scale, height, text):
    path = os.path.join(folder, "zint.png")
    command = [zint, "-b", "13", "-d", "4901234567894", "--filetype=PNG", "--scale",
               str(scale), "--height", str(height), "-o", path]
    if not text:
        command.append("--notext")
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return path, header(path)


def zint_same_size(zint, folder, scale, width, height, text):
    """zint's file whose pixel height is ours: its height is linear in --height."""
    _, (_, h1, *_) = zint_file(zint, folder, scale, 50, text)
    _, (_, h2, *_) = zint_file(zint, folder, scale, 100, text)
    guess = 50 + (height - h1) * 50 / (h2 - h1)
    for nudge in [0, -0.5, 0.5, -1, 1, -1.5, 1.5, -2, 2]:
        bars = round(guess + nudge, 1)
        if bars <= 0:
            continue
        path, found = zint_file(zint, folder, scale, bars, text)
        if found[0] == width and found[1] == height:
            return found
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default="build/bin/zelba-cli")
    parser.add_argument("--zint", default="zint")
    args = parser.parse_args()
    print(f"{'picture':<22}{'pixels':>11}{'ours':>8}{'bits':>6}{'zint':>7}{'ratio':>7}")
    worst = 0.0
    with tempfile.TemporaryDirectory() as folder:
        for text in [True, False]:
            for rate in RATES:
                ours = os.path.join(folder, "ours.png")
                options = [] if text else ["--set", "RBtn=0", "--set", "Char=1"]
                subprocess.run([args.cli, "draw", "jan13", "490123456789", "--rate", str(rate),
                                "-o", ours] + options, check=True, stderr=subprocess.DEVNULL)
                width, height, depth, _, size = header(ours)
                theirs = zint_same_size(args.zint, folder, rate / 100, width, height, text)
                name = f"jan13 {rate}%" + ("" if text else " no digits")
                if theirs is None:
                    print(f"{name:<22}{f'{width}x{height}':>11}{size:>8}{depth:>6}"
                          "   (zint gives no picture of this size)")
                    continue
                ratio = size / theirs[4]
                worst = max(worst, ratio)
                print(f"{name:<22}{f'{width}x{height}':>11}{size:>8}{depth:>6}{theirs[4]:>7}"
                      f"{ratio:>7.2f}")
    print(f"worst ratio {worst:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
