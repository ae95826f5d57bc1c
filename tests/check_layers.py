"""Checks the frame's layers by their includes.

Usage: check_layers.py SOURCE_DIR

The frame stands in four layers, from the bottom: frame/base, frame/text,
frame/core and frame/ui (frame/CMakeLists.txt). A file of the
frame may include headers of its own layer and of the layers beneath it,
never of one above. The programs (opener/, uninstaller/) include the frame's
public headers only: a header whose opening comment says "Frame code only"
is the frame's own. (A call in the wrong direction fails the build: see
frame_layer_checks in frame/CMakeLists.txt.) The base and the core reach the
system; the texts are bytes alone and include no system header.
"""
import os
import re
import sys

LAYERS = ["base", "text", "core", "ui"]
PROGRAMS = ["opener", "uninstaller"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s+<(windows|win\w+|\w+api|shlobj|shellapi|shlwapi)\.h>', re.M)


def layer_of(path):
    """The layer of a frame file given by its path below the source dir."""
    parts = path.split("/")
    if parts[0] != "frame":
        return None
    return parts[1] if len(parts) > 2 and parts[1] in LAYERS else None


def is_internal(source_dir, header):
    try:
        with open(os.path.join(source_dir, header), encoding="utf-8") as f:
            text = f.read()
    except OSError:
        return False
    opening = []
    for line in text.splitlines():
        if not line.startswith("//"):
            break
        opening.append(line[2:].strip())
    return "frame code only" in " ".join(opening).lower()


def sources(source_dir, top):
    for directory, _, names in os.walk(os.path.join(source_dir, top)):
        for name in sorted(names):
            if name.endswith((".h", ".cpp")):
                full = os.path.join(directory, name)
                yield os.path.relpath(full, source_dir).replace(os.sep, "/"), full


def main():
    source_dir = sys.argv[1]
    failures = []
    checked = 0
    for top in ["frame"] + PROGRAMS:
        for path, full in sources(source_dir, top):
            with open(full, encoding="utf-8") as f:
                source = f.read()
            includes = INCLUDE.findall(source)
            checked += 1
            own = layer_of(path)
            if own == "text":
                for header in SYSTEM_INCLUDE.findall(source):
                    failures.append(f"{path}: the text layer includes the system's {header}.h")
            for header in includes:
                if not header.startswith("frame/"):
                    continue
                theirs = layer_of(header)
                if own and LAYERS.index(theirs) > LAYERS.index(own):
                    failures.append(f"{path}: the {own} layer includes {header} of the {theirs} layer above it")
                if not own and is_internal(source_dir, header):
                    failures.append(f"{path}: includes {header}, which is frame code only")
    for failure in failures:
        print("FAIL", failure)
    print(f"{checked} files checked, {len(failures)} wrong includes")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
