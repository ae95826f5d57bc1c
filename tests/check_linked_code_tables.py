"""Checks which code conversion tables an executable carries.

Usage: check_linked_code_tables.py TABLE_SOURCE_DIR [--only TABLE]... EXECUTABLE...

Each executable must hold exactly the tables named by --only (a name as
code_table_gbk_big5), none when no --only is given: a program links the
tables of the conversion modes it calls and no other. A table's first run
of 64 packed bytes that no other table holds (read from its generated source)
occurs nowhere else: an executable that holds it has linked that table.
"""
import argparse
import glob
import os
import re
import sys


def table_bytes(directory):
    tables = {}
    for path in sorted(glob.glob(os.path.join(directory, "code_table_*.cpp"))):
        with open(path, encoding="utf-8") as source:
            text = source.read()
        body = text[text.index("= {") + 3:]
        values = [int(v) for v in re.findall(r"\d+", body[:body.index("}")])]
        tables[os.path.splitext(os.path.basename(path))[0]] = bytes(values)
    return tables


def table_marks(directory):
    """For each table, its first run of 64 bytes (at a multiple of 64) that
    no other table holds (packed tables are unlikely to share one, but a
    shared run would mark two tables at once)."""
    tables = table_bytes(directory)
    marks = {}
    for name, data in tables.items():
        others = [d for n, d in tables.items() if n != name]
        for at in range(0, len(data) - 63, 64):
            run = data[at:at + 64]
            if not any(run in other for other in others):
                marks[name] = run
                break
    return marks


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tables")
    parser.add_argument("--only", action="append", default=[])
    parser.add_argument("executables", nargs="+")
    args = parser.parse_args()
    heads = table_marks(args.tables)
    unknown = set(args.only) - set(heads)
    if not heads or unknown:
        print("tables not found: %s" % (", ".join(sorted(unknown)) or "all"))
        sys.exit(1)
    failures = 0
    for executable in args.executables:
        with open(executable, "rb") as image:
            data = image.read()
        found = sorted(name for name, head in heads.items() if head in data)
        print(f"{executable}: {', '.join(found) if found else 'no code table'}")
        if found != sorted(args.only):
            print(f"    expected: {', '.join(sorted(args.only)) or 'no code table'}")
            failures += 1
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
