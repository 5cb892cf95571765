#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the demo host in demo-run/, whose Palettes/ is seeded with sample colour maps on the
# first run (existing files are never overwritten). Without a display the demo renders its
# form and the palette dialog to PNG files instead.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/${1:-build}"
run="$root/demo-run"
# Only the two programs the demo runs, not every test and benchmark (JOBS=N sets the
# parallelism). The build directory must have been configured (make demo does that).
if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "demo: $build is not configured; run 'make demo'" >&2
  exit 1
fi
cmake --build "$build" ${JOBS:+-j "$JOBS"} --target Project1 tesmo-palette
mkdir -p "$run/Palettes"
"$build/bin/tesmo-palette" samples "$run/Palettes" >/dev/null
cd "$run"
# Qt wants a private runtime directory; give it one when the session has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="/tmp/runtime-$(id -u)"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "demo: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); rendering screenshots offscreen instead"
  QT_QPA_PLATFORM=offscreen "$build/bin/Project1" --screenshot "$run/screenshots"
  echo "demo: screenshots are in $run/screenshots"
else
  exec "$build/bin/Project1"
fi
