#!/usr/bin/env bash
# Runs every test: installs what is missing, builds the trees, runs the host tests, then the Windows tests
# under Wine with one display and one warm wineserver for the whole run. Each step says how long it took.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${GRV_BUILD_ROOT:-$root/build}"
source "$root/scripts/step.sh"
start=$SECONDS
step "setup" bash "$root/scripts/setup.sh" || exit 1
step "build" bash "$root/scripts/build.sh" all || exit 1

status=0
step "host tests" ctest --test-dir "$build/host" --output-on-failure -j "$(nproc)" || status=1
step "fuzz targets" bash "$root/scripts/fuzz.sh" build || status=1
# The fuzz smoke run uses the processor while the Windows tests mostly wait for Wine: they run side by side.
fuzz_log="$build/fuzz-smoke.log"
bash "$root/scripts/fuzz.sh" smoke >"$fuzz_log" 2>&1 &
fuzz_pid=$!

# The Windows tests run from the 32-bit tree (the product's own build), or from the 64-bit build of the
# same sources where this kernel cannot execute 32-bit programs natively (scripts/windows-tree.sh).
tree="$(bash "$root/scripts/windows-tree.sh")"
[ "$tree" = win32 ] || bash "$root/scripts/build.sh" "$tree" || exit 1
source "$root/scripts/windows-tests.sh"
step "windows tests under Wine ($tree tree, three at a time)" run_windows_tests "$build/$tree" "$tree" || status=1
fuzz_status=0
wait "$fuzz_pid" || fuzz_status=$?
echo "== fuzz smoke run (beside the Windows tests)"; cat "$fuzz_log"
[ "$fuzz_status" -eq 0 ] || { echo "== fuzz smoke run: FAILED" >&2; status=1; }
# Where 32-bit programs run only under the emulator, the shipped program's own prefix alone takes more than twenty
# minutes to make: there it is started on request only (GRV_PRODUCT_SMOKE=1), and the run says so.
if [ "$tree" = win32 ] || [ "${GRV_PRODUCT_SMOKE:-0}" = 1 ]; then
  step "the shipped 32-bit program, started" bash "$root/scripts/product-smoke.sh" || status=1
else
  echo "== the shipped 32-bit program: built, not started (32-bit programs run only under an emulator here;" \
       "GRV_PRODUCT_SMOKE=1 starts it)"
fi
echo "== all tests: $((SECONDS - start)) s, $([ $status -eq 0 ] && echo passed || echo FAILED)"
exit $status
