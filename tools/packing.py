"""Packs data as the frame expands it (frame/base/lzma_decoder.cpp): one
properties byte, then a raw LZMA stream that ends with its end marker.

LZMA, because the programs' largest data compresses three to five times
better with it than with what Windows itself can expand (LZNT1 matches
only within 4 KB and codes no entropy): the window's smooth background
takes 19 KB, not 118 KB, and the code tables shrink at all. Its decoder is
small and ours, and the fuzzing covers it (tests/fuzz/packed_data_target.cpp).

The stream comes from Python's lzma module (liblzma) at its strongest
setting; the properties are tried over a small grid and the shortest
stream kept, so each kind of data finds its own: pictures prefer many
literal context bits and none for the position, two-byte table cells one
position bit. The whole output is the decoder's dictionary, so the
dictionary size is the data's (rounded up as liblzma wants it) and nothing
is said of it in the stream. The result depends only on the input and the
liblzma version.
"""
import lzma

# (lc, lp, pb): literal context bits, literal position bits, position bits.
# The decoder takes lc + lp <= 4.
PROPERTY_GRID = [(lc, lp, pb) for lc in range(5) for lp, pb in ((0, 0), (0, 2), (1, 1), (2, 2))
                 if lc + lp <= 4]


def _stream(data, lc, lp, pb):
    dictionary = max(4096, 1 << max(len(data) - 1, 1).bit_length())
    filters = [{"id": lzma.FILTER_LZMA1, "preset": 9 | lzma.PRESET_EXTREME,
                "lc": lc, "lp": lp, "pb": pb, "dict_size": dictionary}]
    return lzma.compress(data, format=lzma.FORMAT_RAW, filters=filters)


def pack(data, grid=PROPERTY_GRID):
    """The packed form of data (bytes, not empty)."""
    assert data, "nothing to pack"
    best = None
    for lc, lp, pb in grid:
        packed = bytes([(pb * 5 + lp) * 9 + lc]) + _stream(data, lc, lp, pb)
        if best is None or len(packed) < len(best):
            best = packed
    assert unpack(best) == data
    return best


def unpack(packed):
    """What pack() made of some data: for the tools' own checks."""
    lc, lp, pb = packed[0] % 9, packed[0] // 9 % 5, packed[0] // 45
    filters = [{"id": lzma.FILTER_LZMA1, "lc": lc, "lp": lp, "pb": pb, "dict_size": 1 << 24}]
    return lzma.decompress(packed[1:], format=lzma.FORMAT_RAW, filters=filters)
