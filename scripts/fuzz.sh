#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fuzzes the BMP reader, the layout script reader, the palette format readers or the colour
# stops and names files: builds the target with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/ (FUZZ_BUILD=DIR for another), seeds its corpus
# (the BMP suite's files, the built-in layout scripts, fuzz/palette-text-seeds/ or
# fuzz/stops-seeds/) and runs it for the given number of seconds
# (default 600), or for FUZZ_RUNS executions when that is set. Findings go to
# build-fuzz/artifacts-TARGET/. One fuzz.sh run at a time. FUZZ_TIMEOUT sets the seconds
# one input may take before it counts as a finding (10; 60 for text-large): raise it on a
# machine busy with other work, where a starved process is slow for no fault of the input.
# FUZZ_JOBS=N runs N fuzzing processes side by side on the same corpus (libFuzzer's -jobs=N
# -workers=N, each taking up what the others add to it), each for FUZZ_RUNS/N executions or
# the given seconds; their logs are build-fuzz/jobs-TARGET/fuzz-J.log and the executions are
# summed.
#
#   scripts/fuzz.sh [seconds] [bmp|layout|text|text-large|stops]
#   FUZZ_RUNS=10000000 scripts/fuzz.sh 0 bmp
#
# text-large runs the palette format readers with inputs up to 1 MiB and palette lengths up
# to 65535; text keeps to the default input length and lengths up to 40. stops runs the stops
# reader and writer, palettes made and stops fitted, the make and stops options and the names
# file reader and writer, checking that what they write reads back.
set -euo pipefail

seconds="${1:-600}"
which="${2:-${FUZZ_TARGET:-bmp}}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FUZZ_BUILD:-$root/build-fuzz}"
suite="$root/../shared/testdata/bmpsuite"

case "$which" in
  bmp) target=bmp_reader_fuzz ;;
  layout) target=layout_script_fuzz ;;
  text) target=palette_text_fuzz ;;
  text-large) target=palette_text_large_fuzz ;;
  stops) target=stops_names_fuzz ;;
  *)
    echo "fuzz.sh: unknown target '$which' (bmp, layout, text, text-large or stops)" >&2
    exit 2
    ;;
esac

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESMO_BUILD_FUZZ=ON -DTESMO_BUILD_GUI=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-2}" --target "$target"

