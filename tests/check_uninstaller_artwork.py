#!/usr/bin/env python3
"""Checks the uninstaller's generated artwork: the picture formats the window
code reads, the exact pixels it depends on (the shape's cut corners, the
progress bar's colours), the icon's sizes, the shape picture's C++ copy and
the pictures drawn for 200 % with theirs.

Usage: check_uninstaller_artwork.py ARTWORK_DIR
Exit 0 when everything holds; otherwise prints each fault and exits 1.
Needs nothing but Python: the files are read byte by byte (the compressed
shape picture expanded by tools/packing.py; the programs' own expansion is
checked under Wine by uninstaller_form_tests).
"""
import hashlib
import os
import re
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import packing  # noqa: E402

WIDTH, HEIGHT = 556, 334

PICTURES = {
    "background.bmp": (556, 334),
    "shape.bmp": (556, 334),
    "close.bmp": (30, 22),
    "close_over.bmp": (30, 22),
    "minimise.bmp": (33, 22),
    "cancel.bmp": (80, 28),
    "confirm.bmp": (80, 28),
    "progress_background.bmp": (401, 6),
    "progress_fill.bmp": (5, 5),
}
OTHER_LANGUAGES = ("traditional", "english")
for _language in OTHER_LANGUAGES:
    PICTURES["background_%s.bmp" % _language] = (556, 334)
    PICTURES["cancel_%s.bmp" % _language] = (80, 28)
    PICTURES["confirm_%s.bmp" % _language] = (80, 28)

# The simplified Chinese pictures as they have always been drawn: the
# window on a Chinese system must not change by a byte.
SIMPLIFIED_SHA256 = {
    "background.bmp": "3d533b9be88089c2290b2509da62fcabfba541a0b693c6a800618d8720b84d8d",
    "cancel.bmp": "55d10a7fee4435c08a363c94bf1c9d35ed835681b163f568f4ff2e88dc04d859",
    "confirm.bmp": "37977a926c300df341c89705bda6f845d5c6d63e32ce29dcb77620eb0bade9dd",
}

# Where the words may be: the title's place and the band's two buttons.
# Everything else of a language's background is the simplified one's.
TITLE_AREA = (0, 0, WIDTH, 100)               # left, top, right, bottom
BAND_BUTTONS = ((323, 281), (431, 281))
BUTTON_W, BUTTON_H = 80, 28
LABEL_MARGIN = 4   # a caption's ink keeps this far from its button's edges

WHITE = (255, 255, 255)
RED = (255, 0, 0)

# The top-left corner's cut pixels; the other corners mirror them.
TOP_LEFT_CUT = [(0, 0), (1, 0), (2, 0), (0, 1), (1, 1), (0, 2)]
CORNER_REACH = 6   # anything not white lies within this many px of a corner


def mirrored(x, y, corner):
    right, bottom = corner
    return (WIDTH - 1 - x if right else x, HEIGHT - 1 - y if bottom else y)


CORNERS = [(False, False), (True, False), (False, True), (True, True)]
EXPECTED_RED = {c: {mirrored(x, y, c) for x, y in TOP_LEFT_CUT} for c in CORNERS}

ICON_SIZES = [16, 32, 48, 256]


class Faults:
    def __init__(self):
        self.list = []

    def __call__(self, text):
        self.list.append(text)


def read_bmp(path, size, fault):
    """The picture's rows of (r, g, b), top row first, or None."""
    name = os.path.basename(path)
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        fault("%s: cannot read (%s)" % (name, e))
        return None
    if len(data) < 54 or data[:2] != b"BM":
        fault("%s: not a BMP file" % name)
        return None
    file_size, offset = struct.unpack_from("<I4xI", data, 2)
    (info_size, width, height, planes, bits, compression) = struct.unpack_from("<IiiHHI", data, 14)
    problems = []
    if file_size != len(data):
        problems.append("file size field %d, file %d bytes" % (file_size, len(data)))
    if info_size != 40:
        problems.append("info header of %d bytes, not 40" % info_size)
    if (width, height) != size:
        problems.append("%d x %d, not %d x %d" % (width, height, size[0], size[1]))
    if height <= 0:
        problems.append("not bottom-up")
    if planes != 1 or bits != 24:
        problems.append("%d planes of %d bits, not 1 of 24" % (planes, bits))
    if compression != 0:
        problems.append("compression %d, not uncompressed" % compression)
    stride = (size[0] * 3 + 3) & ~3
    if (width, height) == size and (offset != 54 or offset + stride * size[1] > len(data)):
        problems.append("pixel data at %d does not fit the file" % offset)
    if problems:
        fault("%s: %s" % (name, "; ".join(problems)))
        return None
    rows = []
    for y in range(size[1]):
        start = offset + (size[1] - 1 - y) * stride
        line = data[start:start + size[0] * 3]
        rows.append([(line[i + 2], line[i + 1], line[i]) for i in range(0, len(line), 3)])
    return rows


