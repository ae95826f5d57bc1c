#!/usr/bin/env python3
"""Generates the five code conversion tables of frame/text/tables/.

    python3 tools/make_code_tables.py           writes frame/text/tables/code_table_*.cpp
    python3 tools/make_code_tables.py --check   compares them with what it would
                                                write: exit 0 when equal, 1 when
                                                not, 77 when an input is missing

Inputs, both published mappings:
- the Windows code pages 936 (GBK), 950 (BIG5) and 932 (Shift-JIS), read
  through Python's codecs "gbk", "cp950" and "cp932";
- OpenCC's character mapping between simplified and traditional forms
  (Debian packages opencc and libopencc-data), through its `opencc` command
  with the configurations s2t.json and t2s.json, one character per line.
  For a single character that is the first candidate of the dictionaries
  STCharacters and TSCharacters (their phrase dictionaries hold no
  single-character entries).

The tables go into the program packed (tools/packing.py) and are expanded
on their first use, so a program that converts nothing in a run pays
nothing for them; the two GBK-to-GBK tables are packed as each cell's
difference from its own code (see STORED_RELATIVE).

The output depends on nothing else but the liblzma behind Python's lzma
module: no dates, no paths, no iteration over unordered containers. Every decision that is ours rather than the mappings'
is a named constant or a commented rule below.
"""

import lzma
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import packing  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUTPUT_DIR = os.path.join(ROOT, "frame", "text", "tables")

# ---------------------------------------------------------------------------
# Index ranges of the tables (frame/text/tables/code_tables.h has the same layouts).

GBK_LEADS = range(0x81, 0xFF)
GBK_TRAILS = list(range(0x40, 0x7F)) + list(range(0x80, 0xFF))    # 63 + 127
BIG5_LEADS = range(0xA0, 0xFF)
BIG5_TRAILS = list(range(0x40, 0x7F)) + list(range(0xA1, 0xFF))   # 63 + 94
SJIS_LEADS = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))    # 31 + 29
SJIS_TRAILS = list(range(0x40, 0x7F)) + list(range(0x80, 0xFD))   # 63 + 125

# Fallback cells.
BIG5_IDEOGRAPHIC_SPACE = b"\xA1\x40"  # mode 1: no BIG5 counterpart
GBK_IDEOGRAPHIC_SPACE = b"\xA1\xA1"   # Shift-JIS table: no GBK counterpart

# ---------------------------------------------------------------------------
# The code pages as Windows defines them.
#
# Checked against MultiByteToWideChar and WideCharToMultiByte (with
# WC_NO_BEST_FIT_CHARS) of Wine 8, whose tables follow Windows, for every
# double-byte code and every BMP character:
# - Windows maps the user-defined ranges of all three code pages to the
#   Private Use Area; Python's codecs leave them undecoded. Neither is a
#   character, so such a code has no counterpart anywhere in these tables.
#   Every other double-byte code of gbk and cp932 decodes as in Windows.
# - Python's cp950 decodes 249 codes of C6 A1 to C8 FE (kana, Cyrillic and
#   symbols of an extension that Windows does not have). Windows leaves the
#   whole range user-defined: it is dropped (CP950_UNMAPPED).
# - Python's cp950 encoder also maps a few characters one way only (¢ to the
#   code of ￠, Cyrillic into the dropped range). Windows does not, so the
#   encoders here are built by inverting the decoders instead.
# - cp950 gives ten characters two codes each. Windows encodes six of them
#   to the second code (CP950_PREFERRED_CODES) and the others to the first.
# - GBK gives no character two codes. Shift-JIS gives many (the NEC and IBM
#   extensions), but no table here encodes into Shift-JIS: mode 6 searches
#   the Shift-JIS cell table from its first cell instead.
# With these, every double-byte code decodes here to the character that
# Windows gives, and every character encodes to the code that Windows gives.

