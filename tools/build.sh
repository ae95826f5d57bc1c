#!/bin/sh
# Configures and builds both architectures: win32 (the product) and win64
# (the same sources, with the tests, for Wine).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
for preset in win32 win64; do
  cmake --preset "$preset" > /dev/null
  cmake --build --preset "$preset"
done
