#!/bin/sh
# Builds both architectures and measures the programs under Wine against
# bare programs that do the same work, each pair in the same run: prints a
# table (minimum / median of several runs, the ratio of the medians and the
# aim), the sizes of the shipped executables with what weighs most in each,
# and the figures of the frame's own benchmarks. Nothing here passes or
# fails.
#
#   tools/benchmark.sh [--readme]
#
#   --readme  also writes the table and the sizes, with today's date, into
#             README.md between its benchmark markers
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
readme=""
case ${1:-} in
  --readme) readme=yes ;;
  "") ;;
  *) echo "usage: tools/benchmark.sh [--readme]" >&2; exit 2 ;;
esac

tools/setup.sh
tools/build.sh > /dev/null
. tools/wine-session.sh
bin=build/win64/bin

table=$session_dir/table
{
  echo "| Figure | Ours: min / median | Bare program: min / median | Ratio | Aim |"
  echo "|---|---|---|---|---|"
} > "$table"
"$wine" $bin/uninstall_benchmark.exe >> "$table"
"$wine" $bin/first_paint_benchmark.exe >> "$table"
# The same at 200 %, in a session of its own at 192 dpi.
sh tests/fixtures/at_display_scale.sh 192 $bin/first_paint_benchmark.exe >> "$table"
"$wine" $bin/opener_benchmark.exe >> "$table"
# A file's size in bytes, with thousands separated by commas.
size() { stat -c %s "$1" | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta'; }
echo "| 4. Size of the shipped (i686) executables | uninstaller.exe $(size build/win32/bin/uninstaller.exe) bytes, opener.exe $(size build/win32/bin/opener.exe) bytes | $(size build/win32/bin/bare_window.exe) bytes (a plain window program) | | |" >> "$table"
sizes=$session_dir/sizes
/usr/bin/python3 tools/size_report.py build/win32 > "$sizes"

echo
cat "$table"
echo
cat "$sizes"
echo
"$wine" $bin/collect_files_benchmark.exe
"$wine" $bin/convert_code_benchmark.exe
"$wine" $bin/expansion_benchmark.exe
"$wine" $bin/answers_benchmark.exe

if [ -n "$readme" ]; then
  /usr/bin/python3 - "$table" "$sizes" "$(date -u +%Y-%m-%d)" "$("$wine" --version)" "$(nproc)" <<'PYTHON'
import sys
table, sizes, day, wine, cores = sys.argv[1:]
begin = "<!-- benchmark table: tools/benchmark.sh --readme writes what follows -->"
end = "<!-- end of benchmark table -->"
text = open("README.md", encoding="utf-8").read()
head, rest = text.split(begin)
_, tail = rest.split(end)
block = "%s\nMeasured on %s under %s on %s cores:\n\n%s\nSizes, and what weighs most in each (bytes):\n\n```\n%s```\n%s" % (
    begin, day, wine, cores, open(table, encoding="utf-8").read(), open(sizes, encoding="utf-8").read(), end)
open("README.md", "w", encoding="utf-8").write(head + block + tail)
PYTHON
  echo "README.md: the table of $(date -u +%Y-%m-%d) written"
fi
