#!/usr/bin/env python3
"""Makes the bundled game's maps, their images and the encounter patterns.

    python3 tools/make_maps.py [--check] [--preview FILE.png]

Standard library only. Written (CP932 text, 24-bit BMP images):

    GameData/Map/Town/...           the town: a bounded 30 x 20 map (id 1)
                                    with an inn (and the bank's counter), a
                                    tavern (and the register office) with a
                                    locked storeroom, an item and a weapon
                                    shop, a church (and the job-change sage),
                                    a pond with the boat, people, a key chest,
                                    a pot and a gold chest; a mask layer for
                                    the roofs; its own object kinds; a night
                                    object file
    GameData/Map/Field/...          the field: a wrap-around 48 x 32 map (id 0)
                                    with grass, forest, sea, mountains, sand,
                                    a swamp, the town, a cave, a shrine and a
                                    tower, and encounter areas
    GameData/Map/Cave/...           the cave: a bounded 24 x 16 map inside
                                    (id -1) whose three rooms stay dark until
                                    the party steps in (a mask layer), with a
                                    hermit, a trapped chest, a chest holding a
                                    monster and a chest of gold; monsters in
                                    its passages; its bottom edge leads out
    GameData/Map/MOD.csv            the shared object kinds (the field's)
    GameData/Map/Image/MapChip/     tile images: 16 x 16 tiles, seven parts of
                                    the day (32 x 64), day and night (32 x 16)
                                    or one for all day (16 x 16)
    GameData/Map/Image/Object/      object images: persons 2 x 4 sheets by
                                    direction and frame, treasures closed and
                                    open, doors, counters and signs; pure black
                                    is transparent
    GameData/Map/Image/Mask/        the mask images (darkness, roofs)
    GameData/MonsterData/encountpattern.csv

The game opens "GameData/MAP/<name>/..."; the file layer matches folder names
without regard to case, so everything lives in the one folder GameData/Map.
Map names and teleport cells come from make_jobs.py (TELEPORTS, VEHICLES).
Each map folder holds the files as the map editor's save-all writes them
(version tag "KZRVer.8.14.3.11", the two-character record end marker "\\n"
after the last comma of a record, grids without it). The town's facilities
are the standard templates ("[Inn3 8,]" through the user event Inn.txt,
"[Shop3I ...]", "[Shop3W ...]", "[Pub]", "[Resister]", "[Cloak3]",
"[Church3]", "[ChangeJob3]"); the treasures are opened by the treasure
triggers, and their text contents are blocks of GameData/Map/TrgEvent.txt
(make_scripts.py).

--check compares the files on disk with what would be generated, writing
nothing. --preview draws the maps from their tiles (day and night) with their
objects, for a person to look at.
"""

import argparse
import os
from collections import deque

from asset_files import bmp24_bytes, read_bmp24, sync_outputs
from make_jobs import TELEPORTS, VEHICLES
from make_tables import ITEMS
from make_sprites import CLEAR, png_bytes
from map_art import MASK_NAMES, PERSON_SHEETS, mask_images, object_images, tile_images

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
    ("C", "cave.bmp", FOOT | BIRD, 0, 0, 0, (64, 48, 40)),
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
    # The dancer's stage: she dances over it, the party stands before it.
    ("s", "stage.bmp", WALKER, 0, 0, 0, (168, 120, 72)),
]
# Darkness beyond the edge of the cave and the tower, walked into to leave.
VOID = ("v", "void.bmp", FOOT, 0, 0, 0, (0, 0, 0))
CAVE_KINDS = [
    ("#", "rock.bmp", 0, 0, 0, 0, (104, 88, 80)),
    (".", "cavefloor.bmp", FOOT | WALKER, 40, 40, 0, (72, 60, 52)),
    VOID,
]

# --- the town --------------------------------------------------------------------------------

TOWN_W, TOWN_H = 30, 20
# Buildings: interior rectangles (x1, y1, x2, y2) and their mask values; the
# mask images are MASK_NAMES (0 the dark outdoors seen from inside, 1 to 4
# the roofs). The tavern's storeroom (behind a locked door) is part of it.
INN, TAVERN, SHOP, CHURCH = (1, 1, 8, 4), (10, 1, 18, 4), (20, 1, 28, 4), (20, 9, 28, 14)
TOWN_MASK_AREAS = [(1, *INN), (4, *TAVERN), (2, *SHOP), (3, *CHURCH)]
STOREROOM_WALL_X = 15
STOREROOM_DOOR = (15, 3)
TOWN_GATE = (14, 15)  # the two road cells of the bottom wall
TOWN_GATE_INSIDE = (14, 18)  # where the field's town tile leads
TOWN_EXIT = ("Field", 10, 15)  # where leaving the town over its edge leads
GUIDE = (16, 13)  # beside the road up from the gate
# The dancer stands at the left end of her stage and dances to its right
# end and back; the party talks to her from off the stage (left, above,
# below), so her steps never enter its cell.
DANCER = (3, 16)
DANCE_STEPS = 2


