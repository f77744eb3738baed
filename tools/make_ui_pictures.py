#!/usr/bin/env python3
"""Draws the UI pictures under assets/Pictures/ (standard library only, so any machine can
regenerate them): python3 tools/make_ui_pictures.py [assets folder]."""

import math
import os
import struct
import sys
import zlib


def write_png(path, width, height, pixels):
    """pixels: rows top to bottom of (r, g, b, a) byte tuples."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # filter: none
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        out.write(chunk(b"IEND", b""))


def coverage(distance_inside):
    """Anti-aliased edge: 1 well inside, 0 outside, a ramp over one pixel."""
    return max(0.0, min(1.0, distance_inside + 0.5))


def blend(under, over, alpha):
    return tuple(u + (o - u) * alpha for u, o in zip(under, over))


def coin(size=64):
    """A gold coin: dark rim, yellow face, a lighter inner ring and a highlight."""
    rows = []
    c = (size - 1) / 2.0
    outer = size / 2.0 - 1.0
    for y in range(size):
        row = []
        for x in range(size):
            d = math.hypot(x - c, y - c)
            colour = (0.35, 0.24, 0.02, 0.0)
            colour = blend(colour, (0.35, 0.24, 0.02, 1.0), coverage(outer - d))
            colour = blend(colour, (1.0, 0.78, 0.1, 1.0), coverage(outer - 3.5 - d))
            ring = abs(d - outer * 0.62)
            colour = blend(colour, (1.0, 0.92, 0.45, 1.0), coverage(1.6 - ring) * 0.9)
            highlight = math.hypot(x - c * 0.7, y - c * 0.62)
            colour = blend(colour, (1.0, 1.0, 0.85, 1.0), coverage(outer * 0.18 - highlight) * 0.8)
            row.append(tuple(int(round(max(0.0, min(1.0, v)) * 255)) for v in colour))
        rows.append(row)
    return rows


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    folder = os.path.join(assets, "Pictures")
    os.makedirs(folder, exist_ok=True)
    write_png(os.path.join(folder, "coin.png"), 64, 64, coin())


if __name__ == "__main__":
    main()
