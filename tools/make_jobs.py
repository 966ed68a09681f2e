#!/usr/bin/env python3
"""Builds the bundled game's jobs, vehicles and teleport destinations (CP932 CSV files).

    python3 tools/make_jobs.py [--check]

Standard library only. Written here as Python data, in the forms the job
editors write them:

    GameData/PlayerCharacter/JobList.csv   the job table (header with the 64
                                           item-type names, one row per job)
    GameData/PlayerCharacter/<folder>/     per job: Ability.csv, SkillList.csv,
        GrowthParam.csv, JCC.csv, PanicActList.csv, and ExpTable.csv for a job
        whose experience base is 0 (the others use the formula)
    GameData/Vehicle/Vehicle.csv           the vehicles (line 1: the count)
    GameData/Map/TeleportList.csv          the teleport destinations, with one
                                           parked cell per vehicle

The walking images of the jobs and vehicles are drawn by make_sprites.py,
which takes the folders, sexes and vehicle names from here.

Folder, vehicle and map names are ASCII (they become file names). Texts the
game draws in its windows (job names, short names, comments, destination
names, panic messages) use only two-byte kana and the symbol row. Skill ids
name rows of GameData/Useable/SkillList.csv (tools/make_tables.py) below its
highest index, which no member can learn. JCC.csv holds only the lines a job
needs, each of five pairs with "-1" pairs after its conditions as the editor
writes them: a line whose first code is -1 holds at once, so an unused line of
five "-1" pairs would open the job to everyone. PanicActList.csv lines carry no
closing marker, since every cell of such a line becomes a line of the
battle-action script. --check compares the files on disk with what would be
generated, writing nothing.
"""

import argparse
import os

from asset_files import sync_outputs
from make_tables import ITEM_TYPES, SKILLS

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MARK = "\\n"  # the record marker, two characters
PC_DIR = "GameData/PlayerCharacter"

# Item-type rows (type - 1) by kana name, for the permissions.
ROW = {t[0]: i for i, t in enumerate(ITEM_TYPES)}
TOOLS = ["どうぐ", "くすり", "たね", "かぎ", "だいじなもの"]
SKILL = {s["name"]: i for i, s in enumerate(SKILLS)}


def permissions(both=(), use_only=()):
    """The 64 cells of a job row: 3 (equip and use) for the tools and the
    listed types, 2 (use only) for use_only, 0 for the rest."""
    cells = [0] * 64
    for name in TOOLS + list(both):
        cells[ROW[name]] = 3
    for name in use_only:
        cells[ROW[name]] = 2
    return cells


def growth(rows):
    """GrowthParam rows: (up-to level, (fixed, variable) for str, con, dex, int, luc)."""
    assert len(rows) == 10 and rows[-1][0] == 99
    return rows


def curve(scale):
    """Ten growth rows that slow down after levels 40 and 70: scale holds the
    (fixed, variable) parts per stat for the early levels, fixed + variable
    at most 3, so that no stat passes 255 by level 99."""
    assert all(f + v <= 3 for f, v in scale)
    rows = []
    for k, upto in enumerate([10, 20, 30, 40, 50, 60, 70, 80, 90, 99]):
        if k < 4:
            parts = scale
        elif k < 7:
            parts = [(max(f - 1, 0), v) for f, v in scale]
        else:
            parts = [(0, 1) for _ in scale]
        rows.append((upto, parts))
    return growth(rows)