def town_grid():
    g = [["."] * TOWN_W for _ in range(TOWN_H)]

    def fill(x1, y1, x2, y2, ch):
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                g[y][x] = ch

    def walls_around(x1, y1, x2, y2):
        fill(x1 - 1, y1 - 1, x2 + 1, y1 - 1, "#")
        fill(x1 - 1, y2 + 1, x2 + 1, y2 + 1, "#")
        fill(x1 - 1, y1, x1 - 1, y2, "#")
        fill(x2 + 1, y1, x2 + 1, y2, "#")

    # The roads: along the row under the top buildings, and down to the gate.
    fill(1, 6, 28, 6, "=")
    fill(14, 6, 15, 19, "=")
    fill(16, 12, 18, 12, "=")
    # The buildings: floors, walls, the counter rows, the doorways.
    for x1, y1, x2, y2 in (INN, TAVERN, SHOP, CHURCH):
        walls_around(x1, y1, x2, y2)
        fill(x1, y1, x2, y2, "_")
        fill(x1, y1 + 1, x2, y1 + 1, "c")
    fill(STOREROOM_WALL_X, 1, STOREROOM_WALL_X, 4, "#")
    g[STOREROOM_DOOR[1]][STOREROOM_DOOR[0]] = "_"
    fill(16, 2, 18, 2, "_")  # the storeroom has no counter
    for x, y in ((4, 5), (12, 5), (24, 5), (19, 12)):
        g[y][x] = "_"
    # The pond with the boat's home at (3, 12).
    fill(3, 11, 6, 13, "~")
    # Trees and flowers.
    for x, y in ((1, 8), (7, 16), (2, 17), (24, 17), (27, 17), (11, 13), (20, 16)):
        g[y][x] = "T"
    # Trees east and south of the guide: he is spoken to from the road or
    # from the church path only, the two sides his walk is laid out for.
    for x, y in ((GUIDE[0] + 1, GUIDE[1]), (GUIDE[0], GUIDE[1] + 1)):
        g[y][x] = "T"
    for x, y in ((6, 8), (9, 14), (18, 17), (1, 15), (26, 7), (12, 9)):
        g[y][x] = "+"
    for x in range(DANCER[0], DANCER[0] + DANCE_STEPS + 1):
        g[DANCER[1]][x] = "s"
    # The town wall, with the gate.
    fill(0, 0, TOWN_W - 1, 0, "#")
    fill(0, TOWN_H - 1, TOWN_W - 1, TOWN_H - 1, "#")
    fill(0, 0, 0, TOWN_H - 1, "#")
    fill(TOWN_W - 1, 0, TOWN_W - 1, TOWN_H - 1, "#")
    for x in TOWN_GATE:
        g[TOWN_H - 1][x] = "="
    return ["".join(r) for r in g]


TOWN = town_grid()

# --- the field -------------------------------------------------------------------------------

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
CAVE_ON_FIELD = (18, 6)
FIELD_CHEST = (37, 22)


def field_grid():
    rows = [list(r) for r in FIELD]
    for (x, y), ch in ((TOWN_ON_FIELD, "H"), (SHRINE_ON_FIELD, "S"), (TOWER_ON_FIELD, "W"),
                       (CAVE_ON_FIELD, "C")):
        rows[y][x] = ch
    return ["".join(r) for r in rows]


# Encounter patterns: note, id (also the battle's escape level), and the
# slots that hold a monster kind (slots 0 to 5 mixed groups, 12 a single
# monster, 15 four single monsters) or a scripted battle row of
# make_monsters.py (13 by day, 14 at night). Mixed groups can bring up to
# eight monsters; near the town only single monsters and the small day and
# night rows meet a new party, the mixed groups wait farther away.
SLIME, BAT, GOBLIN, WOLF, GHOST, GOLEM, WASP, MAGE = range(8)
PATTERNS = [
    ("none", 0, {}),
    ("plains", 1, {12: SLIME, 13: 6, 14: 7}),
    ("forest and hills", 3, {0: BAT, 1: GOBLIN, 12: GOBLIN, 13: 8, 14: 9}),
    ("sea", 5, {0: BAT, 1: GHOST, 12: GHOST}),
    ("tower island", 7, {0: WOLF, 1: GHOST, 2: MAGE, 12: GOLEM, 13: 5, 14: 10}),
    ("cave", 4, {0: BAT, 1: WASP, 2: WOLF, 12: GOBLIN}),
]
CAVE_PATTERN = 5


def field_encounters(grid):
    """The pattern index of every field cell."""
    out = []
    for y, row in enumerate(grid):
        line = []
        for x, ch in enumerate(row):
            if ch in "HSWC":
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
    mask = [[0] * TOWN_W for _ in range(TOWN_H)]
    for value, x1, y1, x2, y2 in TOWN_MASK_AREAS:
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                mask[y][x] = value
    return mask


# --- the cave --------------------------------------------------------------------------------

CAVE = [
    "########################",
    "#....#####......####...#",
    "#....#####......####...#",
    "#....#####......####...#",
    "#....#####......####...#",
    "###.##########.#####.###",
    "###.##########.#####.###",
    "###..................###",
    "###########.############",
    "###########.############",
    "########.......#########",
    "########.......#########",
    "########.......#########",
    "###########..###########",
    "###########..###########",
    "###########..###########",
]
CAVE_W, CAVE_H = 24, 16
# The three rooms: mask values 1 to 3, dark (the passages are 0) until the
# party stands in them.
CAVE_ROOMS = [(1, 1, 1, 4, 4), (2, 10, 1, 15, 4), (3, 20, 1, 22, 4)]
CAVE_MASKS = ["dark.bmp"] * 5
CAVE_ENTRY = (11, 14)  # where the field's cave tile leads
CAVE_EXIT = ("Field", CAVE_ON_FIELD[0], CAVE_ON_FIELD[1] + 1)


def cave_mask():
    mask = [[0] * CAVE_W for _ in range(CAVE_H)]
    for value, x1, y1, x2, y2 in CAVE_ROOMS:
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                mask[y][x] = value
    return mask


