#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes tools/generated/ColourMapTables.cpp, the sample colour maps as 8-bit tables.

The tables are generated once and committed: building the project needs no Python. Run this
again only to change the set of maps or to follow a new release of the packages:

    apt-get install python3-matplotlib python3-colorcet gmt
    /usr/bin/python3 scripts/generate-colour-maps.py

(Debian's /usr/bin/python3, the interpreter those packages install into.) The script checks
that THIRD-PARTY-NOTICES.md names every map it writes, so a new map cannot go out without its
notice. It also writes tests/tools/GmtColourMapsExpected.h, what GMT itself gave for each map
taken from a GMT colour table, so the tests can check those maps on machines without GMT.

What each table holds, entry k of a table of L entries:
  - a matplotlib ListedColormap (viridis, turbo, twilight, Set1, tab10, ...): its listed
    colour k; L is the length of the list (256, 510 for twilight and twilight_shifted, the
    number of classes for the qualitative maps). That is cmap(numpy.linspace(0, 1, L)) too;
  - a matplotlib LinearSegmentedColormap (jet, hot, RdBu, Blues, ...): the colour matplotlib
    itself draws for value k / (L - 1), cmap(numpy.linspace(0, 1, L)), with L the map's N
    (256), which is entry k of the lookup table matplotlib builds for the map;
  - a colorcet map: entry k of the list colorcet publishes for it (256 entries, floats or
    "#rrggbb" strings);
  - a GMT colour table (the Scientific Colour Maps and cmocean tables GMT installs under
    share/cpt/SCM and share/cpt/cmocean): for a table of slices, the colour GMT gives the value
    z_k = zmin + (zmax - zmin) * k / 255 of the table's own range (-1 to 1 for the hinged and
    divergent ones), L = 256, the length of the authors' tables: GMT colours a grid of those
    256 values with grdimage and the 8-bit pixels are the table. Where the table lists a node
    at z_k (every node but the two beside a hinge) that is the node's colour; each cmocean
    slice is one colour. For a categorical table ("key colour" lines, SCM's ...S maps) the
    entries are its colours in key order as GMT lists them (makecpt -Fr), L = the number of keys.
Each float channel v in [0, 1] is stored as round(v * 255) evaluated as Python does it:
v * 255 in double precision, then the nearest integer, halves to the even one (the same as
numpy.rint). A few classic maps (summer, winter, jet, seismic, bone, copper) and two colorcet
maps have channels exactly halfway, so the rule matters for them.

Names: a map keeps the name its package gives it. Packages come in this order: matplotlib,
colorcet, Scientific Colour Maps, cmocean; when a name is already taken, ignoring case, by a
package earlier in that order, the later map is called by its package's name, an underscore
and its own name (cmocean's gray is cmocean_gray). colorcet maps are named by their short
alias unless another package has that name (colorcet's blues is CET_L12 beside matplotlib's
Blues), then by their CET_ name.
"""

import glob
import os
import re
import subprocess
import sys
import tempfile

import colorcet
import numpy as np
from matplotlib import colormaps
from matplotlib.colors import ListedColormap

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUTPUT = os.path.join(ROOT, "tools", "generated", "ColourMapTables.cpp")
EXPECTED = os.path.join(ROOT, "tests", "tools", "GmtColourMapsExpected.h")
NOTICES = os.path.join(ROOT, "THIRD-PARTY-NOTICES.md")
GMT_CPT = "/usr/share/gmt/cpt"

COLORBREWER_SEQUENTIAL = ["Blues", "BuGn", "BuPu", "GnBu", "Greens", "Greys", "Oranges", "OrRd",
                          "PuBu", "PuBuGn", "PuRd", "Purples", "RdPu", "Reds", "YlGn", "YlGnBu",
                          "YlOrBr", "YlOrRd"]
COLORBREWER_DIVERGING = ["BrBG", "PiYG", "PRGn", "PuOr", "RdBu", "RdGy", "RdYlBu", "RdYlGn",
                         "Spectral"]
COLORBREWER_QUALITATIVE = ["Set1", "Set2", "Set3", "Paired", "Dark2", "Accent", "Pastel1",
                           "Pastel2"]
COLORBREWER = set(COLORBREWER_SEQUENTIAL + COLORBREWER_DIVERGING + COLORBREWER_QUALITATIVE)

SCM_SEQUENTIAL = ["batlow", "batlowK", "batlowW", "acton", "bamako", "bilbao", "buda", "davos",
                  "devon", "grayC", "hawaii", "imola", "lajolla", "lapaz", "nuuk", "oslo",
                  "tokyo", "turku"]
SCM_CATEGORICAL = ["batlowS", "actonS", "bamakoS", "bilbaoS", "budaS", "davosS", "devonS",
                   "grayCS", "hawaiiS", "imolaS", "lajollaS", "lapazS", "nuukS", "osloS",
                   "tokyoS", "turkuS"]

# Folder, then the maps in row order: (source, name as the package gives it). For GMT tables
# the name is the master table's, "SCM/batlow" or "cmocean/gray".
MAPS = [
    ("Sequential",
     [("matplotlib", n) for n in ["viridis", "plasma", "inferno", "magma", "cividis"]] +
     [("matplotlib", n) for n in COLORBREWER_SEQUENTIAL] +
     [("colorcet", n) for n in
      ["fire", "bmy", "bmw", "kbc", "kgy", "bgy", "bgyw", "CET_L12", "dimgray", "kr", "kg",
       "kb", "CET_L16", "CET_L17", "CET_L18", "CET_L19", "CET_CBL1", "CET_CBL2", "CET_CBTL1",
       "CET_CBTL2"]] +
     [("SCM", "SCM/" + n) for n in SCM_SEQUENTIAL] +
     [("cmocean", "cmocean/" + n) for n in
      ["thermal", "haline", "solar", "ice", "gray", "oxy", "deep", "dense", "algae", "matter",
       "turbid", "speed", "amp", "tempo", "rain"]]),
    ("Diverging",
     [("matplotlib", n) for n in ["coolwarm", "bwr", "seismic"] + COLORBREWER_DIVERGING] +
     [("colorcet", n) for n in
      ["bkr", "bky", "CET_D1", "CET_D1A", "gwv", "bjy", "CET_D3", "CET_D8", "CET_D9", "CET_D10",
       "CET_D13", "CET_CBD1", "CET_CBTD1"]] +
     [("SCM", "SCM/" + n) for n in
      ["vik", "broc", "cork", "roma", "bam", "berlin", "lisbon", "tofino", "vanimo"]] +
     [("cmocean", "cmocean/" + n) for n in ["balance", "delta", "curl", "diff", "tarn"]]),
    ("Cyclic",
     [("matplotlib", "twilight"), ("matplotlib", "twilight_shifted")] +
     [("colorcet", n) for n in
      ["CET_C1", "CET_C2", "colorwheel", "CET_C4", "CET_C5", "CET_CBC1", "CET_CBC2", "CET_CBTC1",
       "CET_CBTC2"]] +
     [("SCM", "SCM/" + n) for n in ["romaO", "bamO", "brocO", "corkO", "vikO"]] +
     [("cmocean", "cmocean/phase")]),
    ("Rainbow",
     [("matplotlib", "turbo")] +
     [("colorcet", n) for n in ["CET_R1", "CET_R2", "CET_R3"]] +
     [("matplotlib", n) for n in ["rainbow", "nipy_spectral"]]),
    ("Isoluminant",
     [("colorcet", n) for n in ["CET_I1", "isolum", "CET_I3", "CET_D11", "CET_D12"]]),
    # Two sequences that meet at a hinge, land and sea: made for topography.
    ("Multi-sequential",
     [("SCM", "SCM/" + n) for n in ["oleron", "bukavu", "fes"]] +
     [("cmocean", "cmocean/topo")]),
    ("Qualitative",
     [("matplotlib", n) for n in COLORBREWER_QUALITATIVE + ["tab10", "tab20", "tab20b", "tab20c"]] +
     [("colorcet", n) for n in
      ["glasbey", "glasbey_light", "glasbey_dark", "glasbey_warm", "glasbey_cool", "glasbey_bw",
       "glasbey_category10", "glasbey_hv"]] +
     [("SCM", "SCM/" + n) for n in SCM_CATEGORICAL]),
    # The maps of the older plotting tools, kept for users who know them; gray stays first.
    ("Classic",
     [("matplotlib", n) for n in
      ["gray", "hot", "cool", "copper", "bone", "spring", "summer", "autumn", "winter", "jet",
       "hsv", "afmhot", "pink", "ocean", "terrain", "gnuplot", "gnuplot2", "brg", "CMRmap",
       "cubehelix"]]),
]

# Which package may keep a clashing name: the earlier one.
PRIORITY = ["matplotlib", "colorcet", "SCM", "cmocean"]

CITE_SCM = ("Crameri, F. (2018) Scientific colour maps. Zenodo. doi:10.5281/zenodo.1243862; "
            "Crameri, F., Shephard, G. E. & Heron, P. J. (2020) The misuse of colour in science "
            "communication. Nature Communications 11, 5444")
CITE_CMOCEAN = ("Thyng, K. M., Greene, C. A., Hetland, R. D., Zimmerle, H. M. & DiMarco, S. F. "
                "(2016) True colors of oceanography. Oceanography 29(3):9-13")
CITE_KOVESI = "Kovesi, P. (2015) Good Colour Maps: How to Design Them. arXiv:1509.03700"
CITE_GLASBEY = ("Glasbey, C., van der Heijden, G., Toh, V. F. K. & Gray, A. (2007) Colour "
                "displays for categorical images. Color Research and Application 32(4):304-309")
CITE_BREWER = "Brewer, C. A., www.ColorBrewer2.org"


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
    drawn = cmap(np.linspace(0.0, 1.0, cmap.N))[:, :3]
    if isinstance(cmap, ListedColormap):
        rgb = np.asarray(cmap.colors, dtype=np.float64)[:, :3]
        assert np.array_equal(rgb, drawn), name
        how = "listed colours"
    else:
        rgb = drawn
        # The same colours as the map's own lookup table, entry for entry.
        assert np.array_equal(rgb, cmap(np.arange(cmap.N))[:, :3]), name
        how = "cmap(linspace(0, 1, %d))" % cmap.N
    return round_channels(rgb), how


def colorcet_list_name(name):
    """The module-level list colorcet keeps for the map called name."""
    def is_table(value):
        return isinstance(value, list) and value and isinstance(value[0], list)

    if is_table(vars(colorcet).get(name)):
        return name
    for table in (colorcet.mapping_flipped, colorcet.aliases, colorcet.aliases_v2):
        for original, alias in table.items():
            if alias == name and is_table(vars(colorcet).get(original)):
                return original
    raise SystemExit("colorcet has no table for " + name)


def colorcet_table(name):
    original = colorcet_list_name(name)
    rgb = np.asarray(vars(colorcet)[original], dtype=np.float64)
    table = round_channels(rgb)
    # The short names' "#rrggbb" lists truncate v * 255 (glasbey's 0.843137, which is
    # 215 / 255, is "#d6"), so the float lists are the published colours.
    published = vars(colorcet).get(name)
    if published and isinstance(published[0], str):
        hex_table = [[int(h[i:i + 2], 16) for i in (1, 3, 5)] for h in published]
        assert hex_table == np.floor(rgb * 255.0 + 1e-9).astype(np.int64).tolist(), name
    # The package's matplotlib map of that name draws the same colours, to within rounding.
    drawn = colorcet.cm[name](np.linspace(0.0, 1.0, len(rgb)))[:, :3]
    assert np.array_equal(round_channels(drawn), table), name
    return table, "list " + original


def cpt_lines(master):
    """The data lines of GMT's master table: (tokens) without B, F, N and comments."""
    with open(os.path.join(GMT_CPT, master + ".cpt"), encoding="ascii") as f:
        lines = [line.split() for line in f if line.strip() and not line.startswith("#")]
    return [t for t in lines if t[0] not in ("B", "F", "N")]


def cpt_header(master, pattern):
    with open(os.path.join(GMT_CPT, master + ".cpt"), encoding="ascii") as f:
        match = re.search(pattern, f.read())
    return match.group(1) if match else "(unknown)"


def gmt(args, cwd):
    return subprocess.run(["gmt"] + args, cwd=cwd, check=True, capture_output=True,
                          text=True).stdout


def gmt_table(master):
    """The colours GMT itself gives for the table (see the top of this file)."""
    lines = cpt_lines(master)
    with tempfile.TemporaryDirectory() as tmp:
        if len(lines[0]) == 2:
            # Categorical: GMT's own listing of the keys and their colours.
            listed = [line.split() for line in gmt(["makecpt", "-C" + master, "-Fr"], tmp)
                      .splitlines() if line and line[0] not in "#BFN"]
            table = [[int(c) for c in t[1].split("/")] for t in listed]
            assert table == [[int(c) for c in t[1].split("/")] for t in lines], master
            return np.array(table), "GMT's categorical colours"
        zmin, zmax = float(lines[0][0]), float(lines[-1][2])
        n = 256
        with open(os.path.join(tmp, "z.xyz"), "w", encoding="ascii") as f:
            for k in range(n):
                z = zmin + (zmax - zmin) * k / (n - 1)
                f.write("%d 0 %.17g\n%d 1 %.17g\n" % (k, z, k, z))
        gmt(["xyz2grd", "z.xyz", "-R0/%d/0/1" % (n - 1), "-I1", "-Gz.nc"], tmp)
        gmt(["grdimage", "z.nc", "-C" + master, "-Jx1c", "-Az.ppm"], tmp)
        with open(os.path.join(tmp, "z.ppm"), "rb") as f:
            data = f.read()
    # GMT writes a grey image (P5) when every colour is a grey.
    header = re.match(rb"P([56])\s+(?:#[^\n]*\n\s*)*(\d+)\s+(\d+)\s+255\s", data)
    assert header and int(header.group(2)) == n, master
    depth = 3 if header.group(1) == b"6" else 1
    pixels = np.frombuffer(data[header.end():], dtype=np.uint8)[:depth * n].reshape(n, depth)
    pixels = np.repeat(pixels, 3 // depth, axis=1)
    # Where the table has a node at z_k, GMT's colour is the node's: the lower end of a
    # slice, and the upper end of the last.
    # A cyclic table (# CYCLIC) wraps its upper end to its lower one, as GMT does it.
    ends = [(float(t[0]), t[1]) for t in lines]
    if cpt_header(master, r"#\s*(CYCLIC)") == "CYCLIC":
        assert pixels[-1].tolist() == pixels[0].tolist(), master
    else:
        ends.append((float(lines[-1][2]), lines[-1][3]))
    for z, colour in ends:
        k = (z - zmin) / (zmax - zmin) * (n - 1)
        if abs(k - round(k)) < 1e-3:
            assert [int(c) for c in colour.split("/")] == pixels[round(k)].tolist(), (master, z)
    return pixels.astype(np.int64), "GMT grdimage at %d values from %g to %g" % (n, zmin, zmax)


def package_version(package):
    """The installed Debian package's version (colorcet's own __version__ lags behind it)."""
    try:
        return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], check=True,
                              capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return "(version unknown)"


def identifier(name):
    return "k" + "".join(part[:1].upper() + part[1:] for part in re.split(r"[_/-]", name))


def check_notices(names):
    with open(NOTICES, encoding="utf-8") as f:
        text = f.read()
    missing = [n for n in names if "`" + n + "`" not in text]
    if missing:
        raise SystemExit("THIRD-PARTY-NOTICES.md does not name: " + ", ".join(missing))


def provenance(source, name, versions):
    """(source text, licence, citation) of one map."""
    if source == "matplotlib":
        text = "matplotlib %s" % versions["matplotlib"]
        if name in COLORBREWER:
            return (text + ", ColorBrewer (Cynthia Brewer)",
                    "Apache-2.0 (ColorBrewer licence)", CITE_BREWER)
        if name in ("viridis", "plasma", "inferno", "magma"):
            return (text + ", by Nathaniel J. Smith, Stefan van der Walt and Eric Firing",
                    "CC0 1.0", "")
        if name == "cividis":
            return (text + ", by Nunez, Anderton and Renslow", "matplotlib licence",
                    "Nunez, J. R., Anderton, C. R. & Renslow, R. S. (2018) Optimizing colormaps "
                    "with consideration for color vision deficiency to enable accurate "
                    "interpretation of scientific data. PLoS ONE 13(7): e0199239")
        if name == "turbo":
            return text + ", by Anton Mikhailov (Google LLC)", "Apache-2.0", ""
        if name.startswith("tab"):
            return text + ", Vega's categorical colours", "matplotlib licence", ""
        if name == "cubehelix":
            return (text + ", by Dave Green", "matplotlib licence",
                    "Green, D. A. (2011) A colour scheme for the display of astronomical "
                    "intensity images. Bulletin of the Astronomical Society of India 39, 289")
        return text, "matplotlib licence", ""
    if source == "colorcet":
        text = "colorcet %s" % versions["colorcet"]
        if name.startswith("glasbey"):
            return text + ", Glasbey colours by Peter Kovesi and James A. Bednar", \
                "CC-BY-4.0", CITE_GLASBEY
        return text + ", by Peter Kovesi", "CC-BY-4.0", CITE_KOVESI
    if source == "SCM":
        return ("Scientific colour maps %s by Fabio Crameri, from GMT %s"
                % (versions["SCM"], versions["gmt"]), "MIT", CITE_SCM)
    return ("cmocean %s by Kirsten M. Thyng, from GMT %s" % (versions["cmocean"], versions["gmt"]),
            "MIT", CITE_CMOCEAN)


def catalogue_names():
    """The name of every (source, package name): see the top of this file."""
    taken = {}
    names = {}
    entries = [(s, n) for _, maps in MAPS for s, n in maps]
    for source in PRIORITY:
        for s, n in entries:
            if s != source:
                continue
            own = n.split("/")[-1]
            name = own if own.lower() not in taken else source + "_" + own
            if source == "colorcet" and name != own:
                raise SystemExit("colorcet's %s clashes with %s's; use its CET_ name"
                                 % (own, taken[own.lower()]))
            if name.lower() in taken:
                raise SystemExit("twice: " + name)
            taken[name.lower()] = source
            names[(s, n)] = name
    return names


def cpp_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main():
    deb = {p: package_version(p) for p in
           ("python3-matplotlib", "python3-colorcet", "python3-numpy", "gmt-common")}
    versions = {
        "matplotlib": deb["python3-matplotlib"].split("-")[0],
        "colorcet": deb["python3-colorcet"].split("-")[0],
        "gmt": deb["gmt-common"].split("+")[0],
        "SCM": cpt_header("SCM/batlow", r"Scientific Colour Maps version (\S+)"),
        "cmocean": cpt_header("cmocean/gray", r"verson (\S+)"),
    }
    names = catalogue_names()
    tables = []
    for folder, maps in MAPS:
        for source, original in maps:
            if source == "matplotlib":
                rgb, how = matplotlib_table(original)
            elif source == "colorcet":
                rgb, how = colorcet_table(original)
            else:
                rgb, how = gmt_table(original)
            words = [int(r) << 16 | int(g) << 8 | int(b) for r, g, b in rgb]
            # What the package calls the table: colorcet's float list rather than its alias.
            origin = colorcet_list_name(original) if source == "colorcet" else original
            tables.append((folder, source, names[(source, original)], origin, how, words))
    seen = {}
    for t in tables:
        key = tuple(t[5])
        if key in seen:
            raise SystemExit("%s and %s are the same table" % (seen[key], t[2]))
        seen[key] = t[2]
    if len({identifier(t[2]) for t in tables}) != len(tables):
        raise SystemExit("two maps give the same C++ name")
    check_notices([t[2] for t in tables])

    made_from = ", ".join("%s %s" % kv for kv in deb.items())
    out = ["// SPDX-License-Identifier: MIT",
           "// The code is under the MIT licence; the data it holds keep their own licences: see",
           "// THIRD-PARTY-NOTICES.md."]
    out.append("// Generated by scripts/generate-colour-maps.py; do not edit. Made from")
    out.append("// %s." % made_from)
    out.append("// The sources and licences of these tables are in THIRD-PARTY-NOTICES.md.")
    out.append("// One 0xRRGGBB word per table entry: each channel round(v * 255) of the published")
    out.append("// float value v, halves to even, or the 8-bit colour GMT gives for a GMT table.")
    out.append("#include \"tools/ColourMapTables.h\"")
    out.append("")
    out.append("namespace tesmo {")
    out.append("")
    out.append("namespace {")
    out.append("")
    out.append("// clang-format off")
    out.append("")
    provenances = {}
    for folder, source, name, original, how, words in tables:
        p = provenance(source, name, versions)
        if p not in provenances:
            provenances[p] = "kAbout%d" % len(provenances)
    for p, ident in provenances.items():
        out.append("constexpr ColourMapAbout %s{%s," % (ident, cpp_string(p[0])))
        out.append("    %s," % cpp_string(p[1]))
        out.append("    %s};" % cpp_string(p[2]))
    out.append("")
    for folder, source, name, original, how, words in tables:
        out.append("// %s: %s %s, %s." % (name, source, original, how))
        out.append("constexpr std::uint32_t %s[] = {" % identifier(name))
        for i in range(0, len(words), 8):
            out.append("    " + " ".join("0x%06X," % w for w in words[i:i + 8]))
        out.append("};")
        out.append("")
    out.append("constexpr ColourMap kTables[] = {")
    for folder, source, name, original, how, words in tables:
        p = provenances[provenance(source, name, versions)]
        out.append("    {\"%s\", \"%s\", \"%s\", %s, \"%s\", &%s}," %
                   (folder, name, source, identifier(name), original, p))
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

    # GMT's colours for the GMT tables, for the tests on machines without GMT: the length, a
    # 64-bit FNV-1a hash of the words (each as four little-endian bytes) and three of them.
    exp = ["// SPDX-License-Identifier: MIT",
           "// The code is under the MIT licence; the data it holds keep their own licences: see",
           "// THIRD-PARTY-NOTICES.md."]
    exp.append("// Generated by scripts/generate-colour-maps.py from GMT %s (Debian gmt-common"
               % versions["gmt"])
    exp.append("// %s); do not edit. What GMT itself gives for each GMT table at its length."
               % deb["gmt-common"])
    exp.append("#pragma once")
    exp.append("")
    exp.append("#include <cstdint>")
    exp.append("#include <string_view>")
    exp.append("")
    exp.append("namespace tesmo {")
    exp.append("")
    exp.append("struct GmtExpected {")
    exp.append("  std::string_view table;  // GMT's master table, e.g. \"SCM/batlow\"")
    exp.append("  int length;")
    exp.append("  std::uint64_t fnv1a;  // of every word, as four little-endian bytes")
    exp.append("  std::uint32_t first, middle, last;  // words 0, length / 2, length - 1")
    exp.append("};")
    exp.append("")
    exp.append("// clang-format off")
    exp.append("inline constexpr GmtExpected kGmtExpected[] = {")
    for folder, source, name, original, how, words in tables:
        if source not in ("SCM", "cmocean"):
            continue
        h = 0xCBF29CE484222325
        for w in words:
            for byte in w.to_bytes(4, "little"):
                h = ((h ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
        exp.append("    {\"%s\", %d, 0x%016XULL, 0x%06X, 0x%06X, 0x%06X}," %
                   (original, len(words), h, words[0], words[len(words) // 2], words[-1]))
    exp.append("};")
    exp.append("// clang-format on")
    exp.append("")
    exp.append("}  // namespace tesmo")
    with open(EXPECTED, "w", encoding="utf-8") as f:
        f.write("\n".join(exp) + "\n")
    # In the project's layout, as `make format` would leave them (the tables themselves are
    # between clang-format off and on).
    subprocess.run(["clang-format", "-i", OUTPUT, EXPECTED], check=True)

    counts = {}
    for t in tables:
        counts[t[0]] = counts.get(t[0], 0) + 1
    print("wrote %s: %d maps (%s)" % (os.path.relpath(OUTPUT, ROOT), len(tables),
                                      ", ".join("%s %d" % kv for kv in counts.items())))


if __name__ == "__main__":
    sys.exit(main())
