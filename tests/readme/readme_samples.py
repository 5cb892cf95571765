# SPDX-License-Identifier: MIT
"""Runs the code samples of README.md as a reader would, each in a scratch directory of its own.

Every fenced block with a language is a sample:
  sh      run by bash (errexit, pipefail) with tesmo-palette on PATH; the files a sample names
          but does not make (picture.bmp, jet.lut, ...) are prepared beside it first
  python  run by the interpreter with the build's package on PYTHONPATH, Agg and offscreen Qt
  cpp     a whole program (it has main) must be the text the build compiled from the README;
          a fragment must appear, line by line in order, in one of the compiled sources given
  cmake   a fragment, likewise
A block without a language (a directory tree) is no sample. A sample that cannot run here as
such has `<!-- not run: REASON -->` on the line before its fence; it is skipped (a Python one is
still compiled, a C++ or CMake one still checked). Any other language fails: no sample is left
out without saying why.

  readme_samples.py --extract-programs DIR README.md   writes the whole C++ programs into DIR
  readme_samples.py [OPTIONS] README.md                 runs every sample
"""
import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

FENCE = re.compile(r"^```(\S*)\s*$")
NOT_RUN = re.compile(r"^<!--\s*not run:\s*(\S.*?)\s*-->$")


class Block:
    def __init__(self, lang, line, text, not_run):
        self.lang, self.line, self.text, self.not_run = lang, line, text, not_run

    def where(self):
        return f"README.md:{self.line} ({self.lang})"


