# SPDX-License-Identifier: MIT
"""Builds the compiled part of tesmo_palette with the project's CMake (pyproject.toml has the
rest). The libraries are linked in statically, so the wheel needs none of ours beside it; Qt,
libpng and the C++ run time come from the system, as for the module CMake installs.

Environment:
  TESMO_CMAKE_ARGS     more arguments for CMake's configure step (a compiler launcher, say)
  TESMO_PREBUILT_DIR   a CMake build tree whose python/tesmo_palette is taken as it is,
                       without building (the test suite packs its own build this way)
  TESMO_SETUP_BUILD_DIR  setuptools' own build folder (default build-python, beside the
                       CMake build folders and, like them, not in git)
"""
import glob
import os
import re
import shlex
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = os.path.dirname(os.path.abspath(__file__))


def project_version():
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
        return re.search(r"project\(tesmo VERSION ([0-9.]+)", f.read()).group(1)


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = os.environ.get("TESMO_PREBUILT_DIR")
        if not build:
            build = os.path.join(os.path.abspath(self.build_temp), "cmake")
            configure = ["cmake", "-S", ROOT, "-B", build, "-DCMAKE_BUILD_TYPE=Release",
                         "-DBUILD_SHARED_LIBS=OFF", "-DTESMO_BUILD_TESTS=OFF",
                         "-DTESMO_BUILD_BENCH=OFF", "-DTESMO_BUILD_GUI=ON",
                         f"-DPython3_EXECUTABLE={sys.executable}"]
            if shutil.which("ninja"):
                configure += ["-G", "Ninja"]
            configure += shlex.split(os.environ.get("TESMO_CMAKE_ARGS", ""))
            subprocess.run(configure, check=True)
            jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(os.cpu_count() or 1)
            subprocess.run(["cmake", "--build", build, "--target", "_tesmo_palette",
                            "--parallel", jobs], check=True)
        package = os.path.join(build, "python", "tesmo_palette")
        modules = glob.glob(os.path.join(package, "_tesmo_palette*.so"))
        if len(modules) != 1:
            raise RuntimeError(f"the CMake build made no single module in {package}: {modules}")
        target = self.get_ext_fullpath(ext.name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(modules[0], target)
        # What CMake writes beside the module: the version, our licence and the notices of the
        # colour map tables the module carries.
        for name in ("_version.py", "LICENSE", "THIRD-PARTY-NOTICES.md"):
            shutil.copyfile(os.path.join(package, name),
                            os.path.join(os.path.dirname(target), name))


build_base = os.environ.get("TESMO_SETUP_BUILD_DIR", os.path.join(ROOT, "build-python"))
egg_base = os.path.join(build_base, "egg-info")
os.makedirs(egg_base, exist_ok=True)

setup(
    version=project_version(),
    ext_modules=[Extension("tesmo_palette._tesmo_palette", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    options={"build": {"build_base": build_base}, "egg_info": {"egg_base": egg_base}},
)
