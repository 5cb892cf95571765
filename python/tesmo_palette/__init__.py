# SPDX-License-Identifier: MIT
"""Palettes of the tesmo palette picker from Python.

The palette library, the formats of other programs and the picker dialog, compiled in
``_tesmo_palette``; this layer only turns its (name, words) pairs into :class:`Palette`
objects and palettes into matplotlib colour maps and PyQt6 widgets into the dialog's parent.

A palette is 1..65535 colours; its words are 0x00RRGGBB, its colours rows of (r, g, b).
A palette's name is cleaned as the names files keep it: control characters and invisible tag
characters dropped, spaces trimmed; a name left empty is None.

Errors: ``OSError`` for files, with the library's message as strerror, and errno and the path
the call was given as filename where the system gave the error (so a missing file is
``FileNotFoundError``); ``ValueError`` for input the library refuses; ``TypeError`` for
arguments of the wrong type, bytes where text is wanted among them (paths may be bytes).

Threads: read_folder, write_folder, read_file, write_file, samples, make and fit_stops let
other Python threads run while they work. pick runs only on the thread of the Qt application
(the main thread when there is none yet) and raises ``RuntimeError`` on any other.
"""

import json
import operator
import os
import time

import numpy as np

from . import _matplotlib
from . import _tesmo_palette as _lib
from ._version import __version__

# The built-in catalogue as matplotlib colour maps "tesmo.NAME" (and "tesmo.NAME_r"), each
# read only when it is first used; matplotlib itself is not imported for that.
_matplotlib.install()

__all__ = [
    "Palette", "read_folder", "write_folder", "read_file", "write_file", "samples",
    "analyze", "simulate", "make", "fit_stops", "format_stops", "register", "pick",
    "pick_cmap", "default_palette_path", "FORMATS", "MAX_PALETTE_SIZE",
]

MAX_PALETTE_SIZE = _lib.MAX_PALETTE_SIZE
# Every format read_file reads and write_file writes, as tesmo-palette export names them.
FORMATS = ("text", "cpp", "pas", "plain", "gpl", "ggr", "lut", "act", "cpt", "csv", "json",
           "xml", "css", "svg", "png")


def _size(value, what="size"):
    if isinstance(value, bool) or not isinstance(value, (int, np.integer)):
        raise TypeError(f"{what} must be a whole number, not {type(value).__name__}")
    value = operator.index(value)
    if not 1 <= value <= MAX_PALETTE_SIZE:
        raise ValueError(f"{what} {value} is out of range 1..{MAX_PALETTE_SIZE}")
    return value


def _name(value):
    if value is None:
        return None
    if not isinstance(value, str):
        raise TypeError(f"a palette name is a str or None, not {type(value).__name__}")
    # The library's rule, the one every names file is written and read by.
    return _lib.clean_name(value) or None


_BYTES = (bytes, bytearray, memoryview)


def _text(value, what):
    """str(value) for text given as any object, but never of bytes, whose str() is their repr."""
    if isinstance(value, _BYTES):
        raise TypeError(f"{what} must be a str, not {type(value).__name__}")
    return str(value)


def _frozen(array):
    array.setflags(write=False)
    return array


_COLOURS_HELP = ("colours are an (N, 3) array of 0..255 (uint8) or 0..1 (float), "
                 "or N words 0x00RRGGBB")


