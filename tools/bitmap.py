"""Writers for the small image files that the build generates: 24-bit BMP
pictures, icon files and monochrome cursor files.

Pictures are given as rows of (red, green, blue) tuples, top row first.
"""
import struct


# 72 dpi, what drawing programs write; the programs take it for 100 %.
DEFAULT_PER_METRE = 2835


def per_metre(dpi):
    """A resolution in dots per inch as a BMP states it, pixels per metre."""
    return (dpi * 10000 + 127) // 254


def bmp_bytes(rows, resolution=DEFAULT_PER_METRE):
    """A whole 24-bit bottom-up BMP file of the picture; resolution in pixels
    per metre tells the programs the scale it was drawn for."""
    height = len(rows)
    width = len(rows[0])
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):
        for red, green, blue in row:
            pixels += bytes((blue, green, red))
        pixels += bytes(stride - width * 3)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), resolution, resolution, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + bytes(pixels)


def _and_mask(rows, transparent):
    """1-bit mask rows, bottom-up, each padded to 32 bits: 1 where transparent."""
    width = len(rows[0])
    stride = ((width + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, pixel in enumerate(row):
            if transparent(pixel):
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    return bytes(mask)


def icon_image(rows):
    """One 32-bit image of an icon file; pixels are (r, g, b, a)."""
    height = len(rows)
    width = len(rows[0])
    info = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colours = bytearray()
    for row in reversed(rows):
        for red, green, blue, alpha in row:
            colours += bytes((blue, green, red, alpha))
    return info + bytes(colours) + _and_mask(rows, lambda p: p[3] == 0)


def icon_file(images):
    """An icon file of (width, height, image bytes) entries."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    data = b""
    for width, height, image in images:
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
        data += image
    return directory + entries + data


def _cursor_image(art, scale):
    """One monochrome image of a cursor file: the art with each character
    scale x scale pixels, padded to 32 * scale square."""
    size = 32 * scale
    rows = []
    for line in art:
        wide = "".join(c * scale for c in line.ljust(32)[:32])
        rows += [wide] * scale
    rows += [" " * size] * (size - len(rows))
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    stride = size // 8
    xor = bytearray()
    for line in reversed(rows):
        bits = bytearray(stride)
        for x, c in enumerate(line):
            if c == "o":
                bits[x // 8] |= 0x80 >> (x % 8)
        xor += bits
    mask = _and_mask([list(line) for line in rows], lambda c: c not in "#o")
    return info + palette + bytes(xor) + mask


def cursor_file(art, hotspot, scales=(1,)):
    """A monochrome cursor file from text art: '#' black, 'o' white, anything
    else transparent. The art is padded to 32 x 32; each further scale adds
    an image of the art with its pixels that many times as large, for the
    system to choose by the cursor size that its display scale asks for."""
    images = [_cursor_image(art, scale) for scale in scales]
    directory = struct.pack("<HHH", 0, 2, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for scale, image in zip(scales, images):
        size = 32 * scale
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 2, 0, hotspot[0] * scale, hotspot[1] * scale,
                               len(image), offset)
        offset += len(image)
    return directory + entries + b"".join(images)