def cave_encounters():
    """Monsters in the passages, none in the rooms."""
    mask = cave_mask()
    return [[CAVE_PATTERN if CAVE[y][x] == "." and mask[y][x] == 0 else 0 for x in range(CAVE_W)]
            for y in range(CAVE_H)]


# --- the tower -------------------------------------------------------------------------------

# Two floors of one bounded map: the ground floor (a hall behind a sealed
# door) and the top floor where the dragon waits; stairs join them.
TOWER = [
    "#############",
    "#___________#",
    "#___________#",
    "#___________#",
    "#___________#",
    "#___________#",
    "#############",
    "#___________#",
    "#___________#",
    "#___________#",
    "######_######",
    "#___________#",
    "#___________#",
    "#___________#",
    "#___________#",
    "######_######",
]
TOWER_W, TOWER_H = 13, 16
TOWER_KINDS = [
    ("#", "stonewall.bmp", 0, 0, 0, 0, (120, 120, 132)),
    ("_", "stonefloor.bmp", FOOT | WALKER, 0, 0, 0, (96, 92, 100)),
    VOID,
]
TOWER_ENTRY = (6, 14)  # where the field's tower tile leads
TOWER_EXIT = ("Field", TOWER_ON_FIELD[0], TOWER_ON_FIELD[1] + 1)
TOWER_DOOR = (6, 10)
STAIRS_UP, STAIRS_DOWN = (2, 8), (2, 5)
DRAGON = (6, 3)
TOWER_CHEST = (6, 1)
TOWER_WARP = (10, 1)
TOWER_PLACE_NAME = (6, 13)


# --- placed objects -------------------------------------------------------------------------


def treasure_word(content_kind, index, content, container):
    return content_kind | (index << 3) | (content << 12) | (container << 21)


ITEM, MONSTER, TEXT = 0, 1, 2  # treasure contents
BOX, POT = 0, 2  # containers

# Object kinds: name, image, width, height, entry bits, collision bits,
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
    # The counter tile under it is what shows: the object only lets talk reach across.
    ("カウンター", "", 1, 1, 0, 1, 0, 1, 0, 1, 0, -1),
    ("たからばこ", "chest.bmp", 1, 1, 0, 1, 3, 0, 0, 0, 1, -1),
    ("つぼ", "pot.bmp", 1, 1, 0, 1, 3, 0, 0, 0, 1, -1),
    ("とびら", "door.bmp", 1, 1, 0, 1, 2, 1, 0, 0, 0, -1),
    ("かんばん", "sign.bmp", 1, 1, 0, 1, 0, 0, 0, 1, 0, -1),
    ("ウエイトレス", "barmaid.bmp", 1, 1, 0, 1, 1, PERSON_STEPPER, 0, 3, 0, -1),
    ("かかりいん", "clerk.bmp", 1, 1, 0, 1, 1, PERSON_STEPPER, 0, 3, 0, -1),
    ("けんじゃ", "sage.bmp", 1, 1, 0, 1, 1, PERSON_STEPPER, 0, 3, 0, -1),
    ("ちょうろう", "elder.bmp", 1, 1, 0, 1, 1, PERSON_STEPPER, 0, 3, 0, -1),
    ("おどりこ", "dancer.bmp", 1, 1, 0, 1, 1, PERSON_STEPPER, 0, 3, 0, -1),
    ("あんないにん", "guide.bmp", 1, 1, 0, 1, 1, PERSON_STEPPER, 0, 3, 0, -1),
]
FIELD_OBJECT_KINDS = [
    ("いりぐち", "", 1, 1, -1, 1, 0, 0, 1, 0, 0, -1),
    ("たびびと", "traveller.bmp", 1, 1, 0, 1, 1, PERSON_WALKER, 0, 3, 0, -1),
    ("たからばこ", "chest.bmp", 1, 1, 0, 1, 3, 0, 0, 0, 1, -1),
    ("ききゅうのり", "balloonist.bmp", 1, 1, 0, 1, 1, PERSON_STEPPER, 0, 3, 0, -1),
]
TOWER_OBJECT_KINDS = [
    ("かいだん", "stairs.bmp", 1, 1, -1, 1, 0, 0, 1, 0, 0, -1),
    ("ワープ", "warp.bmp", 1, 1, -1, 1, 0, 0, 1, 0, 0, -1),
    ("ふういんのとびら", "door.bmp", 1, 1, 0, 1, 0, 0, 0, 1, 0, -1),
    ("ドラゴン", "dragon.bmp", 1, 1, 0, 1, 1, PERSON_STEPPER, 0, 3, 0, -1),
    ("たからばこ", "chest.bmp", 1, 1, 0, 1, 3, 0, 0, 0, 1, -1),
    ("いりぐち", "", 1, 1, -1, 1, 0, 0, 1, 0, 0, -1),
]
CAVE_OBJECT_KINDS = [
    ("たからばこ", "chest.bmp", 1, 1, 0, 1, 3, 0, 0, 0, 1, -1),
    ("せんにん", "hermit.bmp", 1, 1, 0, 1, 1, PERSON_STEPPER, 0, 3, 0, -1),
    ("かんばん", "sign.bmp", 1, 1, 0, 1, 0, 0, 0, 1, 0, -1),
]


def item_id(name):
    """The row of the item table that holds the item of that name."""
    ids = [i for i, it in enumerate(ITEMS) if it["name"] == name]
    assert len(ids) == 1, name
    return ids[0]


