"""Generates the pictures of the tests' form (tests/forms/test_window.form).
The build runs it; the colours are the ones the window tests look for.

Usage: make_test_pictures.py OUTPUT_DIR
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bitmap  # noqa: E402

BACKGROUND = (32, 64, 128)
BUTTON_NORMAL = (200, 40, 40)
BUTTON_OVER = (40, 200, 40)
BUTTON_PRESSED = (40, 40, 200)
TEXT_BUTTON = (200, 200, 40)
# The tile's first column, second column and the other three.
TILE = [(255, 128, 0), (0, 255, 255), (128, 0, 255)]


def solid(width, height, colour):
    return [[colour] * width for _ in range(height)]


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    tile_row = [TILE[0], TILE[1], TILE[2], TILE[2], TILE[2]]
    pictures = {
        "background.bmp": solid(4, 4, BACKGROUND),
        "button_normal.bmp": solid(40, 30, BUTTON_NORMAL),
        "button_over.bmp": solid(40, 30, BUTTON_OVER),
        "button_pressed.bmp": solid(40, 30, BUTTON_PRESSED),
        "text_button.bmp": solid(40, 30, TEXT_BUTTON),
        "tile.bmp": [tile_row] * 5,
    }
    for name, rows in pictures.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(bitmap.bmp_bytes(rows))


if __name__ == "__main__":
    main()
