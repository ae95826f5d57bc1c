"""Generates the artwork that the frame carries in every program: the hand
pointer (cursor resource 1032) and the default program icon (icon group
"DEFAULT_ICON"). The build runs it; the files are never edited by hand.

Usage: make_artwork.py OUTPUT_DIR   (writes hand.cur and default.ico)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bitmap  # noqa: E402

# A pointing hand; the hot spot is the tip of the index finger.
HAND = [
    "     ##",
    "    #oo#",
    "    #oo#",
    "    #oo#",
    "    #oo#",
    "    #oo###",
    "    #oo#oo###",
    "    #oo#oo#oo##",
    " ## #oo#oo#oo#o#",
    "#oo##oooooooo#o#",
    "#ooo#oooooooooo#",
    " #oo#oooooooooo#",
    "  #oooooooooooo#",
    "  #oooooooooooo#",
    "   #ooooooooooo#",
    "   #oooooooooo#",
    "    #ooooooooo#",
    "    #ooooooooo#",
    "     #oooooooo#",
    "     #oooooooo#",
    "     ##########",
]


def icon_rows(size):
    """A pomelo: a round yellow-green fruit with a dark outline and a leaf."""
    rows = []
    centre = (size - 1) / 2.0
    radius = size * 0.42
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = x - centre, y - centre - size * 0.05
            d = math.hypot(dx, dy)
            leaf = (x - size * 0.62) ** 2 / (size * 0.16) ** 2 + (y - size * 0.14) ** 2 / (size * 0.08) ** 2
            if leaf <= 1.0:
                row.append((40, 140, 40, 255))
            elif d <= radius - 1.2:
                shade = max(0.0, 1.0 - d / radius) * 60
                row.append((int(200 + shade * 0.9), int(190 + shade), 60, 255))
            elif d <= radius:
                row.append((120, 100, 20, 255))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "hand.cur"), "wb") as f:
        # 32 px at 100 %, 64 px from 200 % on: the system picks by its
        # cursor size.
        f.write(bitmap.cursor_file(HAND, (6, 0), scales=(1, 2)))
    images = [(size, size, bitmap.icon_image(icon_rows(size))) for size in (32, 16)]
    with open(os.path.join(out, "default.ico"), "wb") as f:
        f.write(bitmap.icon_file(images))


if __name__ == "__main__":
    main()