DOOR_KEY_ITEM = item_id("とびらのかぎ")  # its first effect value is lock bits 1
STOREROOM_LOCK = 1
# Each shop lists at most 7 goods: the eighth row of the goods window would lie
# under the message window, which talks over the list after a choice.
SHOP_GOODS_MAX = 7
# Herbs, an antidote, a wing, an escape scroll, holy water, a hat.
ITEM_SHOP = [0, 1, 3, 6, 7, 8, 26]
# Swords, a spear, an axe and a staff; armour and a shield.
WEAPON_SHOP = [16, 17, 18, 19, 22, 23, 24]
assert max(len(ITEM_SHOP), len(WEAPON_SHOP)) <= SHOP_GOODS_MAX
# Blocks of TrgEvent.txt (make_scripts.py) that the text treasures open.
GOLD_BLOCK, TRAP_BLOCK, CAVE_GOLD_BLOCK = 3, 4, 5
MONSTER_ROW = 4  # the scripted battle of the cave's monster chest (grey wolves)
BOSS_ROW = 0  # the scripted battle of the tower's dragon
# The event flag the hermit sets; the gate's soldier speaks of it.
HERMIT_FLAG = 1
# The event flag set when the tower's sealed door is opened: the door's
# disappear flag, so it stays open through every load of the tower.
DOOR_FLAG = 2
# The event flag set when the dragon is beaten: the dragon stays away, its
# chest and the warp home appear.
BOSS_FLAG = 3
# The tower's chest: its treasure index (opened flag) and what it holds.
TOWER_CHEST_FLAG = 7
TOWER_CHEST_ITEM = item_id("ほのおのつるぎ")


def obj(kind, x, y, d, lines, attr=None, kinds=TOWN_OBJECT_KINDS, day_night=3, appear=(-1, 0),
        disappear=(-1, 0)):
    """One placed object: the kind's defaults, the cell, facing, event lines,
    and the event flags (flag, state) that show or hide it."""
    k = kinds[kind]
    return {"kind": kind, "x": x, "y": y, "dir": d, "ride": k[8], "talk": k[9], "search": k[10],
            "item": k[11], "attr": k[7] if attr is None else attr, "day_night": day_night,
            "appear": appear, "disappear": disappear, "event": lines}


def keeper(kind, x, lines):
    """A keeper behind the counter of a top building (row 1, counter row 2)."""
    return [obj(kind, x, 1, 2, lines), obj(6, x, 2, 0, [])]


def town_objects(night):
    """The town's list; the night list keeps every id (the girl's slot is empty)."""
    def day_or_night(day_lines, night_lines):
        return night_lines if night else day_lines

    church_y = CHURCH[1]
    return [
        *keeper(2, 2, ["[EventFile Inn.txt]"]),
        *keeper(12, 6, ["[Cloak3]"]),
        obj(7, 8, 3, 0, [], attr=treasure_word(ITEM, 0, DOOR_KEY_ITEM, BOX)),
        *keeper(11, 11, ["[Pub]"]),
        *keeper(12, 13, [f"[Resister {RESISTER_WEAPON} {RESISTER_ARMOUR},]"]),
        obj(9, *STOREROOM_DOOR, 0, [], attr=STOREROOM_LOCK),
        obj(8, 16, 1, 0, [], attr=treasure_word(ITEM, 1, 14, POT)),
        obj(7, 18, 1, 0, [], attr=treasure_word(TEXT, 3, GOLD_BLOCK, BOX)),
        *keeper(3, 22, ["[Shop3I " + ",".join(map(str, ITEM_SHOP)) + ",]"]),
        *keeper(5, 26, ["[Shop3W " + ",".join(map(str, WEAPON_SHOP)) + ",]"]),
        obj(4, 22, church_y, 2, ["[Church3]"]),
        obj(6, 22, church_y + 1, 0, []),
        obj(13, 26, church_y, 2, ["[ChangeJob3]"]),
        obj(6, 26, church_y + 1, 0, []),
        obj(0, 6, 14, 2, day_or_night(["Msg さかばの　おくの　くらの　かぎは", "Msg やどやに　あるらしいよ。"],
                                      ["Msg よるの　そとは　あぶないよ。"])),
        None if night else obj(1, 9, 8, 2, ["[EventFile Greeting.txt]"]),
        obj(5, 16, 17, 1, [f"If EventFlag {HERMIT_FLAG}", "Div 1", "Msg ほらあなの　せんにんに",
                           "Msg あったんだってな！", "Div 2", "Msg まちの　そとには　まものが　でるぞ。",
                           "Msg きたの　やまの　ほらあなには", "Msg たからが　ねむっているそうだ。", "Div -1"]),
        obj(10, 13, 17, 0, ["Msg ここは　はじまりのまち。"]),
        # The elder in the church keeps the adventure book (the save point).
        obj(14, *ELDER, 2, ["[King3Keldain]"]),
        obj(6, ELDER[0], ELDER[1] + 1, 0, []),
        obj(1, 4, 9, 2, LIKES_TOWN, attr=PERSON_STEPPER),
        obj(0, 9, 16, 2, TIME_KEEPER),
        obj(5, 22, 17, 2, COUNTING_GAME),
        obj(1, 26, 16, 2, PASSWORD, attr=PERSON_STEPPER),
        obj(16, *GUIDE, 1, GUIDE_WALK),
        obj(15, *DANCER, 2, DANCE),
    ]


ELDER = (24, 9)
RESISTER_WEAPON, RESISTER_ARMOUR = 16, 21  # the new adventurer's copper sword and clothes
LIKES_TOWN = ["Msg ＊「この　まちは　すき？", "YesNo", "Div 1", "Msg ＊「うれしい！　ありがとう。",
              "Div 2", "Msg ＊「そう……　ざんねんだわ。", "Div -1"]
