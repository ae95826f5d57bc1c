"""Writes a delay-load import library for a system DLL.

    python3 tools/make_delay_imports.py NM DLLTOOL IMPORT_LIBRARY DLL OUTPUT

A program linked with it loads the DLL on its first call into it, not as
the program starts. That lets the program restrict where DLLs are looked
for before any DLL but kernel32 is loaded: the system DLLs' own imports
(version.dll, uxtheme.dll and others that are not known DLLs) would
otherwise be looked up in the program's folder first.

The functions are every one that the toolchain's import library IMPORT_LIBRARY
names (its __imp_ symbols), so that the delay-load library stands in for it
whole. On 32-bit x86 a name keeps its @N decoration for the linker and
loses it in the DLL's export table (dlltool --kill-at), as the system's
import libraries do.
"""
import os
import re
import subprocess
import sys


def exported_names(nm, library):
    out = subprocess.run([nm, library], check=True, capture_output=True, text=True).stdout
    names = set()
    for line in out.splitlines():
        match = re.search(r" I __imp_(\S+)$", line)
        if match:
            names.add(match.group(1))
    return sorted(names)


def main(argv):
    if len(argv) != 6:
        print(__doc__)
        return 2
    nm, dlltool, library, dll, output = argv[1:]
    names = exported_names(nm, library)
    # 32-bit symbols carry the leading underscore of the C names.
    x86 = all(name.startswith("_") for name in names) and names
    if x86:
        names = [name[1:] for name in names]
    definition = output + ".def"
    with open(definition, "w", encoding="ascii") as f:
        f.write("LIBRARY %s\nEXPORTS\n" % dll)
        for name in names:
            f.write("    %s\n" % name)
    command = [dlltool, "--input-def", definition, "--dllname", dll, "--output-delaylib", output]
    if x86:
        command.append("--kill-at")
    subprocess.run(command, check=True)
    os.remove(definition)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
