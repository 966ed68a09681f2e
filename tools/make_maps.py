#!/usr/bin/env python3
"""Makes the bundled game's two maps, their images and the encounter patterns.

    python3 tools/make_maps.py [--check] [--preview FILE.png]

Standard library only. Written (CP932 text, 24-bit BMP images):

    GameData/Map/Town/...           the town: a bounded 20 x 15 map (id 1) with
                                    an inn, a shop, a church, a locked store,
                                    a pond with the boat, people, a treasure
                                    box and a pot; a mask layer for the roofs;
                                    its own object kinds; a night object file
    GameData/Map/Field/...          the field: a wrap-around 48 x 32 map (id 0)
                                    with grass, forest, sea, mountains, sand,
                                    a swamp, the town, a shrine and a tower,
                                    and encounter areas
    GameData/Map/MOD.csv            the shared object kinds (the field's)
    GameData/Map/Image/MapChip/     tile images: 16 x 16 tiles, seven parts of
                                    the day (32 x 64), day and night (32 x 16)
                                    or one for all day (16 x 16)
    GameData/Map/Image/Object/      object images: persons 2 x 4 sheets by
                                    direction and frame, treasures closed and
                                    open, doors, counters and signs; pure black
                                    is transparent
    GameData/Map/Image/Mask/        the town's mask images (darkness, roofs)
    GameData/MonsterData/encountpattern.csv

The game opens "GameData/MAP/<name>/..."; the file layer matches folder names
without regard to case, so everything lives in the one folder GameData/Map.
Map names and teleport cells come from make_jobs.py (TELEPORTS, VEHICLES).
Each map folder holds the files as the map editor's save-all writes them
(version tag "KZRVer.8.14.3.11", the two-character record end marker "\\n"
after the last comma of a record, grids without it).

--check compares the files on disk with what would be generated, writing
nothing. --preview draws both maps from their tiles (day and night) with their
objects, for a person to look at.
"""

import argparse
import os
from collections import deque

from asset_files import bmp24_bytes, read_bmp24, sync_outputs
from make_jobs import TELEPORTS, VEHICLES
from make_sprites import CLEAR, png_bytes
from map_art import FOLK, MASK_NAMES, mask_images, object_images, tile_images

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TILE = 16
MARK = "\\n"  # the record end marker: backslash and "n"
VERSION_TAG = "KZRVer.8.14.3.11"

# Movement masks: on foot, ship, boat (the town's pond), bird, a map object walking.
FOOT, SHIP, BOAT, BIRD, WALKER = 1, 2, 4, 8, 64

# --- tile kinds ------------------------------------------------------------------------------

# symbol, image, entry bits, day rate, night rate, floor damage, map colour
FIELD_KINDS = [
    (".", "grass.bmp", FOOT | BIRD | WALKER, 40, 60, 0, (72, 160, 64)),
    ("T", "forest.bmp", FOOT | BIRD | WALKER, 80, 110, 0, (32, 104, 40)),
    ("~", "sea.bmp", SHIP | BIRD, 30, 40, 0, (40, 88, 200)),
    ("^", "mountain.bmp", BIRD, 0, 0, 0, (136, 104, 72)),
    (":", "sand.bmp", FOOT | BIRD | WALKER, 30, 40, 0, (224, 200, 136)),
    ("%", "swamp.bmp", FOOT | BIRD | WALKER, 60, 90, 1, (88, 72, 120)),
    ("H", "town.bmp", FOOT | BIRD, 0, 0, 0, (232, 72, 56)),
    ("S", "shrine.bmp", FOOT | BIRD, 0, 0, 0, (240, 240, 240)),
    ("W", "tower.bmp", FOOT | BIRD, 0, 0, 0, (160, 160, 168)),
]
TOWN_KINDS = [
    (".", "grass.bmp", FOOT | WALKER, 0, 0, 0, (72, 160, 64)),
    ("=", "road.bmp", FOOT | WALKER, 0, 0, 0, (176, 168, 152)),
    ("#", "wall.bmp", 0, 0, 0, 0, (160, 96, 64)),
    ("_", "floor.bmp", FOOT | WALKER, 0, 0, 0, (184, 136, 88)),
    ("~", "sea.bmp", BOAT, 0, 0, 0, (40, 88, 200)),
    ("T", "tree.bmp", 0, 0, 0, 0, (32, 104, 40)),
    ("c", "counter.bmp", 0, 0, 0, 0, (144, 96, 48)),
    ("+", "flowers.bmp", FOOT | WALKER, 0, 0, 0, (232, 64, 64)),
]