# The time keeper turns the clock of the world outside (the town's own time
# stands still).
TIME_KEEPER = ["Msg ＊「わしは　ときの　ばんにん。", "Msg 　　いつに　するかね？", "ResetDivSelect",
               "AddDivSelect 0 あさ", "AddDivSelect 1 ゆうがた", "AddDivSelect 2 よる", "DivSelect",
               "Div 1", "SetTime 0", "Msg ＊「あさに　したぞ。", "Div 2", "SetTime 96",
               "Msg ＊「ゆうがたに　したぞ。", "Div 3", "SetTime 160", "Msg ＊「よるに　したぞ。",
               "Div 4", "Msg ＊「また　おいで。", "Div -1"]
# The prize is paid only into a purse that holds it.
COUNTING_GAME = ["Msg ＊「わたしの　すきな　かずは？", "Msg 　　あてたら　７ゴールド！", "InputNumber 2",
                 "Div 1", "If Equal [InputNumber] 7", "Div 1", "Msg ＊「あたり！",
                 "If Expr 7<=[GoldMax]-[Gold]", "Div 1", "AddGold 7", "Div 2", "Msg 　　でも　おさいふが",
                 "Msg 　　いっぱいみたいね。", "Div -1", "Div 2",
                 "Msg ＊「はずれ！", "Div -1", "Div 2", "Msg ＊「また　こんどね。", "Div -1"]
# The kana keyboard covers the message window: while it is up, the question
# stands in the small message window above it (column 8, row 0) instead.
PASSWORD = ["Msg ＊「あいことばを　いって。", "CmdNonDisp Msg", "LiteMsg ＊「あいことばを　いって。 13 800",
            "InputWord 4", "CmdNonDisp LiteMsg", "Div 1", "If Equal [InputWord] はこにわ",
            "Div 1", "If ItemSpace", "Div 1", "Msg ＊「せいかい！　これを　あげる。", "GetItem 0", "Div 2",
            "Msg ＊「せいかい！　でも　もう", "Msg 　　もちものが　いっぱいね。", "Div -1", "Div 2",
            "Msg ＊「ちがうわ。", "Div -1", "Div -1"]
# From the road (west of him) the party ends on the church path, from the
# path (north of him) beside the church; every step on open ground.
GUIDE_WALK = ["Msg ＊「きょうかいへ　あんない　しよう。", "Msg 　　ついて　きなさい。", "Walk 0 1",
              "Walk 3 2", "Msg ＊「ここが　きょうかいだ。"]
DANCE = ["Msg ＊「わたしの　おどりを　みて！", f"WalkMO 3 {DANCE_STEPS} 2", f"WalkMO 1 {DANCE_STEPS} 2", "FaceMO 0",
         "FaceMO 2",
         "Msg ＊「どう？　じょうずでしょ。"]


# The balloon is not the party's own: the balloonist by the town's gate takes
# the party up in it (RideVeh boards a vehicle whether it is owned or not).
# Landed, it is not drawn (the book does not own it), so the balloonist says
# it flies home to him; he takes the party up again at every talk.
BALLOONIST = (8, 15)
BALLOON = 1  # the balloon's row in VEHICLES
BALLOON_RIDE = ["Msg ＊「わしは　ききゅうのり。", "Msg 　　そらを　とんで　みるかね？", "YesNo ,0",
                "Div 2", "Msg ＊「そうか。　また　おいで。", "Exit", "Div -1",
                "Msg ＊「おりると　ききゅうは", "Msg 　　ひとりで　わしの　ところへ", "Msg 　　かえって　くるからね。",
                "WaitKey", "CmdNonDisp Msg", f"RideVeh {BALLOON}"]


def field_objects():
    k = FIELD_OBJECT_KINDS
    tx, ty = TOWN_GATE_INSIDE
    cx, cy = CAVE_ENTRY
    return [
        obj(0, *TOWN_ON_FIELD, 0, [f"MoveTo Town,{tx},{ty}"], kinds=k),
        obj(0, *SHRINE_ON_FIELD, 0, ["Msg みなとの　ほこらだ。", "Msg しずかな　なみの　おとが　きこえる。"], kinds=k),
        obj(0, *TOWER_ON_FIELD, 0, [f"MoveTo Tower,{TOWER_ENTRY[0]},{TOWER_ENTRY[1]}"], kinds=k),
        obj(1, 12, 16, 2, ["Msg ひがしの　うみべに", "Msg ほこらが　あるよ。"], kinds=k, day_night=1),
        obj(2, *FIELD_CHEST, 0, [], attr=treasure_word(ITEM, 2, 7, BOX), kinds=k),
        obj(0, *CAVE_ON_FIELD, 0, [f"MoveTo Cave,{cx},{cy}"], kinds=k),
        obj(3, *BALLOONIST, 2, BALLOON_RIDE, kinds=k),
    ]


# The sealed door opens once the hermit of the cave has been met, and for
# good: the flag it sets is its own disappear flag.
SEALED_DOOR = [f"If EventFlag {HERMIT_FLAG}", "Div 1", "Msg ほらあなの　せんにんの", "Msg ことばが　ひびいた……",
               "Msg ふういんが　とけた！", f"EventFlag_ON {DOOR_FLAG}", "Div 2", "Msg ふしぎな　ちからで",
               "Msg とびらが　とざされている。", "Div -1"]
