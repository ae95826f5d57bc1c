#!/bin/sh
# Builds both architectures and runs the benchmarks under Wine; each prints
# its figures. Nothing here passes or fails.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tools/setup.sh
tools/build.sh > /dev/null
. tools/wine-session.sh
"$wine" build/win64/bin/collect_files_benchmark.exe
"$wine" build/win64/bin/convert_code_benchmark.exe
"$wine" build/win64/bin/uninstall_benchmark.exe
