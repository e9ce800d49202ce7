#!/usr/bin/env python3
"""Writes the corpus the grade's fuzz test starts from, into tests/fuzz/grade_corpus/.

The hostile PNGs of the grade's known faults, each as small as the fault allows, and a
few pictures that do grade, whose mutations reach the reader's and the grade's deeper
paths. Run once with the zelba-cli to draw with and ImageMagick's convert on the PATH:
    tests/fuzz/make_grade_corpus.py build/bin/zelba-cli
"""
import os
import random
import struct
import subprocess
import sys
import tempfile
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def header(width, height, depth=8, colour=0):
    return SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0))


def picture(width, height, rows, depth=8):
    """A grey PNG of the given rows of samples, each row's bytes as PNG packs them."""
    raw = b"".join(b"\0" + row for row in rows)
    return header(width, height, depth) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def random_bars(width, height, seed):
    """Bars and spaces of 1 to 6 pixels, the same in every row, one bit a pixel."""
    rng = random.Random(seed)
    bits = []
    dark = True
    while len(bits) < width:
        bits += [0 if dark else 1] * rng.randint(1, 6)
        dark = not dark
    bits = bits[:width] + [1] * (-width % 8)
    row = bytes(int("".join(map(str, bits[i:i + 8])), 2) for i in range(0, len(bits), 8))
    return picture(width, height, [row] * height, depth=1)


def main():
    cli = sys.argv[1]
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "grade_corpus")
    files = {
        # 65535 × 65535 declared in a file of a few dozen bytes.
        "huge-declared.png": header(65535, 65535) + chunk(b"IDAT", zlib.compress(b"")) + chunk(b"IEND", b""),
        # A tEXt chunk declaring 0x7ffffff0 bytes, of which 20 follow.
        "text-length.png": header(10, 10) + struct.pack(">I", 0x7FFFFFF0) + b"tEXt" + b"k\0" + b"x" * 18,
        "bars-16000.png": random_bars(16000, 20, 16000),
        "bars-100000x20.png": random_bars(100000, 20, 100000),
    }
    with tempfile.TemporaryDirectory() as work:
        jan = os.path.join(work, "jan13.png")
        itf = os.path.join(work, "itf14.png")
        subprocess.run([cli, "draw", "jan13", "490123456789", "-o", jan], check=True)
        subprocess.run([cli, "draw", "itf14", "1490123456789", "--set", "Fr=1", "-o", itf],
                       check=True, stderr=subprocess.DEVNULL)
        with open(jan, "rb") as f:
            files["jan13.png"] = f.read()
        files["truncated.png"] = files["jan13.png"][:300]
        # The same symbols through the reader's other paths: 16-bit and interlaced, and
        # colour with transparency.
        for name, source, options in (
            ("itf14-16bit-interlaced.png", itf,
             ["-define", "png:bit-depth=16", "-define", "png:color-type=0", "-interlace", "PNG"]),
            ("jan13-rgba.png", jan,
             ["-alpha", "set", "-channel", "A", "-evaluate", "set", "80%", "+channel",
              "-define", "png:color-type=6"]),
        ):
            target = os.path.join(work, name)
            subprocess.run(["convert", source, *options, target], check=True)
            with open(target, "rb") as f:
                files[name] = f.read()
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
        print(f"{name}: {len(data)} bytes")


if __name__ == "__main__":
    main()
