# SPDX-License-Identifier: MIT
"""Checks the tesmo_palette package installed from the wheel, run by the environment's
interpreter: that it is the installed copy, its version and type information, and that the
catalogue reaches matplotlib lazily.
    check_installed_package.py VERSION SITE_PACKAGES
"""
import os
import sys

version, site = sys.argv[1], sys.argv[2]
faults = []

import tesmo_palette  # noqa: E402

where = os.path.dirname(os.path.abspath(tesmo_palette.__file__))
if os.path.realpath(where) != os.path.realpath(os.path.join(site, "tesmo_palette")):
    faults.append(f"imported from {where}, not from the environment's {site}")
if tesmo_palette.__version__ != version:
    faults.append(f"__version__ is {tesmo_palette.__version__!r}, not {version!r}")
for name in ("py.typed", "__init__.pyi", "LICENSE", "THIRD-PARTY-NOTICES.md"):
    if not os.path.isfile(os.path.join(where, name)):
        faults.append(f"the package has no {name}")
# Importing the package neither imports matplotlib nor reads a colour map.
if "matplotlib" in sys.modules:
    faults.append("importing tesmo_palette imported matplotlib")

import matplotlib  # noqa: E402

from tesmo_palette import _matplotlib  # noqa: E402

names = [n for n in matplotlib.colormaps if n.startswith("tesmo.")]
if "tesmo.viridis" not in names or "tesmo.viridis_r" not in names:
    faults.append(f"matplotlib has no tesmo.viridis or tesmo.viridis_r among {len(names)} maps")
if _matplotlib._tables:
    faults.append(f"maps were read before any was used: {sorted(_matplotlib._tables)}")
first = matplotlib.colormaps["tesmo.viridis"](0.0)
last = matplotlib.colormaps["tesmo.viridis_r"](1.0)
if [round(c * 255) for c in first[:3]] != [0x44, 0x01, 0x54] or first != last:
    faults.append(f"tesmo.viridis starts with {first}, its reverse ends with {last}")
if sorted(_matplotlib._tables) != ["viridis"]:
    faults.append(f"using one map read {sorted(_matplotlib._tables)}")

for fault in faults:
    print(fault, file=sys.stderr)
print("installed package checked" if not faults else "installed package has faults")
sys.exit(1 if faults else 0)
