#!/usr/bin/python3
"""Writes tools/ColourMapTables.cpp, the sample colour maps as 8-bit tables.

The tables are generated once and committed: building the project needs no Python. Run this
again only to change the set of maps or to follow a new release of the packages:

    apt-get install python3-matplotlib python3-colorcet
    /usr/bin/python3 scripts/generate-colour-maps.py

(Debian's /usr/bin/python3, the interpreter those packages install into.) The script checks
that THIRD-PARTY-NOTICES.md names every map it writes, so a new map cannot go out without its
notice.

What each table holds, entry k of a table of L entries:
  - a matplotlib ListedColormap (viridis, turbo, twilight, ...): its listed colour k; L is
    the length of the list (256, or 510 for twilight and twilight_shifted);
  - a matplotlib LinearSegmentedColormap (jet, hot, RdBu, ...): the colour matplotlib itself
    draws for value k / (L - 1), cmap(numpy.linspace(0, 1, L)), with L the map's N (256),
    which is entry k of the lookup table matplotlib builds for the map;
  - a colorcet map: entry k of the float list colorcet publishes for it (256 entries).
Each channel v (a float in [0, 1]) is stored as round(v * 255) evaluated as Python does it:
v * 255 in double precision, then the nearest integer, halves to the even one (the same as
numpy.rint). A few classic maps (summer, winter, jet, seismic, bone, copper) and two colorcet
maps have channels exactly halfway, so the rule matters for them.
"""

import os
import re
import subprocess
import sys

import colorcet
import matplotlib
import numpy as np
from matplotlib import colormaps
from matplotlib.colors import ListedColormap

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUTPUT = os.path.join(ROOT, "tools", "ColourMapTables.cpp")
NOTICES = os.path.join(ROOT, "THIRD-PARTY-NOTICES.md")

# Category, then the maps in row order: (source package, name as the package gives it).
# Colorcet's short aliases are used where the package has one, its CET_ names otherwise;
# colorcet's aliases "gray", "coolwarm" and "rainbow" are left out because matplotlib maps
# of the same name mean something else (its coolwarm is CET_D1 here).
MAPS = [
    ("Sequential", [
        ("matplotlib", "viridis"), ("matplotlib", "plasma"), ("matplotlib", "inferno"),
        ("matplotlib", "magma"), ("matplotlib", "cividis"),
        ("colorcet", "fire"), ("colorcet", "bmy"), ("colorcet", "bmw"), ("colorcet", "kbc"),
        ("colorcet", "kgy"), ("colorcet", "bgy"), ("colorcet", "bgyw"), ("colorcet", "blues"),
        ("colorcet", "CET_L16"), ("colorcet", "CET_L17"), ("colorcet", "CET_L18"),
        ("colorcet", "CET_L19"), ("colorcet", "CET_CBL1"), ("colorcet", "CET_CBL2"),
        ("colorcet", "CET_CBTL1"),
    ]),
    ("Diverging", [
        ("colorcet", "bkr"), ("colorcet", "bky"), ("colorcet", "CET_D1"),
        ("colorcet", "CET_D1A"), ("colorcet", "gwv"), ("colorcet", "bjy"),
        ("colorcet", "CET_D3"), ("colorcet", "CET_D8"), ("colorcet", "CET_D9"),
        ("colorcet", "CET_D10"), ("colorcet", "CET_D13"), ("colorcet", "CET_CBD1"),
        ("colorcet", "CET_CBTD1"),
    ]),
    ("Cyclic", [
        ("matplotlib", "twilight"), ("matplotlib", "twilight_shifted"),
        ("colorcet", "CET_C1"), ("colorcet", "CET_C2"), ("colorcet", "colorwheel"),
        ("colorcet", "CET_C4"), ("colorcet", "CET_C5"), ("colorcet", "CET_CBC1"),
        ("colorcet", "CET_CBC2"), ("colorcet", "CET_CBTC1"),
    ]),
    ("Rainbow", [
        ("matplotlib", "turbo"), ("colorcet", "CET_R1"), ("colorcet", "CET_R2"),
        ("colorcet", "CET_R3"),
    ]),
    ("Isoluminant", [
        ("colorcet", "CET_I1"), ("colorcet", "isolum"), ("colorcet", "CET_I3"),
        ("colorcet", "CET_D11"), ("colorcet", "CET_D12"),
    ]),
    # The maps of the older plotting tools, kept for users who know them; gray stays first.
    ("Classic", [
        ("matplotlib", n) for n in
        ["gray", "hot", "cool", "copper", "bone", "spring", "summer", "autumn", "winter",
         "jet", "hsv", "coolwarm", "bwr", "seismic", "RdBu", "Spectral", "PiYG"]
    ]),
]


