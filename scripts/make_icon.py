#!/usr/bin/env python3
"""Draws the program's icon for the desktop menu: a steaming cooking pot.

A 64 x 64 RGBA PNG, smoothed by 4 x 4 samples per pixel. Run from the
repository root; writes src/icon/kulmet-vantor.png.
"""
import math
import os
import struct
import zlib

SIZE = 64
SAMPLES = 4

BODY = (178, 34, 34)
BODY_SHADE = (128, 20, 20)
RIM = (90, 14, 14)
LID = (205, 62, 50)
KNOB = (60, 60, 60)
STEAM = (150, 160, 175)


def in_ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def steam(x, y):
    """Three wavy strokes rising above the lid."""
    if not 4 <= y <= 20:
        return False
    for base in (22, 32, 42):
        centre = base + 2.5 * math.sin((y - 4) / 16 * 2 * math.pi)
        if abs(x - centre) <= 1.6:
            return True
    return False


def colour_at(x, y):
    """The colour (r, g, b) of the icon at a point, or None outside it."""
    if in_ellipse(x, y, 32, 22.5, 3.5, 2.5):
        return KNOB
    if in_ellipse(x, y, 32, 27, 22, 4.5):
        return LID
    if 29 <= y <= 31 and 6 <= x <= 58:
        return RIM
    # handles either side of the pot
    if 34 <= y <= 39 and (3 <= x <= 10 or 54 <= x <= 61):
        return RIM
    if 31 <= y <= 56 and 9 <= x <= 55 and not (y > 50 and not in_ellipse(x, y, 32, 50, 23, 7)):
        return BODY_SHADE if x > 44 else BODY
    if steam(x, y):
        return STEAM
    return None


def pixel(px, py):
    hits = []
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            c = colour_at(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
            if c:
                hits.append(c)
    if not hits:
        return (0, 0, 0, 0)
    r, g, b = (round(sum(c[i] for c in hits) / len(hits)) for i in range(3))
    return (r, g, b, round(255 * len(hits) / SAMPLES**2))


def png(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    folder = os.path.join("src", "icon")
    os.makedirs(folder, exist_ok=True)
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    with open(os.path.join(folder, "kulmet-vantor.png"), "wb") as out:
        out.write(png(rows))


if __name__ == "__main__":
    main()