# --- the maps ---------------------------------------------------------------------------------

TOWN = [
    "####################",
    "#_______#..#_______#",
    "#ccccccc#..#ccccccc#",
    "#_______#..#_______#",
    "######_##..####_####",
    "######==========.T.#",
    "#____#.+.==#########",
    "#____#...==#_______#",
    "##_###...==#ccccccc#",
    "#....+...==#_______#",
    "#.T......==#_______#",
    "#..~~~~..==####_####",
    "#..~~~~..======.T..#",
    "#T.~~~~.+==..+....T#",
    "#########==#########",
]
# Mask values: 1 inn, 2 shop, 3 church, 4 store; 0 outdoors (darkened from inside).
TOWN_MASK_AREAS = [(1, 1, 1, 7, 3), (2, 12, 1, 18, 3), (3, 12, 7, 18, 10), (4, 1, 6, 4, 7)]

FIELD = [
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~::::~~~~~~~~~~~~~~~~~^^^^^^~~~~~~",
    "~~~~~~:::::~~~:....:~~~~~~~~~~~~~~~^^....^^~~~~~",
    "~~~~~::....::::.....:~~~~~~~~~~~~~^^..T...^~~~~~",
    "~~~~::.....^^^^^....::~~~~~~~~~~~~^..TT....:~~~~",
    "~~~~:.....^^^^^^^^...:~~~~~~~~~~~~^....T...:~~~~",
    "~~~~:...TT^^^^^^^^....:~~~~~~~~~~~^^.......:~~~~",
    "~~~~:..TTTTT^^^^^.....:~~~~~~~~~~~~^^^::::::~~~~",
    "~~~:...TTTTTT^^^......:~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~:....TTTT.........TT:~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~:..........TTT.....T:~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~:.........TTTTT.....:~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~:.........TTTTTT....:~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~:............TTT....:~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~:...................:~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~::.............T..~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~:...........TTT.:~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~:...........TTT..:~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~:..%%%.......T...:~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~:.%%%%%..........:~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~:.%%%%%%...^^^...:~~~~~~~~~~~~~:::~~~~~~~~~~",
    "~~~~:..%%%%...^^^^^..:~~~~~~~~~~~~:...:~~~~~~~~~",
    "~~~~~:..%%...^^^^^^..:~~~~~~~~~~~~:.T.:~~~~~~~~~",
    "~~~~~:.......^^^^...:~~~~~~~~~~~~~~:::~~~~~~~~~~",
    "~~~~~~:............:~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~::.........:~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~::::::::::~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
]
TOWN_ON_FIELD = (10, 14)
SHRINE_ON_FIELD = (20, 16)
TOWER_ON_FIELD = (40, 6)
FIELD_CHEST = (37, 22)
TOWN_GATE_INSIDE = (9, 13)  # where the field's town tile leads
TOWN_EXIT = ("Field", 10, 15)  # where leaving the town over its edge leads


def field_grid():
    rows = [list(r) for r in FIELD]
    for (x, y), ch in ((TOWN_ON_FIELD, "H"), (SHRINE_ON_FIELD, "S"), (TOWER_ON_FIELD, "W")):
        rows[y][x] = ch
    return ["".join(r) for r in rows]


# Encounter patterns: id, then the slots that hold a monster row (0..5).
PATTERNS = [
    ("none", 0, {}),
    ("plains", 1, {0: 0, 1: 1, 5: 2}),
    ("forest and hills", 3, {0: 1, 1: 2, 2: 3, 5: 4}),
    ("sea", 5, {0: 4, 1: 5}),
    ("tower island", 7, {0: 3, 1: 4, 2: 5, 4: 2, 5: 5, 12: 5}),
]