def _words_of(colours):
    """Words 0x00RRGGBB of colours given as any of the forms Palette takes."""
    if isinstance(colours, Palette):
        return colours.words
    if isinstance(colours, (str, bytes)):
        raise TypeError(_COLOURS_HELP)
    try:
        a = np.asarray(colours)
    except (ValueError, TypeError) as e:
        raise ValueError(f"{_COLOURS_HELP}: {e}") from None
    if a.dtype.kind not in "uif":
        raise TypeError(f"{_COLOURS_HELP}, not {a.dtype}")
    if a.ndim == 1 and a.dtype.kind in "ui":
        if a.size and (a.min() < 0 or a.max() > 0xFFFFFF):
            raise ValueError("words are 0x00RRGGBB: 0..0xFFFFFF")
        words = a.astype(np.uint32)
    elif a.ndim == 2 and a.shape[1] == 3:
        if a.dtype.kind == "f":
            if a.size and not (np.isfinite(a).all() and a.min() >= 0 and a.max() <= 1):
                raise ValueError("float channels are 0..1")
            a = np.rint(a * 255)
        elif a.size and (a.min() < 0 or a.max() > 255):
            raise ValueError("channels are 0..255")
        c = a.astype(np.uint32)
        words = (c[:, 0] << 16) | (c[:, 1] << 8) | c[:, 2]
    else:
        raise ValueError(f"{_COLOURS_HELP}, not an array of shape {a.shape}")
    if not 1 <= len(words) <= MAX_PALETTE_SIZE:
        raise ValueError(f"a palette has 1..{MAX_PALETTE_SIZE} colours, not {len(words)}")
    return _frozen(np.ascontiguousarray(words, dtype=np.uint32))


class Palette:
    """A named run of colours. Palette(name, colours): name a str or None, cleaned as the names
    files keep it; colours an (N, 3) array of uint8 0..255 or float 0..1, or a list or array
    of N words 0x00RRGGBB."""

    __slots__ = ("_name", "_words")

    def __init__(self, name, colours):
        self._name = _name(name)
        self._words = _words_of(colours)

    @classmethod
    def _of(cls, name, words):
        p = cls.__new__(cls)
        p._name = name or None
        p._words = _frozen(np.asarray(words, dtype=np.uint32))
        return p

    @property
    def name(self):
        return self._name

    @property
    def words(self):
        """The words 0x00RRGGBB, a read-only uint32 array."""
        return self._words

    @property
    def colors(self):
        """The colours, a read-only uint8 array of shape (N, 3): red, green, blue."""
        w = self._words
        rgb = np.stack([(w >> 16) & 0xFF, (w >> 8) & 0xFF, w & 0xFF], axis=1)
        return _frozen(rgb.astype(np.uint8))

    colours = colors

    def __len__(self):
        return len(self._words)

    def __eq__(self, other):
        if not isinstance(other, Palette):
            return NotImplemented
        return self._name == other._name and np.array_equal(self._words, other._words)

    __hash__ = None

    def __repr__(self):
        n = len(self)
        return f"Palette({self._name!r}, {n} colour{'' if n == 1 else 's'})"

    def resampled(self, size):
        """The palette at another length, read as the dialog component reads it: word i is
        word floor(i * N / size), no blending."""
        return Palette._of(self._name, _lib.resample(self._words, _size(size)))

    def reversed(self):
        return Palette._of(self._name, _lib.reverse(self._words))

    def to_matplotlib(self):
        """A matplotlib ListedColormap of the colours, named after the palette."""
        from matplotlib.colors import ListedColormap
        return ListedColormap(self.colors / 255.0, name=self._name or "tesmo")

    def _repr_png_(self):
        # A strip 256 colours wide and 32 high, whatever the palette's length.
        row = (None, _lib.resample(self._words, 256))
        return _lib.write_bytes([row] * 32, "png")


def _palettes(pairs):
    return [Palette._of(name, words) for name, words in pairs]


def _pairs(palettes):
    if isinstance(palettes, Palette):
        palettes = [palettes]
    out = []
    for p in palettes:
        if not isinstance(p, Palette):
            raise TypeError(f"expected Palette objects, got {type(p).__name__}")
        out.append((p.name, p.words))
    return out