# Job 0 is the hero's job (the item "ゆうしゃのしるし" is reserved for job 0).
JOBS = [
    dict(folder="Hero", name="ゆうしゃ", short="ゆ", retirable=0, master=99, sex=7,
         exp_base=0, exp_rate=0, comment="えらばれし　ゆうしゃ",
         items=permissions(["つるぎ", "やり", "よろい", "ふく", "たて", "かぶと", "ぼうし", "アクセサリ"],
                           ["つえ"]),
         abilities=[(0, "10"), (3, "5")],
         skills=[(3, 0, 1), (5, 3, 0), (8, 36, 2), (12, 1, 2), (18, 22, 0), (25, 5, 3), (40, 19, 5)],
         growth=curve([(2, 1), (2, 1), (1, 2), (1, 1), (1, 2)]),
         jcc=[[(1, 35), (2, 30)]],
         panic=["Msg [UserName]は　ぼんやりと　そらを　みている！",
                "Msg [UserName]は　わけもなく　けんを　ふりまわした！"]),
    dict(folder="Warrior", name="せんし", short="せ", retirable=1, master=20, sex=5,
         exp_base=8, exp_rate=100, comment="ちからじまんの　つわもの",
         items=permissions(["つるぎ", "やり", "おの", "むち", "よろい", "ふく", "たて", "かぶと",
                            "ぼうし", "アクセサリ"]),
         abilities=[(1, "20")],
         skills=[(5, 24, 0), (8, 27, 2), (15, 29, 3), (22, 25, 0)],
         growth=curve([(2, 1), (2, 1), (1, 1), (0, 1), (1, 1)]),
         jcc=[[(-1, 0)]],
         panic=["Msg [UserName]は　おおごえで　わらいだした！",
                "Msg [UserName]は　じめんを　なぐりつけた！",
                "Msg [UserName]は　じぶんの　たてを　みつめている！"]),
    dict(folder="Priest", name="そうりょ", short="そ", retirable=1, master=20, sex=7,
         exp_base=10, exp_rate=105, comment="かいふくの　じゅもんを　つかう",
         items=permissions(["やり", "つえ", "ふく", "たて", "ぼうし", "アクセサリ"]),
         abilities=[(2, "15")],
         skills=[(1, 0, 0), (3, 15, 0), (5, 17, 1), (8, 16, 0), (10, 1, 2), (14, 18, 2),
                 (17, 22, 0), (20, 2, 3), (26, 14, 0), (35, 19, 4)],
         growth=curve([(1, 1), (1, 2), (1, 1), (2, 1), (1, 2)]),
         jcc=[[(2, 5)], [(4, 0)]],
         panic=["Msg [UserName]は　いのりの　ことばを　わすれた！",
                "Msg [UserName]は　うたを　うたいだした！"]),
    dict(folder="Mage", name="まほうつかい", short="ま", retirable=1, master=20, sex=3,
         exp_base=9, exp_rate=110, comment="こうげきの　じゅもんを　つかう",
         items=permissions(["つえ", "むち", "ふく", "ぼうし", "アクセサリ"]),
         abilities=[(4, "25"), (5, "10")],
         skills=[(1, 3, 0), (4, 10, 1), (6, 37, 0), (8, 4, 2), (10, 11, 0), (12, 36, 0),
                 (15, 6, 2), (18, 5, 3), (24, 13, 0), (30, 21, 4)],
         growth=curve([(0, 2), (1, 1), (1, 2), (2, 1), (1, 1)]),
         jcc=[[(2, 10)], [(4, 0)]],
         panic=["Msg [UserName]は　じゅもんを　まちがえた！",
                "Msg [UserName]は　ほしを　かぞえている！",
                "Msg [UserName]は　ねむそうに　あくびをした！"]),
    dict(folder="Merchant", name="しょうにん", short="し", retirable=1, master=15, sex=7,
         exp_base=7, exp_rate=95, comment="おかねもうけが　とくい",
         items=permissions(["つるぎ", "おの", "よろい", "ふく", "たて", "ぼうし", "アクセサリ"]),
         abilities=[(6, "30")],
         skills=[(5, 35, 1), (10, 38, 0), (16, 31, 2)],
         growth=curve([(1, 2), (1, 2), (1, 1), (1, 1), (2, 1)]),
         jcc=[[(3, 20)], [(4, 0)]],
         panic=["Msg [UserName]は　おかねを　かぞえはじめた！"]),
]

# name (image file name), map name, move type (passability bits; on foot is
# 1), boarding kind (0 step on, 1 examine), encounters, speed, moves by
# itself. Two vehicles on the field, one in the town.
VEHICLES = [
    ("Ship", "Field", 2, 0, 1, 4, 0),
    ("Balloon", "Field", 8, 1, 0, 8, 1),
    ("Boat", "Town", 4, 0, 0, 2, 0),
]

# name, map name, x, y, then the parked cell of each vehicle in VEHICLES order.
TELEPORTS = [
    ("はじまりのまち", "Town", 8, 10, [(12, 3), (14, 3), (3, 12)]),
    ("みなとのほこら", "Field", 20, 16, [(21, 17), (19, 15), (3, 12)]),
    ("きたのとう", "Field", 40, 6, [(12, 3), (41, 7), (3, 12)]),
]


def exp_table():
    """Experience to the next level at levels 1 to 100 (the last two: none)."""
    values = [int(5 * level ** 2.2 + 6 * level) for level in range(1, 99)]
    return values + [-1, -1]


def row(cells):
    return ",".join(str(c) for c in cells) + "," + MARK + "\n"