def field_encounters(grid):
    """The pattern index of every field cell."""
    out = []
    for y, row in enumerate(grid):
        line = []
        for x, ch in enumerate(row):
            if ch in "HSW":
                p = 0
            elif ch == "~":
                p = 3
            elif x >= 30:
                p = 4
            elif ch in "T^%" or y <= 8 or y >= 20:
                p = 2
            else:
                p = 1
            line.append(p)
        out.append(line)
    return out


def town_mask():
    mask = [[0] * len(TOWN[0]) for _ in TOWN]
    for value, x1, y1, x2, y2 in TOWN_MASK_AREAS:
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                mask[y][x] = value
    return mask


# --- placed objects -------------------------------------------------------------------------


def treasure_word(content_kind, index, content, container):
    return content_kind | (index << 3) | (content << 12) | (container << 21)


# Town object kinds: name, image, width, height, entry bits, collision bits,
# type (0 thing, 1 person, 2 door, 3 treasure), attribute word, step-on, talk,
# search, start item.
PERSON_STEPPER, PERSON_WALKER = 8, 12
TOWN_OBJECT_KINDS = [
    ("むらびと", "townsman.bmp", 1, 1, 0, 1, 1, PERSON_STEPPER, 0, 3, 0, -1),
    ("むすめ", "townswoman.bmp", 1, 1, 0, 1, 1, PERSON_WALKER, 0, 3, 0, -1),
    ("やどや", "innkeeper.bmp", 1, 1, 0, 1, 1, PERSON_STEPPER, 0, 3, 0, -1),
    ("どうぐや", "merchant.bmp", 1, 1, 0, 1, 1, PERSON_STEPPER, 0, 3, 0, -1),
    ("しんぷ", "priest.bmp", 1, 1, 0, 1, 1, PERSON_STEPPER, 0, 3, 0, -1),
    ("へいし", "soldier.bmp", 1, 1, 0, 1, 1, PERSON_STEPPER, 0, 3, 0, -1),
    ("カウンター", "counter.bmp", 1, 1, 0, 1, 0, 1, 0, 1, 0, -1),
    ("たからばこ", "chest.bmp", 1, 1, 0, 1, 3, 0, 0, 0, 1, -1),
    ("つぼ", "pot.bmp", 1, 1, 0, 1, 3, 0, 0, 0, 1, -1),
    ("とびら", "door.bmp", 1, 1, 0, 1, 2, 1, 0, 0, 0, -1),
    ("かんばん", "sign.bmp", 1, 1, 0, 1, 0, 0, 0, 1, 0, -1),
]
FIELD_OBJECT_KINDS = [
    ("いりぐち", "", 1, 1, -1, 1, 0, 0, 1, 0, 0, -1),
    ("たびびと", "traveller.bmp", 1, 1, 0, 1, 1, PERSON_WALKER, 0, 3, 0, -1),
    ("たからばこ", "chest.bmp", 1, 1, 0, 1, 3, 0, 0, 0, 1, -1),
]

DOOR_KEY_ITEM = 32  # とびらのかぎ: its first effect value is lock bits 1


def obj(kind, x, y, d, lines, attr=None, kinds=TOWN_OBJECT_KINDS, day_night=3):
    """One placed object: the kind's defaults, the cell, facing, event lines."""
    k = kinds[kind]
    return {"kind": kind, "x": x, "y": y, "dir": d, "ride": k[8], "talk": k[9], "search": k[10],
            "item": k[11], "attr": k[7] if attr is None else attr, "day_night": day_night,
            "event": lines}