CP950_UNMAPPED = range(0xC6A1, 0xC8FF)

CP950_PREFERRED_CODES = {
    "\u2550": b"\xF9\xF9",  # ═ also A2 A4
    "\u255E": b"\xF9\xE9",  # ╞ also A2 A5
    "\u256A": b"\xF9\xEA",  # ╪ also A2 A6
    "\u2561": b"\xF9\xEB",  # ╡ also A2 A7
    "\u5341": b"\xA4\x51",  # 十 also A2 CC
    "\u5345": b"\xA4\xCA",  # 卅 also A2 CE
}


def is_private_use(ch):
    return 0xE000 <= ord(ch) <= 0xF8FF


def decode_map(codec, leads, trails, unmapped=range(0)):
    """Every double-byte code of the ranges that stands for one character."""
    decoded = {}
    for lead in leads:
        for trail in trails:
            code = bytes([lead, trail])
            if (lead << 8 | trail) in unmapped:
                continue
            try:
                text = code.decode(codec)
            except UnicodeDecodeError:
                continue
            if len(text) == 1 and not is_private_use(text):
                decoded[code] = text
    return decoded


def encode_map(decoded, preferred):
    """Inverts a decode map: a character's first code unless preferred names one."""
    encoded = {}
    for code in sorted(decoded):
        encoded.setdefault(decoded[code], code)
    for ch, code in sorted(preferred.items()):
        assert decoded.get(code) == ch, "a preferred code must decode to its character"
        encoded[ch] = code
    return encoded


# ---------------------------------------------------------------------------
# Simplified and traditional forms, from OpenCC.

def opencc_convert(config, characters):
    """Each character through `opencc -c config`; one character per line."""
    text = "".join(ch + "\n" for ch in characters)
    out = subprocess.run(["opencc", "-c", config], input=text.encode("utf-8"),
                         capture_output=True, check=True).stdout.decode("utf-8")
    lines = out.split("\n")
    assert lines[-1] == "" and len(lines) == len(characters) + 1, "opencc must keep the lines"
    return dict(zip(characters, lines))


def opencc_available():
    if not shutil.which("opencc"):
        return "the opencc command is not installed (Debian package opencc)"
    probe = subprocess.run(["opencc", "-c", "s2t.json"], input="载\n".encode("utf-8"),
                           capture_output=True)
    if probe.returncode != 0 or probe.stdout.decode("utf-8", "replace") != "載\n":
        return "opencc cannot convert with s2t.json (Debian package libopencc-data)"
    return None


# ---------------------------------------------------------------------------
# Fixed cells.
#
# Mode 1 (GBK to BIG5) shows the uninstaller's texts on Traditional Chinese
# systems, and the product fixes these three cells of it where the mappings
# alone would give other codes. Modes 3 and 4 keep what the mappings give.

GBK_TO_BIG5_FIXED = {
    # 么 keeps its own form, BIG5 A4 5C, in the product's Traditional Chinese
    # question; OpenCC's traditional form 麼 (BB F2) stays mode 4's answer.
    b"\xC3\xB4": b"\xA4\x5C",
    # The product's BIG5 question mark is the small form ﹖ (A1 53); cp950's
    # code for the full-width ？ would be A1 48.
    b"\xA3\xBF": b"\xA1\x53",
    # 镕 has no BIG5 form in the product's table: the ideographic space,
    # although its traditional form 鎔 has one (C2 E8); mode 4 still gives 鎔.
    b"\xE9\x46": BIG5_IDEOGRAPHIC_SPACE,
}


# ---------------------------------------------------------------------------
# The tables. Each is a list of two-byte cells in index order.

def gbk_cells():
    return [bytes([lead, trail]) for lead in GBK_LEADS for trail in GBK_TRAILS]