def read_folder(path, size=None, *, as_array=False):
    """The palettes of a folder file, named from the names file beside it. With size the rows
    are resampled to that length; without, they keep the file's width.

    With as_array=True, a tuple (words, names) instead of Palette objects: words one
    read-only uint32 array of shape (rows, width), row i the words 0x00RRGGBB of palette i
    (top row of the picture first, as in the list), read straight into that one array with no
    copy per row; names a list of rows names, each a str or None for an unnamed row, as
    Palette.name gives it. The same file gives the same rows, names and errors either way."""
    rows = _lib.read_folder(os.fspath(path), None if size is None else _size(size),
                            as_array=bool(as_array))
    return rows if as_array else _palettes(rows)


def write_folder(path, palettes):
    """Writes the palettes (all of one length) as a folder file, with its names file, through
    the library's safe writer."""
    _lib.write_folder(os.fspath(path), _pairs(palettes))


def read_file(path, size=None):
    """The palettes of a file in any format tesmo-palette import reads, at size colours each
    (1024 without size), named as import names them."""
    return _palettes(_lib.read_file(os.fspath(path), None if size is None else _size(size)))


def write_file(path, palettes, format, date=None):
    """Writes the palettes to a file in format (one of FORMATS), as tesmo-palette export
    writes them. Source text (text, cpp, pas, plain) is named after the file and dated date
    (today's, as time.strftime("%x") gives it, without)."""
    if not isinstance(format, str):
        raise TypeError("format is a name such as 'gpl'")
    if date is None:
        date = time.strftime("%x")
    return _lib.write_file(os.fspath(path), _pairs(palettes), format, _text(date, "date"))


def samples(size=256):
    """The built-in colour maps by folder: {"Sequential": [Palette, ...], ...}."""
    return {folder: _palettes(rows) for folder, rows in _lib.samples(_size(size))}


def _palette(p):
    if not isinstance(p, Palette):
        raise TypeError(f"expected a Palette, got {type(p).__name__}")
    return p


def analyze(palette, folder="", row=0):
    """The perception report of tesmo-palette analyze --format json for the palette, as a
    dict with the same keys; folder and row are what the report says it came from."""
    p = _palette(palette)
    return json.loads(_lib.analyze_json(p.words, _text(folder, "folder"), operator.index(row),
                                        p.name or ""))


def simulate(palette, kind, severity=1.0):
    """The palette as seen with kind: "protan", "deutan", "tritan" (severity 0..1) or "grey"."""
    p = _palette(palette)
    return Palette._of(p.name, _lib.simulate(p.words, kind, float(severity)))


def _colour_word(colour):
    if isinstance(colour, str):
        return _lib.parse_colour(colour)
    if isinstance(colour, (int, np.integer)) and not isinstance(colour, bool):
        if not 0 <= colour <= 0xFFFFFF:
            raise ValueError(f"a colour word is 0..0xFFFFFF, not {colour:#x}")
        return int(colour)
    return int(_words_of([colour])[0])


def _stops_text(stops):
    if isinstance(stops, (str, *_BYTES)):
        return stops  # bytes are refused as text, not read as a list of words
    parts = []
    for stop in stops:
        position = None
        if isinstance(stop, tuple) and len(stop) == 2:
            position, stop = stop
        text = "#%06x" % _colour_word(stop)
        if position is not None:
            text += "@" + repr(float(position))
        parts.append(text)
    return ",".join(parts)


def make(stops, space="srgb", size=256, uniform=False, classes=0, name=None):
    """A palette from colour stops: the STOPS text of tesmo-palette make ("#rrggbb@P,...", or
    a whole line of tesmo-palette stops), or a list of colours or (position, colour) pairs,
    a colour being "#rrggbb", a word 0x00RRGGBB or (r, g, b)."""
    if isinstance(classes, bool):
        raise TypeError("classes is a whole number")
    words = _lib.make(_stops_text(stops), space, _size(size), bool(uniform),
                      operator.index(classes))
    return Palette._of(_name(name), words)