def town_objects(night):
    """The town's list; the night list keeps every id (the girl's slot is empty)."""
    def day_or_night(day_lines, night_lines):
        return night_lines if night else day_lines

    return [
        obj(2, 4, 1, 2, day_or_night(["Msg たびびとの　やどやへ　ようこそ。", "Msg ゆっくり　やすんで　いきなさい。"],
                                     ["Msg おや　こんなに　よるおそく……", "Msg ゆっくり　やすんで　いきなさい。"])),
        obj(6, 4, 2, 0, []),
        obj(3, 15, 1, 2, ["Msg いらっしゃい！", "Msg ここは　どうぐやです。"]),
        obj(6, 15, 2, 0, []),
        obj(4, 15, 7, 2, ["Msg かみの　みまもる　きょうかいへ", "Msg ようこそ　まいられた。"]),
        obj(6, 15, 8, 0, []),
        obj(7, 7, 3, 0, [], attr=treasure_word(0, 0, DOOR_KEY_ITEM, 0)),
        obj(9, 2, 8, 0, []),
        obj(8, 1, 6, 0, [], attr=treasure_word(0, 1, 6, 2)),
        obj(0, 7, 7, 2, day_or_night(["Msg やどやの　おくに　たからばこが", "Msg あるらしいよ。"],
                                     ["Msg よるの　そとは　あぶないよ。"])),
        None if night else obj(1, 8, 9, 2, ["Msg きたの　とうには", "Msg だれも　ちかづかないの。"]),
        obj(5, 11, 13, 2, day_or_night(["Msg まちの　そとには　まものが　でるぞ。", "Msg きを　つけて　いくんだぞ。"],
                                      ["Msg よるは　まものが　つよくなる。", "Msg きを　つけるんだぞ。"])),
        obj(10, 7, 12, 0, ["Msg ここは　はじまりのまち。"]),
    ]


def field_objects():
    k = FIELD_OBJECT_KINDS
    tx, ty = TOWN_GATE_INSIDE
    return [
        obj(0, *TOWN_ON_FIELD, 0, [f"MoveTo Town,{tx},{ty}"], kinds=k),
        obj(0, *SHRINE_ON_FIELD, 0, ["Msg みなとの　ほこらだ。", "Msg しずかな　なみの　おとが　きこえる。"], kinds=k),
        obj(0, *TOWER_ON_FIELD, 0, ["Msg きたの　とうだ。", "Msg とびらは　かたく　とざされている。"], kinds=k),
        obj(1, 12, 16, 2, ["Msg ひがしの　うみべに", "Msg ほこらが　あるよ。"], kinds=k, day_night=1),
        obj(2, *FIELD_CHEST, 0, [], attr=treasure_word(0, 2, 7, 0), kinds=k),
    ]


# --- file texts -----------------------------------------------------------------------------


def record(*fields):
    return "".join(f"{f}," for f in fields) + MARK + "\n"


def kinds_csv(kinds):
    text = record(VERSION_TAG) + record(len(kinds)) + record(*"名前,画像,幅,高,Per,当,種,属,乗,話,調,具".split(","))
    for name, image, w, h, enter, hit, typ, attr, ride, talk, search, item in kinds:
        text += record(name, image, w, h, enter, hit, typ, attr, ride, talk, search, item)
    return text


def objects_txt(objects):
    text = record(VERSION_TAG) + record(len(objects))
    for o in objects:
        if o is None:
            text += "-1\n"
            continue
        text += record(o["kind"], o["x"], o["y"], o["dir"], o["ride"], o["talk"], o["search"],
                       o["item"], o["attr"], -1, 0, -1, 0, o["day_night"])
        text += "".join(line + "\n" for line in o["event"]) + "EOF\n"
    return text


def meta_data_csv(kinds):
    text = f"{len(kinds)}\n"
    for _, image, enter, day, night, damage, (r, g, b) in kinds:
        text += record(image, enter, day, night, damage, 0, 0, r, g, b)
    return text


def grid_txt(values):
    return "".join("".join(chr(ord("0") + v) for v in row) + "\n" for row in values)


def symbols_to_values(grid, kinds):
    index = {k[0]: i for i, k in enumerate(kinds)}
    return [[index[ch] for ch in row] for row in grid]


def map_param_csv(map_id, width, height, encounters, teleport, escape, outside, exit_point,
                  exit_type, masks, carriage, vehicles, floor_name, time_flows, night_events, bgm):
    name, ex, ey = exit_point
    return (record(map_id, width, height, "", "", "NULL列") + record(int(encounters))
            + record(int(teleport)) + record(int(escape))
            + record(outside, name, ex, ey, exit_type)
            + record(1 if masks else 0, *(masks or [""] * 5))
            + record(0) + record(carriage) + record(vehicles) + record(floor_name) + record(0)
            + record(int(time_flows), 0) + record(0, int(night_events)) + record(bgm) + "-1")