def build_tables():
    gbk = decode_map("gbk", GBK_LEADS, GBK_TRAILS)
    big5 = decode_map("cp950", BIG5_LEADS, BIG5_TRAILS, CP950_UNMAPPED)
    sjis = decode_map("cp932", SJIS_LEADS, SJIS_TRAILS)
    to_gbk = encode_map(gbk, {})
    to_big5 = encode_map(big5, CP950_PREFERRED_CODES)
    assert len(to_gbk) == len(gbk), "GBK gives no character two codes"

    characters = sorted(set(gbk.values()))
    traditional = opencc_convert("s2t.json", characters)
    simplified = opencc_convert("t2s.json", characters)

    # Mode 1: the BIG5 code of the traditional form. Where BIG5 lacks that
    # form but has the character itself (five characters, such as 床, whose
    # form 牀 BIG5 lacks), the character keeps its own form rather than
    # becoming a blank.
    gbk_to_big5 = []
    for code in gbk_cells():
        ch = gbk.get(code)
        cell = BIG5_IDEOGRAPHIC_SPACE
        if ch is not None:
            cell = to_big5.get(traditional[ch]) or to_big5.get(ch) or cell
        gbk_to_big5.append(GBK_TO_BIG5_FIXED.get(code, cell))

    # Modes 3 and 4: the GBK code of the other form; a character whose other
    # form GBK lacks, and a code that is no character, keep their own code.
    def gbk_forms(forms):
        cells = []
        for code in gbk_cells():
            ch = gbk.get(code)
            cells.append(to_gbk.get(forms[ch], code) if ch is not None else code)
        return cells

    # Modes 2 and 5: the GBK code of the same character; codes that are no
    # character in BIG5, or whose character GBK lacks, keep their own bytes.
    big5_to_gbk = []
    for lead in BIG5_LEADS:
        for trail in BIG5_TRAILS:
            code = bytes([lead, trail])
            ch = big5.get(code)
            big5_to_gbk.append(to_gbk.get(ch, code) if ch is not None else code)

    # Modes 6 and 7: the GBK code of the same character, else the GBK
    # ideographic space.
    sjis_to_gbk = []
    for lead in SJIS_LEADS:
        for trail in SJIS_TRAILS:
            ch = sjis.get(bytes([lead, trail]))
            sjis_to_gbk.append(to_gbk.get(ch, GBK_IDEOGRAPHIC_SPACE) if ch is not None
                               else GBK_IDEOGRAPHIC_SPACE)

    assert len(gbk_to_big5) == 126 * 190 and len(big5_to_gbk) == 95 * 157
    assert len(sjis_to_gbk) == 60 * 188
    return [
        ("code_table_gbk_big5.cpp", "GbkToBig5Table",
         "GBK to BIG5, traditional forms (mode 1)", GBK_LEADS, GBK_TRAILS, gbk_to_big5),
        ("code_table_gbk_simplified.cpp", "GbkSimplifiedTable",
         "GBK to GBK, simplified forms (modes 3 and 5)", GBK_LEADS, GBK_TRAILS,
         gbk_forms(simplified)),
        ("code_table_gbk_traditional.cpp", "GbkTraditionalTable",
         "GBK to GBK, traditional forms (modes 4 and 6)", GBK_LEADS, GBK_TRAILS,
         gbk_forms(traditional)),
        ("code_table_big5_gbk.cpp", "Big5ToGbkTable",
         "BIG5 to GBK, forms kept (modes 2 and 5)", BIG5_LEADS, BIG5_TRAILS, big5_to_gbk),
        ("code_table_shift_jis_gbk.cpp", "ShiftJisToGbkTable",
         "Shift-JIS to GBK (modes 6 and 7)", SJIS_LEADS, SJIS_TRAILS, sjis_to_gbk),
    ]


# ---------------------------------------------------------------------------
# The C++ sources.

