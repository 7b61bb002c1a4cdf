# Sourced by the test runner: run_windows_tests TREE_DIR ARCH runs every Windows test of a tree in two groups at
# once. Each group has its own Xvfb display, its own copy of the tree's Wine prefix and one warm wineserver. The
# longest programs (the gallery's soak and watch, the scroll bars, the main window) form one group and the rest
# the other, so that both take about as long. Fails when a test of either group fails.
run_windows_tests() {
  local dir="$1" arch="$2"
  local base="$dir/wineprefix" status=0
  # The tree's prefix is created once and reused by later runs; the second group gets a fresh copy of it.
  GRV_WINEPREFIX="$base" GRV_WINEARCH="$arch" bash -c \
    'source "$0/wine-env.sh" && grv_wine_up && grv_wine_down' "$root/scripts" || return 1
  local soak="$dir/wineprefix-soak"
  rm -rf "$soak" "$soak.config"
  cp -a "$base" "$soak"
  _windows_test_group "$dir" "$arch" "$soak" -R "$_long_group" >"$dir/windows-tests-soak.log" 2>&1 &
  local soak_pid=$!
  sleep 2 # the first group's Xvfb holds its display number before the second group looks for a free one
  _windows_test_group "$dir" "$arch" "$base" -E "$_long_group" || status=1
  wait "$soak_pid" || status=1
  echo "-- the soak group:"
  cat "$dir/windows-tests-soak.log"
  return $status
}

_long_group="gallery_soak|gallery_watch|scrollbars|app_window"

# _windows_test_group TREE_DIR ARCH PREFIX CTEST-SELECTION...
_windows_test_group() {
  local dir="$1" arch="$2" prefix="$3"; shift 3
  (
    unset DISPLAY
    export GRV_WINEPREFIX="$prefix" GRV_WINEARCH="$arch"
    source "$root/scripts/wine-env.sh"
    trap grv_wine_down EXIT
    grv_wine_up || exit 1
    export GRV_WINE_SESSION=1
    ctest --test-dir "$dir" --output-on-failure "$@"
  )
}