def encount_csv():
    text = f"{len(PATTERNS)}\n"
    text += record("ID", *[f"枠{i}" for i in range(16)], "メモ")
    for note, pid, slots in PATTERNS:
        text += record(pid, *[slots.get(s, -1) for s in range(16)], note)
    return text


def cp932(text):
    return text.encode("cp932")


# --- checks -----------------------------------------------------------------------------------


def passable(grid, kinds, mask):
    bits = {k[0]: k[2] for k in kinds}
    return lambda x, y: bits[grid[y][x]] & mask != 0


def reach(start, ok, width, height, wrap):
    """Cells reachable from start through cells ok admits (4-way)."""
    seen = {start}
    todo = deque([start])
    while todo:
        x, y = todo.popleft()
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            nx, ny = x + dx, y + dy
            if wrap:
                nx, ny = nx % width, ny % height
            elif not (0 <= nx < width and 0 <= ny < height):
                continue
            if (nx, ny) not in seen and ok(nx, ny):
                seen.add((nx, ny))
                todo.append((nx, ny))
    return seen


def check_maps():
    field = field_grid()
    assert len(field) == 32 and all(len(r) == 48 for r in field), "field size"
    assert len(TOWN) == 15 and all(len(r) == 20 for r in TOWN), "town size"
    symbols = {k[0] for k in FIELD_KINDS}
    assert all(ch in symbols for row in field for ch in row), "field symbol"
    assert all(ch in {k[0] for k in TOWN_KINDS} for row in TOWN for ch in row), "town symbol"
    # The field wraps over the sea.
    assert set(field[0]) == {"~"} and set(field[-1]) == {"~"}, "field rows 0 and 31"
    assert all(r[0] == "~" and r[-1] == "~" for r in field), "field columns 0 and 47"

    walk = passable(field, FIELD_KINDS, FOOT)
    sail = passable(field, FIELD_KINDS, SHIP)
    fly = passable(field, FIELD_KINDS, BIRD)
    home = reach(TOWN_ON_FIELD, walk, 48, 32, True)
    ocean = reach((0, 0), sail, 48, 32, True)
    parked = {name: i for i, (name, *_rest) in enumerate(VEHICLES)}
    for name, map_name, x, y, cells in TELEPORTS:
        if map_name == "Field":
            assert walk(x, y), (name, x, y)
        else:
            assert map_name == "Town" and TOWN[y][x] in ".=_+", (name, x, y)
        for vehicle, (vx, vy) in zip(VEHICLES, cells):
            vname, vmap, move, *_ = vehicle
            if vmap == "Field":
                if move == SHIP:
                    assert (vx, vy) in ocean, (name, vname, vx, vy)
                else:
                    assert fly(vx, vy) and walk(vx, vy), (name, vname, vx, vy)
            else:
                assert TOWN[vy][vx] == "~", (name, vname, vx, vy)
    assert parked
    # The town, the shrine and its ship's coast are one walk apart; the tower
    # island is reached by sea or air.
    assert SHRINE_ON_FIELD in home and (10, 15) in home, "home continent"
    assert TOWER_ON_FIELD not in home, "tower island"
    assert any((x + dx, y + dy) in ocean for x, y in reach(TOWER_ON_FIELD, walk, 48, 32, True)
               for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))), "tower coast"
    assert walk(*FIELD_CHEST) and FIELD_CHEST not in home, "field chest on an island"

    # The town: the gate leads out, the start cell and every person and door are
    # reachable, the pond holds the boat next to walkable ground.
    # Objects whose kind admits nothing stand in the way.
    blocking = {(o["x"], o["y"]) for o in town_objects(False)
                if o is not None and TOWN_OBJECT_KINDS[o["kind"]][4] == 0}
    tile_walk = passable(TOWN, TOWN_KINDS, FOOT)

    def town_walk(x, y):
        return tile_walk(x, y) and (x, y) not in blocking

    town = reach(TOWN_GATE_INSIDE, town_walk, 20, 15, False)
    assert (9, 14) in town and (10, 14) in town, "gate"
    assert TOWN[14].count("=") == 2, "one gate"
    for row in (0, 14):
        assert all(ch == "#" or x in (9, 10) for x, ch in enumerate(TOWN[row])), "town wall"
    assert all(TOWN[y][0] == "#" and TOWN[y][19] == "#" for y in range(15)), "town wall sides"
    for o in town_objects(False):
        if o is None or TOWN_OBJECT_KINDS[o["kind"]][6] != 1:
            continue
        x, y = o["x"], o["y"]
        assert TOWN[y][x] in "._=+", ("person off the floor", x, y)
    # Each keeper stands behind a counter object with the party's cell in front.
    objs = town_objects(False)
    for keeper, counter_obj in ((0, 1), (2, 3), (4, 5)):
        k, c = objs[keeper], objs[counter_obj]
        assert (c["x"], c["y"]) == (k["x"], k["y"] + 1) and TOWN[c["y"]][c["x"]] == "c"
        assert (c["x"], c["y"] + 1) in town, ("counter front", keeper)
    chest, door, pot = objs[6], objs[7], objs[8]
    assert (chest["x"] - 1, chest["y"]) in town, "inn chest"
    assert (door["x"], door["y"] + 1) in town and TOWN[door["y"]][door["x"]] == "_", "store door"
    behind_door = reach((door["x"], door["y"] - 1), town_walk, 20, 15, False)
    assert (pot["x"] + 1, pot["y"]) in behind_door and not behind_door & town, "store behind its door"
    assert TOWN[TOWN_GATE_INSIDE[1]][TOWN_GATE_INSIDE[0]] == "=", "gate cell"
    for value, x1, y1, x2, y2 in TOWN_MASK_AREAS:
        assert all(TOWN[y][x] in "_c" for y in range(y1, y2 + 1) for x in range(x1, x2 + 1)), value
    for night in (False, True):
        for o in town_objects(night) + field_objects():
            if o is None:
                continue
            for line in o["event"]:
                assert line.startswith("Msg ") or line.startswith("MoveTo "), line
                line.encode("cp932")


