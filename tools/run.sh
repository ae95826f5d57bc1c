#!/bin/sh
# The main job: installs what is missing, builds the programs for 32-bit
# Windows (what ships) and for 64-bit Windows (what the tests run), and
# reports what it built.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tools/setup.sh
tools/build.sh
echo
echo "Built:"
for exe in build/win32/bin/uninstaller.exe build/win32/bin/opener.exe \
           build/win64/bin/uninstaller.exe build/win64/bin/opener.exe; do
  printf '  %-36s %8d bytes  %s\n' "$exe" "$(stat -c %s "$exe")" \
    "$(x86_64-w64-mingw32-objdump -f "$exe" | sed -n 's/.*file format //p')"
done
