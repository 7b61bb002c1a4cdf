#!/usr/bin/env bash
# Configures and builds the trees:
#   host   native g++ with the sanitizers: unit tests, fuzz drivers and tools
#   tools  native, optimized, no sanitizers: the skinpack the Windows trees pack their skins with
#   win32  i686 mingw: the product (build/win32/app/Grivelle.exe), Windows tests and tools
#   win64  the same Windows sources for x86_64 (the Windows tests where 32-bit programs cannot run)
#   bench  native, optimized: benchmarks
# Usage: scripts/build.sh [host|tools|win32|win64|bench|all] [TARGET...]   (default: all = host and win32)
# With TARGETs, only those targets of the named tree are built (and what they need).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
what="${1:-all}"
[ $# -gt 0 ] && shift
targets=("$@")
jobs="$(nproc)"
# GRV_BUILD_ROOT lets several working copies of the trees live side by side (default: build/).
build="${GRV_BUILD_ROOT:-$root/build}"
# Paths below the working copy are hashed relative to it, so side-by-side copies share ccache entries.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
skinpack="$build/tools/tools/skinpack/skinpack"

source "$root/scripts/step.sh"

# configure_and_build DIR "CMAKE OPTIONS..." [TARGET...]
configure_and_build() {
  local dir="$1" options="$2"; shift 2
  # shellcheck disable=SC2086
  cmake -S "$root" -B "$dir" $options >/dev/null || return 1
  local args=()
  for t in "$@"; do args+=(--target "$t"); done
  cmake --build "$dir" -j "$jobs" "${args[@]}"
}

host_options="-DCMAKE_BUILD_TYPE=Debug"
tools_options="-DCMAKE_BUILD_TYPE=Release -DGRV_SANITIZE=OFF"
windows_options() {
  echo "-DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=$root/cmake/mingw-$1.cmake -DGRV_HOST_SKINPACK=$skinpack"
}

build_tree() {
  local tree="$1"; shift
  case "$tree" in
    host)  step "build: host tree ${*:-(everything)}" configure_and_build "$build/host" "$host_options" "$@" ;;
    tools) step "build: skinpack (optimized)" configure_and_build "$build/tools" "$tools_options" skinpack ;;
    win32) build_tree tools
           step "build: win32 tree ${*:-(everything)}" configure_and_build "$build/win32" "$(windows_options i686)" "$@" ;;
    win64) build_tree tools
           step "build: win64 tree ${*:-(everything)}" configure_and_build "$build/win64" "$(windows_options x86_64)" "$@" ;;
    bench) step "build: bench tree ${*:-(everything)}" configure_and_build "$build/bench" "$tools_options" "$@" ;;
    *) echo "usage: $0 [host|tools|win32|win64|bench|all] [TARGET...]" >&2; exit 2 ;;
  esac
}

if [ "$what" = all ]; then
  build_tree host "${targets[@]}"
  build_tree win32 "${targets[@]}"
else
  build_tree "$what" "${targets[@]}"
fi
