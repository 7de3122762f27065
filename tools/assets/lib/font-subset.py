#!/usr/bin/python3
# font-subset.py SOURCE.ttf OUT.ttf STYLE
#
# The app's font, cut down to the letters its languages are written in: Basic
# Latin, Latin-1, Latin Extended-A, Cyrillic and general punctuation (English,
# German, French, Spanish, Turkish, Russian), with the hinting and the default
# OpenType features kept, so every kept letter draws exactly as in the full font
# at about a sixth of its size.
#
# A cut-down font is a modified version under the SIL Open Font License, which
# may not carry the source's reserved names: the family is renamed "KidWords
# Reading", and the description says what it was made from. The copyright and
# licence entries stay as they are.
#
# Needs Debian's fonttools (python3-fonttools). Same input, same bytes.
import logging
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x100, 0x17F), (0x400, 0x4FF), (0x2000, 0x206F)]
FAMILY = 'KidWords Reading'


def main(source, out, style):
    # The Graphite tables are dropped, as no renderer of ours reads them.
    logging.getLogger('fontTools.subset').setLevel(logging.ERROR)
    options = subset.Options()
    options.hinting = True
    options.notdef_outline = True
    # The name entries a font ships with (copyright, licence, trademark,
    # designer); the names of features that were dropped go with them.
    options.name_IDs = list(range(0, 15))
    options.name_languages = ['*']
    font = TTFont(source, recalcTimestamp=False)
    original = font['name'].getDebugName(4)
    version = font['name'].getDebugName(5)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[c for lo, hi in RANGES for c in range(lo, hi + 1)])
    subsetter.subset(font)

    name = font['name']
    postscript = FAMILY.replace(' ', '') + '-' + style
    full = FAMILY + ('' if style == 'Regular' else ' ' + style)
    for record in list(name.names):
        if record.nameID in (1, 3, 4, 6, 10, 16, 17):
            name.removeNames(nameID=record.nameID)
    name.setName(FAMILY, 1, 3, 1, 0x409)
    name.setName(f'KidWords: {full}: {version}', 3, 3, 1, 0x409)
    name.setName(full, 4, 3, 1, 0x409)
    name.setName(postscript, 6, 3, 1, 0x409)
    name.setName(f'A subset of {original} by SIL International (Latin, Latin-1, '
                 'Latin Extended-A, Cyrillic and punctuation), made for KidWords', 10, 3, 1, 0x409)
    # Same bytes on every run: no time stamp of the moment it was made.
    font['head'].modified = font['head'].created
    font.save(out)


if __name__ == '__main__':
    if len(sys.argv) != 4 or sys.argv[3] not in ('Regular', 'Bold'):
        sys.exit('usage: font-subset.py SOURCE.ttf OUT.ttf Regular|Bold')
    main(*sys.argv[1:])