def check_image(name, rows, width, height):
    assert len(rows) == height and all(len(r) == width for r in rows), (name, width, height)


# --- output -----------------------------------------------------------------------------------


def outputs():
    out = {}
    for name, rows in tile_images().items():
        out[f"GameData/Map/Image/MapChip/{name}"] = bmp24_bytes(rows)
    for name, rows in object_images().items():
        out[f"GameData/Map/Image/Object/{name}"] = bmp24_bytes(rows)
    for name, rows in mask_images().items():
        out[f"GameData/Map/Image/Mask/{name}"] = bmp24_bytes(rows)

    town = "GameData/Map/Town/"
    out[town + "MapParam.csv"] = cp932(map_param_csv(
        1, 20, 15, False, True, False, 0, TOWN_EXIT, 0, MASK_NAMES, 0, 0, "はじまりのまち", False,
        True, "field.ogg"))
    out[town + "MapData.txt"] = cp932(grid_txt(symbols_to_values(TOWN, TOWN_KINDS)))
    out[town + "MapMask.txt"] = cp932(grid_txt(town_mask()))
    out[town + "MetaData.csv"] = cp932(meta_data_csv(TOWN_KINDS))
    out[town + "MetaMapObject.csv"] = cp932(kinds_csv(TOWN_OBJECT_KINDS))
    out[town + "MapObjectMap.txt"] = cp932(objects_txt(town_objects(False)))
    out[town + "Night.txt"] = cp932(objects_txt(town_objects(True)))
    out[town + "MapEvent.txt"] = cp932("EOF\n")

    field = field_grid()
    fld = "GameData/Map/Field/"
    out[fld + "MapParam.csv"] = cp932(map_param_csv(
        0, 48, 32, True, True, False, -1, ("", 0, 0), 0, None, 2, 1, "ひろい　だいち", True, False,
        "field.ogg"))
    out[fld + "MapData.txt"] = cp932(grid_txt(symbols_to_values(field, FIELD_KINDS)))
    out[fld + "MonsterMap.txt"] = cp932(grid_txt(field_encounters(field)))
    out[fld + "MetaData.csv"] = cp932(meta_data_csv(FIELD_KINDS))
    out[fld + "MapObjectMap.txt"] = cp932(objects_txt(field_objects()))
    out[fld + "MapEvent.txt"] = cp932("EOF\n")
    out["GameData/Map/MOD.csv"] = cp932(kinds_csv(FIELD_OBJECT_KINDS))
    out["GameData/MonsterData/encountpattern.csv"] = cp932(encount_csv())
    return out