def is_pale_pink(p):
    return p[0] == 255 and p[1] == p[2] and 128 <= p[1] < 255


def check_shape(rows, fault):
    red_found = set()
    for y, row in enumerate(rows):
        for x, p in enumerate(row):
            if p == WHITE:
                continue
            if p == RED:
                red_found.add((x, y))
                continue
            near = (min(x, WIDTH - 1 - x) < CORNER_REACH and
                    min(y, HEIGHT - 1 - y) < CORNER_REACH)
            if not near:
                fault("shape.bmp: pixel (%d, %d) is %s, away from the corners" % (x, y, p))
            elif not is_pale_pink(p):
                fault("shape.bmp: pixel (%d, %d) is %s, neither white, red nor pale pink" % (x, y, p))
    expected = set().union(*EXPECTED_RED.values())
    for x, y in sorted(expected - red_found):
        fault("shape.bmp: pixel (%d, %d) should be pure red, is %s" % (x, y, rows[y][x]))
    for x, y in sorted(red_found - expected):
        fault("shape.bmp: pixel (%d, %d) is pure red but should not be" % (x, y))
    for corner, reds in EXPECTED_RED.items():
        beside = {(x + dx, y + dy) for x, y in reds
                  for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))}
        if not any(0 <= x < WIDTH and 0 <= y < HEIGHT and is_pale_pink(rows[y][x])
                   for x, y in beside):
            fault("shape.bmp: no pale pink pixel beside the cut of corner %s" % (corner,))


def check_exact(name, rows, colour_at, fault):
    """Compares every pixel with colour_at(x, y, width, height); reports the first few."""
    shown = 0
    h, w = len(rows), len(rows[0])
    for y in range(h):
        for x in range(w):
            want = colour_at(x, y, w, h)
            if rows[y][x] != want and shown < 5:
                fault("%s: pixel (%d, %d) is %s, should be %s" % (name, x, y, rows[y][x], want))
                shown += 1


def progress_background_colour(x, y, w, h):
    edge_x, edge_y = x in (0, w - 1), y in (0, h - 1)
    if edge_x and edge_y:
        return (143, 143, 143)
    if edge_x or edge_y:
        return (102, 102, 102)
    return (150, 150, 150)


def progress_fill_colour(x, y, w, h):
    return (107, 146, 25) if y == 0 else (145, 190, 52)


