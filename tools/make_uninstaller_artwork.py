#!/usr/bin/env python3
"""Draws the uninstaller's skin: the window's pictures, its outline, its icon,
and the outline again as C++ data. The build runs it; nothing it writes is
edited by hand or committed.

Usage: make_uninstaller_artwork.py OUTPUT_DIR

Writes into OUTPUT_DIR:
    background.bmp            556 x 334  window background (picture 1)
    shape.bmp                 556 x 334  window outline (picture 2)
    close.bmp                  30 x 22   close button (picture 3)
    close_over.bmp             30 x 22   close button under the mouse (4)
    minimise.bmp               33 x 22   minimise button (picture 5)
    cancel.bmp                 80 x 28   cancel button (picture 6)
    confirm.bmp                80 x 28   confirm button (picture 7)
    progress_background.bmp   401 x 6    progress bar background (picture 8)
    progress_fill.bmp           5 x 5    progress fill, tiled (picture 9)
    background_LANG.bmp, cancel_LANG.bmp, confirm_LANG.bmp
                                         the same pictures with the words of
                                         LANG (traditional, english)
    artwork_sets.cpp                     those sets as patches over the
                                         background and whole buttons,
                                         compressed, as TraditionalArtwork
                                         and EnglishArtwork
    *_200.bmp                            every picture but the shape drawn
                                         for 200 % (twice as wide and high;
                                         the fill two rows higher still),
                                         stating 192 dpi
    artwork_large.cpp                    those as LargeArtworkPictures: per
                                         language, patches over the form's
                                         background with its pixels doubled,
                                         and the push buttons; then the
                                         shared pictures; all compressed
    uninstaller.ico                      main icon: 16, 32, 48 and 256 px
    shape_picture.cpp                    shape.bmp's bytes, compressed, as
                                         ShapePicturePacked[]

Needs Pillow (Debian python3-pil) and the WenQuanYi Micro Hei font (Debian
fonts-wqy-microhei). The output depends on nothing but these: no dates, no
randomness, no unordered iteration.

The window is 556 x 334 and shows at run time, over the background: the close
and minimise buttons at its top right, the question in white 16 px text
centred in (120, 151)-(424, 183), the current file name in white at
(80, 176) 400 x 16, the progress bar at (80, 197) 401 x 6, and two picture
buttons at (323, 281) and (431, 281), 80 x 28 each. The backdrop keeps those
places calm so that the white text reads well.
"""
import io
import os
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bitmap  # noqa: E402
import packing  # noqa: E402
from make_uninstaller_words import words as uninstaller_words  # noqa: E402

FONT_FILE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
FONT_INDEX = 0  # the proportional face; index 1 is the monospaced one

WIDTH, HEIGHT = 556, 334

# ---------------------------------------------------------------------------
# Palette. One family of blues, so that every picture sits on the backdrop
# without a visible seam.

BACKDROP_EDGE = (9, 38, 94)       # deep blue at the window's rim
BACKDROP_CENTRE = (27, 82, 158)   # lighter behind the question; white on it
                                  # still has a contrast of about 6:1
GRID_LIFT = 9                     # the dots are this much lighter (0-255)
TOP_LINE = (5, 18, 48)            # dark navy edge line, row 0
BAND = (8, 27, 66)                # the bottom band behind the buttons
BAND_TOP = 257                    # first row of the band
BAND_SHADOW = (4, 14, 38)         # row 257: the band's edge, darker...
BAND_LIGHT = (22, 52, 104)        # ...row 258: a faint highlight under it
TITLE = (255, 255, 255)
GLOW = (120, 190, 255)            # light blue halo round the title
LIGHT_GREY = (214, 219, 228)      # button frames, glyphs and labels
BUTTON_TOP = (72, 122, 192)       # the picture buttons' lit top edge
BUTTON_FILL_TOP = (26, 66, 130)   # picture button face, top...
BUTTON_FILL_BOTTOM = (14, 44, 96) # ...to bottom
BUTTON_EDGE = (5, 20, 52)         # their outline, darker than the band
RED = (255, 0, 0)                 # the shape picture's "not the window"
WHITE = (255, 255, 255)