def preview(path, scale=2):
    """Both maps drawn from their day tiles, then the field at night, with the
    first frame of every object over them."""
    tiles = tile_images()
    objects = object_images()

    def tile_of(image, part):
        rows = tiles[image]
        if len(rows) == 4 * TILE:
            ox, oy = (part % 2) * TILE, (part // 2) * TILE
        elif len(rows[0]) == 2 * TILE:
            ox, oy = (TILE if part >= 4 else 0), 0
        else:
            ox, oy = 0, 0
        return [r[ox:ox + TILE] for r in rows[oy:oy + TILE]]

    def draw(grid, kinds, objs, kind_list, part):
        h, w = len(grid), len(grid[0])
        canvas = [[(0, 0, 0)] * (w * TILE) for _ in range(h * TILE)]
        images = {k[0]: k[1] for k in kinds}
        for y, row in enumerate(grid):
            for x, ch in enumerate(row):
                t = tile_of(images[ch], part)
                for ty in range(TILE):
                    canvas[y * TILE + ty][x * TILE:(x + 1) * TILE] = t[ty]
        for o in objs:
            if o is None or not kind_list[o["kind"]][1]:
                continue
            img = objects[kind_list[o["kind"]][1]]
            d = o["dir"] if kind_list[o["kind"]][6] in (1, 3) else 0
            for ty in range(TILE):
                for tx in range(TILE):
                    p = img[d * TILE + ty][tx] if len(img) > TILE else img[ty][tx]
                    if p != CLEAR:
                        canvas[o["y"] * TILE + ty][o["x"] * TILE + tx] = p
        return canvas

    town = draw(TOWN, TOWN_KINDS, town_objects(False), TOWN_OBJECT_KINDS, 1)
    field_day = draw(field_grid(), FIELD_KINDS, field_objects(), FIELD_OBJECT_KINDS, 1)
    field_night = draw(field_grid(), FIELD_KINDS, field_objects(), FIELD_OBJECT_KINDS, 5)
    gap = 8
    width = max(len(town[0]), len(field_day[0])) + 2 * gap
    rows = [[(96, 96, 96)] * width for _ in range(gap)]
    for picture in (town, field_day, field_night):
        for r in picture:
            rows.append([(96, 96, 96)] * gap + r + [(96, 96, 96)] * (width - gap - len(r)))
        rows += [[(96, 96, 96)] * width for _ in range(gap)]
    big = [[p for p in row for _ in range(scale)] for row in rows for _ in range(scale)]
    with open(path, "wb") as f:
        f.write(png_bytes(big))
    print("preview:", path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="verify the files on disk")
    parser.add_argument("--preview", metavar="FILE", help="write a PNG of both maps")
    args = parser.parse_args()
    check_maps()
    files = outputs()
    sync_outputs(ROOT, files, args.check, "make_maps.py")
    for rel, data in files.items():
        if rel.endswith(".bmp"):
            rows = read_bmp24(data)
            if "/MapChip/" in rel:
                assert (len(rows[0]), len(rows)) in ((32, 64), (32, 16), (16, 16)), rel
            elif rel.endswith(("chest.bmp", "pot.bmp")):
                check_image(rel, rows, 32, 16)
            elif "/Object/" in rel and rel.split("/")[-1] in FOLK:
                check_image(rel, rows, 32, 64)
            else:
                check_image(rel, rows, 16, 16)
    if args.preview:
        preview(args.preview)


if __name__ == "__main__":
    main()
