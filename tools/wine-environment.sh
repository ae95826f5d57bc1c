# The environment in which this project runs Windows programs under Wine,
# said once: sourced by tools/wine-session.sh (the tests, the benchmarks, the
# demonstration) and by cmake/wine-run (ctest's emulator, and a single test
# run by hand from the build tree). The sourcing script has set root to the
# repository; what the caller has set already stays.
: "${WINEPREFIX:=${root:?}/build/win64/wineprefix}"
: "${WINEDEBUG:=-all}"
: "${WINEDLLOVERRIDES:=mscoree,mshtml=;winedbg.exe=d}"
: "${LC_ALL:=zh_CN.UTF-8}"
WINEARCH=win64
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES WINEARCH LC_ALL
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
