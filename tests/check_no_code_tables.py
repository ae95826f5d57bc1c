"""Checks that an executable carries none of the code conversion tables.

Usage: check_no_code_tables.py TABLE_SOURCE_DIR EXECUTABLE...

The tables belong to the uninstaller alone. Each table's first 64 bytes,
read from its generated source, are a run that occurs nowhere else; an
executable that holds one of them has linked that table.
"""
import glob
import os
import re
import sys


def table_heads(directory):
    heads = {}
    for path in sorted(glob.glob(os.path.join(directory, "code_table_*.cpp"))):
        with open(path, encoding="utf-8") as source:
            text = source.read()
        body = text[text.index("= {"):]
        values = [int(v, 16) for v in re.findall(r"0x([0-9A-Fa-f]{2})", body)[:64]]
        heads[os.path.basename(path)] = bytes(values)
    return heads


def main():
    heads = table_heads(sys.argv[1])
    if not heads:
        print("no tables found")
        sys.exit(1)
    failures = 0
    for executable in sys.argv[2:]:
        with open(executable, "rb") as image:
            data = image.read()
        found = [name for name, head in heads.items() if head in data]
        print(f"{executable}: {', '.join(found) if found else 'no code table'}")
        failures += bool(found)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
