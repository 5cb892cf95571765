# SPDX-License-Identifier: MIT
"""Palettes, their perception report, simulation and making, against the command line."""

import errno
import json
import os

import numpy as np
import pytest

import tesmo_palette as tp
from conftest import WIDTH, run_cli

WORDS = [0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00]
RGB = [[255, 0, 0], [0, 255, 0], [0, 0, 255], [255, 255, 0]]


@pytest.mark.parametrize("colours", [
    WORDS,
    np.array(WORDS, dtype=np.uint32),
    np.array(RGB, dtype=np.uint8),
    RGB,
    np.array(RGB, dtype=float) / 255,
    np.array(RGB, dtype=np.uint8, order="F"),
    np.repeat(np.array(RGB, dtype=np.uint8), 2, axis=0)[::2],  # not contiguous
])
def test_colours_in_every_form_give_the_same_palette(colours):
    p = tp.Palette("four", colours)
    assert p.words.dtype == np.uint32 and p.words.tolist() == WORDS
    assert p.colors.dtype == np.uint8 and p.colors.tolist() == RGB
    for array in (p.words, p.colors):
        with pytest.raises(ValueError):
            array[0] = 0


@pytest.mark.parametrize("n", [1, 3, 4, 7, 1000])
def test_resampled_reads_as_the_component_does(palette, n):
    assert palette.resampled(n).words.tolist() == [WORDS[i * 4 // n] for i in range(n)]
    assert palette.resampled(n).name == "four"


def test_reversed_and_png(palette, tmp_path):
    assert palette.reversed().words.tolist() == WORDS[::-1]
    png = palette._repr_png_()
    assert png.startswith(b"\x89PNG")
    (tmp_path / "strip.png").write_bytes(png)
    rows = tp.read_file(tmp_path / "strip.png", size=256)
    assert len(rows) == 32 and all(r.words.tolist() == palette.resampled(256).words.tolist()
                                   for r in rows)


def test_analyze_is_the_commands_json_report(maps):
    theirs = json.loads(run_cli("analyze", "--format", "json", maps))
    ours = [tp.analyze(p, folder="Maps", row=r) for r, p in enumerate(tp.read_folder(maps))]
    assert ours == theirs
    assert "name" not in tp.analyze(tp.Palette(None, WORDS))


@pytest.mark.parametrize("kind,severity", [("protan", None), ("deutan", 0.35), ("tritan", 1.0),
                                           ("grey", None)])
def test_simulate_is_the_commands(maps, tmp_path, kind, severity):
    out = tmp_path / "seen.bmp"
    run_cli("simulate", "--kind", kind, *([] if severity is None else ["--severity", severity]),
            maps, out)
    seen = tp.read_folder(out)
    for p, theirs in zip(tp.read_folder(maps), seen):
        ours = tp.simulate(p, kind) if severity is None else tp.simulate(p, kind, severity)
        assert ours.words.tolist() == theirs.words.tolist()


@pytest.mark.parametrize("stops,space,options", [
    ("#000000,#ff0000@0.3,#ffff00@0.6,#ffffff", "oklab", ["--uniform"]),
    ("#440154,#21918c,#fde725", "oklch", ["--classes", 7]),
    ("#3b4cc0,#b40426", "diverging", []),
    ("row\t#000000@0,#ffffff@0.5,#ff0000@0.5,#0000ff@1\n", "srgb", []),
])
def test_make_is_the_commands(tmp_path, stops, space, options):
    into = tmp_path / "Made.bmp"
    run_cli("make", "--stops", stops, "--space", space, *options, "--size", WIDTH, "--name", "m",
            "--into", into)
    kwargs = {"uniform": "--uniform" in options,
              "classes": options[1] if "--classes" in options else 0}
    assert tp.make(stops, space, WIDTH, name="m", **kwargs) == tp.read_folder(into)[0]


def test_make_takes_lists_of_colours_and_positions():
    text = tp.make("#000000,#ff0000@0.25,#ffffff", "lab", 50)
    for stops in (["#000000", (0.25, "#ff0000"), (1, "#ffffff")],
                  [0x000000, (0.25, 0xFF0000), (None, (255, 255, 255))],
                  [(0, (0.0, 0.0, 0.0)), (0.25, "rgb(255, 0, 0)"), (1.0, "white")]):
        assert tp.make(stops, "lab", 50) == text


def test_fit_stops_is_the_commands_and_make_rebuilds_as_it_does(maps, tmp_path):
    lines = run_cli("stops", "--space", "oklab", maps).decode().splitlines()
    for r, (p, line) in enumerate(zip(tp.read_folder(maps), lines)):
        stops = tp.fit_stops(p)
        assert f"{p.name}\t{tp.format_stops(stops)}" == line
        into = tmp_path / f"rebuilt{r}.bmp"
        run_cli("make", "--space", "oklab", "--stops", line, "--size", WIDTH, "--into", into)
        assert tp.make(stops, "oklab", WIDTH).words.tolist() == \
            tp.read_folder(into)[0].words.tolist()


P = tp.Palette("p", WORDS)
BAD = [
    (lambda: tp.Palette("x", []), ValueError),
    (lambda: tp.Palette("x", np.zeros((2, 4))), ValueError),
    (lambda: tp.Palette("x", np.zeros((2, 3, 1))), ValueError),
    (lambda: tp.Palette("x", [0x1000000]), ValueError),
    (lambda: tp.Palette("x", [-1]), ValueError),
    (lambda: tp.Palette("x", [[256, 0, 0]]), ValueError),
    (lambda: tp.Palette("x", np.full((1, 3), 1.5)), ValueError),
    (lambda: tp.Palette("x", np.full((1, 3), np.nan)), ValueError),
    (lambda: tp.Palette("x", np.zeros(65536, dtype=np.uint32)), ValueError),
    (lambda: tp.Palette("x", [[1, 2], [3]]), ValueError),
    (lambda: tp.Palette("x", "red"), TypeError),
    (lambda: tp.Palette("x", [True, False]), TypeError),
    (lambda: tp.Palette(3, WORDS), TypeError),
    (lambda: P.resampled(0), ValueError),
    (lambda: P.resampled(-5), ValueError),
    (lambda: P.resampled(65536), ValueError),
    (lambda: P.resampled(2**70), ValueError),
    (lambda: P.resampled("3"), TypeError),
    (lambda: P.resampled(2.5), TypeError),
    (lambda: tp.samples(0), ValueError),
    (lambda: tp.simulate(P, "blue"), ValueError),
    (lambda: tp.simulate(P, "protan", 2), ValueError),
    (lambda: tp.simulate(P, "protan", float("nan")), ValueError),
    (lambda: tp.simulate(P, "protan", "x"), ValueError),
    (lambda: tp.simulate(WORDS, "protan"), TypeError),
    (lambda: tp.analyze("x"), TypeError),
    (lambda: tp.make("#zz0000,#ffffff"), ValueError),
    (lambda: tp.make(["#000000"]), ValueError),
    (lambda: tp.make("#000000,#ffffff", space="cmyk"), ValueError),
    (lambda: tp.make("#000000,#ffffff", classes=1), ValueError),
    (lambda: tp.make("#000000,#ffffff", classes=-3), ValueError),
    (lambda: tp.make("#000000,#ffffff", classes=65536), ValueError),
    (lambda: tp.make("#000000,#ffffff", size=0), ValueError),
    (lambda: tp.make("#000000,#ffffff", size=100000), ValueError),
    (lambda: tp.make(["#000000", "nocolour"]), ValueError),
    (lambda: tp.make([(2, "#000000"), (3, "#ffffff")]), ValueError),
    (lambda: tp.fit_stops(P, tolerance=-1), ValueError),
    (lambda: tp.fit_stops(P, space="x"), ValueError),
    (lambda: tp.read_folder(42), TypeError),
    (lambda: tp.write_folder("/nonexistent/x.bmp", [1]), TypeError),
    (lambda: tp.write_folder("/nonexistent/x.bmp", [P, P.resampled(3)]), ValueError),
    (lambda: tp.write_file("/nonexistent/x.gpl", [P, P], "gpl"), ValueError),
    (lambda: tp.write_file("/nonexistent/x.gpl", [P], "nope"), ValueError),
    (lambda: tp.write_file("/nonexistent/x.json", [], "json"), ValueError),
    (lambda: tp.write_file("/nonexistent/x.gpl", [P], 3), TypeError),
    (lambda: tp.read_file("/nonexistent/x.gpl", size=0), ValueError),
    (lambda: tp.pick(size=0), ValueError),
    (lambda: tp.pick(size=70000), ValueError),
    (lambda: tp.pick(parent=3), TypeError),
    (lambda: tp.register([P], prefix=3), TypeError),
    (lambda: tp.register([WORDS]), TypeError),
    # Bytes are not text, wherever text is wanted.
    (lambda: tp.make(b"#000000,#ffffff"), TypeError),
    (lambda: tp.make(bytearray(b"#000000,#ffffff")), TypeError),
    (lambda: tp.make(memoryview(b"#000000,#ffffff")), TypeError),
    (lambda: tp.make("#000000,#ffffff", space=b"srgb"), TypeError),
    (lambda: tp.make("#000000,#ffffff", name=b"m"), TypeError),
    (lambda: tp.make([b"#000000", "#ffffff"]), TypeError),
    (lambda: tp.fit_stops(P, space=b"oklab"), TypeError),
    (lambda: tp.format_stops([(0, b"#000000"), (1, "#ffffff")]), TypeError),
    (lambda: tp.simulate(P, b"protan"), TypeError),
    (lambda: tp.analyze(P, folder=b"Maps"), TypeError),
    (lambda: tp.Palette(b"x", WORDS), TypeError),
    (lambda: tp.write_file("/nonexistent/x.gpl", [P], b"gpl"), TypeError),
    (lambda: tp.write_file("/nonexistent/x.txt", [P], "text", date=b"1/2/03"), TypeError),
    (lambda: tp.pick(title=b"Choose"), TypeError),
    (lambda: tp.register([P], prefix=b"x."), TypeError),
    (lambda: tp._lib.parse_colour(b"#000000"), TypeError),
    (lambda: tp._lib.write_bytes([("p", P.words)], b"gpl"), TypeError),
    (lambda: tp._lib.clean_name(b"p"), TypeError),
]


@pytest.mark.parametrize("call,error", BAD)
def test_bad_arguments_raise(call, error):
    with pytest.raises(error):
        call()


@pytest.mark.parametrize("make_path,error", [
    (lambda d: d / "missing.bmp", OSError),
    (lambda d: d, OSError),
    (lambda d: (d / "text.bmp").write_text("not a picture") and d / "text.bmp", OSError),
])
@pytest.mark.parametrize("read", [tp.read_folder, tp.read_file])
def test_file_errors_are_oserror_with_the_path(tmp_path, make_path, error, read):
    path = make_path(tmp_path)
    with pytest.raises(error, match=str(path.name)):
        read(path)


def test_write_errors_are_oserror(tmp_path):
    for call in (lambda: tp.write_folder(tmp_path / "no" / "x.bmp", [P]),
                 lambda: tp.write_file(tmp_path / "no" / "x.gpl", [P], "gpl")):
        with pytest.raises(OSError, match="x\\."):
            call()


# Paths in bytes that are no UTF-8 go in as bytes and as the str os.fsdecode gives.
NOT_UTF8 = b"\xff\xfe"
PATH_FORMS = ["str", "str not utf-8", "bytes not utf-8"]
# (call, path under a directory holding only a file named "file", error, errno)
FILE_ERRORS = {
    "read_folder": (lambda path: tp.read_folder(path), "x.bmp", FileNotFoundError, errno.ENOENT),
    "read_file": (lambda path: tp.read_file(path), "x.gpl", FileNotFoundError, errno.ENOENT),
    "write_folder": (lambda path: tp.write_folder(path, [P]), "no/x.bmp", FileNotFoundError,
                     errno.ENOENT),
    "write_file": (lambda path: tp.write_file(path, [P], "gpl"), "no/x.gpl", FileNotFoundError,
                   errno.ENOENT),
    "write_file text": (lambda path: tp.write_file(path, [P], "text", date="1/2/03"),
                        "no/x.txt", FileNotFoundError, errno.ENOENT),
    "write_samples": (lambda path: tp._lib.write_samples(path, 16, False), "file/dir",
                      NotADirectoryError, errno.ENOTDIR),
}


@pytest.mark.parametrize("case", FILE_ERRORS)
@pytest.mark.parametrize("form", PATH_FORMS)
def test_file_errors_carry_errno_strerror_and_filename(tmp_path, case, form):
    call, name, error, number = FILE_ERRORS[case]
    prefix = b"" if form == "str" else NOT_UTF8
    d = os.fsencode(tmp_path)
    with open(d + b"/" + prefix + b"file", "w"):
        pass
    raw = d + b"/" + prefix + os.fsencode(name)
    path = raw if form == "bytes not utf-8" else os.fsdecode(raw)
    with pytest.raises(error) as caught:
        call(path)
    e = caught.value
    assert e.errno == number
    assert e.filename == os.fsdecode(path)
    assert os.fsdecode(d + b"/" + prefix) in e.strerror and os.strerror(number) in e.strerror


def test_a_file_in_a_path_not_utf8_is_read_and_written(tmp_path):
    path = os.fsencode(tmp_path) + b"/" + NOT_UTF8 + b".bmp"
    tp.write_folder(path, [P])
    assert tp.read_folder(path) == [P]
    assert tp.read_folder(os.fsdecode(path)) == [P]


def test_a_file_refused_for_its_content_has_the_reason_as_strerror(tmp_path):
    path = tmp_path / (os.fsdecode(NOT_UTF8) + ".bmp")
    path.write_bytes(b"not a picture")
    for read in (tp.read_folder, tp.read_file):
        with pytest.raises(OSError) as caught:
            read(path)
        assert caught.value.errno is None
        assert caught.value.strerror == str(caught.value) and str(path) in str(caught.value)


@pytest.mark.parametrize("raw,clean", [
    ("a\U000E0061\U000E0062\U000E007Fb", "ab"),  # a hidden text in tag characters
    ("\U000E0001en fire", "en fire"),
    ("  cool\twarm \n", "coolwarm"),
    ("\u202egpj.exe", "gpj.exe"),
    ("\U000E0020 ", None),
    ("", None),
])
def test_names_are_cleaned_as_the_names_files_keep_them(tmp_path, raw, clean):
    palette = tp.Palette(raw, WORDS)
    assert palette.name == clean
    assert tp.make("#000000,#ffffff", size=4, name=raw).name == clean
    assert tp._lib.clean_name(raw) == (clean or "")
    tp.write_folder(tmp_path / "Named.bmp", [palette])
    assert tp.read_folder(tmp_path / "Named.bmp")[0].name == clean