# The dragon: a scene, the battle, and each of its three outcomes.
# The fight starts only when the party says it is ready: a party that
# talks to the dragon again, hurt, may turn back.
BOSS = ["Msg ＊「わしは　この　とうを　まもる", "Msg 　　やみのドラゴン。", "Msg 　　ちからを　みせてみよ！", "WaitKey",
        "Msg たたかいますか？", "YesNo ,0", "Div 2", "Msg ＊「こころの　そなえが　できたら", "Msg 　　また　まいれ。",
        "Exit", "Div -1",
        "CmdNonDisp Msg",
        "Flash", "BlackOut", "Wait 500", "ClearEffect", f"FightDiv {BOSS_ROW}",
        "Div 1", "Msg ＊「みごとだ……", "Msg 　　そなたらの　かちだ。", f"EventFlag_ON {BOSS_FLAG}", "ThisFlag_OFF",
        "Div 2", "For 0 [MemberCount] 1", "Res [F0] 1", "Next",
        "Msg ＊「まだまだ　だな。", "Msg 　　でなおして　まいれ。",
        "Div 3", "Msg ＊「にげるとは　なさけない！", "Div -1"]


def tower_objects():
    k = TOWER_OBJECT_KINDS
    beaten = (BOSS_FLAG, 1)
    return [
        obj(2, *TOWER_DOOR, 0, SEALED_DOOR, kinds=k, disappear=(DOOR_FLAG, 1)),
        obj(0, *STAIRS_UP, 0, [f"MoveTo Tower,{STAIRS_DOWN[0] + 1},{STAIRS_DOWN[1]}"], kinds=k),
        obj(0, *STAIRS_DOWN, 0, [f"MoveTo Tower,{STAIRS_UP[0] + 1},{STAIRS_UP[1]}"], kinds=k),
        obj(3, *DRAGON, 2, BOSS, kinds=k, disappear=beaten),
        # A treasure like any other: drawn open once taken, also after the map is loaded again.
        obj(4, *TOWER_CHEST, 0, [], attr=treasure_word(ITEM, TOWER_CHEST_FLAG, TOWER_CHEST_ITEM, BOX), kinds=k,
            appear=beaten),
        obj(1, *TOWER_WARP, 0, ["Msg からだが　ひかりに　つつまれた！", f"WarpTo Town,{TOWN_GATE_INSIDE[0]},{TOWN_GATE_INSIDE[1]}"],
            kinds=k, appear=beaten),
        # The place's name, a moment, and the party walks on: hidden again,
        # the message waits for no key. (A lone LiteMsg would not be seen:
        # the windows are drawn only while one of them is the active one.)
        obj(5, *TOWER_PLACE_NAME, 0, ["Msg きたの　とう。", "Wait 1500", "CmdNonDisp Msg"], kinds=k),
    ]


def cave_objects():
    k = CAVE_OBJECT_KINDS
    return [
        obj(0, 2, 2, 0, [], attr=treasure_word(TEXT, 4, TRAP_BLOCK, BOX), kinds=k),
        obj(1, 12, 2, 2, ["Msg ＊「よくぞ　ここまで　きたな。", "Msg 　　おくの　はこには　きをつけよ。",
                          f"EventFlag_ON {HERMIT_FLAG}"], kinds=k),
        obj(0, 14, 1, 0, [], attr=treasure_word(MONSTER, 5, MONSTER_ROW, BOX), kinds=k),
        obj(0, 21, 2, 0, [], attr=treasure_word(TEXT, 6, CAVE_GOLD_BLOCK, BOX), kinds=k),
        obj(2, 9, 11, 0, ["Msg きたの　ほらあな。", "Msg まものに　ちゅういせよ。"], kinds=k),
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
                       o["item"], o["attr"], *o["appear"], *o["disappear"], o["day_night"])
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


# The command words the bundled events use, all words of the event-script
# language, and the facility and file macros they call.
SCRIPT_WORDS = {"Msg", "MoveTo", "If", "Div", "EventFlag_ON", "YesNo", "ResetDivSelect", "Exit",
                "AddDivSelect", "DivSelect", "SetTime", "InputNumber", "InputWord", "AddGold", "GetItem",
                "Walk", "WalkMO", "FaceMO", "MOFlag_OFF", "WaitKey", "Flash", "BlackOut", "Wait",
                "ClearEffect", "FightDiv", "ThisFlag_OFF", "For", "Res", "Next", "FlipTails",
                "OpenTreasure", "WarpTo", "LiteMsg", "CmdNonDisp", "RideVeh"}
MACROS = {"[EventFile", "[Inn3", "[Shop3I", "[Shop3W", "[Pub]", "[Resister", "[Cloak3]",
          "[Church3]", "[ChangeJob3]", "[King3Keldain]"}


def blocking_cells(objects, kinds):
    """Cells of objects whose kind admits nothing."""
    return {(o["x"], o["y"]) for o in objects if o is not None and kinds[o["kind"]][4] == 0}


