#!/usr/bin/env python3
"""Builds the template of a new game, GameData/System/DefaultSave.csv (a save book).

    python3 tools/make_default_save.py [--check]

Standard library only. A new book starts as a copy of this template, so it is
a save book in the game's own format, line for line as the game writes one,
and it must agree with the bundled data: one roster line holds one learned
flag per skill of GameData/Useable/SkillList.csv, one line per vehicle of
GameData/Vehicle/Vehicle.csv follows the vehicle header, one flag per
destination of GameData/Map/TeleportList.csv, one defeat count per monster
kind of GameData/MonsterData/MonsterParam.csv. Those counts, the item ids, the
job ids and the town's map id are read from the bundled files here, so run
this again whenever one of them changes (after make_tables.py, make_jobs.py,
make_monsters.py or make_maps.py).

The new game: the hero (roster entry 0, level 1 of the hero's job, a copper
sword and cloth clothes equipped and two herbs) stands in the town "Town" at
cell (10, 10) facing down, with 150 gold, the start-up event "Start", the
revival event "Revive" and the music "field.ogg" and "battle.ogg". Three
level-1 companions wait at the tavern (entries 1 to 3, knowing the skills
their jobs teach at level 1); entries 4 to 15 are free for the tavern's
registration. The town's boat (in the pond) and the ship (off the north
coast of the field) are owned; the first teleport destination (the town) is
registered. The vehicles' cells here are also where the game sends them
home (after a wipe-out, or a warp back to the return point). The hero's
name is replaced by the one typed when a book is made. --check compares the file on disk with
what would be generated, writing nothing.
"""

import argparse
import os

from asset_files import sync_outputs

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = "GameData/System/DefaultSave.csv"
MARK = "\\n"  # the record marker, two characters

TOWN = "Town"
START_CELL = (10, 10)
START_FACING = 2  # down
GOLD = 150
INIT_EVENT = "Start"
DEAD_RES_EVENT = "Revive"
FIELD_BGM = "field.ogg"
BATTLE_BGM = "battle.ogg"
ROSTER_SIZE = 16
OWNED_VEHICLES = ["Boat", "Ship"]
REGISTERED_DESTINATIONS = 1

# name, job folder, sex (0 male, 1 female), in the tavern, (max HP, max MP),
# growth (str, con, dex, int, luc), items (name, equipped). The priest and the
# mage start with enough HP (15 and 13) that a new party of four gets through
# its first fights on the plains, the bats of the night included, without
# losing them.
CHARACTERS = [
    ("ゆうしゃ", "Hero", 0, False, (15, 4), (4, 4, 3, 2, 3),
     [("どうのつるぎ", True), ("ぬののふく", True), ("やくそう", False), ("やくそう", False)]),
    ("ガンツ", "Warrior", 0, True, (18, 0), (5, 4, 2, 1, 2),
     [("どうのつるぎ", True), ("かわのよろい", True)]),
    ("ミレイ", "Priest", 1, True, (15, 6), (2, 3, 2, 4, 3),
     [("ぬののふく", True), ("やくそう", False)]),
    ("ポロン", "Mage", 0, True, (13, 8), (1, 2, 3, 5, 2),
     [("ぬののふく", True)]),
]

EQUIP_PARTS = [2, 3, 4, 5, 6]  # weapon, armour, shield, helmet, accessory


def read_rows(rel):
    """The lines of a CP932 CSV file as lists of cells (the marker left in)."""
    with open(os.path.join(ROOT, rel), "rb") as f:
        text = f.read().decode("cp932")
    return [line.split(",") for line in text.replace("\r\n", "\n").split("\n")]


def first_number(rel):
    return int(read_rows(rel)[0][0])


def bundled():
    """What the book must agree with, read from the bundled files."""
    data = {}
    data["skills"] = first_number("GameData/Useable/SkillList.csv")
    vrows = read_rows("GameData/Vehicle/Vehicle.csv")
    data["vehicles"] = [r[0] for r in vrows[2:2 + int(vrows[0][0])]]
    trows = read_rows("GameData/Map/TeleportList.csv")
    data["teleports"] = int(trows[0][0])
    slots = int(trows[0][2])
    assert slots == len(data["vehicles"]), "one parked cell per vehicle"
    first = trows[2]
    data["parked"] = [(int(first[4 + 2 * i]), int(first[5 + 2 * i])) for i in range(slots)]
    data["monsters"] = first_number("GameData/MonsterData/MonsterParam.csv")

    jrows = read_rows("GameData/PlayerCharacter/JobList.csv")
    data["jobs"] = {r[1]: int(r[0]) for r in jrows[1:] if r and r[0] != ""}
    parts = [int(r[2]) for r in read_rows("GameData/Useable/ItemTypeList.csv")[1:65]]
    irows = read_rows("GameData/Useable/ItemList.csv")
    data["items"] = {}
    for r in irows[2:2 + int(irows[0][0])]:
        item_type = int(r[2])
        data["items"][r[1]] = (int(r[0]), parts[item_type - 1] if item_type >= 1 else 0)

    town = "GameData/Map/" + TOWN
    param = read_rows(town + "/MapParam.csv")
    data["town_id"] = int(param[0][0])
    width, height = int(param[0][1]), int(param[0][2])
    tiles = read_rows(town + "/MapData.txt")
    kinds = read_rows(town + "/MetaData.csv")
    x, y = START_CELL
    assert 0 <= x < width and 0 <= y < height, "start cell on the town map"
    kind = ord(tiles[y][0][x]) - ord("0")
    assert int(kinds[1 + kind][1]) & 1, "the start cell can be walked on"
    return data


