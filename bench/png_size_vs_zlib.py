#!/usr/bin/python3
"""Our PNG files against zlib's best compression of the same pixels.

For each kind at several rates (and one bar-width-reduced and one 300 dpi picture) this
draws the PNG with zelba-cli, inflates its IDAT, undoes the row filters (ISO/IEC 15948,
9.2) and compresses the same rows (packed as our file packs them, 1 to 8 bits a sample)
with zlib at level 9, memLevel 9, default strategy, once per way of filtering the rows;
the smallest is "zlib's best". It prints our IDAT's size and bit depth, zlib's best and
their ratio, and with --keep DIR / --against DIR stores the pixels (8 bits each, whatever
the file's depth) or checks that they are the same as those stored by an earlier build.

    bench/png_size_vs_zlib.py [--cli build/bin/zelba-cli] [--keep DIR | --against DIR]
"""

import argparse
import os
import struct
import subprocess
import sys
import tempfile
import zlib

DIGITS = {
    "jan13": "490123456789",
    "jan8": "4901234",
    "itf14": "1490123456789",
    "itf16": "14901234567890",
}
RATES = [50, 100, 137, 200, 500]
EXTRA = [("jan13", ["--rate", "100", "--bwr", "20"], "bwr20"),
         ("itf14", ["--rate", "100", "--dpi", "300"], "300dpi")]


def chunks(data):
    at = 8
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8]
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if zlib.crc32(kind + body) != crc:
            raise ValueError(f"bad CRC in {kind!r}")
        yield kind, body
        at += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def unfiltered_rows(raw, height, length, bpp):
    rows, previous, at = [], bytes(length), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + length])
        at += 1 + length
        for i in range(length):
            a = line[i - bpp] if i >= bpp else 0
            b, c = previous[i], (previous[i - bpp] if i >= bpp else 0)
            line[i] = (line[i] + (0, a, b, (a + b) // 2, paeth(a, b, c))[kind]) & 0xFF
        rows.append(bytes(line))
        previous = rows[-1]
    return rows


def levels(rows, width, depth):
    """The rows' samples as 8-bit levels: a packed sample k of depth bits is k × 255 / (2^depth - 1)."""
    if depth == 8:
        return b"".join(rows)
    top = (1 << depth) - 1
    out = bytearray()
    for row in rows:
        samples = []
        for byte in row:
            for shift in range(8 - depth, -1, -depth):
                samples.append((byte >> shift & top) * 255 // top)
        out += bytes(samples[:width])
    return bytes(out)


def filtered(rows, bpp, choose):
    out, previous = bytearray(), bytes(len(rows[0]))
    for row in rows:
        kind = choose(row, previous)
        line = bytearray(len(row))
        for i in range(len(row)):
            a = row[i - bpp] if i >= bpp else 0
            b, c = previous[i], (previous[i - bpp] if i >= bpp else 0)
            line[i] = (row[i] - (0, a, b, (a + b) // 2, paeth(a, b, c))[kind]) & 0xFF
        out.append(kind)
        out += line
        previous = row
    return bytes(out)


def zlib_best(rows, bpp):
    ways = {
        "none": lambda row, prev: 0,
        "up": lambda row, prev: 2,
        "up-if-same": lambda row, prev: 2 if row == prev else 0,
        "sub": lambda row, prev: 1,
        "paeth": lambda row, prev: 4,
    }
    best = None
    for name, choose in ways.items():
        z = zlib.compressobj(9, zlib.DEFLATED, 15, 9, zlib.Z_DEFAULT_STRATEGY)
        size = len(z.compress(filtered(rows, bpp, choose)) + z.flush())
        if best is None or size < best[0]:
            best = (size, name)
    return best


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default="build/bin/zelba-cli")
    group = parser.add_mutually_exclusive_group()
    group.add_argument("--keep", help="store each picture's pixels in this folder")
    group.add_argument("--against", help="check the pixels against those stored here")
    args = parser.parse_args()
    cases = [(kind, ["--rate", str(rate)], f"{rate}%") for kind in DIGITS for rate in RATES]
    cases += EXTRA
    worst, differ = 0.0, 0
    print(f"{'picture':<16}{'size':>11}{'bits':>5}{'ours':>8}{'zlib -9':>9}{'filter':>12}"
          f"{'ratio':>7}")
    with tempfile.TemporaryDirectory() as folder:
        for kind, options, label in cases:
            path = os.path.join(folder, "x.png")
            subprocess.run([args.cli, "draw", kind, DIGITS[kind], "-o", path] + options,
                           check=True, stderr=subprocess.DEVNULL)
            data = open(path, "rb").read()
            parts = list(chunks(data))
            header = dict(parts)[b"IHDR"]
            width, height, depth, colour = struct.unpack(">IIBB", header[:10])
            channels = 3 if colour == 2 else 1
            bpp = max(1, channels * depth // 8)  # the filters' byte distance
            length = (width * channels * depth + 7) // 8
            idat = b"".join(body for kind_, body in parts if kind_ == b"IDAT")
            rows = unfiltered_rows(zlib.decompress(idat), height, length, bpp)
            size, way = zlib_best(rows, bpp)
            ratio = len(idat) / size
            worst = max(worst, ratio)
            name = f"{kind} {label}"
            pixels = levels(rows, width * channels, depth)
            stored = os.path.join(args.keep or args.against or "", f"{kind}-{label}.raw")
            if args.keep:
                os.makedirs(args.keep, exist_ok=True)
                open(stored, "wb").write(pixels)
            same = ""
            if args.against:
                same = "  same" if open(stored, "rb").read() == pixels else "  DIFFERENT"
                differ += same != "  same"
            print(f"{name:<16}{f'{width}x{height}':>11}{depth:>5}{len(idat):>8}{size:>9}{way:>12}"
                  f"{ratio:>7.3f}{same}")
    print(f"worst ratio {worst:.3f}")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