def check_icon(path, fault):
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        fault("uninstaller.ico: cannot read (%s)" % e)
        return
    if len(data) < 6:
        fault("uninstaller.ico: too short")
        return
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1:
        fault("uninstaller.ico: not an icon file")
        return
    sizes = []
    for i in range(count):
        if 6 + 16 * (i + 1) > len(data):
            fault("uninstaller.ico: directory runs past the file")
            return
        w, h, _, _, _, _, length, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        size = w or 256
        sizes.append(size)
        image = data[offset:offset + length]
        if offset + length > len(data) or (w or 256) != (h or 256):
            fault("uninstaller.ico: entry %d is out of bounds or not square" % i)
            continue
        if size == 256:
            if image[:8] != b"\x89PNG\r\n\x1a\n" or struct.unpack_from(">II", image, 16) != (256, 256):
                fault("uninstaller.ico: the 256 px entry is not a 256 x 256 PNG")
        else:
            info = struct.unpack_from("<IiiHH", image, 0)
            mask = ((size + 31) // 32) * 4 * size
            if info != (40, size, size * 2, 1, 32) or length != 40 + size * size * 4 + mask:
                fault("uninstaller.ico: the %d px entry is not a 32-bit image with an AND mask" % size)
    if sorted(sizes) != ICON_SIZES:
        fault("uninstaller.ico: sizes %s, not %s" % (sorted(sizes), ICON_SIZES))


def check_source(path, shape_path, fault):
    try:
        with open(path, encoding="ascii") as f:
            text = f.read()
        with open(shape_path, "rb") as f:
            shape = f.read()
    except (OSError, UnicodeDecodeError) as e:
        fault("shape_picture.cpp: cannot read (%s)" % e)
        return
    if not text.startswith('#include "uninstaller/shape_picture.h"\n'):
        fault("shape_picture.cpp: does not start by including uninstaller/shape_picture.h")
    array = re.search(r"const uint8_t ShapePicturePacked\[\] = \{([^}]*)\};", text)
    if not array:
        fault("shape_picture.cpp: no ShapePicturePacked array")
        return
    values = bytes(int(v, 0) for v in array.group(1).replace(",", " ").split())
    expanded = packing.unpack(values)
    if expanded != shape:
        fault("shape_picture.cpp: its %d bytes expand to %d bytes that differ from shape.bmp's %d"
              % (len(values), len(expanded), len(shape)))
    if "const uint32_t ShapePicturePackedSize = sizeof ShapePicturePacked;" not in text:
        fault("shape_picture.cpp: no ShapePicturePackedSize")
    if "const uint32_t ShapePictureSize = %d;" % len(shape) not in text:
        fault("shape_picture.cpp: no ShapePictureSize of shape.bmp's %d bytes" % len(shape))


def check_simplified(folder, fault):
    for name, digest in SIMPLIFIED_SHA256.items():
        try:
            with open(os.path.join(folder, name), "rb") as f:
                data = f.read()
        except OSError:
            continue  # read_bmp has said so
        if hashlib.sha256(data).hexdigest() != digest:
            fault("%s: not the simplified Chinese picture of old, byte for byte" % name)


def ink_box(rows, blank, area):
    """The box (inclusive) of the pixels in area (left, top, right, bottom)
    that differ from blank's, or None."""
    left, top, right, bottom = area
    box = None
    for y in range(top, bottom):
        for x in range(left, right):
            if rows[y][x] != blank[y][x]:
                box = (x, y, x, y) if box is None else (
                    min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y))
    return box


def check_caption(name, box, origin, fault):
    """A caption's ink lies inside its button, clear of the frame, and is
    centred to a pixel or two."""
    if box is None:
        fault("%s: no caption at %s" % (name, (origin,)))
        return
    x0, y0 = origin
    left, top, right, bottom = box[0] - x0, box[1] - y0, box[2] - x0, box[3] - y0
    if left < LABEL_MARGIN or top < LABEL_MARGIN or right >= BUTTON_W - LABEL_MARGIN or \
            bottom >= BUTTON_H - LABEL_MARGIN:
        fault("%s: the caption's ink (%d, %d)-(%d, %d) reaches the button's edge" % (name, left, top, right, bottom))
    if abs(left - (BUTTON_W - 1 - right)) > 2 or abs(top - (BUTTON_H - 1 - bottom)) > 2:
        fault("%s: the caption's ink (%d, %d)-(%d, %d) is not centred" % (name, left, top, right, bottom))


def check_languages(pictures, fault):
    """Each language's pictures: the simplified ones but for their words,
    which lie inside their places."""
    base = pictures["background.bmp"]
    for language in OTHER_LANGUAGES + ("",):
        suffix = "_" + language if language else ""
        background = pictures["background%s.bmp" % suffix]
        if not background or not base:
            continue
        name = "background%s.bmp" % suffix
        box = ink_box(background, base, (0, 0, WIDTH, HEIGHT)) if language else None
        inside = [TITLE_AREA] + [(x, y, x + BUTTON_W, y + BUTTON_H) for x, y in BAND_BUTTONS]
        for y in range(HEIGHT):
            for x in range(WIDTH):
                if box and background[y][x] != base[y][x] and not any(
                        a[0] <= x < a[2] and a[1] <= y < a[3] for a in inside):
                    fault("%s: pixel (%d, %d) differs from the simplified background outside the words' places"
                          % (name, x, y))
                    box = None
        for button in ("cancel", "confirm"):
            rows = pictures["%s%s.bmp" % (button, suffix)]
            if rows:
                # The face is a gradient from top to bottom: each row's
                # colour is its colour just inside the frame.
                face = [[row[2]] * BUTTON_W for row in rows]
                check_caption("%s%s.bmp" % (button, suffix),
                              ink_box(rows, face, (2, 2, BUTTON_W - 2, BUTTON_H - 2)), (0, 0), fault)


