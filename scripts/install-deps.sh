#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages this project needs to build, test, benchmark and fuzz
# (with --windows, also to build for Windows and test there under Wine).
# Only what is missing is installed; nothing else is ever downloaded.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # lupdate and lrelease for Qt 6 with their CMake functions (qt_add_translations), and Qt's
  # own translations, which the dialog's standard buttons take in the user's language.
  qt6-l10n-tools qt6-tools-dev-tools qt6-translations-l10n
  # Qt's Gui package looks for XKB at every configure and reports it missing otherwise.
  libxkbcommon-dev
  # Qt Designer's development files, for the PaletteButton plugin (built only when present).
  # Their CMake package needs Qt's OpenGL one, which qt6-tools-dev does not pull in.
  qt6-tools-dev libqt6opengl6-dev
  # PNG strips in the palette formats library.
  libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # The Python module (python/) and its tests, on Debian's own interpreter; PyQt6 is built
  # on the same Qt 6 the dialog links against, so both share one QApplication.
  pybind11-dev python3-dev python3-numpy python3-pytest python3-matplotlib python3-pyqt6
  clang libclang-rt-dev clang-format
  xvfb xauth x11-utils x11-apps xdotool imagemagick
  # The sample colour maps' sources, which the tests compare the catalogue with: GMT (its
  # tables and the program that evaluates them), matplotlib and colorcet.
  gmt gmt-common python3-matplotlib python3-colorcet
  # Free Pascal, which compiles the Pascal constant "Copy data as..." writes in the export tests.
  fp-compiler
  # Packaging: the wheel (pip, python3 -m build, a virtual environment for its test), the
  # pkg-config test, and scripts/build-debs.sh's Debian packages with their checks.
  python3-pip python3-setuptools python3-wheel python3-build python3-venv
  dpkg-dev debhelper dh-python help2man lintian desktop-file-utils appstream
)

# --windows: also what scripts/windows-check.sh needs to build the libraries without Qt and
# tesmo-palette for Windows and run their tests under Wine: the mingw-w64 cross compiler
# (POSIX threads), Wine, and GoogleTest's sources, which it builds for Windows.
if [ "${1:-}" = "--windows" ]; then
  packages+=(g++-mingw-w64-x86-64-posix wine64 wine googletest)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