# Tables whose cells mostly hold their own code (a character keeps its form
# unless it has another) are packed as each cell's difference from its own
# GBK code, modulo 0x10000: the unchanged cells become zeros, and the
# traditional forms' table packs into 6 KB instead of 26 KB. The program
# adds the codes back as it expands the table (frame/text/tables/
# expand_table.cpp); the other tables hold codes of another encoding, which
# differences would not make smaller.
STORED_RELATIVE = ("GbkSimplifiedTable", "GbkTraditionalTable")


def stored_cells(name, leads, trails, cells):
    if name not in STORED_RELATIVE:
        return b"".join(cells)
    own = [lead << 8 | trail for lead in leads for trail in trails]
    out = bytearray()
    for code, cell in zip(own, cells):
        out += ((int.from_bytes(cell, "big") - code) & 0xFFFF).to_bytes(2, "big")
    return bytes(out)


def render(name, description, leads, trails, cells):
    for cell in cells:
        assert len(cell) == 2 and 0 not in cell, "a cell must never end a text"
    assert len(leads) * len(trails) == len(cells)
    relative = name in STORED_RELATIVE
    packed = packing.pack(stored_cells(name, leads, trails, cells))
    storage = "kCellsRelativeToGbkCode" if relative else "kCellsAsTheyAre"
    lines = [
        "// Generated by tools/make_code_tables.py; do not edit.",
        "// " + description + ".",
        "// Laid out as code_tables.h says; packed%s."
        % (", each cell as its difference from its own code" if relative else ""),
        '#include "frame/text/tables/code_tables.h"',
        "",
        "namespace {",
        "",
        "const uint8_t kPacked[%d] = {" % len(packed),
    ]
    for i in range(0, len(packed), 24):
        lines.append("    " + ",".join(str(b) for b in packed[i:i + 24]) + ",")
    lines += [
        "};",
        "const unsigned char* Expanded;",
        "",
        "}  // namespace",
        "",
        "const unsigned char* %s() {" % name,
        "    if (!Expanded)",
        "        Expanded = ExpandTable(kPacked, sizeof kPacked, %d, %s);" % (len(cells) * 2, storage),
        "    return Expanded;",
        "}",
    ]
    return "\n".join(lines) + "\n"


def split_source(source):
    """A generated source as its packed bytes and the text around them."""
    head, rest = source.split("] = {\n", 1)
    body, tail = rest.split("};\n", 1)
    head = head[:head.rindex("[")]
    return bytes(int(v) for v in body.replace(",", " ").split()), head + tail


def same_table(committed, fresh):
    """Whether a committed source holds what a fresh one does: the same text
    around the data and the same cells once unpacked. A liblzma of another
    version may pack the same cells into other bytes; that is no change."""
    if committed == fresh:
        return True
    try:
        old_bytes, old_text = split_source(committed)
        new_bytes, new_text = split_source(fresh)
        return old_text == new_text and packing.unpack(old_bytes) == packing.unpack(new_bytes)
    except (ValueError, lzma.LZMAError):
        return False


def main(argv):
    check = argv[1:] == ["--check"]
    if argv[1:] and not check:
        print(__doc__)
        return 2
    missing = opencc_available()
    if missing:
        print("make_code_tables: %s: %s" % ("skipped" if check else "cannot run", missing))
        return 77 if check else 1

    stale = []
    for file_name, name, description, leads, trails, cells in build_tables():
        path = os.path.join(OUTPUT_DIR, file_name)
        source = render(name, description, leads, trails, cells)
        if check:
            try:
                with open(path, encoding="utf-8", newline="") as f:
                    current = f.read()
            except FileNotFoundError:
                current = None
            if current is None or not same_table(current, source):
                stale.append(os.path.relpath(path, ROOT))
        else:
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(source)
            print("wrote " + os.path.relpath(path, ROOT))
    if stale:
        print("make_code_tables: differs from its sources: " + ", ".join(stale))
        print("run python3 tools/make_code_tables.py and commit the result")
        return 1
    if check:
        print("make_code_tables: the committed tables match their sources")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
