# Sourced by scripts that run Windows programs: starts an Xvfb display and a
# persistent wineserver for a private prefix in the build tree, and stops
# both when the calling script exits.
#
# The sourcing script has set root to the repository. It may set
# wine_prefix to a prefix of its own (the tests' is the default, whatever
# WINEPREFIX the caller has), and wine_display=user to show the windows on
# the user's display ($DISPLAY) instead of a private Xvfb one; wine_screen
# to the Xvfb screen's size (WIDTHxHEIGHT, 1024x768 by default); wine_dpi
# to a display scale in dots per inch (96 is 100 %), which it writes into
# that prefix, with Windows 10's scaling rules, so that programs are DPI-aware
# as their manifests say. The rest of the environment is
# tools/wine-environment.sh's.
WINEPREFIX=${wine_prefix:-}
. "${root:?}/tools/wine-environment.sh"

session_dir=$(mktemp -d)
stop_wine_session() {
  WINEPREFIX=$WINEPREFIX "$wineserver" -k 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$session_dir"
}
trap stop_wine_session EXIT INT TERM

if [ "${wine_display:-}" = user ]; then
  [ -n "${DISPLAY:-}" ] || { echo "no display to show the windows on: DISPLAY is not set" >&2; exit 2; }
else
  # A free display number of its own, so that sessions can run side by side.
  Xvfb -displayfd 3 -screen 0 "${wine_screen:-1024x768}x24" -nolisten tcp 3>"$session_dir/display" 2>/dev/null &
  xvfb_pid=$!
  tries=0
  while [ ! -s "$session_dir/display" ]; do
    tries=$((tries + 1))
    [ $tries -gt 100 ] && { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.1
  done
  DISPLAY=:$(cat "$session_dir/display")
fi
export DISPLAY

# The prefix is made once; its version changes whenever what is prepared here
# changes, and an older prefix is made anew.
prefix_version=3
"$wineserver" -k 2>/dev/null || true
if [ "$(cat "$WINEPREFIX/.prepared" 2>/dev/null)" != "$prefix_version" ]; then
  echo "wine: preparing the prefix $WINEPREFIX"
  rm -rf "$WINEPREFIX"
  # Made while HOME names no folder, the prefix keeps its Desktop and Start
  # Menu inside it instead of linking them to the user's own: the tests
  # create and delete shell items there.
  HOME=$session_dir/no-home "$wine" wineboot -i > /dev/null 2>&1
  # No window manager runs on the display: unmanaged windows do not wait for
  # one when they are hidden.
  "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f > /dev/null 2>&1
  # Keyboard cues (focus rectangles, underlined access keys) as Windows has
  # them out of the box: hidden until a key is used in a window. Wine's own
  # preferences show them always.
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v UserPreferencesMask /t REG_BINARY /d 1000028012000000 /f \
    > /dev/null 2>&1
  "$wineserver" -w
  echo "$prefix_version" > "$WINEPREFIX/.prepared"
fi
if [ -n "${wine_dpi:-}" ]; then
  # Read by the wineserver as it starts, so written before it does.
  printf '\n[Control Panel\\\\Desktop]\n"DpiScalingVer"=dword:00001018\n"LogPixels"=dword:%08x\n' "$wine_dpi" \
    >> "$WINEPREFIX/user.reg"
fi
"$wineserver" -p
# Start Wine's own services now, detached from any output: a test program that
# started them would leave them holding its output pipe open after it ended.
"$wine" wineboot < /dev/null > /dev/null 2>&1