def round_channels(rgb):
    """The 8-bit table of an (L, 3) array of floats in [0, 1]."""
    scaled = np.asarray(rgb, dtype=np.float64) * 255.0
    if scaled.min() < 0 or scaled.max() > 255:
        raise SystemExit("channel outside [0, 1]")
    # Python's round() on each value, which numpy.rint computes for a whole array.
    out = np.rint(scaled).astype(np.int64)
    assert all(round(float(v)) == int(o) for v, o in zip(scaled.ravel(), out.ravel()))
    return out


def matplotlib_table(name):
    cmap = colormaps[name]
    if isinstance(cmap, ListedColormap):
        rgb = np.asarray(cmap.colors, dtype=np.float64)[:, :3]
        how = "listed colours"
    else:
        rgb = cmap(np.linspace(0.0, 1.0, cmap.N))[:, :3]
        # The same colours as the map's own lookup table, entry for entry.
        assert np.array_equal(rgb, cmap(np.arange(cmap.N))[:, :3]), name
        how = "cmap(linspace(0, 1, %d))" % cmap.N
    return rgb, how


def colorcet_list_name(name):
    """The module-level float list colorcet keeps for the map called name."""
    def is_float_table(value):
        return isinstance(value, list) and value and isinstance(value[0], list)

    if is_float_table(vars(colorcet).get(name)):
        return name
    for table in (colorcet.mapping_flipped, colorcet.aliases, colorcet.aliases_v2):
        for original, alias in table.items():
            if alias == name and is_float_table(vars(colorcet).get(original)):
                return original
    raise SystemExit("colorcet has no table for " + name)


def colorcet_table(name):
    original = colorcet_list_name(name)
    rgb = np.asarray(vars(colorcet)[original], dtype=np.float64)
    # The package's matplotlib map of that name draws the same colours, to within rounding.
    drawn = colorcet.cm[name](np.linspace(0.0, 1.0, len(rgb)))[:, :3]
    assert np.array_equal(round_channels(drawn), round_channels(rgb)), name
    return rgb, "list " + original


def table_words(source, name):
    rgb, how = matplotlib_table(name) if source == "matplotlib" else colorcet_table(name)
    b = round_channels(rgb)
    return [int(r) << 16 | int(g) << 8 | int(bl) for r, g, bl in b], how


def package_version(package):
    """The installed Debian package's version (colorcet's own __version__ lags behind it)."""
    try:
        return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], check=True,
                              capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return "(version unknown)"


def identifier(name):
    return "k" + "".join(part[:1].upper() + part[1:] for part in re.split(r"[_]", name))


def check_notices(names):
    with open(NOTICES, encoding="utf-8") as f:
        text = f.read()
    missing = [n for n in names if "`" + n + "`" not in text]
    if missing:
        raise SystemExit("THIRD-PARTY-NOTICES.md does not name: " + ", ".join(missing))


def main():
    versions = ", ".join("%s %s" % (p, package_version(p))
                         for p in ("python3-matplotlib", "python3-colorcet", "python3-numpy"))
    tables = []
    seen = set()
    for category, maps in MAPS:
        for source, name in maps:
            if name in seen:
                raise SystemExit("twice: " + name)
            seen.add(name)
            words, how = table_words(source, name)
            tables.append((category, source, name, how, words))
    if len({identifier(t[2]) for t in tables}) != len(tables):
        raise SystemExit("two maps give the same C++ name")
    check_notices([t[2] for t in tables])

    out = []
    out.append("// Generated by scripts/generate-colour-maps.py; do not edit. Made from")
    out.append("// %s." % versions)
    out.append("// The sources and licences of these tables are in THIRD-PARTY-NOTICES.md.")
    out.append("// One 0xRRGGBB word per table entry, each channel round(v * 255) of the published")
    out.append("// float value v, halves to even.")
    out.append("#include \"tools/ColourMapTables.h\"")
    out.append("")
    out.append("namespace tesmo {")
    out.append("")
    out.append("namespace {")
    out.append("")
    out.append("// clang-format off")
    out.append("")
    for category, source, name, how, words in tables:
        out.append("// %s: %s, %s." % (name, source, how))
        out.append("constexpr std::uint32_t %s[] = {" % identifier(name))
        for i in range(0, len(words), 8):
            out.append("    " + " ".join("0x%06X," % w for w in words[i:i + 8]))
        out.append("};")
        out.append("")
    out.append("constexpr ColourMap kTables[] = {")
    for category, source, name, how, words in tables:
        out.append("    {\"%s\", \"%s\", \"%s\", %s}," % (category, name, source, identifier(name)))
    out.append("};")
    out.append("")
    out.append("// clang-format on")
    out.append("")
    out.append("}  // namespace")
    out.append("")
    out.append("std::span<const ColourMap> ColourMapTables() {")
    out.append("  return kTables;")
    out.append("}")
    out.append("")
    out.append("}  // namespace tesmo")
    with open(OUTPUT, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    print("wrote %s: %d maps (%s)" % (os.path.relpath(OUTPUT, ROOT), len(tables), versions))


if __name__ == "__main__":
    sys.exit(main())
