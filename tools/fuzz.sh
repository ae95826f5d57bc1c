#!/bin/sh
# Builds the fuzz targets (tests/fuzz/) with clang, libFuzzer and the
# sanitizers, runs them side by side for SECONDS each and prints, per target,
# its executions per second, its coverage and what it found.
#
#   tools/fuzz.sh SECONDS [TARGET...]   run every target (or those named)
#   tools/fuzz.sh --merge [TARGET...]   minimise the last run's corpora into
#                                       the seed folders tests/fuzz/seeds/
#
# Each run starts from the seeds and the corpus of the runs before
# (build/fuzz/corpus/); findings go to build/fuzz/findings/TARGET/, logs to
# build/fuzz/logs/ and the summary to build/fuzz/summary.txt.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=build/fuzz
all="command_arguments text_operations convert_code form_reader form_round_trip picture_file
  packed_data"

if [ $# -lt 1 ]; then
  echo "usage: tools/fuzz.sh SECONDS [TARGET...] | --merge [TARGET...]" >&2
  exit 2
fi
mode=$1
shift
targets=${*:-$all}

tools/setup.sh
cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 > /dev/null
cmake --build "$build"

mkdir -p "$build/logs"
if [ "$mode" = --merge ]; then
  for t in $targets; do
    mkdir -p "$build/corpus/$t"
    before=$(ls tests/fuzz/seeds/"$t" | wc -l)
    "$build/fuzz_$t" -merge=1 "tests/fuzz/seeds/$t" "$build/corpus/$t" > "$build/logs/$t.merge.log" 2>&1
    echo "$t: $before seeds, now $(ls tests/fuzz/seeds/"$t" | wc -l)"
  done
  exit 0
fi

seconds=$mode
for t in $targets; do
  mkdir -p "$build/corpus/$t" "$build/findings/$t"
  "$build/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/findings/$t/" "$build/corpus/$t" "tests/fuzz/seeds/$t" \
    > "$build/logs/$t.log" 2>&1 &
done
wait || true

{
  printf '%-18s %8s %10s %10s %8s %8s %s\n' target seconds execs execs/s cov ft "corpus, findings"
  for t in $targets; do
    log=$build/logs/$t.log
    last=$(grep -E '^#[0-9]+' "$log" | tail -1)
    stat() { sed -n "s/^stat::$1: *//p" "$log"; }
    cov=$(echo "$last" | sed -n 's/.* cov: \([0-9]*\).*/\1/p')
    ft=$(echo "$last" | sed -n 's/.* ft: \([0-9]*\).*/\1/p')
    corpus=$(ls "$build/corpus/$t" | wc -l)
    findings=$(ls "$build/findings/$t" | wc -l)
    printf '%-18s %8s %10s %10s %8s %8s %s files, %s findings\n' "$t" "$seconds" "$(stat number_of_executed_units)" \
      "$(stat average_exec_per_sec)" "${cov:-?}" "${ft:-?}" "$corpus" "$findings"
  done
} | tee "$build/summary.txt"
