"""Writes the starting inputs of the fuzz targets (tests/fuzz/) into their
seed folders, tests/fuzz/seeds/<target>/, as files named seed-*. The rest of
each folder is what tools/fuzz.sh kept of its runs.

Usage: python3 tools/make_fuzz_seeds.py

The forms are the repository's own, compiled by tools/form_compiler.py with
every picture, icon and sound replaced by one small picture, so that the
seeds stay small.
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)

from bitmap import bmp_bytes  # noqa: E402
import form_compiler  # noqa: E402
import packing  # noqa: E402

SEEDS = os.path.join(ROOT, "tests", "fuzz", "seeds")

RED, WHITE, BLACK = (255, 0, 0), (255, 255, 255), (0, 0, 0)
SMALL_PICTURE = bmp_bytes([[RED, WHITE, BLACK], [WHITE, BLACK, RED]])


def gbk(text):
    return text.encode("gbk")


# Command lines as the system holds them, in UTF-16.
COMMAND_LINES = {name: line.encode("utf-16-le") for name, line in {
    "plain": "uninstaller.exe /S",
    "quoted_path": '"C:\\Program Files\\app\\opener.exe" "C:\\media\\a b.mp4"',
    "chinese": '"C:\\影\\opener.exe" "D:\\视频\\电影.mkv" /x',
    "separators": 'p.exe \t a\x01b  "c d"e "" f"',
    "unterminated": '"p.exe',
    "wide": '"C:\\app\\opener.exe" "D:\\한국어 ő.ygopen" x',
    # Windows' rules: quotes inside an argument, escaped quotes, backslashes
    # before a quote, a run of quotes.
    "escapes": 'uninstaller.exe /LOG="C:\\My Logs\\u.log" a\\\\\\"b """ c\\\\"',
}.items()}

TEXTS = {
    "split": b"\x01\x00\x05\x00\x00\x00\x03\x00\x00\x00,\x00\x00a,b,,c" + gbk("中,文") + b"\x00x",
    "replace": b"\x00\x01\x01\x00\x00\x00\xff\xff\xff\xffab\x00XY\x00aBabAB" + gbk("啊b") + b"\x00",
    "numbers": b"\x00\x00\x40\x00\x00\x00\x01\x00\x00\x00" + struct.pack("<d", -2147483649.5) + b"\xb0",
}


def provider_input(strings, numbers):
    """Input that the fuzz targets' data provider reads as these strings
    from the front (each ended by a backslash and another byte) and these
    numbers, byte strings in the order it takes them, from the back."""
    front = b"".join(text.replace(b"\\", b"\\\\") + b"\\ " for text in strings)
    return front + b"".join(reversed(numbers))


def int32(value):
    return (value + 2**31).to_bytes(4, "little")


# Case-sensitive, from the start, every time: "Ab" stands only as the trail
# byte of a character and the letter after it, so nothing is replaced.
TEXTS["inside_a_character"] = provider_input(
    [b"Ab", b"--", b"\x81Ab"], [b"\x00", b"\x01", int32(1), int32(-1), bytes(9)])

CONVERSIONS = {
    "gbk": gbk("柚光视听，简体与繁體、汉字“引号”吴步查户　有代"),
    "big5": "柚光視聽，繁體中文".encode("big5"),
    "shift_jis": "ゆずひかり、日本語のテキスト「引用」ｶﾀｶﾅ".encode("shift_jis"),
    "mixed": b"abc\x81\x40\xfe\xfe\x80\x7f\xa1",
}


def tiny_pictures(compiler_class):
    class Compiler(compiler_class):
        def read_file(self, token):
            kind, name = token
            if kind == "word" and name == "none":
                return None
            return SMALL_PICTURE
    return Compiler


def compiled_forms():
    forms = {
        "test_window": os.path.join(ROOT, "tests", "forms", "test_window.form"),
        "every_property": os.path.join(ROOT, "tests", "forms", "every_property.form"),
        "uninstaller": os.path.join(ROOT, "uninstaller", "forms", "uninstaller.form"),
    }
    compiler_class = tiny_pictures(form_compiler.Compiler)
    for name, path in forms.items():
        compiler = compiler_class(path, [])
        compiler.parse()
        yield name, form_compiler.form_bytes(compiler.windows)


def pictures():
    rows = [[(x * 40, y * 60, 200) for x in range(5)] for y in range(3)]
    bottom_up = bmp_bytes(rows)
    yield "bottom_up_24", bottom_up
    width, height = 2, 2
    pixels = bytes(range(16))
    info = struct.pack("<IiiHHIIiiII", 40, width, -height, 1, 32, 0, len(pixels), 0, 0, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    yield "top_down_32", header + info + pixels
    yield "small", SMALL_PICTURE
    # Refused: the last row is one byte short.
    yield "last_row_short", bottom_up[:-1]


def packed_data():
    """Packed inputs as the target reads them: the size, then the bytes."""
    samples = {
        "text": b"ABCABCABCABCABCA uninstaller " * 20,
        "picture": SMALL_PICTURE,
        "rows": bmp_bytes([[(x * 6, y * 8, 100) for x in range(40)] for y in range(30)]),
        "cells": bytes(b for code in range(0x8140, 0x8140 + 2000) for b in (code >> 8, code & 0xFF)),
    }
    for name, data in samples.items():
        size = struct.pack("<H", len(data))
        packed = packing.pack(data)
        yield name, size + packed
        # Refused: the end marker's last byte gone.
        yield name + "_cut", size + packed[:-1]


def write(target, name, data):
    folder = os.path.join(SEEDS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "seed-" + name), "wb") as f:
        f.write(data)


def main():
    for name, line in COMMAND_LINES.items():
        write("command_arguments", name, line)
    for name, data in TEXTS.items():
        write("text_operations", name, data)
    for name, text in CONVERSIONS.items():
        for mode in range(8):
            write("convert_code", f"{name}_{mode}", bytes([mode]) + text)
    write("convert_code", "unknown_mode", b"\xff" + CONVERSIONS["gbk"])
    for name, data in compiled_forms():
        write("form_reader", name, data)
    write("form_round_trip", "two_windows", bytes(range(256)) * 2)
    for name, data in pictures():
        write("picture_file", name, data)
    for name, data in packed_data():
        write("packed_data", name, data)


if __name__ == "__main__":
    main()