def learned_at_level_1(folder, skills):
    """One flag per skill: those the job's SkillList.csv teaches at level 1."""
    flags = [0] * skills
    for r in read_rows(f"GameData/PlayerCharacter/{folder}/SkillList.csv")[2:]:
        if len(r) < 2 or r[0] == "":
            break
        if int(r[0]) <= 1:
            flags[int(r[1])] = 1
    return flags


def line(*cells, mark=True):
    return "".join(f"{c}," for c in cells) + (MARK if mark else "") + "\n"


def roster_line(data, name, folder, sex, tavern, vitals, growth, items):
    job = data["jobs"][folder]
    image = os.path.join(ROOT, f"GameData/PlayerCharacter/{folder}/{sex}.bmp")
    assert os.path.exists(image), f"{folder} has no image for sex {sex}"
    bag = [data["items"][n][0] for n, _ in items] + [-1] * (8 - len(items))
    equipped = []
    for part in EQUIP_PARTS:
        slots = [i for i, (n, on) in enumerate(items) if on and data["items"][n][1] == part]
        equipped.append(slots[0] if slots else -1)
    worn = sum(1 for _, on in items if on)
    assert worn == sum(1 for s in equipped if s != -1), f"{name}: equip only weapons and armour"
    max_hp, max_mp = vitals
    cells = [name, 1, 0, max_hp, max_mp, max_hp, max_mp, *growth, 0, 0, 0, 0, 0, sex, job,
             int(tavern), int(tavern), *bag, *equipped, *learned_at_level_1(folder, data["skills"])]
    return line(*cells, mark=False)


def free_line(skills):
    """A free roster entry: deletable, not at the tavern, no job."""
    cells = ["", 0, 0, 1, 0, 0, 0] + [0] * 10 + [0, -1, 0, 1] + [-1] * 8 + [-1] * 5 + [0] * skills
    return line(*cells, mark=False)


def book(data):
    x, y = START_CELL
    out = "主人公名,プ時,H_ID,死E,開E,G,馬,時,仲,FieldBGM,BattleBGM\n"
    out += line(CHARACTERS[0][0], 0, 0, DEAD_RES_EVENT, INIT_EVENT, GOLD, 0, 0, ROSTER_SIZE,
                FIELD_BGM, BATTLE_BGM)
    out += line(1, 0, -1, "NULL", mark=False)
    out += line(x, y, START_FACING)
    out += line(START_FACING)
    out += line(TOWN, data["town_id"], "再開Map")
    out += line("", 0, 0, 0)                  # no building entered yet
    out += line(TOWN, data["town_id"], x, y)  # where "Escape" leads
    out += ("名前,Lv,EXP,MHP,MMP,HP,MP,力,体,早,賢,運,力,体,早,賢,運,性,職,酒,消,"
            + "".join(f"{i}," for i in range(8)) + "武,鎧,盾,頭,装,"
            + "".join(f"{i}," for i in range(74)) + "NULL\n")
    for c in CHARACTERS:
        out += roster_line(data, *c)
    for _ in range(ROSTER_SIZE - len(CHARACTERS)):
        out += free_line(data["skills"])
    out += "所有権,X,Ｙ,乗り,物デ,ー,タ,null\n"
    for name, (px, py) in zip(data["vehicles"], data["parked"]):
        out += line(int(name in OWNED_VEHICLES), px, py, "null", mark=False)
    out += "テ,レ,ポ,ー,ト,先,リ,ス,ト,\n"
    out += line(*[int(i < REGISTERED_DESTINATIONS) for i in range(data["teleports"])])
    out += line(0, "預", mark=False)
    out += line(-1)
    out += "E,v,e,n,t,F,l,a,g,\n" + line(*[0] * 16) * 16
    out += "宝,箱,F,l,a,g,\n" + line(*[0] * 16) * 16
    out += line(0, "M", "D", "i", "c")
    out += line(*[0] * data["monsters"])
    out += line(0, "Eve", "nt", "", "N", "o", "t", "e")
    out += line("予", "定", "地")
    return out


def check(text, data):
    """The layout's line count: 19 single lines, 16 lines of event flags and
    16 of map-object flags, the walking position of the one member outside,
    one line per roster entry and one per vehicle."""
    lines = text.split("\n")
    assert lines[-1] == ""
    expected = 19 + 16 + 16 + 1 + ROSTER_SIZE + len(data["vehicles"])
    assert len(lines) - 1 == expected, (len(lines) - 1, expected)
    assert len(CHARACTERS) <= ROSTER_SIZE
    text.encode("cp932")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="verify the file on disk")
    args = parser.parse_args()
    data = bundled()
    text = book(data)
    check(text, data)
    sync_outputs(ROOT, {OUT: text.encode("cp932")}, args.check, "make_default_save.py")


if __name__ == "__main__":
    main()
