#!/usr/bin/env python3
"""Builds the bundled game's stun table GameData/System/stun.csv (CP932).

    python3 tools/make_stun_table.py [--check]

Standard library only. Line 1 starts with the number of stun kinds; the
cells after it are headings the game skips. Each following line is one kind,
addressed by its row position: id, the text shown when the stun takes hold,
the text shown when the target is already stunned (or resists), the text
shown when a stunned character loses its action, and a kept value; then the
record marker backslash-n.

The game splits these lines at commas and at half-width blanks, so the texts
hold neither: words are separated by the full-width blank. Texts are drawn
by the game's bitmap font, so apart from the placeholders "[TargetName]" and
"[UserName]" (filled before they are shown) they use only two-byte kana and
symbols. --check compares the file on disk with what would be generated,
writing nothing.
"""

import argparse
import os
import re

from asset_files import sync_outputs

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PATH = "GameData/System/stun.csv"
MARK = "\\n"  # the record marker, two characters
PLACEHOLDERS = re.compile(r"\[(TargetName|UserName)\]")

# (takes hold, already stunned, loses its action)
KINDS = [
    ("[TargetName]は　しびれて　うごけなくなった！",
     "[TargetName]は　すでに　しびれている！",
     "[UserName]は　しびれて　うごけない！"),
    ("[TargetName]は　ひるんだ！",
     "[TargetName]は　すでに　ひるんでいる！",
     "[UserName]は　ひるんで　うごけない！"),
    ("[TargetName]の　からだが　いしに　なった！",
     "[TargetName]は　すでに　いしに　なっている！",
     "[UserName]は　いしに　なっていて　うごけない！"),
    ("[TargetName]は　こおりついた！",
     "[TargetName]は　すでに　こおっている！",
     "[UserName]は　こおりついて　うごけない！"),
]


def table():
    lines = [f"{len(KINDS)},ID,かかったとき,すでに,うごけない,値,\n"]
    for i, (take, already, lost) in enumerate(KINDS):
        lines.append(",".join([str(i), take, already, lost, "0"]) + "," + MARK + "\n")
    return "".join(lines)


def drawable(text):
    """True when every character outside the placeholders is one the game's
    bitmap font draws: two-byte CP932 with a first byte 0x81, 0x82 or 0x83."""
    for ch in PLACEHOLDERS.sub("", text):
        b = ch.encode("cp932")
        if len(b) != 2 or b[0] not in (0x81, 0x82, 0x83):
            return False
    return True


def check(text):
    """Reads the table back as the game does (cells split at commas and blanks)."""
    lines = text.split("\n")
    count = int(re.split("[, ]", lines[0])[0])
    assert count == len(KINDS), count
    for i in range(count):
        cells = re.split("[, ]", lines[1 + i])
        assert len(cells) == 6 and cells[5] == MARK, lines[1 + i]
        assert int(cells[0]) == i and int(cells[4]) == 0
        assert all(drawable(c) for c in cells[1:4]), cells
    text.encode("cp932")  # raises on anything CP932 cannot hold


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="verify the file on disk")
    args = parser.parse_args()
    text = table()
    check(text)
    sync_outputs(ROOT, {PATH: text.encode("cp932")}, args.check, "make_stun_table.py")


if __name__ == "__main__":
    main()