# The corpus keeps what earlier runs found; the seeds are added beside it.
corpus="$build/corpus-$which"
artifacts="$build/artifacts-$which"
mkdir -p "$corpus" "$artifacts"
extra=()
if [ "$which" = bmp ]; then
  extra=(-dict="$root/fuzz/bmp.dict")
  if [ -d "$suite" ]; then
    for f in "$suite"/{g,q,b,x}/*.bmp; do
      [ -e "$f" ] || continue
      group="$(basename "$(dirname "$f")")"
      cp -n "$f" "$corpus/suite-$group-$(basename "$f")"
    done
  else
    echo "fuzz.sh: $suite not found; starting from the existing corpus only" >&2
  fi
elif [ "$which" = text ] || [ "$which" = text-large ]; then
  extra=(-dict="$root/fuzz/palette-text.dict")
  # A 65535-colour palette takes far longer to make than a 40-colour one. Without
  # -len_control=0 libFuzzer raises its length limit a few bytes at a time and spends hours
  # below a kilobyte; with it the limit is 1 MiB from the first run (the mutations still
  # lengthen inputs slowly: large seeds would reach the long paths sooner).
  # A few large inputs at long lengths take seconds each, and once the corpus holds them they
  # took most of the time: -entropic_scale_per_exec_time gives slow inputs less of the
  # mutations, so the rest are not starved.
  if [ "$which" = text-large ]; then
    extra+=(-max_len=1048576 -len_control=0 -timeout="${FUZZ_TIMEOUT:-60}"
      -entropic_scale_per_exec_time=1)
  fi
  for f in "$root"/fuzz/palette-text-seeds/*; do
    cp -n "$f" "$corpus/seed-$(basename "$f")"
  done
  if [ "$which" = text-large ]; then
    # Mutations lengthen inputs slowly, so long ones are seeded: a few hundred kilobytes of
    # one format each, after the two bytes that pick the palette length and the one that picks
    # the path by its value modulo 13 (the 11 formats and two more): 2 + the format's place in
    # the list, 1 the clipboard parser, 0 detection, written 13 since awk cannot print a zero
    # byte.
    large() { [ -e "$corpus/large-$1" ] || awk "$2" >"$corpus/large-$1"; }
    csv='for (i = 0; i < 40000; i++) printf "#%06x\n", i * 419 % 16777216'
    gpl='printf "GIMP Palette\nName: big\n"
      for (i = 0; i < 40000; i++) printf "%d %d %d\tc%d\n", i % 256, i * 7 % 256, i * 13 % 256, i'
    large csv-read "BEGIN { printf \"\377\017\007\"; $csv }"
    large csv-paste "BEGIN { printf \"\377\017\001\"; $csv }"
    large gpl-read "BEGIN { printf \"\001\001\002\"; $gpl }"
    large gpl-detect "BEGIN { printf \"\001\001\015\"; $gpl }"
    large json-read 'BEGIN { printf "\020\001\010[{\"Name\":\"big\",\"ColorSpace\":\"Lab\",\"RGBPoints\":[0,0,0,0"
      for (i = 1; i <= 20000; i++) printf ",%g,%g,%g,%g", i / 20000, i % 7 / 7, i % 11 / 11, i % 13 / 13
      print "]}]" }'
    large cpt-read 'BEGIN { printf "\001\004\006"; for (i = 0; i < 20000; i++)
      printf "%d %d/%d/%d %d %d/%d/%d\n", i, i % 256, i * 3 % 256, i * 5 % 256, i + 1, (i + 1) % 256, i * 3 % 256, i * 5 % 256 }'
    large css-read 'BEGIN { printf "\377\377\012.a{background:linear-gradient(90deg"
      for (i = 0; i < 20000; i++) printf ",#%06x %g%%", i * 977 % 16777216, i / 200; print ")}" }'
  fi
elif [ "$which" = stops ]; then
  extra=(-dict="$root/fuzz/stops.dict")
  for f in "$root"/fuzz/stops-seeds/*; do
    cp -n "$f" "$corpus/seed-$(basename "$f")"
  done
else
  # The built-in scripts, one statement per line, as seeds.
  awk '/BaseLayoutScript =/ {s = "base"} /LevelLayoutScript =/ {s = "level"}
       s != "" { while (match($0, /"[^"]*"/)) {
                   print substr($0, RSTART + 1, RLENGTH - 2) > ("'"$corpus"'/seed-" s)
                   $0 = substr($0, RSTART + RLENGTH) } }
       /};/ {s = ""}' "$root/layout/LayoutScripts.h"
fi

jobs="${FUZZ_JOBS:-1}"
if [ -n "${FUZZ_RUNS:-}" ]; then
  limit=(-runs="$((FUZZ_RUNS / jobs))")
  what="$FUZZ_RUNS runs"
else
  limit=(-max_total_time="$seconds")
  what="$seconds s"
fi

log="$build/fuzz-$which-last.log"
logs=("$log")
if [ "$jobs" -gt 1 ]; then
  extra+=(-jobs="$jobs" -workers="$jobs")
  # libFuzzer writes each job's log as fuzz-J.log in the working directory.
  jobdir="$build/jobs-$which"
  mkdir -p "$jobdir"
  rm -f "$jobdir"/fuzz-*.log
  cd "$jobdir"
  logs=()
  for ((j = 0; j < jobs; j++)); do logs+=("$jobdir/fuzz-$j.log"); done
fi
status=0
start=$(date +%s)
"$build/bin/$target" \
  "${limit[@]}" -rss_limit_mb=2048 -timeout="${FUZZ_TIMEOUT:-10}" -print_final_stats=1 \
  "${extra[@]}" -artifact_prefix="$artifacts/" \
  "$corpus" >"$log" 2>&1 || status=$?
elapsed=$(($(date +%s) - start))

runs=0
for l in "${logs[@]}"; do
  tail -n 5 "$l"
  n="$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$l" | tail -n 1)"
  runs=$((runs + ${n:-0}))
done
if [ "$status" -ne 0 ]; then
  echo "fuzz.sh: $target stopped with status $status; see ${logs[*]} and $artifacts/" >&2
  exit "$status"
fi
[ "$jobs" -gt 1 ] && what="$what in each of $jobs jobs"
echo "fuzz.sh: $target: $runs executions in ${elapsed} s ($what asked), no findings, $(date -u +%Y-%m-%d)"
