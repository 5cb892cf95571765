# SPDX-License-Identifier: MIT
"""The built-in catalogue as matplotlib colour maps "tesmo.NAME" and "tesmo.NAME_r".

Importing tesmo_palette must not import matplotlib (it is slow to import, and many users of
the package never plot), and matplotlib 3.6's registry has no hook for names it does not hold
yet. So: when matplotlib.cm is imported (now, if it already is; otherwise as soon as anything
imports it) every catalogue map is registered as a proxy, a ListedColormap whose colours are
read from the catalogue the first time the map is drawn or asked for its colours. Registering
a proxy costs a name and a few attributes; no table is read until then.
"""

import importlib.abc
import importlib.util
import sys

from . import _tesmo_palette as _lib

PREFIX = "tesmo."

_tables = {}


def _table(name):
    """The map's published table as (N, 3) floats 0..1, read once."""
    if name not in _tables:
        import numpy as np
        words = np.asarray(_lib.catalogue_table(name), dtype=np.uint32)
        rgb = np.stack([(words >> 16) & 0xFF, (words >> 8) & 0xFF, words & 0xFF], axis=1)
        rgb = rgb / 255.0
        rgb.setflags(write=False)
        _tables[name] = rgb
    return _tables[name]


def _register(cm):
    from matplotlib.colors import Colormap, ListedColormap

    class CatalogueColormap(ListedColormap):
        """A catalogue map whose colours are read when first needed."""

        def __init__(self, name, key, size, reverse):
            Colormap.__init__(self, name, size)
            self.monochrome = False
            self._tesmo_key = key
            self._tesmo_reverse = reverse
            self._tesmo_palette = True

        @property
        def colors(self):
            table = _table(self._tesmo_key)
            return table[::-1] if self._tesmo_reverse else table

        @colors.setter
        def colors(self, value):  # ListedColormap's own methods never set it after __init__
            raise AttributeError("a catalogue colour map's colours are the catalogue's")

    registry = cm._colormaps if hasattr(cm, "_colormaps") else None
    if registry is None:
        import matplotlib
        registry = matplotlib.colormaps
    for name, size in _lib.catalogue():
        for suffix, reverse in (("", False), ("_r", True)):
            full = PREFIX + name + suffix
            if full in registry:
                continue
            registry.register(CatalogueColormap(full, name, size, reverse), name=full)


class _WhenImported(importlib.abc.MetaPathFinder, importlib.abc.Loader):
    """Registers the maps right after matplotlib.cm has been imported."""

    def find_spec(self, fullname, path=None, target=None):
        if fullname != "matplotlib.cm":
            return None
        sys.meta_path.remove(self)
        try:
            found = importlib.util.find_spec(fullname)
        finally:
            sys.meta_path.insert(0, self)
        if found is None or found.loader is None:
            return None
        self._loader = found.loader
        found.loader = self
        return found

    def create_module(self, found):
        return self._loader.create_module(found)

    def exec_module(self, module):
        self._loader.exec_module(module)
        if self in sys.meta_path:
            sys.meta_path.remove(self)
        _register(module)


def install():
    """Registers the maps now if matplotlib.cm is loaded, else when it is."""
    cm = sys.modules.get("matplotlib.cm")
    if cm is not None:
        _register(cm)
    elif not any(isinstance(f, _WhenImported) for f in sys.meta_path):
        sys.meta_path.insert(0, _WhenImported())
