#!/usr/bin/env bash
# Fuzzes the BMP reader: builds bmp_reader_fuzz with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, seeds a corpus with the BMP suite's files and
# runs for the given number of seconds (default 600). Findings go to build-fuzz/artifacts/.
#
#   scripts/fuzz.sh [seconds]
set -euo pipefail

seconds="${1:-600}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"
suite="$root/../shared/testdata/bmpsuite"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESMO_BUILD_FUZZ=ON -DTESMO_BUILD_GUI=OFF >/dev/null
cmake --build "$build" --target bmp_reader_fuzz

# The corpus keeps what earlier runs found; the suite's files are added under their group.
corpus="$build/corpus"
artifacts="$build/artifacts"
mkdir -p "$corpus" "$artifacts"
if [ -d "$suite" ]; then
  for f in "$suite"/{g,q,b,x}/*.bmp; do
    [ -e "$f" ] || continue
    group="$(basename "$(dirname "$f")")"
    cp -n "$f" "$corpus/suite-$group-$(basename "$f")"
  done
else
  echo "fuzz.sh: $suite not found; starting from the existing corpus only" >&2
fi

log="$build/fuzz-last.log"
status=0
"$build/bin/bmp_reader_fuzz" \
  -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
  -dict="$root/fuzz/bmp.dict" -artifact_prefix="$artifacts/" \
  "$corpus" >"$log" 2>&1 || status=$?

tail -n 5 "$log"
runs="$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log" | tail -n 1)"
if [ "$status" -ne 0 ]; then
  echo "fuzz.sh: the fuzzer stopped with status $status; see $log and $artifacts/" >&2
  exit "$status"
fi
echo "fuzz.sh: ${runs:-unknown} executions in ${seconds} s, no findings"
