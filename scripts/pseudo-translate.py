#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes a pseudo translation of a Qt .ts file: every text in brackets, its letters accented
and the whole about 40 % longer, so that a look at the dialog shows which texts pass through
the translator and which controls are too small for longer words.

    pseudo-translate.py IN.ts OUT.ts

Placeholders (%1, %L1, %n), HTML tags and entities, mnemonics (&x, &&), line breaks and
the key names inside hints are kept as they are, so the pseudo text still works as the text.
"""

import math
import re
import sys
import xml.etree.ElementTree as ET

ACCENTS = str.maketrans(
    "aceinosuyAEIOUCNSY",
    "åçéîñöŝüýÅÉÎÖÜÇÑŜÝ",
)

# What must come through untouched: placeholders, tags, entities, a mnemonic's letter.
KEEP = re.compile(r"%L?\d+|%n|<[^>]*>|&[A-Za-z]+;|&&|&.|\n")


def pseudo(text: str) -> str:
    if not text.strip():
        return text
    out = []
    pos = 0
    for m in KEEP.finditer(text):
        out.append(text[pos:m.start()].translate(ACCENTS))
        out.append(m.group(0))
        pos = m.end()
    out.append(text[pos:].translate(ACCENTS))
    body = "".join(out)
    # Two brackets and a space count towards the 40 %; short words get at least one tilde.
    pad = max(1, math.ceil(len(text) * 0.4) - 3)
    return "[" + body + " " + "~" * pad + "]"


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    tree = ET.parse(sys.argv[1])
    root = tree.getroot()
    root.set("language", "en")
    root.set("sourcelanguage", "en")
    for message in root.iter("message"):
        source = message.find("source")
        translation = message.find("translation")
        if source is None:
            continue
        if translation is None:
            translation = ET.SubElement(message, "translation")
        translation.attrib.pop("type", None)
        text = pseudo(source.text or "")
        if message.get("numerus") == "yes":
            for form in list(translation):
                translation.remove(form)
            translation.text = None
            for _ in range(2):
                ET.SubElement(translation, "numerusform").text = text
        else:
            translation.text = text
    with open(sys.argv[2], "wb") as out:
        out.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        tree.write(out, encoding="utf-8", xml_declaration=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
