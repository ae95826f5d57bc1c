#!/bin/sh
# Builds the fuzz targets with clang and runs each input of their seed
# corpora through them once: a finding that was mended stays mended.
#
# Usage: replay.sh SOURCE_DIR BUILD_DIR
# Exits 77 (skipped) where clang with libFuzzer is not installed.
set -eu
source_dir=$1
build_dir=$2
if ! command -v clang++-14 > /dev/null || [ ! -d /usr/lib/llvm-14/lib/clang/14.0.6/lib/linux ]; then
  echo "replay: clang 14 with libFuzzer is not installed" >&2
  exit 77
fi
cmake -S "$source_dir/tests/fuzz" -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 > /dev/null
# One compiler at a time: ctest runs other tests beside this one, and a
# build on every core starves them.
cmake --build "$build_dir" -j 1 > "$build_dir/build.log" 2>&1 || { cat "$build_dir/build.log"; exit 1; }
status=0
for seeds in "$source_dir"/tests/fuzz/seeds/*/; do
  target=$(basename "$seeds")
  count=$(ls "$seeds" | wc -l)
  if "$build_dir/fuzz_$target" "$seeds"* > "$build_dir/replay_$target.log" 2>&1; then
    echo "replay: $target: $count inputs"
  else
    echo "replay: $target failed:"
    cat "$build_dir/replay_$target.log"
    status=1
  fi
done
exit $status