def check_sets(path, pictures, folder, fault):
    """artwork_sets.cpp: each set's patches, expanded and drawn over the
    simplified background, give the language's background; its buttons
    expand to the language's files."""
    try:
        with open(path, encoding="ascii") as f:
            text = f.read()
        with open(os.path.join(folder, "background.bmp"), "rb") as f:
            base = f.read()
    except (OSError, UnicodeDecodeError) as e:
        fault("artwork_sets.cpp: cannot read (%s)" % e)
        return
    arrays = {name: bytes(int(v) for v in body.replace(",", " ").split())
              for name, body in re.findall(r"static const uint8_t (\w+)\[\] = \{([^}]*)\};", text)}
    for language in OTHER_LANGUAGES:
        stem = language.capitalize()
        patches = re.search(r"k%sPatches\[\] = \{(.*)\};" % stem, text)
        whole = re.search(r"ArtworkSet %sArtwork = \{k%sPatches, (\d+), \{(\w+), (\d+), (\d+)\}, "
                          r"\{(\w+), (\d+), (\d+)\}\};" % (stem, stem), text)
        if not patches or not whole:
            fault("artwork_sets.cpp: no %sArtwork" % stem)
            continue
        composed = bytearray(base)
        entries = re.findall(r"\{(\d+), (\d+), \{(\w+), (\d+), (\d+)\}\}", patches.group(1))
        if len(entries) != int(whole.group(1)):
            fault("artwork_sets.cpp: %sArtwork counts %s patches, lists %d" % (stem, whole.group(1), len(entries)))
        for left, top, array, packed, size in entries:
            patch = packing.unpack(arrays.get(array, b""))
            if len(arrays.get(array, b"")) != int(packed) or len(patch) != int(size):
                fault("artwork_sets.cpp: %s is not %s bytes expanding to %s" % (array, packed, size))
                continue
            width, height = struct.unpack_from("<ii", patch, 18)
            stride, base_stride = (width * 3 + 3) & ~3, (WIDTH * 3 + 3) & ~3
            for y in range(height):
                row = patch[54 + (height - 1 - y) * stride:][:width * 3]
                at = 54 + (HEIGHT - 1 - int(top) - y) * base_stride + int(left) * 3
                composed[at:at + width * 3] = row
        with open(os.path.join(folder, "background_%s.bmp" % language), "rb") as f:
            if bytes(composed) != f.read():
                fault("artwork_sets.cpp: %sArtwork's patches do not make background_%s.bmp" % (stem, language))
        for button, (array, packed, size) in (("cancel", whole.group(2, 3, 4)), ("confirm", whole.group(5, 6, 7))):
            with open(os.path.join(folder, "%s_%s.bmp" % (button, language)), "rb") as f:
                if packing.unpack(arrays.get(array, b"")) != f.read():
                    fault("artwork_sets.cpp: %s does not expand to %s_%s.bmp" % (array, button, language))


# Drawn for 200 %: every picture but the shape, twice as wide and high,
# stating 192 dpi (7559 pixels per metre), which the program reads as the
# scale it was drawn for.
LARGE_PER_METRE = 7559
LARGE_FILL_EXTRA = 2


def large_name(name):
    return name[:-4] + "_200.bmp"


