"""Checks that every shipped executable imports system DLLs only, and as it
starts nothing but kernel32 and the C runtime: the other system DLLs load on
their first call, after the program has restricted where DLLs are looked up
(see tools/make_delay_imports.py).

Usage: check_imports.py OBJDUMP PRODUCT_BIN_DIR [OTHER_BIN_DIR]

The product directory (the i686 build) must hold the two programs; the other
directory, if given, is checked too. A runtime DLL such as libstdc++ or
libwinpthread would have to ship beside the program, so it fails the check.
"""
import os
import re
import subprocess
import sys

STARTUP_DLLS = {"kernel32.dll", "msvcrt.dll"}
PROGRAMS = ["uninstaller.exe", "opener.exe"]


def imports(objdump, path):
    out = subprocess.run([objdump, "-p", path], check=True, capture_output=True, text=True).stdout
    return [name.lower() for name in re.findall(r"DLL Name: (\S+)", out)]


def check(objdump, directory, programs):
    failures = []
    for program in programs:
        path = os.path.join(directory, program)
        if not os.path.exists(path):
            failures.append(f"{path}: missing")
            continue
        names = imports(objdump, path)
        foreign = [n for n in names if n not in STARTUP_DLLS]
        print(f"{path}: {os.path.getsize(path)} bytes, imports {', '.join(names)}")
        if foreign:
            failures.append(f"{path}: imports {', '.join(foreign)}")
    return failures


def main():
    objdump, product_dir = sys.argv[1], sys.argv[2]
    # The i686 tools read either architecture; the x86_64 ones too.
    failures = check(objdump, product_dir, PROGRAMS)
    machine = subprocess.run([objdump, "-f", os.path.join(product_dir, PROGRAMS[0])],
                             capture_output=True, text=True).stdout
    if "i386" not in machine:
        failures.append(f"{product_dir}: not a 32-bit build")
    if len(sys.argv) > 3:
        failures += check(objdump, sys.argv[3], PROGRAMS)
    for failure in failures:
        print("FAIL", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
