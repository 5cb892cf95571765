# SPDX-License-Identifier: MIT
"""Folders and files read and written as tesmo-palette reads and writes them."""

import pytest

import tesmo_palette as tp
from conftest import WIDTH, run_cli

FOLDERS = ["Sequential", "Diverging", "Cyclic", "Rainbow", "Isoluminant", "Multi-sequential",
           "Qualitative", "Classic"]


def test_samples_are_the_folders_the_command_writes(cli_samples, tmp_path):
    ours = tp.samples(WIDTH)
    assert list(ours) == FOLDERS
    for folder, palettes in ours.items():
        assert tp.read_folder(cli_samples / f"{folder}.bmp") == palettes
        tp.write_folder(tmp_path / f"{folder}.bmp", palettes)
        for ext in (".bmp", ".names"):
            assert (tmp_path / f"{folder}{ext}").read_bytes() == \
                (cli_samples / f"{folder}{ext}").read_bytes()
    assert ours["Sequential"][0].name == "viridis"


def test_read_folder_resamples_and_keeps_unnamed_rows(maps, tmp_path):
    palettes = tp.read_folder(maps)
    assert [p.name for p in palettes] == ["fire", "ice", "cool warm"]
    assert [len(p) for p in palettes] == [WIDTH] * 3
    assert tp.read_folder(maps, size=16) == [p.resampled(16) for p in palettes]
    unnamed = [tp.Palette(None, p.words) for p in palettes]
    tp.write_folder(tmp_path / "Plain.bmp", unnamed)
    assert not (tmp_path / "Plain.names").exists()
    assert tp.read_folder(tmp_path / "Plain.bmp") == unnamed


@pytest.mark.parametrize("fmt", tp.FORMATS)
def test_every_format_is_written_and_read_as_the_command_does(fmt, maps, tmp_path):
    palettes = tp.read_folder(maps)
    several = fmt in ("text", "cpp", "pas", "plain", "json", "xml", "css", "svg", "png")
    chosen = palettes if several else palettes[1:2]

    # Written: the same bytes as export.
    ours = tmp_path / "ours" / f"Maps.{fmt}"
    ours.parent.mkdir()
    if fmt in ("text", "cpp", "pas", "plain"):
        theirs_bytes = run_cli("export", "--format", fmt, "--size", WIDTH, "--date", "1/2/03", maps)
        tp.write_file(ours, chosen, fmt, date="1/2/03")
    else:
        theirs = tmp_path / f"theirs.{fmt}"
        row = [] if several else ["--row", 1]
        run_cli("export", "--format", fmt, *row, "-o", theirs, maps)
        theirs_bytes = theirs.read_bytes()
        tp.write_file(ours, chosen, fmt)
    assert ours.read_bytes() == theirs_bytes

    # Read: the same palettes, names and length as import gives.
    for size in (None, 100):
        into = tmp_path / f"imported-{size}.bmp"
        run_cli("import", *([] if size is None else ["--size", size]), ours, "--into", into)
        assert tp.read_file(ours, size=size) == tp.read_folder(into)
