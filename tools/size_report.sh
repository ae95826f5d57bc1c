#!/bin/sh
# Prints the size of the shipped (i686) executables beside that of a bare
# Win32 program compiled and linked with the same options.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tools/setup.sh
tools/build.sh > /dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
i686-w64-mingw32-g++-posix -Os -fno-exceptions -fno-rtti -ffunction-sections -fdata-sections \
  -mwindows -static -s -Wl,--gc-sections tests/benchmarks/bare_program.cpp -o "$out/bare.exe"
for exe in build/win32/bin/opener.exe build/win32/bin/uninstaller.exe "$out/bare.exe"; do
  printf '%-34s %8d bytes\n' "$(basename "$exe")" "$(stat -c %s "$exe")"
done