def job_files(job):
    base = f"{PC_DIR}/{job['folder']}/"
    out = {}
    out[base + "Ability.csv"] = "".join(row(a) for a in job["abilities"])
    out[base + "SkillList.csv"] = (f"{len(job['skills'])},←,最大数\n" + row(["Lv", "ID", "誤差"])
                                   + "".join(row(s) for s in job["skills"]))
    out[base + "GrowthParam.csv"] = (row(["Lv", "力", "", "体", "", "速", "", "賢", "", "運", ""])
                                     + "".join(row([upto] + [v for pair in stats for v in pair])
                                               for upto, stats in job["growth"]))
    out[base + "JCC.csv"] = "".join(
        row([v for pair in line + [(-1, -1)] * (5 - len(line)) for v in pair]) for line in job["jcc"])
    out[base + "PanicActList.csv"] = "".join(p + ",\n" for p in job["panic"])
    if job["exp_base"] < 1:
        out[base + "ExpTable.csv"] = "".join(f"{v}," for v in exp_table())
    return out


def tables():
    """The text of every file, by path."""
    out = {}
    header = ("職業ID,フォルダ名,職業名,略名,退職可,一人前Lv,就職可能性別,Exp初項,倍率補正,コメント"
              + "".join("," + t[3] for t in ITEM_TYPES) + "," + MARK + "\n")
    out[f"{PC_DIR}/JobList.csv"] = header + "".join(
        row([i, j["folder"], j["name"], j["short"], j["retirable"], j["master"], j["sex"],
             j["exp_base"], j["exp_rate"], j["comment"]] + j["items"])
        for i, j in enumerate(JOBS))
    for job in JOBS:
        out.update(job_files(job))
    out["GameData/Vehicle/Vehicle.csv"] = (
        row([len(VEHICLES), "←", "乗り物数"]) + row(["名前", "マップ", "移動", "乗り方", "遭遇", "速さ", "自動"])
        + "".join(row(v) for v in VEHICLES))
    out["GameData/Map/TeleportList.csv"] = (
        row([len(TELEPORTS), "←", len(VEHICLES)])
        + row(["名前", "マップ", "X", "Y"] + [f"{v[0]}{a}" for v in VEHICLES for a in "XY"])
        + "".join(row([name, m, x, y] + [c for cell in cells for c in cell])
                  for name, m, x, y, cells in TELEPORTS))
    return out


def drawable(text):
    """Every character a two-byte CP932 character of the rows 0x81 to 0x83."""
    for ch in text:
        b = ch.encode("cp932")
        if len(b) != 2 or b[0] not in (0x81, 0x82, 0x83):
            return False
    return True


def check(texts):
    """Checks the shapes the game's readers rely on."""
    assert 1 <= len(JOBS) <= 23
    highest_skill = len(SKILLS) - 1
    for i, j in enumerate(JOBS):
        assert j["folder"].isascii() and j["folder"].isalnum() and len(j["folder"]) <= 16
        assert drawable(j["name"]) and len(j["name"].encode("cp932")) <= 14, j["name"]
        assert drawable(j["short"]) and len(j["short"].encode("cp932")) == 2
        assert drawable(j["comment"].replace("　", "あ")) and len(j["comment"].encode("cp932")) <= 40
        assert len(j["items"]) == 64 and 1 <= j["sex"] <= 7
        assert len(j["abilities"]) <= 5
        for level, skill, margin in j["skills"]:
            assert 0 <= skill < highest_skill and 1 <= level < 99 and margin >= 0, (i, skill)
        assert len(j["skills"]) == len({s for _, s, _ in j["skills"]})
        assert len(j["panic"]) <= 8
        for p in j["panic"]:
            assert "," not in p and drawable(p[4:].replace("[UserName]", "").replace("　", "あ")), p
        for line in j["jcc"]:
            assert 1 <= len(line) <= 5
    table = exp_table()
    assert all(a < b for a, b in zip(table[:98], table[1:98])) and table[98:] == [-1, -1]
    assert len(TELEPORTS[0][4]) == len(VEHICLES)
    for name, m, x, y, cells in TELEPORTS:
        assert drawable(name) and len(cells) == len(VEHICLES)
        assert m in ("Town", "Field")
    for v in VEHICLES:
        assert v[0].isascii() and v[0].isalnum() and v[1] in ("Town", "Field")
    for path, text in texts.items():
        text.encode("cp932")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="verify the files on disk")
    args = parser.parse_args()
    texts = tables()
    check(texts)
    sync_outputs(ROOT, {p: t.encode("cp932") for p, t in texts.items()}, args.check, "make_jobs.py")


if __name__ == "__main__":
    main()