def font(size):
    return ImageFont.truetype(FONT_FILE, size, index=FONT_INDEX)


def lerp(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def rows_of(image):
    """An RGB image as the rows of (r, g, b) tuples that bitmap.py takes."""
    data = list(image.convert("RGB").getdata())
    w = image.width
    return [data[y * w:(y + 1) * w] for y in range(image.height)]


def crisp_text(draw, xy, text, size, fill):
    """CJK text at 12-14 px without anti-aliasing: Micro Hei's hinted outlines
    then fall on whole pixels and read like a bitmap font, where grey edges
    would only blur the strokes."""
    draw.fontmode = "1"
    draw.text(xy, text, font=font(size), fill=fill)
    draw.fontmode = "L"


def ink_box(text, size):
    """The bounding box of the text's ink when drawn at (0, 0)."""
    return font(size).getbbox(text)


# ---------------------------------------------------------------------------
# Background (picture 1).

# The words drawn into the pictures, in each language the question may be
# shown in, from the uninstaller's table of words (the program's shown texts
# and buttons' names come from it too). The simplified Chinese set is the
# form's own; the others go into the program as patches over its background
# (the title, the band's buttons) and as whole push buttons.
def drawn_words():
    table = uninstaller_words(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "uninstaller",
                                           "words.toml"))
    title, band_first = table["drawn"]["title"], table["drawn"]["continue"]
    cancel, confirm = table["shown"]["kCancelName"], table["shown"]["kConfirmName"]
    return {language: {"title": title[key], "band": (band_first[key], cancel[key]),
                       "cancel": cancel[key], "confirm": confirm[key]}
            for language, key in (("simplified", "chinese"), ("traditional", "traditional"),
                                  ("english", "english"))}


LANGUAGES = drawn_words()
OTHER_LANGUAGES = ("traditional", "english")
TITLE_SIZE = 20      # the title's place is 20 rows high (y 40-60); the
                     # glyphs' ink takes rows 40-57, the glow the rest
TITLE_TRACKING = 2   # six 20 px glyphs and five 2 px gaps: ink from x 34 to
                     # about 162, the glow to 165
TITLE_LEFT, TITLE_TOP = 34, 40
GLOW_RADIUS = 3      # a halo, not a blur: the letters keep their edges
GLOW_STRENGTH = 0.55 # its peak opacity; subtle on the deep blue

# The two buttons drawn into the band. Picture buttons cover them exactly at
# run time, but the background stands on its own (e.g. before they paint).
# The cancel button is hidden while the removal runs and uncovers 继续, so
# both are drawn greyed out, as buttons that cannot be pressed: a frame and
# label between the band and the light grey, on the band's own face.
BAND_BUTTONS = ((323, 281), (431, 281))
BUTTON_W, BUTTON_H = 80, 28
LABEL_SIZE = 14      # crisp without anti-aliasing at this size


def backdrop():
    image = Image.new("RGB", (WIDTH, HEIGHT))
    px = image.load()
    # The light pools a little above the middle, behind the question and the
    # progress bar (rows 151-203), and fades to the rim as an ellipse.
    cx, cy = WIDTH / 2, 165
    for y in range(BAND_TOP):
        for x in range(WIDTH):
            d = (((x - cx) / (WIDTH * 0.62)) ** 2 + ((y - cy) / (HEIGHT * 0.62)) ** 2) ** 0.5
            t = min(1.0, d)
            t = t * t * (3 - 2 * t)  # smoothstep: no visible ring at the edge
            colour = lerp(BACKDROP_CENTRE, BACKDROP_EDGE, t)
            # A fine grid of dots every 4 px, lifted more where the backdrop
            # is lighter so that it fades out towards the rim.
            if x % 4 == 1 and y % 4 == 1:
                lift = int(round(GRID_LIFT * (1.2 - t)))
                colour = tuple(min(255, c + lift) for c in colour)
            px[x, y] = colour
    for x in range(WIDTH):
        px[x, 0] = TOP_LINE
    # The band: flat navy, with a shadow line over a highlight as its edge.
    draw = ImageDraw.Draw(image)
    draw.rectangle((0, BAND_TOP, WIDTH - 1, HEIGHT - 1), fill=BAND)
    draw.line((0, BAND_TOP, WIDTH - 1, BAND_TOP), fill=BAND_SHADOW)
    draw.line((0, BAND_TOP + 1, WIDTH - 1, BAND_TOP + 1), fill=BAND_LIGHT)
    return image


