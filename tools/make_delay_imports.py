"""Writes a delay-load import library for a system DLL.

    python3 tools/make_delay_imports.py NM DLLTOOL ARCHITECTURE IMPORT_LIBRARY DLL OUTPUT

A program linked with it loads the DLL on its first call into it, not as
the program starts. That lets the program restrict where DLLs are looked
for before any DLL but kernel32 is loaded: the system DLLs' own imports
(version.dll, uxtheme.dll and others that are not known DLLs) would
otherwise be looked up in the program's folder first. A DLL or function
that the system does not have ends the program with the frame's fatal
error (frame/core/dll_search.cpp).

The functions are every one that the toolchain's import library IMPORT_LIBRARY
names (its __imp_ symbols with a code thunk beside them), so that the
delay-load library stands in for it whole. Data that a DLL exports (user32's
gSharedInfo, say) has no thunk and cannot be loaded late: it is left out.
ARCHITECTURE is the build's CMAKE_SYSTEM_PROCESSOR: on 32-bit x86 (x86) the
C names carry a leading underscore, and a name keeps its @N decoration for
the linker and loses it in the DLL's export table (dlltool --kill-at), as
the system's import libraries do.
"""
import os
import re
import subprocess
import sys


def exported_functions(nm, library):
    out = subprocess.run([nm, library], check=True, capture_output=True, text=True).stdout
    imported = set(re.findall(r" I __imp_(\S+)$", out, re.M))
    thunks = set(re.findall(r" T (\S+)$", out, re.M))
    return sorted(imported & thunks)


def main(argv):
    if len(argv) != 7:
        print(__doc__)
        return 2
    nm, dlltool, architecture, library, dll, output = argv[1:]
    x86 = architecture == "x86"
    names = exported_functions(nm, library)
    if x86:
        names = [name[1:] if name.startswith("_") else name for name in names]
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
