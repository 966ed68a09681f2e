#!/usr/bin/env python3
"""Builds the layout of the on-screen kana keyboard GameData/System/InputCharacter.csv (CP932).

    python3 tools/make_input_characters.py [--check]

Standard library only. The file holds 60 fields, the keys 0 to 59 row by row
(6 rows of 10) from the top left; the game splits it at commas, half-width
blanks and line ends, so this writes one row per line with commas between
the fields and none after the last (a trailing comma would make an empty
field and shift every later key). There is no header line and no record
marker.

Rows 0 to 4 hold the kana in the order of the syllabary, "あ" to "ん", five
to each half of a row; row 5 holds the long-vowel mark, the small kana and
"！", then the delete key (56) and the end key (58). The keys 26, 28, 46, 48,
57 and 59 are blank: the game disables them (the gaps beside "ゆ" and "を",
and the right halves of the two-cell delete and end keys), so their fields
hold a full-width blank. The keys are drawn by the game's bitmap font, so
every field is two-byte kana or symbols. --check compares the file on disk
with what would be generated, writing nothing.
"""

import argparse
import os
import re

from asset_files import sync_outputs

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PATH = "GameData/System/InputCharacter.csv"
BLANK = "　"
BLANK_KEYS = (26, 28, 46, 48, 57, 59)
DELETE_KEY, END_KEY = 56, 58

ROWS = [
    "あいうえお" "かきくけこ",
    "さしすせそ" "たちつてと",
    "なにぬねの" "や　ゆ　よ",
    "はひふへほ" "まみむめも",
    "らりるれろ" "わ　を　ん",
]
LAST_ROW = ["ー", "っ", "ゃ", "ゅ", "ょ", "！", "けす", BLANK, "おわり", BLANK]


def keys():
    out = [ch for row in ROWS for ch in row] + LAST_ROW
    assert len(out) == 60, len(out)
    return out


def table():
    k = keys()
    return "".join(",".join(k[r * 10:(r + 1) * 10]) + "\n" for r in range(6))


def drawable(text):
    """Every character is one the game's bitmap font draws: two-byte CP932
    with a first byte 0x81, 0x82 or 0x83."""
    for ch in text:
        b = ch.encode("cp932")
        if len(b) != 2 or b[0] not in (0x81, 0x82, 0x83):
            return False
    return True


def check(text):
    """Reads the fields back as the game does: split at commas, blanks and line ends."""
    fields = re.split("[, \n]", text.rstrip("\n"))
    assert len(fields) == 60, len(fields)
    for i, f in enumerate(fields):
        assert f and drawable(f), (i, f)
        if i in BLANK_KEYS:
            assert f == BLANK, (i, f)
        elif i not in (DELETE_KEY, END_KEY):
            assert len(f) == 1, (i, f)  # a typing key types one character
    assert len(set(f for i, f in enumerate(fields) if i not in BLANK_KEYS)) == 54
    text.encode("cp932")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="verify the file on disk")
    args = parser.parse_args()
    text = table()
    check(text)
    sync_outputs(ROOT, {PATH: text.encode("cp932")}, args.check, "make_input_characters.py")


if __name__ == "__main__":
    main()