def is_latin(text):
    return all(ord(ch) < 0x80 for ch in text)


def draw_title(image, title, scale=1):
    size = TITLE_SIZE * scale
    f = font(size)
    mask = Image.new("L", image.size, 0)
    md = ImageDraw.Draw(mask)
    x = TITLE_LEFT * scale
    top = TITLE_TOP * scale - ink_box(title, size)[1]  # ink starts at row 40
    if is_latin(title):
        # Latin letters keep the font's own spacing and kerning.
        md.text((x - ink_box(title, size)[0], top), title, font=f, fill=255)
    for ch in title if not is_latin(title) else ():
        md.text((x, top), ch, font=f, fill=255)
        x += int(f.getlength(ch)) + TITLE_TRACKING * scale
    halo = mask.filter(ImageFilter.GaussianBlur(GLOW_RADIUS * scale))
    halo = halo.point(lambda v: int(v * GLOW_STRENGTH))
    image.paste(Image.new("RGB", image.size, GLOW), (0, 0), halo)
    image.paste(Image.new("RGB", image.size, TITLE), (0, 0), mask)


def draw_band_buttons(image, labels, scale=1):
    draw = ImageDraw.Draw(image)
    greyed = lerp(BAND, LIGHT_GREY, 0.45)
    w, h = BUTTON_W * scale, BUTTON_H * scale
    for (x, y), label in zip(BAND_BUTTONS, labels):
        x, y = x * scale, y * scale
        draw.rectangle((x, y, x + w - 1, y + h - 1), fill=BAND, outline=greyed, width=scale)
        centre_label(draw, (x, y), label, spacing=0, colour=greyed, scale=scale)


def label_text(draw, xy, text, size, colour):
    """Crisp at 100 %; from 200 % on the glyphs are large enough for the
    font's own smooth edges."""
    if size < 20:
        crisp_text(draw, xy, text, size, colour)
    else:
        draw.text(xy, text, font=font(size), fill=colour)


def centre_label(draw, origin, label, spacing, colour=LIGHT_GREY, scale=1):
    """Two glyphs centred on an 80 x 28 button, `spacing` px apart; a Latin
    word centred by its ink. All of it times scale."""
    size = LABEL_SIZE * scale
    w, h = BUTTON_W * scale, BUTTON_H * scale
    f = font(size)
    if is_latin(label):
        box = ink_box(label, size)
        x = origin[0] + (w - (box[2] - box[0])) // 2 - box[0]
        y = origin[1] + (h - (box[3] - box[1])) // 2 - box[1]
        label_text(draw, (x, y), label, size, colour)
        return
    advance = int(f.getlength(label[0]))
    width = advance * len(label) + spacing * (len(label) - 1)
    box = ink_box(label, size)
    x = origin[0] + (w - width) // 2
    y = origin[1] + (h - (box[3] - box[1])) // 2 - box[1]
    for ch in label:
        label_text(draw, (x, y), ch, size, colour)
        x += advance + spacing


def background(language, scale=1):
    """At 200 % the backdrop is the 100 % one with each pixel doubled: its
    dotted grid and its gradient have no detail to gain, and the program
    makes it so at run time. The words are drawn anew at the scale."""
    words = LANGUAGES[language]
    image = backdrop()
    if scale != 1:
        image = image.resize((WIDTH * scale, HEIGHT * scale), Image.NEAREST)
    draw_title(image, words["title"], scale)
    draw_band_buttons(image, words["band"], scale)
    return image


