#!/bin/sh
# Installs what is missing, builds both architectures and runs every test
# under Wine on a private display. Arguments go to ctest (for example
# -R text_tests).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tools/setup.sh
tools/build.sh
. tools/wine-session.sh
ctest --preset win64 "$@"
