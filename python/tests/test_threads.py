# SPDX-License-Identifier: MIT
"""The module across threads and the lifetime of its Qt application."""

import contextlib
import json
import os
import subprocess
import sys
import threading
import time

import numpy as np
import pytest

import tesmo_palette as tp

HERE = os.path.dirname(__file__)


@contextlib.contextmanager
def counting_thread():
    """A thread that counts while the caller works. The switch interval is set far longer than
    any test, so the counter can take the interpreter lock only when the caller lets go of it
    (by waiting, or in a call that releases it), never by preempting the caller."""
    count = [0]
    stop = threading.Event()

    def run():
        while not stop.is_set():
            count[0] += 1
            time.sleep(0.001)

    interval = sys.getswitchinterval()
    sys.setswitchinterval(1000)
    thread = threading.Thread(target=run)
    try:
        thread.start()
        yield count
    finally:
        stop.set()
        thread.join()
        sys.setswitchinterval(interval)


def big_palette(n):
    return tp.Palette("big", (np.arange(n, dtype=np.uint32) * 2654435761) & 0xFFFFFF)


# Each is quick (milliseconds), so each is run until the counter moves, up to many times: with
# the lock kept the counter never moves during a call, however often it is made. Their
# arguments are made beforehand: NumPy lets go of the lock while it works on large arrays.
LONG_CALLS = {
    "make": lambda b: tp.make("#000000,#ff0000@0.3,#ffffff", "oklch", tp.MAX_PALETTE_SIZE),
    "fit_stops": lambda b: tp.fit_stops(b.palette, tolerance=0.5),
    "samples": lambda b: tp.samples(4096),
    "read_folder": lambda b: tp.read_folder(b.dir / "Big.bmp", size=8192),
    "write_folder": lambda b: tp.write_folder(b.dir / "Out.bmp", b.rows),
    "read_file": lambda b: tp.read_file(b.dir / "Big.gpl", size=tp.MAX_PALETTE_SIZE),
    "write_file": lambda b: tp.write_file(b.dir / "Out.gpl", [b.longest], "gpl"),
}


class BigInputs:
    def __init__(self, d):
        self.dir = d
        self.palette = big_palette(4096)
        self.longest = big_palette(tp.MAX_PALETTE_SIZE)
        self.rows = [self.palette.resampled(4096 - i % 7).resampled(4096) for i in range(500)]
        tp.write_folder(d / "Big.bmp", self.rows)
        tp.write_file(d / "Big.gpl", [self.longest], "gpl")


@pytest.fixture(scope="module")
def big_inputs(tmp_path_factory):
    return BigInputs(tmp_path_factory.mktemp("big"))


@pytest.mark.parametrize("name", LONG_CALLS)
def test_other_threads_run_while_the_library_works(name, big_inputs):
    call = LONG_CALLS[name]
    with counting_thread() as count:
        for _ in range(100):
            before = count[0]
            call(big_inputs)
            if count[0] != before:
                break
        assert count[0] != before, f"{name} kept the interpreter lock while it worked"


def run_script(script, tmp_path, **values):
    """Runs script in a fresh interpreter (one without a Qt application) and returns what it
    printed, as JSON. A wedged dialog would never return: the timeout only ends such a run."""
    code = f"import sys\nsys.path.insert(0, {HERE!r})\n" + script.format(**values)
    env = dict(os.environ, XDG_DATA_HOME=str(tmp_path / "data"))
    done = subprocess.run([sys.executable, "-c", code], env=env, capture_output=True, text=True,
                          timeout=300)
    assert done.returncode == 0, done.stderr
    return json.loads(done.stdout)


THREAD_SCRIPT = """
import json, threading
import tesmo_palette as tp
from tesmo_palette import _tesmo_palette as lib
{setup}
errors = []

def attempt(call):
    try:
        call()
        errors.append(None)
    except RuntimeError as e:
        errors.append(str(e))

for call in (lambda: tp.pick(16, {path!r}), lambda: tp.pick_cmap(16, {path!r}),
             lib.ensure_application):
    thread = threading.Thread(target=attempt, args=(call,))
    thread.start()
    thread.join()
# The refused calls made nothing: here, on the right thread, the dialog still opens.
made = lib.ensure_application()
from keys import answer_dialog
answer_dialog("fire")
picked = tp.pick(16, {path!r})
print(json.dumps([errors, made, picked.name]))
"""


@pytest.mark.parametrize("setup,thread,made", [
    ("", "the main thread", True),
    ("from PyQt6.QtWidgets import QApplication\napp = QApplication([])",
     "the thread of the running Qt application", False),
])
def test_pick_on_another_thread_raises(tmp_path, palette_dir, setup, thread, made):
    errors, made_here, picked = run_script(THREAD_SCRIPT, tmp_path, setup=setup,
                                           path=str(palette_dir))
    assert len(errors) == 3
    for error in errors:
        assert error is not None and thread in error and "another thread" in error
    assert made_here == made
    assert picked == "fire"


DELETED_SCRIPT = """
import json
import tesmo_palette as tp
from tesmo_palette import _tesmo_palette as lib
from PyQt6 import sip
from PyQt6.QtWidgets import QApplication
from keys import answer_dialog
out = []
for _ in range(2):
    out.append(lib.ensure_application())
    sip.delete(QApplication.instance())  # as PyQt code, or its shutdown, may
    out.append(QApplication.instance() is None)
# The next pick makes a new application of its own, before it looks at the directory.
try:
    tp.pick(16, {not_a_dir!r})
except NotADirectoryError:
    out.append(QApplication.instance() is not None)
answer_dialog("ice")
out.append(tp.pick(16, {path!r}).name)
print(json.dumps(out))
"""


def test_pick_after_its_application_was_deleted_makes_another(tmp_path, palette_dir):
    (tmp_path / "file").write_text("x")
    out = run_script(DELETED_SCRIPT, tmp_path, path=str(palette_dir),
                     not_a_dir=str(tmp_path / "file"))
    assert out == [True, True, True, True, True, "ice"]
