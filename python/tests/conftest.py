# SPDX-License-Identifier: MIT
"""Shared fixtures: the command-line tool the results are compared with, and small folders."""

import os
import pathlib
import subprocess
import sys

import pytest

sys.path.insert(0, os.path.dirname(__file__))

import tesmo_palette as tp  # noqa: E402

# Small enough to be quick, long enough that the maps differ.
WIDTH = 64


def run_cli(*args, **kwargs):
    """Runs the built tesmo-palette (its path comes from ctest) and returns its output."""
    cli = os.environ.get("TESMO_PALETTE_CLI")
    if not cli:
        pytest.fail("TESMO_PALETTE_CLI is not set: run the tests through ctest")
    return subprocess.run([cli, *map(str, args)], check=True, capture_output=True,
                          **kwargs).stdout


@pytest.fixture(scope="session")
def cli_samples(tmp_path_factory):
    """The sample folders as tesmo-palette samples writes them at WIDTH colours."""
    d = tmp_path_factory.mktemp("cli-samples")
    run_cli("samples", "--size", WIDTH, d)
    return d


@pytest.fixture(scope="session")
def maps(cli_samples):
    """A folder of three named maps, written by tesmo-palette make."""
    path = cli_samples.parent / "maps" / "Maps.bmp"
    path.parent.mkdir()
    for name, stops, space in [("fire", "#000000,#ff0000@0.4,#ffff00@0.7,#ffffff", "oklab"),
                               ("ice", "#08306b,#f7fbff", "lab"),
                               ("cool warm", "#3b4cc0,#b40426", "diverging")]:
        run_cli("make", "--stops", stops, "--space", space, "--size", WIDTH, "--name", name,
                "--into", path)
    return path


@pytest.fixture
def palette_dir(tmp_path, maps):
    """A palette directory holding a copy of the maps folder, for the dialog."""
    d = tmp_path / "Palettes"
    d.mkdir()
    tp.write_folder(d / "Mine.bmp", tp.read_folder(maps))
    return d


@pytest.fixture
def palette():
    return tp.Palette("four", [0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00])