def check_town():
    assert len(TOWN) == TOWN_H and all(len(r) == TOWN_W for r in TOWN), "town size"
    assert all(ch in {k[0] for k in TOWN_KINDS} for row in TOWN for ch in row), "town symbol"
    objs = town_objects(False)
    tile_walk = passable(TOWN, TOWN_KINDS, FOOT)
    blocking = blocking_cells(objs, TOWN_OBJECT_KINDS)

    def town_walk(x, y):
        return tile_walk(x, y) and (x, y) not in blocking

    town = reach(TOWN_GATE_INSIDE, town_walk, TOWN_W, TOWN_H, False)
    # One gate in the wall; the start, the first teleport cell and the cell
    # under the start are walked to from it.
    for row in (0, TOWN_H - 1):
        assert all(ch == "#" or (row and x in TOWN_GATE) for x, ch in enumerate(TOWN[row])), row
    assert all(TOWN[y][0] == "#" and TOWN[y][-1] == "#" for y in range(TOWN_H)), "town wall sides"
    assert all((x, TOWN_H - 1) in town for x in TOWN_GATE), "gate"
    for cell in ((10, 10), (10, 11), (8, 10)):
        assert cell in town, cell
    # People stand on the floor; every talk reaches a person (across a
    # counter from a reachable cell in front of it).
    for o in objs:
        if o is None or TOWN_OBJECT_KINDS[o["kind"]][6] != 1:
            continue
        x, y = o["x"], o["y"]
        assert TOWN[y][x] in "._=+s", ("person off the floor", x, y)
        counter = [c for c in objs if c and c["kind"] == 6 and (c["x"], c["y"]) == (x, y + 1)]
        if counter:
            assert TOWN[y + 1][x] == "c" and (x, y + 2) in town, ("counter front", x, y)
        else:
            assert any((x + dx, y + dy) in town for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))), (x, y)
    # The key chest in the inn; the storeroom behind its locked door holds a
    # pot and a chest and is reached only through the door.
    chests = [o for o in objs if o and TOWN_OBJECT_KINDS[o["kind"]][6] == 3]
    key_chest = [o for o in chests if o["attr"] == treasure_word(ITEM, 0, DOOR_KEY_ITEM, BOX)][0]
    assert (key_chest["x"] - 1, key_chest["y"]) in town, "inn chest"
    dx, dy = STOREROOM_DOOR
    assert (dx - 1, dy) in town and TOWN[dy][dx] == "_", "storeroom door"
    behind = reach((dx + 1, dy), town_walk, TOWN_W, TOWN_H, False)
    assert not behind & town, "the storeroom opens only by its door"
    for o in chests:
        if o is not key_chest:
            assert any((o["x"] + a, o["y"] + b) in behind for a, b in ((1, 0), (-1, 0), (0, 1))), o
    for value, x1, y1, x2, y2 in TOWN_MASK_AREAS:
        assert all(TOWN[y][x] in "_c#" for y in range(y1, y2 + 1) for x in range(x1, x2 + 1)), value
    # The dancer's walk stays on her stage, which the party does not enter.
    dx, dy = DANCER
    assert all(TOWN[dy][x] == "s" and (x, dy) not in town for x in range(dx, dx + DANCE_STEPS + 1)), "stage"
    # The boat's home lies in the pond next to walkable ground.
    bx, by = 3, 12
    assert TOWN[by][bx] == "~" and (bx - 1, by) in town, "boat"


def check_cave():
    assert len(CAVE) == CAVE_H and all(len(r) == CAVE_W for r in CAVE), "cave size"
    walk = passable(CAVE, CAVE_KINDS, FOOT)
    blocking = blocking_cells(cave_objects(), CAVE_OBJECT_KINDS)
    cave = reach(CAVE_ENTRY, lambda x, y: walk(x, y) and (x, y) not in blocking, CAVE_W, CAVE_H,
                 False)
    # The edge is rock but for the way out at the bottom.
    exits = [x for x in range(CAVE_W) if CAVE[CAVE_H - 1][x] == "."]
    assert exits and all((x, CAVE_H - 1) in cave for x in exits), "way out"
    assert all(ch == "#" for ch in CAVE[0]), "cave top"
    assert all(CAVE[y][0] == "#" and CAVE[y][-1] == "#" for y in range(CAVE_H)), "cave sides"
    for value, x1, y1, x2, y2 in CAVE_ROOMS:
        room = {(x, y) for y in range(y1, y2 + 1) for x in range(x1, x2 + 1)}
        assert all(CAVE[y][x] == "." for x, y in room), value
        assert room - blocking <= cave, ("room reached", value)
    for o in cave_objects():
        assert any((o["x"] + a, o["y"] + b) in cave for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1))), o


def check_tower():
    assert len(TOWER) == TOWER_H and all(len(r) == TOWER_W for r in TOWER), "tower size"
    walk = passable(TOWER, TOWER_KINDS, FOOT)
    blocking = blocking_cells(tower_objects(), TOWER_OBJECT_KINDS)
    ground = reach(TOWER_ENTRY, lambda x, y: walk(x, y) and (x, y) not in blocking, TOWER_W, TOWER_H, False)
    opened = reach(TOWER_ENTRY, walk, TOWER_W, TOWER_H, False)
    top = reach((STAIRS_DOWN[0] + 1, STAIRS_DOWN[1]), walk, TOWER_W, TOWER_H, False)
    # The door closes the way to the stairs up; the top floor is reached only by them.
    assert STAIRS_UP not in ground and STAIRS_UP in opened, "sealed door"
    assert (TOWER_DOOR[0], TOWER_DOOR[1] + 1) in ground and TOWER_PLACE_NAME in ground
    assert not top & opened and {DRAGON, TOWER_CHEST, TOWER_WARP} <= top, "top floor"
    assert (DRAGON[0], DRAGON[1] + 1) in top and (TOWER_CHEST[0], TOWER_CHEST[1] + 1) in top
    assert all(TOWER[0][x] == "#" for x in range(TOWER_W)), "tower top"
    assert [x for x in range(TOWER_W) if TOWER[-1][x] == "_"] == [TOWER_ENTRY[0]], "one way out"


