#!/bin/sh
# The main job: installs what is missing, builds the programs for 32-bit
# Windows (what ships) and for 64-bit Windows (what the tests run), reports
# what it built, and shows the uninstaller at work under Wine: a product
# installation in a prefix of its own (build/demo/wineprefix, made once),
# the uninstaller started on it and its confirm button clicked, a report of
# what was there before and what is left after, and screenshots.
#
#   tools/run.sh [--locale NAME] [--watch]
#
#   --locale NAME  the Windows locale of the run, named as the Linux locale
#                  without .UTF-8: zh_CN (the default), zh_TW, ja_JP, en_US,
#                  en_AU, en_GB, ko_KR or de_DE
#   --watch        the uninstaller on your own display ($DISPLAY) instead of
#                  a virtual one, with pauses to look at it
#
# Ends with 0 when the uninstall removed everything of the product and
# nothing else, 1 when it did not, 2 when it could not be run.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

locale=zh_CN
watch=""
while [ $# -gt 0 ]; do
  case $1 in
    --locale) [ $# -ge 2 ] || { echo "--locale needs a name" >&2; exit 2; }; locale=$2; shift 2 ;;
    --watch) watch=--watch; shift ;;
    *) echo "usage: tools/run.sh [--locale NAME] [--watch]" >&2; exit 2 ;;
  esac
done

tools/setup.sh
locale -a | grep -qx "$locale.utf8" || { echo "no locale $locale.UTF-8 on this machine" >&2; exit 2; }
tools/build.sh
echo
echo "Built:"
for exe in build/win32/bin/uninstaller.exe build/win32/bin/opener.exe \
           build/win64/bin/uninstaller.exe build/win64/bin/opener.exe; do
  printf '  %-36s %8d bytes  %s\n' "$exe" "$(stat -c %s "$exe")" \
    "$(x86_64-w64-mingw32-objdump -f "$exe" | sed -n 's/.*file format //p')"
done

# The uninstaller that runs is the 64-bit build of the same sources: this
# machine runs no 32-bit code.
echo
echo "Demonstration ($locale):"
demo=$root/build/demo
rm -rf "$demo/screenshots" "$demo/report.txt"
mkdir -p "$demo/screenshots"
wine_prefix=$demo/wineprefix
[ -n "$watch" ] && wine_display=user
LC_ALL=$locale.UTF-8
. tools/wine-session.sh
code=0
"$wine" build/win64/bin/uninstall_demo.exe "Z:$demo/report.txt" "Z:$demo/screenshots" $watch || code=$?
echo
[ -f "$demo/report.txt" ] && cat "$demo/report.txt"
echo
echo "Screenshots:"
for picture in "$demo"/screenshots/*.png; do
  [ -f "$picture" ] && echo "  $picture"
done
exit $code
