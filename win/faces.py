#!/usr/bin/python3
"""Makes the program's own copy of a stand-in face: only the characters a
Russian window shows, kerning kept, mark positioning dropped (Wine's text
layout reads outside its glyph array on the Liberation faces' mark lookups),
hinting dropped (with it, Wine's edit controls drew the zeros of "800" one
over the other), and, as the fonts' licences ask of modified copies, a family name of its own.

    faces.py <font file> <family> <output.ttf>
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Basic Latin, Latin-1, Cyrillic, general punctuation, the rouble, arrows and
# the degree and subscript signs the windows' descriptions use.
UNICODES = "U+0020-007E,U+00A0-00FF,U+0400-045F,U+2010-2027,U+2030-203A,U+20BD,U+2070-209F,U+2190-2193"


def main(source, family, output):
    options = subset.Options()
    options.layout_features = ["kern", "liga"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=subset.parse_unicodes(UNICODES))
    subsetter.subset(font)
    style = font["name"].getDebugName(2) or "Regular"
    for record in font["name"].names:
        if record.nameID in (1, 16):
            record.string = family
        elif record.nameID in (3, 4):
            record.string = f"{family} {style}"
        elif record.nameID == 6:
            record.string = f"{family}-{style}".replace(" ", "")
    font.save(output)


if __name__ == "__main__":
    main(*sys.argv[1:4])
