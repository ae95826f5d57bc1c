#!/bin/sh
# Prints the size of the shipped (i686) executables beside that of a plain
# window program built with the same options, and what weighs most in each
# (tools/size_report.py).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tools/setup.sh
tools/build.sh > /dev/null
/usr/bin/python3 tools/size_report.py build/win32
