#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libraries without Qt (palette, tools, formats, layout), their tests and
# tesmo-palette for 64-bit Windows with mingw-w64, and runs the tests and a short session of
# the command under Wine. Installs nothing: scripts/install-deps.sh --windows does.
#
#   scripts/windows-check.sh [BUILD_DIR]     (default: build-win in the source tree)
#
# Exits non-zero when a package is missing, the build fails or a test fails.
set -euo pipefail

source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${1:-$source_dir/build-win}"
jobs="${TESMO_JOBS:-3}"

missing=()
command -v x86_64-w64-mingw32-g++-posix >/dev/null || missing+=(g++-mingw-w64-x86-64-posix)
command -v wine >/dev/null || missing+=(wine)
[ -x /usr/lib/wine/wine64 ] || missing+=(wine64)
[ -f /usr/src/googletest/CMakeLists.txt ] || missing+=(googletest)
command -v cmake >/dev/null || missing+=(cmake)
command -v ninja >/dev/null || missing+=(ninja-build)
if [ ${#missing[@]} -gt 0 ]; then
  echo "windows-check: missing Debian packages: ${missing[*]}" >&2
  echo "windows-check: run scripts/install-deps.sh --windows (as root) to install them" >&2
  exit 1
fi

toolchain="$source_dir/cmake/mingw-w64-x86_64.cmake"
gtest_prefix="$build_dir/googletest"

# Wine keeps its own Windows in a prefix of ours, made on first use, and says nothing of it.
export WINEPREFIX="${WINEPREFIX:-$build_dir/wine-prefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

echo "windows-check: GoogleTest for Windows"
if [ ! -f "$gtest_prefix/lib/libgtest.a" ]; then
  cmake -S /usr/src/googletest -B "$build_dir/googletest-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$gtest_prefix" -DBUILD_GMOCK=OFF >/dev/null
  cmake --build "$build_dir/googletest-build" -j "$jobs" >/dev/null
  cmake --install "$build_dir/googletest-build" >/dev/null
fi

echo "windows-check: configuring and building in $build_dir/main"
cmake -S "$source_dir" -B "$build_dir/main" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_FIND_ROOT_PATH="$gtest_prefix" \
  -DTESMO_BUILD_GUI=OFF -DTESMO_BUILD_BENCH=OFF >/dev/null
tests=(palette_tests tools_tests formats_tests formats_memory_tests layout_tests cli_tests)
cmake --build "$build_dir/main" -j "$jobs" --target tesmo-palette "${tests[@]}"

bin="$build_dir/main/bin"
# The tests find the program and their data by the build machine's paths, which Wine reaches
# as drive Z: from a working directory there.
cd "$bin"
wine wineboot --init >/dev/null 2>&1 || true

failed=0
for t in "${tests[@]}"; do
  log="$build_dir/$t.log"
  if wine "./$t.exe" >"$log" 2>&1; then
    echo "windows-check: $t: $(grep -E '^\[  PASSED  \]' "$log" | tail -1)" \
      "$(grep -E '^\[  SKIPPED \] [0-9]+ test' "$log" | tail -1)"
  else
    echo "windows-check: $t FAILED (see $log)"
    grep -E '^\[  FAILED  \] [A-Za-z]' "$log" | sort -u || true
    failed=1
  fi
done

# A short session as a user would have it: seed the samples (also into a directory whose name
# is not ASCII), export one as text and a folder to a file under a name that is not ASCII,
# convert it back, and see PNG refused.
smoke="$build_dir/smoke"
rm -rf "$smoke"
mkdir -p "$smoke"
cd "$smoke"
run() { wine "$bin/tesmo-palette.exe" "$@"; }
check() {
  if ! "$@"; then
    echo "windows-check: smoke run failed at: $*" >&2
    failed=1
  fi
}
check run samples Palettes >/dev/null
check test -s Palettes/Sequential.bmp
check run samples "Sämples Ж" >/dev/null
check test -s "Sämples Ж/Sequential.names"
run export --format gpl --row 0 Palettes/Sequential.bmp >sequential.gpl || failed=1
check grep -q '^GIMP Palette$' sequential.gpl
# Binary standard output: no line end turned into CR LF.
if grep -q $'\r' sequential.gpl; then
  echo "windows-check: standard output has CR LF line ends" >&2
  failed=1
fi
check run export --format json -o "Sequentiel é €.json" Palettes/Sequential.bmp
check test -s "Sequentiel é €.json"
check run import --into "Ünïcode.bmp" "Sequentiel é €.json"
check test -s "Ünïcode.bmp"
check run convert "Ünïcode.bmp" "copie.bmp"
check cmp -s "Ünïcode.bmp" "copie.bmp"
if run export --format png Palettes/Sequential.bmp >/dev/null 2>png.err; then
  echo "windows-check: this build writes PNG"
else
  check grep -q "PNG export is not available in this build" png.err
fi

if [ "$failed" -ne 0 ]; then
  echo "windows-check: FAILED"
  exit 1
fi
echo "windows-check: all passed"
