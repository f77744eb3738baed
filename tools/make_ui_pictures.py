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


def canvas(size, colour=(0.0, 0.0, 0.0, 0.0)):
    return [[colour for _ in range(size)] for _ in range(size)]


def to_bytes(rows):
    return [[tuple(int(round(max(0.0, min(1.0, v)) * 255)) for v in px) for px in row] for row in rows]


def fill_box(rows, x0, y0, x1, y1, colour, outline=(0.08, 0.08, 0.1, 1.0), width=2.0):
    """An axis-aligned box with an outline, anti-aliased on its edges."""
    for y in range(len(rows)):
        for x in range(len(rows[0])):
            inside = min(x + 0.5 - x0, x1 - x - 0.5, y + 0.5 - y0, y1 - y - 0.5)
            if inside > -1.0:
                rows[y][x] = blend(rows[y][x], outline, coverage(inside))
                rows[y][x] = blend(rows[y][x], colour, coverage(inside - width))


def fill_disc(rows, cx, cy, radius, colour, outline=(0.08, 0.08, 0.1, 1.0), width=2.5):
    for y in range(len(rows)):
        for x in range(len(rows[0])):
            inside = radius - math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if inside > -1.0:
                rows[y][x] = blend(rows[y][x], outline, coverage(inside))
                rows[y][x] = blend(rows[y][x], colour, coverage(inside - width))


# Weapons seen from the side: (barrel length, barrel height, body length, body colour, extra barrels)
WEAPONS = {
    "Pistol": (34, 10, 30, (0.55, 0.58, 0.62, 1.0), 0),
    "Rifle": (62, 8, 40, (0.36, 0.45, 0.3, 1.0), 0),
    "Shotgun": (56, 14, 38, (0.5, 0.33, 0.2, 1.0), 1),
    "Minigun": (54, 6, 44, (0.3, 0.32, 0.38, 1.0), 3),
}

# Characters from above: (body colour, body radius, shoulder pads)
CHARACTERS = {
    "Scout": ((0.25, 0.55, 0.95, 1.0), 30, False),
    "Soldier": ((0.2, 0.62, 0.35, 1.0), 34, True),
    "Tank": ((0.55, 0.42, 0.85, 1.0), 40, True),
}


def weapon(name, size=128):
    barrel, height, body, colour, extra = WEAPONS[name]
    rows = canvas(size)
    left = (size - (barrel + body)) / 2.0
    mid = size / 2.0
    fill_box(rows, left + 10, mid + 4, left + 26, mid + 30, colour)  # grip
    fill_box(rows, left, mid - 12, left + body, mid + 8, colour)  # body
    for i in range(extra + 1):
        y = mid - 8 - i * (height + 2) / 2.0
        fill_box(rows, left + body - 2, y, left + body + barrel, y + height, (0.2, 0.2, 0.22, 1.0))
    return rows


def character(name, size=128):
    colour, radius, pads = CHARACTERS[name]
    rows = canvas(size)
    c = size / 2.0
    if pads:
        fill_disc(rows, c - radius * 0.85, c + 4, radius * 0.42, tuple(v * 0.75 for v in colour[:3]) + (1.0,))
        fill_disc(rows, c + radius * 0.85, c + 4, radius * 0.42, tuple(v * 0.75 for v in colour[:3]) + (1.0,))
    fill_disc(rows, c, c + 4, radius, colour)
    fill_disc(rows, c, c - radius * 0.15, radius * 0.45, (0.96, 0.8, 0.62, 1.0))  # head
    fill_box(rows, c - 5, c - radius - 14, c + 5, c - radius * 0.4, (0.96, 0.96, 0.98, 1.0))  # facing
    return rows


def locked(rows):
    """The greyed, padlocked version of a picture."""
    size = len(rows)
    out = []
    for row in rows:
        out_row = []
        for r, g, b, a in row:
            grey = 0.3 * r + 0.59 * g + 0.11 * b
            out_row.append((grey * 0.55, grey * 0.55, grey * 0.58, a))
        out.append(out_row)
    c = size / 2.0
    # Shackle: a ring whose lower half the body covers.
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - c, y + 0.5 - (c - 6))
            ring = 4.0 - abs(d - 15.0)
            if ring > -1.0 and y < c + 4:
                out[y][x] = blend(out[y][x], (0.92, 0.75, 0.2, 1.0), coverage(ring))
    fill_box(out, c - 22, c, c + 22, c + 32, (0.95, 0.78, 0.22, 1.0))
    fill_disc(out, c, c + 13, 5, (0.2, 0.15, 0.05, 1.0), width=0)
    return out


def music_icon(on, size=64):
    rows = canvas(size)
    colour = (0.95, 0.95, 0.98, 1.0) if on else (0.6, 0.6, 0.65, 1.0)
    fill_disc(rows, 22, 46, 9, colour, width=0)
    fill_disc(rows, 44, 40, 9, colour, width=0)
    fill_box(rows, 27, 12, 31, 46, colour, outline=colour, width=0)
    fill_box(rows, 49, 8, 53, 40, colour, outline=colour, width=0)
    fill_box(rows, 27, 8, 53, 15, colour, outline=colour, width=0)
    if not on:
        for y in range(size):
            for x in range(size):
                d = abs((x + 0.5) - (y + 0.5)) / math.sqrt(2.0)
                rows[y][x] = blend(rows[y][x], (0.9, 0.2, 0.2, 1.0), coverage(3.0 - d))
    return rows


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    folder = os.path.join(assets, "Pictures")
    os.makedirs(folder, exist_ok=True)
    write_png(os.path.join(folder, "coin.png"), 64, 64, coin())
    store = os.path.join(folder, "Store")
    os.makedirs(store, exist_ok=True)
    for name in WEAPONS:
        picture = weapon(name)
        write_png(os.path.join(store, name + ".png"), 128, 128, to_bytes(picture))
        write_png(os.path.join(store, name + "Locked.png"), 128, 128, to_bytes(locked(picture)))
    for name in CHARACTERS:
        picture = character(name)
        write_png(os.path.join(store, name + ".png"), 128, 128, to_bytes(picture))
        write_png(os.path.join(store, name + "Locked.png"), 128, 128, to_bytes(locked(picture)))
    write_png(os.path.join(folder, "MusicOn.png"), 64, 64, to_bytes(music_icon(True)))
    write_png(os.path.join(folder, "MusicOff.png"), 64, 64, to_bytes(music_icon(False)))


if __name__ == "__main__":
    main()