def read_blocks(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    blocks, i = [], 0
    while i < len(lines):
        m = FENCE.match(lines[i])
        if not m:
            i += 1
            continue
        start = i
        before = next((l.strip() for l in reversed(lines[:start]) if l.strip()), "")
        mark = NOT_RUN.match(before)
        i += 1
        body = []
        while i < len(lines) and not lines[i].startswith("```"):
            body.append(lines[i])
            i += 1
        if i == len(lines):
            raise SystemExit(f"README.md:{start + 1}: the block is never closed")
        i += 1
        blocks.append(Block(m.group(1), start + 1, "\n".join(body) + "\n",
                            mark.group(1) if mark else None))
    return blocks


def is_program(block):
    return block.lang == "cpp" and re.search(r"^int main\(", block.text, re.M) is not None


def program_name(k):
    return f"readme_program_{k}.cpp"


def extract_programs(readme, out_dir):
    """Writes each whole C++ program of the README into out_dir (only when its text changed, so
    the build recompiles only what changed) and prints their file names, one a line."""
    os.makedirs(out_dir, exist_ok=True)
    programs = [b for b in read_blocks(readme) if is_program(b)]
    for k, block in enumerate(programs):
        path = os.path.join(out_dir, program_name(k))
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old != block.text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(block.text)
    print(";".join(program_name(k) for k in range(len(programs))), end="")


def code_lines(text, comment):
    """The lines that carry code: comments and indentation dropped, blank lines skipped."""
    out = []
    for line in text.split("\n"):
        at = line.find(comment)
        if at >= 0:
            line = line[:at]
        line = " ".join(line.split())
        if line:
            out.append(line)
    return out


def appears_in(fragment, source):
    """True when every code line of fragment is a line of source, in the same order."""
    it = iter(source)
    return all(any(line == s for s in it) for line in fragment)


def write_bmp(path, width, height):
    """A small 24-bit picture: the kind of BMP a user has at hand."""
    row = bytearray()
    for x in range(width):
        row += bytes((255 * x // (width - 1), 128, 255 - 255 * x // (width - 1)))
    row += b"\0" * (-len(row) % 4)
    data = bytes(row) * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


class Fixtures:
    """The input files the shell samples name, made once from the sample catalogue."""

    def __init__(self, tool, root, env):
        self.tool, self.root, self.env = tool, root, env
        self.palettes = os.path.join(root, "Palettes")
        self.run("samples", self.palettes)
        write_bmp(os.path.join(root, "picture.bmp"), 64, 4)
        write_bmp(os.path.join(root, "in.bmp"), 32, 3)
        shutil.copy(os.path.join(self.palettes, "Sequential.bmp"), os.path.join(root, "F.bmp"))
        shutil.copy(os.path.join(self.palettes, "Sequential.names"),
                    os.path.join(root, "F.names"))
        for name, fmt, folder in (("jet", "lut", "Classic"), ("coolwarm", "json", "Diverging"),
                                  ("ocean", "ggr", "Classic")):
            self.run("export", "--format", fmt, "--row", str(self.row(folder, name)), "-o",
                     os.path.join(root, f"{name}.{fmt}"),
                     os.path.join(self.palettes, folder + ".bmp"))

    def run(self, *args):
        subprocess.run([self.tool, *args], check=True, env=self.env, stdout=subprocess.DEVNULL)

    def row(self, folder, name):
        with open(os.path.join(self.palettes, folder + ".names"), encoding="utf-8") as f:
            return f.read().split("\n").index(name)

    def prepare(self, text, into):
        """Copies in the files text names, except those it makes itself."""
        for name in ("picture.bmp", "in.bmp", "F.bmp", "F.names", "jet.lut", "coolwarm.json",
                     "ocean.ggr"):
            stem = name.split(".")[0]
            if re.search(r"(?<![\w/.-])" + re.escape(stem) + r"\.", text):
                shutil.copy(os.path.join(self.root, name), into)
        # A directory of sample folders, for a sample that reads one without writing it.
        if re.search(r"(?<![\w/.-])Palettes/", text) and not re.search(r"\bsamples\b", text):
            shutil.copytree(self.palettes, os.path.join(into, "Palettes"))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("readme")
    ap.add_argument("--extract-programs", metavar="DIR")
    ap.add_argument("--tool", help="tesmo-palette")
    ap.add_argument("--python", help="the interpreter; without it the Python samples are not run")
    ap.add_argument("--python-path", help="the directory holding the tesmo_palette package")
    ap.add_argument("--python-preload", default="",
                    help="libraries preloaded into Python in a sanitizer build")
    ap.add_argument("--programs",
                    help="where the build wrote the C++ programs it compiled; none: no Qt part")
    ap.add_argument("--sources", nargs="*", default=[],
                    help="compiled files the C++ and CMake fragments come from")
    ap.add_argument("--scratch", required=False)
    args = ap.parse_args()
    if args.extract_programs:
        extract_programs(args.readme, args.extract_programs)
        return 0

    blocks = read_blocks(args.readme)
    scratch = args.scratch or tempfile.mkdtemp(prefix="readme-samples-")
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    env = dict(os.environ)
    env["PATH"] = os.path.dirname(os.path.abspath(args.tool)) + os.pathsep + env.get("PATH", "")
    env.pop("LD_PRELOAD", None)
    fixtures = Fixtures(args.tool, os.path.join(scratch, "inputs"), env)
    sources = {}
    for path in args.sources:
        with open(path, encoding="utf-8") as f:
            sources[path] = f.read()

    failures, programs = [], 0
    for n, block in enumerate(blocks):
        def fail(why):
            failures.append(f"{block.where()}: {why}")

        work = os.path.join(scratch, f"block-{n}")
        os.makedirs(work)
        if block.lang == "" or block.lang == "text":
            continue
        if block.lang == "cpp" and not args.programs:
            print(f"{block.where()}: not checked: this build has no Qt part")
            continue
        if block.lang == "cpp" and is_program(block):
            path = os.path.join(args.programs, program_name(programs))
            programs += 1
            if not os.path.exists(path):
                fail("the build compiled no such program (configure again)")
            elif open(path, encoding="utf-8").read() != block.text:
                fail(f"the build compiled another text ({path}); build again")
            continue
        if block.lang in ("cpp", "cmake"):
            comment = "//" if block.lang == "cpp" else "#"
            wanted = code_lines(block.text, comment)
            if not any(appears_in(wanted, code_lines(text, comment))
                       for text in sources.values()):
                fail("this fragment is in none of the compiled sources " +
                     ", ".join(os.path.relpath(p) for p in sources))
            continue
        if block.lang == "python" and block.not_run:
            try:
                compile(block.text, block.where(), "exec")
            except SyntaxError as e:
                fail(f"not run, and does not compile: {e}")
            continue
        if block.not_run:
            print(f"{block.where()}: not run: {block.not_run}")
            continue
        if block.lang == "sh":
            fixtures.prepare(block.text, work)
            command = ["bash", "-c",
                       "set -eu -o pipefail; shopt -s inherit_errexit; set -x\n" + block.text]
            run_env = env
        elif block.lang == "python":
            if not args.python or not args.python_path:
                # As python_module, which such a build does not have either.
                print(f"{block.where()}: not run: this build has no Python module")
                continue
            command = [args.python, "-c", block.text]
            run_env = dict(env, PYTHONPATH=args.python_path, MPLBACKEND="Agg",
                           QT_QPA_PLATFORM="offscreen", PYTHONDONTWRITEBYTECODE="1")
            if args.python_preload:
                # The interpreter is not built with the sanitizers: their libraries go in first,
                # and the interpreter's own lifetime allocations are not reported as leaks.
                run_env["LD_PRELOAD"] = args.python_preload
                run_env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        else:
            fail(f"no way to run a `{block.lang}` sample: mark it `<!-- not run: why -->`")
            continue
        result = subprocess.run(command, cwd=work, env=run_env, capture_output=True, text=True)
        if result.returncode != 0:
            fail(f"exit status {result.returncode}\n{result.stdout}{result.stderr}")
        else:
            print(f"{block.where()}: ran")

    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
