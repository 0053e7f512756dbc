#!/usr/bin/env python3
"""Draws the background bitmaps the program ships in Hintergrund/.

Each is a small 24-bit BMP whose pattern repeats seamlessly, since the main
window tiles it. Run from the repository root; writes src/appearance/Hintergrund/.
"""
import math
import os
import struct

SIZE = 64
TAU = 2 * math.pi


def bmp(pixels):
    """A bottom-up 24-bit BMP of SIZE x SIZE (r, g, b) rows."""
    row_bytes = SIZE * 3  # 192: already a multiple of 4
    data = b"".join(
        bytes(c for (r, g, b) in pixels[y] for c in (b, g, r)) for y in reversed(range(SIZE))
    )
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    assert len(data) == row_bytes * SIZE
    return header + info + data


def clamp(v):
    return max(0, min(255, int(round(v))))


def marble(x, y):
    u, v = TAU * x / SIZE, TAU * y / SIZE
    vein = math.sin(u + 1.7 * math.sin(v) + 0.6 * math.sin(2 * u + v))
    t = 0.5 + 0.5 * vein
    return (clamp(214 + 22 * t), clamp(208 + 20 * t), clamp(196 + 18 * t))


def linen(x, y):
    weave = 0.5 * math.sin(TAU * 8 * x / SIZE) + 0.5 * math.sin(TAU * 8 * y / SIZE)
    grain = 0.3 * math.sin(TAU * (3 * x + 5 * y) / SIZE)
    t = weave + grain
    return (clamp(226 + 9 * t), clamp(221 + 9 * t), clamp(205 + 8 * t))


def tiles(x, y):
    joint = x % 32 in (0, 31) or y % 32 in (0, 31)
    if joint:
        return (168, 178, 186)
    shade = 6 * math.sin(TAU * (x + y) / SIZE)
    return (clamp(206 + shade), clamp(220 + shade), clamp(228 + shade))


def main():
    folder = os.path.join("src", "appearance", "Hintergrund")
    os.makedirs(folder, exist_ok=True)
    for name, pattern in (("marbl24m.bmp", marble), ("leinen.bmp", linen), ("kacheln.bmp", tiles)):
        pixels = [[pattern(x, y) for x in range(SIZE)] for y in range(SIZE)]
        with open(os.path.join(folder, name), "wb") as out:
            out.write(bmp(pixels))


if __name__ == "__main__":
    main()
