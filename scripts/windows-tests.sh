# Sourced by the test runner: run_windows_tests TREE_DIR ARCH runs every Windows test of a tree in three groups at
# once. Each group has its own Xvfb display, its own copy of the tree's Wine prefix and one warm wineserver, so
# that no program's windows, input or registry meet another group's. The gallery's soak, the longest program, is a
# group of its own; the next longest (the main window, the scroll bars, the gallery's watch) form the second; the
# rest, the DPI checks with their prefix copies among them, run in the tree's own prefix.
_windows_groups=("gallery_soak" "app_window|scrollbars|gallery_watch")

run_windows_tests() {
  local dir="$1" arch="$2"
  local base="$dir/wineprefix" status=0 pids=() logs=() i
  # The tree's prefix is created once and reused by later runs; each further group gets a fresh copy of it.
  GRV_WINEPREFIX="$base" GRV_WINEARCH="$arch" bash -c \
    'source "$0/wine-env.sh" && grv_wine_up && grv_wine_down' "$root/scripts" || return 1
  local rest=""
  for i in "${!_windows_groups[@]}"; do
    local prefix="$dir/wineprefix-group$i" log="$dir/windows-tests-group$i.log"
    rm -rf "$prefix" "$prefix.config"
    cp -a "$base" "$prefix"
    _windows_test_group "$dir" "$arch" "$prefix" -R "${_windows_groups[$i]}" >"$log" 2>&1 &
    pids+=($!)
    logs+=("$log")
    rest="${rest:+$rest|}${_windows_groups[$i]}"
    sleep 2 # this group's Xvfb holds its display number before the next group looks for a free one
  done
  _windows_test_group "$dir" "$arch" "$base" -E "$rest" || status=1
  for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || status=1
    echo "-- group: ${_windows_groups[$i]}"
    cat "${logs[$i]}"
  done
  return $status
}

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
