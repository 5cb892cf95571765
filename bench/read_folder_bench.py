# SPDX-License-Identifier: MIT
"""read_folder(path, as_array=True) of a folder of 65,535 palettes x 1,024 words against
numpy.fromfile of the same pixel bytes, timed alternately in one run so that both find the
file in the page cache and the machine in the same state; the list of Palette objects is timed
the same way for comparison. Times are the thread's CPU time (the kernel's copy from the page
cache and the page faults of the new memory count, time lost to other processes does not).

Prints per pair the ratio work / fromfile and, at the end, min, median and max over the pairs.

    PYTHONPATH=build/python python3 bench/read_folder_bench.py [--rows N] [--width N]
        [--pairs N] [--list-pairs N]
"""

import argparse
import os
import statistics
import tempfile
import time

import numpy as np

import tesmo_palette as tp

# The folder file form: a 14-byte file header and a 40-byte info header before the rows.
HEADER_BYTES = 54


def timed(call):
    t0 = time.thread_time()
    result = call()
    return time.thread_time() - t0, result


def paired(work, baseline, pairs):
    """Ratios work / baseline of `pairs` alternating runs, the work first every other time."""
    ratios, work_s, base_s = [], [], []
    for i in range(pairs):
        if i % 2 == 0:
            w, _ = timed(work)
            b, _ = timed(baseline)
        else:
            b, _ = timed(baseline)
            w, _ = timed(work)
        ratios.append(w / b)
        work_s.append(w)
        base_s.append(b)
    return ratios, work_s, base_s


def summary(name, ratios, work_s, base_s):
    print(f"{name}: ratio min {min(ratios):.3f} median {statistics.median(ratios):.3f} "
          f"max {max(ratios):.3f} over {len(ratios)} pairs; median "
          f"{1e3 * statistics.median(work_s):.1f} ms against fromfile "
          f"{1e3 * statistics.median(base_s):.1f} ms")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rows", type=int, default=65535)
    parser.add_argument("--width", type=int, default=1024)
    parser.add_argument("--pairs", type=int, default=9)
    parser.add_argument("--list-pairs", type=int, default=3,
                        help="pairs for the list of Palette objects (0: not timed)")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "Huge.bmp")
        rng = np.random.default_rng(1)
        words = rng.integers(0, 1 << 24, size=(args.rows, args.width), dtype=np.uint32)
        tp.write_folder(path, [tp.Palette(None, row) for row in words])
        del words
        assert os.path.getsize(path) == HEADER_BYTES + args.rows * args.width * 4

        def as_array():
            return tp.read_folder(path, as_array=True)

        def fromfile():
            return np.fromfile(path, dtype="<u4", offset=HEADER_BYTES)

        # Same words, in the list's row order (the file stores its rows bottom-up).
        array, names = as_array()
        raw = fromfile().reshape(args.rows, args.width)
        assert np.array_equal(array, raw[::-1]) and len(names) == args.rows
        del array, names, raw

        print(f"folder of {args.rows} x {args.width} words ({os.path.getsize(path)} bytes)")
        paired(as_array, fromfile, 1)  # warm-up: both find the file in the page cache
        ratios, work_s, base_s = paired(as_array, fromfile, args.pairs)
        for i, ratio in enumerate(ratios):
            print(f"  pair {i}: as_array {1e3 * work_s[i]:.1f} ms, fromfile "
                  f"{1e3 * base_s[i]:.1f} ms, ratio {ratio:.3f}")
        summary("read_folder(as_array=True) / numpy.fromfile", ratios, work_s, base_s)
        if args.list_pairs > 0:
            summary("read_folder() list of Palette objects / numpy.fromfile",
                    *paired(lambda: tp.read_folder(path), fromfile, args.list_pairs))


if __name__ == "__main__":
    main()