def fit_stops(palette, space="oklab", tolerance=1.0):
    """The fewest stops [(position, "#rrggbb"), ...] whose palette in space rebuilds every
    colour of the palette within tolerance (CIEDE2000), as tesmo-palette stops finds them."""
    p = _palette(palette)
    return [(position, "#%06x" % word)
            for position, word in _lib.fit_stops(p.words, space, float(tolerance))]


def format_stops(stops):
    """Stops as tesmo-palette make --stops takes them: "#rrggbb@P,..."."""
    return _lib.format_stops([(float(pos), _colour_word(c)) for pos, c in stops])


def register(path_or_palettes, prefix=""):
    """Makes every named palette (of a folder file, or of a list) a matplotlib colour map
    prefix + name, and its reverse prefix + name + "_r". Returns the names of the maps.
    A name another colour map already has is refused (ValueError) before any is registered,
    and so are names that clash among the palettes given (the same name twice, or "a" beside
    "a_r"); palettes registered before under the same names are replaced."""
    import matplotlib
    if isinstance(path_or_palettes, (str, bytes, os.PathLike)):
        palettes = read_folder(path_or_palettes)
    else:
        palettes = list(path_or_palettes)
        _pairs(palettes)
    if not isinstance(prefix, str):
        raise TypeError("prefix is a str")
    maps = []
    for p in palettes:
        if p.name is None:
            continue
        cmap = p.to_matplotlib()
        cmap.name = prefix + p.name
        cmap._tesmo_palette = True
        reversed_map = cmap.reversed()
        reversed_map._tesmo_palette = True
        maps += [cmap, reversed_map]
    seen, clashes = set(), []
    for m in maps:
        if m.name in seen and m.name not in clashes:
            clashes.append(m.name)
        seen.add(m.name)
    if clashes:
        raise ValueError("the palettes give more than one colour map named " +
                         ", ".join(clashes) + " (each also has its reverse, NAME_r)")
    taken = [m.name for m in maps
             if m.name in matplotlib.colormaps
             and not getattr(matplotlib.colormaps[m.name], "_tesmo_palette", False)]
    if taken:
        raise ValueError("matplotlib already has colour maps named " + ", ".join(taken) +
                         "; register them with a prefix")
    for m in maps:
        if m.name in matplotlib.colormaps:
            matplotlib.colormaps.unregister(m.name)
        matplotlib.colormaps.register(m, name=m.name)
    return [m.name for m in maps]


def default_palette_path():
    """The per-user palette directory pick opens without palette_path."""
    return _lib.default_palette_path()


def _parent_address(parent):
    if parent is None:
        return 0
    from PyQt6 import sip
    from PyQt6.QtWidgets import QWidget
    if not isinstance(parent, QWidget):
        raise TypeError(f"parent is a PyQt6 QWidget or None, not {type(parent).__name__}")
    return sip.unwrapinstance(parent)


def pick(size=256, palette_path=None, title=None, parent=None):
    """Opens the palette dialog modally and returns the confirmed palette at size colours,
    or None when the user cancels. Inside a PyQt6 program it runs in that program's
    QApplication, over parent (a QWidget) when given; in a plain script it makes a
    QApplication of its own (again, should that one have been deleted). It runs only on the
    thread of the Qt application, or of the interpreter's main thread when there is none yet:
    called from another thread it raises RuntimeError. Without palette_path it opens
    default_palette_path(), which is filled with the built-in colour maps the first time."""
    size = _size(size)
    path = None if palette_path is None else os.fspath(palette_path)
    if title is not None and not isinstance(title, str):
        raise TypeError("title is a str or None")
    picked = _lib.pick(size, path, title, _parent_address(parent))
    if picked is None:
        return None
    name, words = picked
    return Palette._of(name, words)


def pick_cmap(size=256, palette_path=None, title=None, parent=None):
    """pick, as a matplotlib colour map; None when the user cancels."""
    p = pick(size, palette_path, title, parent)
    return None if p is None else p.to_matplotlib()
