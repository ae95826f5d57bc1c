#!/usr/bin/python3
"""Prints the size of the shipped (i686) executables beside that of a plain
window program built with the same options, and what weighs most in each.

    tools/size_report.py [build directory]    (default: build/win32)

The weights come from the linker's map (<build>/maps/<program>.map, written
by every link): each input section that the linker kept is counted for the
object file it came from, so a file's weight is its code, constants and data
as they stand in the executable, before the sections are padded to the
file alignment. The resources are counted from the executable itself, since
the map lists them as one block.
"""
import os
import re
import sys

import pefile

PROGRAMS = ["uninstaller", "opener", "bare_window"]
SHOWN = 6  # contributors listed per program

# An input section: " .name  0xADDRESS  0xSIZE  file", the name possibly on
# a line of its own before the rest.
SECTION = re.compile(r"^ (\.\S+)?\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+(\S.*)$")


TOOLCHAIN = "the toolchain's start-up code, C runtime glue and import tables"


def object_name(path):
    """libframe_base.a(heap.cpp.obj) -> heap.cpp (libframe_base.a); a.dir/b.cpp.obj -> b.cpp.

    What the toolchain brings (its objects and libraries by absolute path,
    and what the linker makes itself, such as "dll stuff") is one entry: no
    build option of ours changes it."""
    if path.startswith("/") or "/" not in path:
        return TOOLCHAIN
    archive = re.match(r"(.*)\((.*)\)$", path)
    if archive:
        member = re.sub(r"\.(obj|o)$", "", archive.group(2))
        return "%s (%s)" % (member, os.path.basename(archive.group(1)))
    return re.sub(r"\.(obj|o|res)$", "", os.path.basename(path))


def weights(map_path):
    """Bytes kept from each object file, resources aside."""
    totals = {}
    with open(map_path, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            if line.startswith("Linker script and memory map"):
                break
        for line in lines:
            match = SECTION.match(line.rstrip("\n"))
            if not match or match.group(3).startswith("0x"):
                continue
            name = object_name(match.group(3))
            if name.endswith("_form.cpp"):
                name += ", the compiled form with its pictures"
            if name.endswith(".rc") or ".rsrc" in (match.group(1) or ""):
                continue
            totals[name] = totals.get(name, 0) + int(match.group(2), 16)
    return totals


def resources(exe_path):
    image = pefile.PE(exe_path, fast_load=True)
    for section in image.sections:
        if section.Name.rstrip(b"\0") == b".rsrc":
            return section.Misc_VirtualSize
    return 0


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/win32"
    for program in PROGRAMS:
        exe = os.path.join(build, "bin", program + ".exe")
        print("%-18s %9s bytes" % (program + ".exe", format(os.path.getsize(exe), ",")))
        parts = weights(os.path.join(build, "maps", program + ".map"))
        parts["resources (.rsrc)"] = resources(exe)
        for name, size in sorted(parts.items(), key=lambda item: -item[1])[:SHOWN]:
            print("    %-64s %9s" % (name, format(size, ",")))
    return 0


if __name__ == "__main__":
    sys.exit(main())
