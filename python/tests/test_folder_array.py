# SPDX-License-Identifier: MIT
"""read_folder(path, as_array=True): one read-only array of a folder's words and its names,
the same rows, names and errors as the list of Palette objects."""

import gc
import os
import pathlib
import struct

import numpy as np
import pytest

import tesmo_palette as tp
from conftest import WIDTH

# The public BMP suite beside the repository, as the C++ tests find it.
TESTDATA = pathlib.Path(os.environ.get(
    "TESMO_TESTDATA_DIR", pathlib.Path(__file__).resolve().parents[2] / ".." / "shared" / "testdata"))


def bmp32(rows, top_down=False):
    """A 32-bit BI_RGB picture of the rows (top row first), stored top-down or bottom-up."""
    rows = np.asarray(rows, dtype="<u4")
    height, width = rows.shape
    pixels = (rows if top_down else rows[::-1]).tobytes()
    info = struct.pack("<IiiHHIIiiII", 40, width, -height if top_down else height, 1, 32, 0,
                       len(pixels), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54) + info + pixels


# Distinct rows whose byte 3 is set, which a folder's words never keep.
ROWS = (np.arange(5 * 7, dtype=np.uint32).reshape(5, 7) * 0x010203) | 0xAB000000


def written(tmp_path, palettes):
    path = tmp_path / "Written.bmp"
    tp.write_folder(path, palettes)
    return path


def raw(name, data):
    def make(tmp_path):
        path = tmp_path / name
        path.write_bytes(data)
        return path
    return make


def suite(name):
    def find(tmp_path):
        path = TESTDATA / "bmpsuite" / name
        if not path.is_file():
            pytest.skip(f"no {path}")
        return path
    return find


# (name, makes the folder's path from a temporary directory)
FOLDERS = [
    ("three named maps", None),
    ("named and unnamed rows", lambda d: written(d, [
        tp.Palette("a", [1, 2, 3]), tp.Palette(None, [4, 5, 6]), tp.Palette("c", [7, 8, 9])])),
    ("one palette of one colour", lambda d: written(d, [tp.Palette("one", [0x123456])])),
    ("zero-byte file: no rows", raw("Empty.bmp", b"")),
    ("32-bit bottom-up, byte 3 set", raw("Up.bmp", bmp32(ROWS))),
    ("32-bit top-down, byte 3 set", raw("Down.bmp", bmp32(ROWS, top_down=True))),
    ("suite: 8-bit top-down", suite("g/pal8topdown.bmp")),
    ("suite: 8-bit bottom-up", suite("g/pal8.bmp")),
    ("suite: 24-bit", suite("g/rgb24.bmp")),
    ("suite: 32-bit", suite("g/rgb32.bmp")),
    ("suite: RLE8", suite("g/pal8rle.bmp")),
]


@pytest.fixture(params=FOLDERS, ids=[name for name, _ in FOLDERS])
def folder(request, tmp_path, maps):
    make = request.param[1]
    return maps if make is None else make(tmp_path)


@pytest.mark.parametrize("size", [None, 1, 16, 300])
def test_the_array_holds_the_lists_rows_and_names(folder, size):
    palettes = tp.read_folder(folder, size=size)
    words, names = tp.read_folder(folder, size=size, as_array=True)
    assert isinstance(names, list)
    assert names == [p.name for p in palettes]
    assert words.dtype == np.uint32
    width = size or (len(palettes[0]) if palettes else 1024)
    assert words.shape == (len(palettes), width)
    assert words.flags.c_contiguous
    assert [row.tolist() for row in words] == [p.words.tolist() for p in palettes]


def test_the_array_is_read_only_and_cannot_be_made_writable(folder):
    words, _ = tp.read_folder(folder, as_array=True)
    assert not words.flags.writeable
    with pytest.raises(ValueError):
        words.setflags(write=True)
    if words.size:
        with pytest.raises(ValueError):
            words[0, 0] = 1


def test_rows_outlive_the_array_they_came_from(maps):
    palettes = tp.read_folder(maps)
    words, names = tp.read_folder(maps, as_array=True)
    row, block = words[1], words[1:, ::2]
    del words, names
    gc.collect()
    assert row.tolist() == palettes[1].words.tolist()
    assert block.tolist() == [p.words[::2].tolist() for p in palettes[1:]]


def test_a_large_folder_reads_as_the_list_does(tmp_path):
    rows = np.arange(3000 * WIDTH, dtype=np.uint32).reshape(3000, WIDTH) & 0xFFFFFF
    path = written(tmp_path, [tp.Palette(f"p{i}" if i % 3 else None, r)
                              for i, r in enumerate(rows)])
    words, names = tp.read_folder(path, as_array=True)
    assert np.array_equal(words, rows)
    assert names == [p.name for p in tp.read_folder(path)]


def test_as_array_is_keyword_only(maps):
    with pytest.raises(TypeError):
        tp.read_folder(maps, None, True)
    assert isinstance(tp.read_folder(maps, as_array=False), list)


def truncated(tmp_path):
    path = tmp_path / "Cut.bmp"
    path.write_bytes(bmp32(ROWS)[:-10])
    return path


def named_beside_a_directory(tmp_path):
    path = written(tmp_path, [tp.Palette("a", [1, 2, 3])])
    os.remove(tmp_path / "Written.names")
    os.mkdir(tmp_path / "Written.names")
    return path


# (name, the path from a temporary directory, size)
ERRORS = [
    ("missing file", lambda d: d / "missing.bmp", None),
    ("a directory", lambda d: d, None),
    ("not a picture", raw("text.bmp", b"not a picture"), None),
    ("truncated picture", truncated, None),
    ("names file is a directory", named_beside_a_directory, None),
    ("size 0", raw("Up.bmp", bmp32(ROWS)), 0),
    ("size too large", raw("Up.bmp", bmp32(ROWS)), 65536),
    ("size not a number", raw("Up.bmp", bmp32(ROWS)), "3"),
    ("path not a path", lambda d: 42, None),
]


def caught(call):
    with pytest.raises(Exception) as e:
        call()
    return e.value


@pytest.mark.parametrize("make,size", [e[1:] for e in ERRORS], ids=[e[0] for e in ERRORS])
def test_errors_are_the_lists(tmp_path, make, size):
    path = make(tmp_path)
    theirs = caught(lambda: tp.read_folder(path, size=size))
    ours = caught(lambda: tp.read_folder(path, size=size, as_array=True))
    assert type(ours) is type(theirs)
    assert str(ours) == str(theirs)
    if isinstance(theirs, OSError):
        assert (ours.errno, ours.strerror, ours.filename) == \
            (theirs.errno, theirs.strerror, theirs.filename)
