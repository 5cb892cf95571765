# SPDX-License-Identifier: MIT
"""The palette dialog from Python: in a PyQt6 program and in a plain script."""

import json
import os
import subprocess
import sys

import pytest

import tesmo_palette as tp

PyQt6 = pytest.importorskip("PyQt6")
from PyQt6.QtWidgets import QApplication, QWidget  # noqa: E402

from keys import answer_dialog  # noqa: E402

HERE = os.path.dirname(__file__)


@pytest.fixture(scope="module")
def app():
    # Made here, by PyQt6, before the module could make one of its own.
    assert QApplication.instance() is None
    application = QApplication([])
    assert not tp._lib.ensure_application()
    return application


@pytest.mark.parametrize("search,expected", [("ice", "ice"), ("cool", "cool warm"), (None, None)])
def test_pick_in_a_pyqt_program(app, palette_dir, maps, search, expected):
    host = QWidget()
    seen = []
    answer_dialog(search, lambda d: seen.append((d.windowTitle(), d.parent() is host)))
    picked = tp.pick(16, palette_dir, title="Choose", parent=host)
    assert seen == [("Choose", True)]
    if expected is None:
        assert picked is None
        return
    chosen = next(p for p in tp.read_folder(maps) if p.name == expected)
    assert picked == chosen.resampled(16)
    answer_dialog(search)
    cmap = tp.pick_cmap(8, palette_dir)
    assert cmap.name == expected and cmap.N == 8


def test_a_palette_path_that_is_no_directory_raises(app, tmp_path):
    (tmp_path / "file").write_text("x")
    for path in (tmp_path / "file", tmp_path / "file" / "below"):
        with pytest.raises(NotADirectoryError, match="file"):
            tp.pick(16, path)


SCRIPT = """
import json, sys
sys.path.insert(0, {here!r})
import tesmo_palette as tp
from tesmo_palette import _tesmo_palette
assert "PyQt6" not in sys.modules
assert _tesmo_palette.ensure_application()  # no application yet: the module makes its own
from keys import answer_dialog
out = []
for search, path in {picks!r}:
    answer_dialog(search)
    p = tp.pick(32, path)
    out.append(None if p is None else [p.name, p.words.tolist()])
print(json.dumps(out))
"""


def test_pick_in_a_plain_script(tmp_path, palette_dir, maps):
    """Without palette_path the per-user directory is made and filled with the catalogue."""
    env = dict(os.environ, XDG_DATA_HOME=str(tmp_path / "data"))
    picks = [("fire", str(palette_dir)), (None, str(palette_dir)), ("viridis", None)]
    script = SCRIPT.format(here=HERE, picks=picks)
    out = json.loads(subprocess.run([sys.executable, "-c", script], env=env, check=True,
                                    capture_output=True, text=True).stdout)
    fire, cancelled, viridis = out
    expected = tp.read_folder(maps)[0].resampled(32)
    assert fire == [expected.name, expected.words.tolist()]
    assert cancelled is None
    seeded = tmp_path / "data" / "tesmo-palette" / "Palettes"
    assert (seeded / "Sequential.bmp").is_file() and (seeded / "Sequential.names").is_file()
    expected = tp.samples(1024)["Sequential"][0].resampled(32)
    assert viridis == [expected.name, expected.words.tolist()]
