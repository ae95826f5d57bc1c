#!/usr/bin/env python3
"""Writes the uninstaller's literals from its table of words.

    make_uninstaller_words.py uninstaller/words.toml OUTPUT.h

The header defines each shown text as "chinese|english" (or the Chinese part
alone), the product's Chinese name as kProductName and its English name as
kEnglishProductName. The file is UTF-8; the compiler writes the literals in
GBK. tools/make_uninstaller_artwork.py reads the same table (words()).
"""
import sys
import tomllib


def words(path):
    with open(path, "rb") as f:
        return tomllib.load(f)


def c_literal(text):
    if any(c in text for c in '"\\\n') or not text.isprintable():
        raise SystemExit(f"make_uninstaller_words.py: {text!r} needs escaping, which the table does not allow")
    return f'"{text}"'


def header(table):
    lines = ["// Written by tools/make_uninstaller_words.py from uninstaller/words.toml.",
             "#pragma once", ""]
    product = table["product"]
    lines.append(f"inline const char* const kProductName = {c_literal(product['chinese'])};")
    lines.append(f"inline const char* const kEnglishProductName = {c_literal(product['english'])};")
    for name, text in table["shown"].items():
        shown = text["chinese"] + ("|" + text["english"] if "english" in text else "")
        lines.append(f"inline const char* const {name} = {c_literal(shown)};")
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    text = header(words(sys.argv[1]))
    with open(sys.argv[2], "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
