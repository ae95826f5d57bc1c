"""LZNT1 compression: the format that Windows' RtlDecompressBuffer expands
(COMPRESSION_FORMAT_LZNT1), so a program can store data compressed and
expand it with what the system already has.

The data is cut into chunks of 4096 bytes, each compressed on its own: a
2-byte header (bit 15 set when compressed, bits 12-14 the value 3, bits 0-11
the chunk's stored size minus 3), then groups of a flag byte and eight items,
flag bit clear for a literal byte, set for a 2-byte copy of earlier bytes of
the chunk. A copy's split between distance and length bits moves as the
chunk fills: the farther in, the more bits the distance needs. A chunk that
would not shrink is stored as is.
"""

CHUNK = 4096
MIN_MATCH = 3
MAX_CANDIDATES = 64   # positions tried per match; enough for pictures


def _split(position):
    """The number of length bits for a copy starting `position` bytes into a
    chunk (position >= 1)."""
    bits = 12
    p = position - 1
    while p >= 0x10:
        bits -= 1
        p >>= 1
    return bits


def _compress_chunk(chunk):
    out = bytearray()
    heads = {}
    i = 0
    n = len(chunk)
    while i < n:
        flag_at = len(out)
        out.append(0)
        flags = 0
        for bit in range(8):
            if i >= n:
                break
            best_len, best_dist = 0, 0
            if i > 0 and i + MIN_MATCH <= n:
                length_bits = _split(i)
                max_len = min((1 << length_bits) - 1 + MIN_MATCH, n - i)
                max_dist = 1 << (16 - length_bits)
                key = bytes(chunk[i:i + MIN_MATCH])
                for start in reversed(heads.get(key, ())[-MAX_CANDIDATES:]):
                    dist = i - start
                    if dist > max_dist:
                        break
                    length = MIN_MATCH
                    while length < max_len and chunk[start + length] == chunk[i + length]:
                        length += 1
                    if length > best_len:
                        best_len, best_dist = length, dist
                        if length == max_len:
                            break
            step = best_len if best_len >= MIN_MATCH else 1
            if step > 1:
                flags |= 1 << bit
                token = ((best_dist - 1) << length_bits) | (best_len - MIN_MATCH)
                out += token.to_bytes(2, "little")
            else:
                out.append(chunk[i])
            for j in range(i, min(i + step, n - MIN_MATCH + 1)):
                heads.setdefault(bytes(chunk[j:j + MIN_MATCH]), []).append(j)
            i += step
        out[flag_at] = flags
    return bytes(out)


def compress(data):
    """The LZNT1 stream of data."""
    out = bytearray()
    for start in range(0, len(data), CHUNK):
        chunk = data[start:start + CHUNK]
        packed = _compress_chunk(chunk)
        if len(packed) < len(chunk):
            out += (0xB000 | (len(packed) + 2 - 3)).to_bytes(2, "little") + packed
        else:
            out += (0x3000 | (len(chunk) + 2 - 3)).to_bytes(2, "little") + chunk
    return bytes(out)


def decompress(stream):
    """The bytes that a stream of compress() expands to (for the tools'
    checks; the programs expand with the system's own routine)."""
    out = bytearray()
    i = 0
    while i + 2 <= len(stream):
        header = int.from_bytes(stream[i:i + 2], "little")
        if header == 0:
            break
        size = (header & 0xFFF) + 3
        body = stream[i + 2:i + size]
        i += size
        if not header & 0x8000:
            out += body
            continue
        start = len(out)
        j = 0
        while j < len(body):
            flags = body[j]
            j += 1
            for bit in range(8):
                if j >= len(body):
                    break
                if not flags >> bit & 1:
                    out.append(body[j])
                    j += 1
                    continue
                token = int.from_bytes(body[j:j + 2], "little")
                j += 2
                length_bits = _split(len(out) - start)
                dist = (token >> length_bits) + 1
                length = (token & ((1 << length_bits) - 1)) + MIN_MATCH
                for _ in range(length):
                    out.append(out[-dist])
    return bytes(out)
