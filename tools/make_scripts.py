#!/usr/bin/env python3
"""Builds the bundled game's event scripts (CP932, LF line ends).

    python3 tools/make_scripts.py [--check]

Standard library only. It writes:

- GameData/System/InitEvent/Start.txt: the start-up script the default save
  names ("Start"), run when a book is opened;
- GameData/System/DeadResEvent/Revive.txt: the revival script the default
  save names ("Revive"), run after the party is wiped out;
- GameData/System/InitEvent/King3Keldain.txt and
  GameData/System/DeadResEvent/King3Keldain.txt: the start-up and revival
  scripts that the elder's save point (the "[King3Keldain]" template) names;
- GameData/System/UserEvent/Greeting.txt and Inn.txt: pieces a map's event
  can splice in with "[EventFile Greeting.txt]" (their lines up to the first
  empty line; no "EOF", the calling event has its own);
- GameData/Map/TrgEvent.txt: the texts of treasures whose content is a text:
  a header line, the number of blocks, then the blocks, each ended by "EOF";
  a block may hold commands as well ("AddGold" for gold, "DecHPAll" for a
  trap).

The interpreter cuts a line into words at commas and half-width blanks, so a
message holds neither: words are separated by the full-width blank. Messages
are drawn by the game's bitmap font, so apart from placeholders such as
"[PartyName]" they use only two-byte kana and symbols, at most 16 a line.
--check compares the files on disk with what would be generated, writing
nothing.
"""

import argparse
import os
import re

from asset_files import sync_outputs

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PLACEHOLDER = re.compile(r"\[[A-Za-z0-9:]+\]")
MAX_CHARS = 16

START = [
    "Msg ＊「はこにわへ　ようこそ！",
    "Msg 　　まずは　まちの　ひとびとに",
    "Msg 　　はなしを　きいてみよう。",
    "EOF",
]

REVIVE = [
    "Msg [PartyName]は　めを　さました。",
    "Msg ＊「おお　きがついたか！",
    "Msg 　　むりは　せぬことじゃ。",
    "EOF",
]

# The elder's save point records "King3Keldain" as both: a book saved there
# opens with his welcome, and a party wiped out after it wakes before him.
ELDER_WELCOME = [
    "Msg ＊「おお　[PartyName]よ！",
    "Msg 　　よくぞ　もどって　まいった。",
    "EOF",
]

ELDER_REVIVE = [
    "Msg ＊「おお　[PartyName]よ！",
    "Msg 　　しんでしまうとは",
    "Msg 　　なにごとだ！",
    "Msg 　　きを　つけるのじゃぞ。",
    "EOF",
]

GREETING = [
    "Msg ＊「はこにわの　まちへ　ようこそ",
    "Msg 　　ゆっくり　していってね。",
]

# The town inn at 8 gold a night for each walker; the trailing comma makes
# the one price count.
INN = ["[Inn3 8,]"]


def gold_block(amount, wide):
    """A chest holding gold: taken when the purse holds it, else put back
    ("Exit" before the trigger's OpenTreasure: the chest stays unopened, and
    the game closes its lid again)."""
    return [f"Msg なんと　{wide}ゴールドが", "Msg はいっていた！",
            f"If Expr {amount}<=[GoldMax]-[Gold]", "Div 1", f"AddGold {amount}", "Div 2", "WaitKey",
            "Msg しかし　おさいふが　いっぱいだ。", "Msg [PartyName]は　ゴールドを",
            "Msg たからばこに　もどした……。", "Exit", "Div -1"]


# The text contents of treasures (make_maps.py names the blocks it uses: 3
# the gold in the town's storeroom, 4 the cave's trap, 5 the cave's gold).
TRIGGER_BLOCKS = [
    ["Msg かべに　なにか　かかれている。", "Msg 「ひがしの　もりに　ほこらあり」"],
    ["Msg ふるい　てがみを　みつけた。", "Msg 「たびの　ぶじを　いのる　はは」"],
    ["Msg ちいさな　メダルが　ひかった…", "Msg しかし　すぐに　きえてしまった。"],
    gold_block(50, "５０"),
    ["Msg しまった！　わなだ！", "Flash", "DecHPAll 3,6"],
    gold_block(200, "２００"),
]
# The command words the scripts above use: words of the event-script language.
SCRIPT_WORDS = {"Msg", "EOF", "AddGold", "Flash", "DecHPAll", "If", "Div", "WaitKey", "Exit"}


def lines_text(lines):
    return "".join(line + "\n" for line in lines)


def trigger_file():
    out = ["たからの　テキスト", str(len(TRIGGER_BLOCKS))]
    for block in TRIGGER_BLOCKS:
        out += block + ["EOF"]
    return lines_text(out)


OUTPUTS = {
    "GameData/System/InitEvent/Start.txt": lines_text(START),
    "GameData/System/DeadResEvent/Revive.txt": lines_text(REVIVE),
    "GameData/System/InitEvent/King3Keldain.txt": lines_text(ELDER_WELCOME),
    "GameData/System/DeadResEvent/King3Keldain.txt": lines_text(ELDER_REVIVE),
    "GameData/System/UserEvent/Greeting.txt": lines_text(GREETING),
    "GameData/System/UserEvent/Inn.txt": lines_text(INN),
    "GameData/Map/TrgEvent.txt": trigger_file(),
}


def drawable(text):
    """True when every character outside the placeholders is one the game's
    bitmap font draws: two-byte CP932 with a first byte 0x81, 0x82 or 0x83."""
    for ch in PLACEHOLDER.sub("", text):
        b = ch.encode("cp932")
        if len(b) != 2 or b[0] not in (0x81, 0x82, 0x83):
            return False
    return True


def check(path, text):
    """Every message is one word of drawable characters, not too long; every
    script the field runs whole ends with "EOF"; the trigger file's count
    matches its blocks."""
    lines = text.split("\n")
    assert lines[-1] == "", path  # ends with a line break
    for line in lines[:-1]:
        if not path.endswith("TrgEvent.txt") or lines.index(line) >= 2:
            word = line.split(" ")[0]
            assert word in SCRIPT_WORDS or line.startswith("[Inn3 "), line
        if line.startswith("Msg "):
            message = line[4:]
            assert " " not in message and "," not in message, line
            assert drawable(message), line
            assert len(PLACEHOLDER.sub("", message)) <= MAX_CHARS, line
    if "InitEvent" in path or "DeadResEvent" in path:
        assert lines[-2] == "EOF", path
    if "UserEvent" in path:
        assert "" not in lines[:-1], path  # a splice stops at an empty line
    if path.endswith("TrgEvent.txt"):
        assert int(lines[1]) == len(TRIGGER_BLOCKS) == lines.count("EOF"), path
    text.encode("cp932")  # raises on anything CP932 cannot hold


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="verify the files on disk")
    args = parser.parse_args()
    for path, text in OUTPUTS.items():
        check(path, text)
    outputs = {path: text.encode("cp932") for path, text in OUTPUTS.items()}
    sync_outputs(ROOT, outputs, args.check, "make_scripts.py")


if __name__ == "__main__":
    main()