def check_large(folder, fault):
    """The 200 % pictures: sizes and stated resolution; the progress bar's
    pictures its 100 % pictures with each pixel doubled (their colours are
    exact; the fill's last row repeated twice more); and artwork_large.cpp, whose patches over the 100 % background
    with each pixel doubled give each language's 200 % background, and
    whose buttons expand to their files."""
    large = {}
    for name, (width, height) in PICTURES.items():
        if name == "shape.bmp":
            continue
        path = os.path.join(folder, large_name(name))
        # The fill has two more rows of its colour, for 125 %.
        extra = LARGE_FILL_EXTRA if name == "progress_fill.bmp" else 0
        large[name] = read_bmp(path, (2 * width, 2 * height + extra), fault)
        if large[name] and struct.unpack_from("<ii", open(path, "rb").read(), 38) != (LARGE_PER_METRE,) * 2:
            fault("%s: does not state 192 dpi" % large_name(name))
    for name in ("progress_background.bmp", "progress_fill.bmp"):
        small = read_bmp(os.path.join(folder, name), PICTURES[name], fault)
        if small and large[name] and any(large[name][y][x] != small[min(y // 2, len(small) - 1)][x // 2]
                                         for y in range(len(large[name])) for x in range(len(large[name][0]))):
            fault("%s: not %s with each pixel doubled" % (large_name(name), name))
    try:
        with open(os.path.join(folder, "artwork_large.cpp"), encoding="ascii") as f:
            text = f.read()
    except (OSError, UnicodeDecodeError) as e:
        fault("artwork_large.cpp: cannot read (%s)" % e)
        return
    arrays = {name: packing.unpack(bytes(int(v) for v in body.replace(",", " ").split()))
              for name, body in re.findall(r"static const uint8_t (\w+)\[\] = \{([^}]*)\};", text)}
    base = read_bmp(os.path.join(folder, "background.bmp"), (WIDTH, HEIGHT), fault)
    if not base:
        return
    doubled = [[row[x // 2] for x in range(2 * WIDTH)] for row in base for _ in range(2)]
    for language in ("simplified",) + OTHER_LANGUAGES:
        stem = "Large" + language.capitalize()
        suffix = "" if language == "simplified" else "_" + language
        patches = re.search(r"k%sPatches\[\] = \{(.*)\};" % stem, text)
        if not patches:
            fault("artwork_large.cpp: no patches of %s" % language)
            continue
        composed = [list(row) for row in doubled]
        for left, top, array in re.findall(r"\{(\d+), (\d+), \{(\w+), \d+, \d+\}\}", patches.group(1)):
            data = arrays.get(array, b"")
            width, height = struct.unpack_from("<ii", data, 18)
            stride = (width * 3 + 3) & ~3
            for y in range(height):
                row = data[54 + (height - 1 - y) * stride:][:width * 3]
                composed[int(top) + y][int(left):int(left) + width] = [
                    (row[3 * x + 2], row[3 * x + 1], row[3 * x]) for x in range(width)]
        if composed != large["background%s.bmp" % suffix]:
            fault("artwork_large.cpp: the %s patches do not make background%s_200.bmp" % (language, suffix))
        for button in ("cancel", "confirm"):
            with open(os.path.join(folder, "%s%s_200.bmp" % (button, suffix)), "rb") as f:
                if arrays.get("k%s%s" % (stem, button.capitalize())) != f.read():
                    fault("artwork_large.cpp: the %s %s button is not %s%s_200.bmp" % (language, button, button, suffix))


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: check_uninstaller_artwork.py ARTWORK_DIR\n")
        return 2
    folder = argv[1]
    fault = Faults()
    pictures = {name: read_bmp(os.path.join(folder, name), size, fault)
                for name, size in PICTURES.items()}
    if pictures["shape.bmp"]:
        check_shape(pictures["shape.bmp"], fault)
    if pictures["progress_background.bmp"]:
        check_exact("progress_background.bmp", pictures["progress_background.bmp"],
                    progress_background_colour, fault)
    if pictures["progress_fill.bmp"]:
        check_exact("progress_fill.bmp", pictures["progress_fill.bmp"], progress_fill_colour, fault)
    check_icon(os.path.join(folder, "uninstaller.ico"), fault)
    check_source(os.path.join(folder, "shape_picture.cpp"), os.path.join(folder, "shape.bmp"), fault)
    check_simplified(folder, fault)
    if all(pictures.values()):
        check_languages(pictures, fault)
    check_sets(os.path.join(folder, "artwork_sets.cpp"), pictures, folder, fault)
    check_large(folder, fault)
    for text in fault.list:
        print(text)
    print("uninstaller artwork: %s" % ("%d faults" % len(fault.list) if fault.list else "ok"))
    return 1 if fault.list else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