def check_maps():
    field = field_grid()
    assert len(field) == 32 and all(len(r) == 48 for r in field), "field size"
    symbols = {k[0] for k in FIELD_KINDS}
    assert all(ch in symbols for row in field for ch in row), "field symbol"
    # The field wraps over the sea.
    assert set(field[0]) == {"~"} and set(field[-1]) == {"~"}, "field rows 0 and 31"
    assert all(r[0] == "~" and r[-1] == "~" for r in field), "field columns 0 and 47"

    walk = passable(field, FIELD_KINDS, FOOT)
    sail = passable(field, FIELD_KINDS, SHIP)
    fly = passable(field, FIELD_KINDS, BIRD)
    home = reach(TOWN_ON_FIELD, walk, 48, 32, True)
    ocean = reach((0, 0), sail, 48, 32, True)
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
    # The town, the cave, the shrine and the ship's coast are one walk apart;
    # the tower island is reached by sea or air.
    for place in (SHRINE_ON_FIELD, CAVE_ON_FIELD, CAVE_EXIT[1:], TOWN_EXIT[1:]):
        assert place in home, place
    assert TOWER_ON_FIELD not in home, "tower island"
    assert walk(*TOWER_EXIT[1:]), "tower exit"
    assert any((x + dx, y + dy) in ocean for x, y in reach(TOWER_ON_FIELD, walk, 48, 32, True)
               for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))), "tower coast"
    assert walk(*FIELD_CHEST) and FIELD_CHEST not in home, "field chest on an island"
    assert VEHICLES[BALLOON][2] == BIRD, "the balloonist's vehicle flies"
    assert BALLOONIST in home and fly(*BALLOONIST), "the balloonist stands by the town"
    ship = VEHICLES[0]
    sx, sy = TELEPORTS[0][4][0]
    assert ship[1] == "Field" and any((sx + a, sy + b) in home for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1))), "ship at the coast"

    check_town()
    check_cave()
    check_tower()
    events = [o["event"] for o in town_objects(False) + town_objects(True) + field_objects()
              + cave_objects() + tower_objects() if o is not None]
    for lines in events:
        for line in lines:
            word = line.split(" ")[0]
            assert word in SCRIPT_WORDS or word in MACROS, line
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
        1, TOWN_W, TOWN_H, False, True, False, 0, TOWN_EXIT, 0, MASK_NAMES, 0, 0, "はじまりのまち",
        False, True, "field.ogg"))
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

    cave = "GameData/Map/Cave/"
    outside = [k[0] for k in CAVE_KINDS].index("v")
    out[cave + "MapParam.csv"] = cp932(map_param_csv(
        -1, CAVE_W, CAVE_H, True, False, True, outside, CAVE_EXIT, 0, CAVE_MASKS, 0, 0,
        "きたの　ほらあな", False, False, "field.ogg"))
    out[cave + "MapData.txt"] = cp932(grid_txt(symbols_to_values(CAVE, CAVE_KINDS)))
    out[cave + "MapMask.txt"] = cp932(grid_txt(cave_mask()))
    out[cave + "MonsterMap.txt"] = cp932(grid_txt(cave_encounters()))
    out[cave + "MetaData.csv"] = cp932(meta_data_csv(CAVE_KINDS))
    out[cave + "MetaMapObject.csv"] = cp932(kinds_csv(CAVE_OBJECT_KINDS))
    out[cave + "MapObjectMap.txt"] = cp932(objects_txt(cave_objects()))
    out[cave + "MapEvent.txt"] = cp932("EOF\n")

    tower = "GameData/Map/Tower/"
    out[tower + "MapParam.csv"] = cp932(map_param_csv(
        2, TOWER_W, TOWER_H, False, False, True, [k[0] for k in TOWER_KINDS].index("v"), TOWER_EXIT, 0,
        None, 0, 0, "きたの　とう", False, False, "field.ogg"))
    out[tower + "MapData.txt"] = cp932(grid_txt(symbols_to_values(TOWER, TOWER_KINDS)))
    out[tower + "MetaData.csv"] = cp932(meta_data_csv(TOWER_KINDS))
    out[tower + "MetaMapObject.csv"] = cp932(kinds_csv(TOWER_OBJECT_KINDS))
    out[tower + "MapObjectMap.txt"] = cp932(objects_txt(tower_objects()))
    out[tower + "MapEvent.txt"] = cp932("EOF\n")

    out["GameData/Map/MOD.csv"] = cp932(kinds_csv(FIELD_OBJECT_KINDS))
    out["GameData/MonsterData/encountpattern.csv"] = cp932(encount_csv())
    return out


def preview(path, scale=2):
    """The maps drawn from their day tiles, then the field at night, with the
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
    cave = draw(CAVE, CAVE_KINDS, cave_objects(), CAVE_OBJECT_KINDS, 1)
    field_day = draw(field_grid(), FIELD_KINDS, field_objects(), FIELD_OBJECT_KINDS, 1)
    field_night = draw(field_grid(), FIELD_KINDS, field_objects(), FIELD_OBJECT_KINDS, 5)
    gap = 8
    width = max(len(town[0]), len(field_day[0])) + 2 * gap
    rows = [[(96, 96, 96)] * width for _ in range(gap)]
    for picture in (town, cave, field_day, field_night):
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
    parser.add_argument("--preview", metavar="FILE", help="write a PNG of the maps")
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
            elif "/Object/" in rel and rel.split("/")[-1] in PERSON_SHEETS:
                check_image(rel, rows, 32, 64)
            elif "/Mask/" in rel and rel.split("/")[-1] != "dark.bmp":
                check_image(rel, rows, 32, 64)  # the roofs: seven lights of the day
            else:
                check_image(rel, rows, 16, 16)
    if args.preview:
        preview(args.preview)


if __name__ == "__main__":
    main()
