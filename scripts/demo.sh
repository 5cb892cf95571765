#!/usr/bin/env bash
# Until the demo program exists, the demo converts and exports a sample folder with the
# command-line tool, showing what the palette library does.
set -euo pipefail
build=${1:-build}
work="$build/demo-run"
mkdir -p "$work"
sample="$(dirname "$0")/../../shared/testdata/bmpsuite/g/rgb24.bmp"
if [ ! -f "$sample" ]; then
  echo "demo: sample picture $sample not found" >&2
  exit 1
fi
"$build/bin/tesmo-palette" convert --size 16 "$sample" "$work/Sample.bmp"
echo "demo: wrote $work/Sample.bmp (64 palettes of 16 colour words); its first rows as C:"
"$build/bin/tesmo-palette" export --format cpp --date "$(date +%x)" "$work/Sample.bmp" | head -n 12