# ---------------------------------------------------------------------------
# Shape (picture 2): white is the window, pure red is cut away. Each corner
# is rounded along a quarter circle of radius 5.5 px: a pixel at least half
# outside the arc is red, one partly outside is white tinted towards red by
# its share (pale pink, as a drawing program's smoothing leaves it; only exact
# red counts as cut). That is three red pixels in the corner row, two in the
# next, one in the third.

CORNER_RADIUS_TWICE = 11   # 5.5 px, kept in halves so the sums stay exact
SAMPLES = 16               # per axis, per pixel


def corner_coverage(x, y):
    """How much of pixel (x, y) of the top-left corner lies outside the arc,
    as a count out of SAMPLES squared."""
    scale = 2 * SAMPLES                  # sample positions in 1/(2 SAMPLES) px
    r = CORNER_RADIUS_TWICE * SAMPLES    # the radius in those units
    outside = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            px = x * scale + 2 * sx + 1
            py = y * scale + 2 * sy + 1
            if px < r and py < r and (px - r) ** 2 + (py - r) ** 2 > r * r:
                outside += 1
    return outside


def shape():
    image = Image.new("RGB", (WIDTH, HEIGHT), WHITE)
    px = image.load()
    full = SAMPLES * SAMPLES
    reach = (CORNER_RADIUS_TWICE + 1) // 2
    for y in range(reach):
        for x in range(reach):
            c = corner_coverage(x, y)
            if c == 0:
                continue
            if 2 * c >= full:
                colour = RED
            else:
                g = 255 - (255 * c + full // 2) // full
                colour = (255, g, g)
            for cx, cy in ((x, y), (WIDTH - 1 - x, y), (x, HEIGHT - 1 - y),
                           (WIDTH - 1 - x, HEIGHT - 1 - y)):
                px[cx, cy] = colour
    return image


# ---------------------------------------------------------------------------
# Close and minimise (pictures 3-5). They sit at the top right, below the
# navy edge line, so their squares take up the backdrop's rim colour as a
# fine 1 px checker of two close blues averaging to that colour: a quiet
# texture that marks them as buttons without a frame or a seam.

CHECKER = ((12, 44, 104), (7, 33, 86))
OVER_TOP = (214, 46, 46)     # close under the mouse: red at the top...
OVER_BOTTOM = (22, 64, 140)  # ...to the backdrop's blue at the bottom
SUPER = 8                    # supersampling for the glyphs' diagonals


def checker(w, h):
    """One pixel a square at every scale: the texture stays as fine."""
    image = Image.new("RGB", (w, h))
    px = image.load()
    for y in range(h):
        for x in range(w):
            px[x, y] = CHECKER[(x + y) % 2]
    return image


def cross_mask(w, h, scale=1):
    """An x of 10 x 10 px, 1.5 px strokes, centred in the square (times
    scale). The strokes run through pixel centres, so each diagonal pixel is
    fully lit and only its neighbours are partly: crisp, not smeared over two
    pixels."""
    big = Image.new("L", (w * SUPER, h * SUPER), 0)
    d = ImageDraw.Draw(big)
    half = 4.5 * scale
    cx, cy = w / 2, h / 2
    for (x0, y0, x1, y1) in ((cx - half, cy - half, cx + half, cy + half),
                             (cx - half, cy + half, cx + half, cy - half)):
        d.line([(x0 * SUPER, y0 * SUPER), (x1 * SUPER, y1 * SUPER)],
               fill=255, width=int(1.5 * scale * SUPER))
    return big.reduce(SUPER)


def close_button(base, scale=1):
    image = base.copy()
    image.paste(Image.new("RGB", image.size, LIGHT_GREY), (0, 0),
                cross_mask(*image.size, scale=scale))
    return image


def gradient(w, h, top, bottom):
    image = Image.new("RGB", (w, h))
    d = ImageDraw.Draw(image)
    for y in range(h):
        d.line((0, y, w - 1, y), fill=lerp(top, bottom, y / (h - 1)))
    return image


def minimise_button(scale=1):
    # An 11 x 2 bar (odd, to centre on the odd width) ending on the row where
    # the x's lower arms end: the pair reads as one row of window buttons.
    image = checker(33 * scale, 22 * scale)
    d = ImageDraw.Draw(image)
    d.rectangle((11 * scale, 14 * scale, 22 * scale - 1, 16 * scale - 1), fill=LIGHT_GREY)
    return image


# ---------------------------------------------------------------------------
# Cancel and confirm (pictures 6 and 7).

LABEL_SPACING = 12   # the two glyphs stand apart, as on a wide push button


def push_button(label, scale=1):
    w, h, s = BUTTON_W * scale, BUTTON_H * scale, scale
    image = gradient(w, h, BUTTON_FILL_TOP, BUTTON_FILL_BOTTOM)
    d = ImageDraw.Draw(image)
    d.rectangle((0, 0, w - 1, h - 1), outline=BUTTON_EDGE, width=s)
    d.rectangle((s, s, w - s - 1, 2 * s - 1), fill=BUTTON_TOP)   # the lit top edge
    # Band-coloured corner pixels round the button off against the band.
    for x, y in ((0, 0), (w - s, 0), (0, h - s), (w - s, h - s)):
        d.rectangle((x, y, x + s - 1, y + s - 1), fill=BAND)
    centre_label(d, (0, 0), label, LABEL_SPACING * s, scale=s)
    return image


# ---------------------------------------------------------------------------
# Progress bar (pictures 8 and 9): fixed greys and greens.

PROGRESS_OUTLINE = (102, 102, 102)
PROGRESS_CORNER = (143, 143, 143)   # softens the outline's corners
PROGRESS_INSIDE = (150, 150, 150)
FILL_TOP = (107, 146, 25)           # a darker top row gives the fill depth
FILL = (145, 190, 52)


def progress_background(scale=1):
    w, h = 401 * scale, 6 * scale
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            edge_x = x < scale or x >= w - scale
            edge_y = y < scale or y >= h - scale
            if edge_x and edge_y:
                row.append(PROGRESS_CORNER)
            elif edge_x or edge_y:
                row.append(PROGRESS_OUTLINE)
            else:
                row.append(PROGRESS_INSIDE)
        rows.append(row)
    return rows


# Rows of the fill added below the 200 % picture: resampled for 125 %, a
# 10 x 10 tile would be 6 px high in a 7 px high fill and show its darker
# top row again at the bottom.
LARGE_FILL_EXTRA = 2


def progress_fill(scale=1):
    extra = LARGE_FILL_EXTRA if scale > 1 else 0
    return [[FILL_TOP] * 5 * scale] * scale + [[FILL] * 5 * scale for _ in range(4 * scale + extra)]


# ---------------------------------------------------------------------------
# Icon: a rounded deep blue tile with a white eject mark (a triangle over a
# bar: "take it out") and a light blue glow under the mark, the skin's own
# colours. 16, 32 and 48 px as 32-bit images with an AND mask; 256 px as a
# PNG entry, which Windows reads from Vista on.

ICON_TOP = (52, 128, 226)     # tile gradient, lit from above...
ICON_BOTTOM = (9, 42, 112)    # ...to the backdrop's deep blue
ICON_EDGE = (4, 22, 66)       # a dark rim keeps the tile apart on light desktops
ICON_SHINE = (118, 176, 246)  # a 1 px highlight inside the rim's top

# Per size: margin round the tile, its corner radius, and the mark's box
# (left, top, right, bottom, in px from the tile's top left, edges on whole
# pixels so that the bar and the triangle's base stay sharp).
ICON_LAYOUT = {
    16: (0, 3, (3, 4, 13, 12)),
    32: (1, 6, (7, 8, 25, 24)),
    48: (2, 9, (11, 12, 37, 36)),
    256: (12, 46, (60, 66, 196, 190)),
}
ICON_SS = 8   # supersampling for the round corners and the mark's diagonals


def eject_16():
    """The 16 px mark pixel by pixel: a triangle whose rows widen by one pixel
    on each side (clean 45 degree steps), a clear row, then a 10 x 2 bar."""
    mask = Image.new("L", (16, 16), 0)
    px = mask.load()
    for i in range(5):
        for x in range(7 - i, 9 + i):
            px[x, 4 + i] = 255
    for y in (10, 11):
        for x in range(3, 13):
            px[x, y] = 255
    return mask


def eject_mask(size, box):
    if size == 16:
        return eject_16()
    s = ICON_SS
    left, top, right, bottom = box
    w = right - left
    big = Image.new("L", (size * s, size * s), 0)
    d = ImageDraw.Draw(big)
    bar_h = round(w * 0.18)          # the bar: 18 % of the mark's width
    gap = round(w * 0.16)            # and a clear gap above it
    tri_bottom = bottom - bar_h - gap
    # Pillow fills a polygon's last row and column too: stop one sample short
    # so the base does not bleed a grey line into the gap.
    d.polygon([(left * s, tri_bottom * s - 1), (right * s - 1, tri_bottom * s - 1),
               ((left + right) / 2 * s - 0.5, top * s)], fill=255)
    d.rectangle((left * s, (bottom - bar_h) * s, right * s - 1, bottom * s - 1), fill=255)
    return big.reduce(s)


def icon_picture(size):
    margin, radius, box = ICON_LAYOUT[size]
    s = ICON_SS
    # Tile shape, supersampled for smooth corners.
    big = Image.new("L", (size * s, size * s), 0)
    ImageDraw.Draw(big).rounded_rectangle(
        (margin * s, margin * s, (size - margin) * s - 1, (size - margin) * s - 1),
        radius=radius * s, fill=255)
    tile = big.reduce(s)
    inner_big = Image.new("L", (size * s, size * s), 0)
    rim = 1 if size < 256 else 3   # rim width: 1 px, 3 px on the big icon
    ImageDraw.Draw(inner_big).rounded_rectangle(
        ((margin + rim) * s, (margin + rim) * s,
         (size - margin - rim) * s - 1, (size - margin - rim) * s - 1),
        radius=max(1, radius - rim) * s, fill=255)
    inner = inner_big.reduce(s)

    colour = Image.new("RGB", (size, size), ICON_EDGE)
    face = gradient(size, size, ICON_TOP, ICON_BOTTOM)
    colour.paste(face, (0, 0), inner)
    # The shine: the inner face's top rows, lighter, fading out in 1/3.
    shine = Image.new("L", (size, size), 0)
    sd = ImageDraw.Draw(shine)
    for y in range(size):
        f = 1 - (y - margin - rim) / (size * 0.33)
        if 0 <= f <= 1:
            sd.line((0, y, size - 1, y), fill=int(90 * f))
    colour.paste(Image.new("RGB", (size, size), ICON_SHINE), (0, 0),
                 ImageChops.multiply(shine, inner))

    mark = eject_mask(size, tuple(v + margin if size == 16 else v for v in box))
    if size >= 48:
        # The glow: the mark blurred in light blue, as on the title. Below
        # 48 px it would only fill the gap and soften the mark's edges.
        halo = mark.filter(ImageFilter.GaussianBlur(size * 0.05))
        halo = halo.point(lambda v: int(v * 0.7))
        colour.paste(Image.new("RGB", (size, size), GLOW), (0, 0),
                     ImageChops.multiply(halo, inner))
    colour.paste(Image.new("RGB", (size, size), WHITE), (0, 0), mark)
    image = colour.convert("RGBA")
    image.putalpha(tile)
    return image


def icon_file():
    images = []
    for size in (16, 32, 48, 256):
        picture = icon_picture(size)
        if size == 256:
            out = io.BytesIO()
            picture.save(out, format="PNG", optimize=False, compress_level=9)
            data = out.getvalue()
        else:
            data = bitmap.icon_image([list(r) for r in _rgba_rows(picture)])
        images.append((size, size, data))
    return bitmap.icon_file(images)


def _rgba_rows(image):
    data = list(image.getdata())
    w = image.width
    return [data[y * w:(y + 1) * w] for y in range(image.height)]


# ---------------------------------------------------------------------------
# The shape picture as C++ data, stored compressed, so the program can cut
# its window without a picture resource.

def shape_source(data):
    packed = packing.pack(data)
    lines = ['#include "uninstaller/shape_picture.h"', "",
             "// Generated by tools/make_uninstaller_artwork.py from shape.bmp.",
             "const uint8_t ShapePicturePacked[] = {"]
    for i in range(0, len(packed), 32):
        lines.append("  " + ",".join(str(b) for b in packed[i:i + 32]) + ",")
    lines.append("};")
    lines.append("const uint32_t ShapePicturePackedSize = sizeof ShapePicturePacked;")
    lines.append("const uint32_t ShapePictureSize = %d;" % len(data))
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------------------
# The other languages' sets as C++ data: each background as the simplified
# one with patches drawn over it (the title's place and the band's), each a
# BMP of the smallest rectangle that holds every pixel that differs, and
# the push buttons whole; all compressed (tools/packing.py).

def background_patches(base, other, scale=1):
    patches = []
    width = WIDTH * scale
    for top, bottom in ((0, BAND_TOP * scale), (BAND_TOP * scale, HEIGHT * scale)):
        box = ImageChops.difference(base.crop((0, top, width, bottom)),
                                    other.crop((0, top, width, bottom))).getbbox()
        if box:
            left, y0, right, y1 = box
            patch = other.crop((left, top + y0, right, top + y1))
            patches.append((left, top + y0, bitmap.bmp_bytes(rows_of(patch))))
    return patches


def packed_entry(name, data):
    packed = packing.pack(data)
    lines = ["static const uint8_t %s[] = {" % name]
    for i in range(0, len(packed), 32):
        lines.append("  " + ",".join(str(b) for b in packed[i:i + 32]) + ",")
    lines.append("};")
    return lines, "{%s, %d, %d}" % (name, len(packed), len(data))


def sets_source(sets):
    lines = ['#include "uninstaller/artwork_sets.h"', "",
             "// Generated by tools/make_uninstaller_artwork.py.", ""]
    for language, (patches, cancel, confirm) in sets.items():
        stem = language.capitalize()
        body, entry = artwork_set(stem, patches, cancel, confirm)
        lines += body
        lines.append("extern const ArtworkSet %sArtwork = %s;" % (stem, entry))
        lines.append("")
    return "\n".join(lines)


def artwork_set(stem, patches, cancel, confirm):
    """A language's patches and push buttons as packed arrays, and the
    ArtworkSet initialiser that names them."""
    lines, entries = [], []
    for i, (left, top, data) in enumerate(patches):
        body, entry = packed_entry("k%sPatch%d" % (stem, i), data)
        lines += body
        entries.append("{%d, %d, %s}" % (left, top, entry))
    body, cancel_entry = packed_entry("k%sCancel" % stem, cancel)
    lines += body
    body, confirm_entry = packed_entry("k%sConfirm" % stem, confirm)
    lines += body
    lines.append("static const PicturePatch k%sPatches[] = {%s};" % (stem, ", ".join(entries)))
    return lines, "{k%sPatches, %d, %s, %s}" % (stem, len(patches), cancel_entry, confirm_entry)


# ---------------------------------------------------------------------------
# The pictures drawn for 200 %, as C++ data of their own: for each language
# the patches that make its 200 % background out of the form's background
# with every pixel doubled (the words, sharp), and its push buttons; then
# the pictures every language shares. Larger scales than 100 % use them,
# resampled to the scale in force (frame/ui/picture.cpp).

LARGE = 2
LARGE_PER_METRE = bitmap.per_metre(96 * LARGE)
ARTWORK_LANGUAGES = ("simplified", "traditional", "english")  # ArtworkLanguage's order
SHARED_LARGE = ("close", "close_over", "minimise", "progress_background", "progress_fill")


def large_bmp(image_or_rows):
    rows = image_or_rows if isinstance(image_or_rows, list) else rows_of(image_or_rows)
    return bitmap.bmp_bytes(rows, LARGE_PER_METRE)


def large_pictures():
    """Every 200 % picture by file name, and the sets' data."""
    files = {
        "close_200.bmp": large_bmp(close_button(checker(30 * LARGE, 22 * LARGE), LARGE)),
        "close_over_200.bmp": large_bmp(close_button(
            gradient(30 * LARGE, 22 * LARGE, OVER_TOP, OVER_BOTTOM), LARGE)),
        "minimise_200.bmp": large_bmp(minimise_button(LARGE)),
        "progress_background_200.bmp": large_bmp(progress_background(LARGE)),
        "progress_fill_200.bmp": large_bmp(progress_fill(LARGE)),
    }
    doubled = background("simplified").resize((WIDTH * LARGE, HEIGHT * LARGE), Image.NEAREST)
    sets = {}
    for language in ARTWORK_LANGUAGES:
        words = LANGUAGES[language]
        suffix = "" if language == "simplified" else "_" + language
        picture = background(language, LARGE)
        files["background%s_200.bmp" % suffix] = large_bmp(picture)
        for button in ("cancel", "confirm"):
            files["%s%s_200.bmp" % (button, suffix)] = large_bmp(push_button(words[button], LARGE))
        sets[language] = (background_patches(doubled, picture, LARGE),
                          files["cancel%s_200.bmp" % suffix], files["confirm%s_200.bmp" % suffix])
    return files, sets


def large_source(files, sets):
    lines = ['#include "uninstaller/artwork_sets.h"', "",
             "// Generated by tools/make_uninstaller_artwork.py: the pictures drawn for 200 %.", ""]
    set_entries = []
    for language in ARTWORK_LANGUAGES:
        body, entry = artwork_set("Large" + language.capitalize(), *sets[language])
        lines += body
        set_entries.append(entry)
    shared = []
    for name in SHARED_LARGE:
        body, entry = packed_entry("kLarge_%s" % name, files["%s_200.bmp" % name])
        lines += body
        shared.append(entry)
    lines.append("extern const LargeArtwork LargeArtworkPictures = {")
    lines.append("  {%s}," % ", ".join(set_entries))
    lines.append("  %s," % ", ".join(shared))
    lines.append("};")
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_uninstaller_artwork.py OUTPUT_DIR\n")
        return 2
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    shape_bmp = bitmap.bmp_bytes(rows_of(shape()))
    backgrounds = {language: background(language) for language in LANGUAGES}
    files = {
        "background.bmp": bitmap.bmp_bytes(rows_of(backgrounds["simplified"])),
        "shape.bmp": shape_bmp,
        "close.bmp": bitmap.bmp_bytes(rows_of(close_button(checker(30, 22)))),
        "close_over.bmp": bitmap.bmp_bytes(rows_of(close_button(
            gradient(30, 22, OVER_TOP, OVER_BOTTOM)))),
        "minimise.bmp": bitmap.bmp_bytes(rows_of(minimise_button())),
        "cancel.bmp": bitmap.bmp_bytes(rows_of(push_button(LANGUAGES["simplified"]["cancel"]))),
        "confirm.bmp": bitmap.bmp_bytes(rows_of(push_button(LANGUAGES["simplified"]["confirm"]))),
        "progress_background.bmp": bitmap.bmp_bytes(progress_background()),
        "progress_fill.bmp": bitmap.bmp_bytes(progress_fill()),
        "uninstaller.ico": icon_file(),
        "shape_picture.cpp": shape_source(shape_bmp).encode("ascii"),
    }
    sets = {}
    for language in OTHER_LANGUAGES:
        words = LANGUAGES[language]
        files["background_%s.bmp" % language] = bitmap.bmp_bytes(rows_of(backgrounds[language]))
        for button in ("cancel", "confirm"):
            files["%s_%s.bmp" % (button, language)] = bitmap.bmp_bytes(rows_of(push_button(words[button])))
        sets[language] = (background_patches(backgrounds["simplified"], backgrounds[language]),
                          files["cancel_%s.bmp" % language], files["confirm_%s.bmp" % language])
    files["artwork_sets.cpp"] = sets_source(sets).encode("ascii")
    large_files, large_sets = large_pictures()
    files.update(large_files)
    files["artwork_large.cpp"] = large_source(large_files, large_sets).encode("ascii")
    # Always written: the build's rule compares times, not contents.
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
