"""The pictures of the bundled maps, drawn from character grids: tiles
(GameData/Map/Image/MapChip/), objects (GameData/Map/Image/Object/) and the
town's mask images (GameData/Map/Image/Mask/). make_maps.py writes them.

Standard library only. Images are lists of rows, top row first, of (r, g, b)
tuples. Tiles are 16 x 16: a tile kind's sheet holds seven parts of the day
(32 x 64, the eighth place unused) or one tile for all day (16 x 16); the
roofs are seven-part sheets too. Object
images keep pure black for transparency; persons are 2 x 4 sheets by
direction and walking frame (the walking figure of make_sprites.py with
townsfolk colours), treasures a closed and an open tile side by side.
"""

from make_sprites import (BASE_PALETTE, CLEAR, HEAD_DOWN, HEAD_LEFT, HEAD_UP, HEADGEAR, LEGS_FRONT,
                          LEGS_SIDE, LONG_HAIR, lay, mirror, sheet)

TILE = 16

# --- tile art ------------------------------------------------------------------------


def blank(colour):
    return [[colour] * TILE for _ in range(TILE)]


def paint(img, grid, palette, ox=0, oy=0):
    """Lays a character grid on the image; '.' keeps what is below."""
    for y, row in enumerate(grid):
        for x, ch in enumerate(row):
            if ch != ".":
                img[oy + y][ox + x] = palette[ch]
    return img


def dots(img, points, colour):
    for x, y in points:
        img[y % TILE][x % TILE] = colour
    return img


GRASS = (72, 160, 64)
GRASS_DARK = (48, 124, 48)
TUFTS = [(2, 3), (3, 2), (4, 3), (10, 1), (11, 0), (12, 1), (6, 9), (7, 8), (8, 9), (13, 11),
         (14, 10), (15, 11), (1, 13), (2, 12), (3, 13), (9, 14), (10, 13), (11, 14)]


def grass():
    return dots(blank(GRASS), TUFTS, GRASS_DARK)


TREE = [
    "................",
    "......GGGG......",
    "....GGGGGGGG....",
    "...GGGgGGGGGG...",
    "..GGGgGGGGGGGG..",
    "..GGGGGGGGGgGG..",
    "..GGGGGGGGgGGG..",
    "...GGGGGGGGGG...",
    "....GGGGGGGG....",
    "......bbbb......",
    "......bbbb......",
    "......bbbb......",
    "................",
    "................",
    "................",
    "................",
]
TREE_PALETTE = {"G": (32, 104, 40), "g": (88, 168, 72), "b": (112, 72, 40)}


def tree():
    return paint(grass(), TREE, TREE_PALETTE)


def forest():
    img = grass()
    small = [r[2:14] for r in TREE[1:12]]
    paint(img, [r[1:] for r in small[:8]], TREE_PALETTE, 0, 0)
    paint(img, small[:9], TREE_PALETTE, 4, 6)
    return img


SEA = (40, 88, 200)
WAVE = (104, 152, 232)


def sea():
    return dots(blank(SEA), [(1, 3), (2, 2), (3, 2), (4, 3), (9, 7), (10, 6), (11, 6), (12, 7),
                             (3, 12), (4, 11), (5, 11), (6, 12), (13, 14), (14, 13), (15, 13)], WAVE)


MOUNTAIN = [
    "................",
    "................",
    ".......WW.......",
    "......WWWW......",
    ".....WWMWWW.....",
    ".....MMMMMmM....",
    "....MMMMMMmmM...",
    "....MMMMMMMmM...",
    "...MMMMMMMMmmM..",
    "...MMMMMMMMMmM..",
    "..MMMMMMMMMMmmM.",
    "..MMMMMMMMMMMmM.",
    ".MMMMMMMMMMMMmmM",
    ".KKKKKKKKKKKKKKK",
    "................",
    "................",
]
MOUNTAIN_PALETTE = {"W": (240, 240, 248), "M": (136, 104, 72), "m": (96, 72, 48), "K": (72, 56, 40)}


def mountain():
    return paint(grass(), MOUNTAIN, MOUNTAIN_PALETTE)


SAND = (224, 200, 136)


def sand():
    return dots(blank(SAND), [(2, 2), (9, 4), (13, 1), (5, 9), (11, 11), (1, 14), (7, 13), (14, 7)],
                (192, 168, 104))


def swamp():
    img = blank((88, 72, 120))
    return dots(img, [(2, 2), (3, 2), (2, 3), (10, 5), (11, 5), (11, 6), (5, 10), (6, 10), (6, 11),
                      (13, 12), (14, 12), (12, 13), (8, 1)], (104, 144, 72))


TOWN_ICON = [
    "................",
    "................",
    "....RR..........",
    "...RRRR....RR...",
    "..RRRRRR..RRRR..",
    "..wwwwww.RRRRRR.",
    "..wdwwdw.wwwwww.",
    "..wwddww.wdwwdw.",
    "..wwddww.wwddww.",
    ".........wwddww.",
    "................",
    "....RR..........",
    "...RRRR.........",
    "..RRRRRR........",
    "..wwddww........",
    "................",
]
TOWN_PALETTE = {"R": (200, 56, 40), "w": (232, 224, 200), "d": (96, 64, 40)}

SHRINE_ICON = [
    "................",
    "................",
    ".......BB.......",
    "......BBBB......",
    ".....BBBBBB.....",
    "....BBBBBBBB....",
    "...BBBBBBBBBB...",
    ".....wwwwww.....",
    ".....wKwwKw.....",
    ".....wwwwww.....",
    ".....ww..ww.....",
    ".....ww..ww.....",
    "....ssssssss....",
    "...ssssssssss...",
    "................",
    "................",
]
SHRINE_PALETTE = {"B": (48, 80, 184), "w": (240, 240, 240), "K": (40, 32, 32), "s": (160, 160, 168)}

TOWER_ICON = [
    "......RRRR......",
    ".....RRRRRR.....",
    "....RRRRRRRR....",
    ".....ssssss.....",
    ".....sKssKs.....",
    ".....ssssss.....",
    ".....ssssss.....",
    ".....sKssKs.....",
    ".....ssssss.....",
    ".....ssssss.....",
    "....ssssssss....",
    "....ssKKKKss....",
    "....ssKKKKss....",
    "...ssssssssss...",
    "................",
    "................",
]
TOWER_PALETTE = {"R": (112, 48, 160), "s": (168, 168, 176), "K": (40, 32, 32)}


CAVE_ICON = [
    "................",
    "................",
    ".......WW.......",
    "......WWWW......",
    ".....WWMWWW.....",
    ".....MMMMMmM....",
    "....MMMMMMmmM...",
    "....MMMKKMMmM...",
    "...MMMKKKKMmmM..",
    "...MMKKKKKKMmM..",
    "..MMMKKKKKKMmmM.",
    "..MMMKKKKKKMMmM.",
    ".MMMMKKKKKKMMmmM",
    ".KKKKKKKKKKKKKKK",
    "................",
    "................",
]
CAVE_PALETTE = {"W": (240, 240, 248), "M": (136, 104, 72), "m": (96, 72, 48), "K": (24, 16, 16)}


def rock():
    img = blank((104, 88, 80))
    dots(img, [(2, 3), (3, 3), (9, 1), (10, 1), (13, 6), (5, 8), (6, 8), (11, 11), (12, 11),
               (1, 13), (8, 14), (14, 14)], (64, 52, 48))
    return dots(img, [(3, 2), (10, 0), (6, 7), (12, 10), (9, 13)], (152, 136, 120))


def cave_floor():
    return dots(blank((72, 60, 52)), [(3, 4), (11, 2), (7, 9), (14, 12), (2, 13), (9, 15)],
                (96, 82, 70))


def road():
    img = blank((176, 168, 152))
    line = (136, 128, 120)
    for y in (0, 8):
        for x in range(TILE):
            img[y][x] = line
    for x, y0 in ((0, 1), (8, 9)):
        for y in range(y0, y0 + 7):
            img[y][x] = line
    return img


def wall():
    img = blank((160, 96, 64))
    mortar = (208, 192, 168)
    for y in (3, 7, 11, 15):
        for x in range(TILE):
            img[y][x] = mortar
    for row, offset in ((0, 0), (4, 4), (8, 0), (12, 4)):
        for y in range(row, row + 3):
            for x in range(offset, TILE, 8):
                img[y][x] = mortar
    return img


def floor():
    img = blank((184, 136, 88))
    for y in (3, 7, 11, 15):
        for x in range(TILE):
            img[y][x] = (144, 100, 60)
    for x, y in ((5, 0), (5, 1), (5, 2), (12, 4), (12, 5), (12, 6), (3, 8), (3, 9), (3, 10),
                 (10, 12), (10, 13), (10, 14)):
        img[y][x] = (144, 100, 60)
    return img


COUNTER = [
    "KKKKKKKKKKKKKKKK",
    "KyyyyyyyyyyyyyyK",
    "KyYYYYYYYYYYYYyK",
    "KyYYYYYYYYYYYYyK",
    "KyyyyyyyyyyyyyyK",
    "KKKKKKKKKKKKKKKK",
    "KbbbbbbbbbbbbbbK",
    "KbBbbbbbbbbbbBbK",
    "KbBbbbbbbbbbbBbK",
    "KbBbbbbbbbbbbBbK",
    "KbBbbbbbbbbbbBbK",
    "KbBbbbbbbbbbbBbK",
    "KbBbbbbbbbbbbBbK",
    "KbbbbbbbbbbbbbbK",
    "KKKKKKKKKKKKKKKK",
    "................",
]
COUNTER_PALETTE = {"K": (56, 40, 32), "y": (200, 152, 88), "Y": (224, 184, 120),
                   "b": (144, 96, 48), "B": (112, 72, 40)}


def counter():
    return paint(floor(), COUNTER, COUNTER_PALETTE)


def flowers():
    img = grass()
    dots(img, [(3, 4), (11, 2), (7, 11), (13, 13), (2, 14)], (232, 64, 64))
    return dots(img, [(8, 5), (4, 9), (14, 7), (10, 14)], (248, 224, 64))


def icon(base, grid, palette):
    return paint(base(), grid, palette)


def light(img, factors, lift=(0, 0, 0)):
    """Each channel times its factor plus its lift, kept to 1..255."""
    return [[tuple(max(1, min(255, int(c * f + a))) for c, f, a in zip(p, factors, lift)) for p in row]
            for row in img]


# The seven parts of the day (time / 32): four by day, three by night. Each is
# a factor and a lift per channel: a cool morning, noon, a warm afternoon, an
# orange evening (ゆうがた, 96 to 127) that reads as evening on grass and sea
# as much as on the roads, a blue night and a grey dawn.
DAY_PARTS = [((0.95, 0.97, 1.0), (0, 0, 0)), ((1.0, 1.0, 1.0), (0, 0, 0)),
             ((1.04, 1.0, 0.92), (0, 0, 0)), ((0.92, 0.64, 0.46), (40, 18, 6)),
             ((0.58, 0.56, 0.82), (0, 0, 0)), ((0.36, 0.42, 0.68), (0, 0, 0)),
             ((0.62, 0.56, 0.76), (0, 0, 0))]


def seven_parts(img):
    """A 32 x 64 sheet: tiles 0..6 left to right, top to bottom; the eighth is unused."""
    tiles = [light(img, *part) for part in DAY_PARTS] + [blank((1, 1, 1))]
    return [tiles[2 * (y // TILE)][y % TILE] + tiles[2 * (y // TILE) + 1][y % TILE]
            for y in range(4 * TILE)]


STAGE = (168, 120, 72)


def stage():
    """The planks of the dancer's stage in the town."""
    img = blank(STAGE)
    for y in (3, 7, 11, 15):
        for x in range(TILE):
            img[y][x] = (120, 80, 48)
    for x, y in ((4, 1), (11, 5), (7, 9), (2, 13), (13, 13)):
        img[y][x] = (200, 152, 96)
    return img


STONE = (120, 120, 132)


def stone_wall():
    """The tower's grey stone, lit by its torches at every hour."""
    img = blank(STONE)
    joint = (72, 72, 84)
    for y in (4, 9, 15):
        for x in range(TILE):
            img[y][x] = joint
    for row, offset in ((0, 3), (5, 9), (10, 5)):
        for y in range(row, row + 4 if row < 10 else row + 5):
            img[y][offset] = joint
            img[y][(offset + 8) % TILE] = joint
    return dots(img, [(1, 1), (12, 2), (6, 7), (14, 12), (2, 12)], (160, 160, 172))


def stone_floor():
    img = blank((96, 92, 100))
    joint = (64, 60, 70)
    for i in range(TILE):
        img[7][i] = joint
        img[15][i] = joint
        img[i][7 if i < 8 else 15] = joint
    return dots(img, [(3, 3), (11, 4), (4, 11), (12, 12)], (124, 120, 128))


def void():
    """Beyond the edge of a cave or a tower: darkness the party may walk into."""
    return blank((1, 1, 1))


# File name -> (pixel rows, layout): 7 day parts, 1 all day. Every map shows
# one kind of light: the town and the field (under the sky, their buildings
# included) take the seven lights of the day on every tile, so that nothing
# stays in daylight at evening or by night; the cave and the tower (lit by
# torches) show one picture at every hour, their outside kind included.
def tile_images():
    art = {
        "grass.bmp": (grass(), 7),
        "forest.bmp": (forest(), 7),
        "sea.bmp": (sea(), 7),
        "mountain.bmp": (mountain(), 7),
        "sand.bmp": (sand(), 7),
        "swamp.bmp": (swamp(), 7),
        "town.bmp": (icon(grass, TOWN_ICON, TOWN_PALETTE), 7),
        "shrine.bmp": (icon(sand, SHRINE_ICON, SHRINE_PALETTE), 7),
        "tower.bmp": (icon(grass, TOWER_ICON, TOWER_PALETTE), 7),
        "road.bmp": (road(), 7),
        "wall.bmp": (wall(), 7),
        "tree.bmp": (tree(), 7),
        "flowers.bmp": (flowers(), 7),
        "floor.bmp": (floor(), 7),
        "counter.bmp": (counter(), 7),
        "stage.bmp": (stage(), 7),
        "cave.bmp": (icon(grass, CAVE_ICON, CAVE_PALETTE), 7),
        "rock.bmp": (rock(), 1),
        "cavefloor.bmp": (cave_floor(), 1),
        "stonewall.bmp": (stone_wall(), 1),
        "stonefloor.bmp": (stone_floor(), 1),
        "void.bmp": (void(), 1),
    }
    out = {}
    for name, (img, layout) in art.items():
        rows = seven_parts(img) if layout == 7 else img
        out[name] = rows
    return out


# --- object art -------------------------------------------------------------------------

# Townsfolk: body, trim, legs, hair colours, sex (0 male, 1 female) and the
# headgear of a job figure of make_sprites.py (None: bare head).
FOLK = {
    "townsman.bmp": ((136, 96, 56), (96, 64, 40), (80, 64, 48), (96, 56, 24), 0, None),
    "townswoman.bmp": ((224, 112, 152), (248, 200, 216), (200, 96, 136), (232, 168, 48), 1, None),
    "innkeeper.bmp": ((72, 136, 96), (240, 240, 232), (64, 88, 64), (64, 48, 40), 0, None),
    "merchant.bmp": ((200, 152, 48), (152, 104, 56), (104, 80, 48), (120, 72, 32), 0, "Merchant"),
    "priest.bmp": ((232, 232, 240), (48, 80, 184), (120, 120, 144), (120, 72, 32), 0, "Priest"),
    "soldier.bmp": ((88, 96, 120), (176, 176, 184), (64, 64, 88), (96, 56, 24), 0, "Warrior"),
    "traveller.bmp": ((120, 96, 72), (168, 64, 48), (88, 72, 56), (160, 160, 160), 0, "Mage"),
    "barmaid.bmp": ((176, 48, 72), (248, 232, 200), (120, 40, 56), (88, 48, 24), 1, None),
    "clerk.bmp": ((56, 64, 104), (232, 232, 232), (48, 48, 72), (40, 32, 32), 0, None),
    "sage.bmp": ((120, 56, 160), (232, 192, 48), (80, 40, 112), (232, 232, 232), 0, "Mage"),
    "hermit.bmp": ((136, 128, 104), (96, 88, 72), (88, 80, 64), (224, 224, 224), 0, "Priest"),
    "elder.bmp": ((176, 40, 48), (232, 192, 48), (120, 32, 40), (232, 232, 232), 0, "Merchant"),
    "dancer.bmp": ((240, 96, 48), (248, 216, 96), (200, 72, 40), (208, 64, 120), 1, None),
    "guide.bmp": ((64, 136, 176), (232, 224, 200), (56, 88, 120), (72, 48, 32), 0, "Warrior"),
    "balloonist.bmp": ((216, 72, 56), (240, 200, 64), (72, 88, 136), (120, 72, 32), 0, None),
}


def folk_sheet(body, trim, legs, hair, sex, gear):
    tiles = {}
    for direction, head, leg_rows in ((2, HEAD_DOWN, LEGS_FRONT), (0, HEAD_UP, LEGS_FRONT),
                                      (1, HEAD_LEFT, LEGS_SIDE)):
        for frame in (0, 1):
            grid = head + leg_rows[frame]
            if sex == 1:
                grid = lay(grid, LONG_HAIR[direction])
            if gear:
                grid = lay(grid, HEADGEAR[gear][direction])
            tiles[(direction, frame)] = grid
    for frame in (0, 1):
        tiles[(3, frame)] = mirror(tiles[(1, frame)])
    palette = dict(BASE_PALETTE, H=hair, B=body, T=trim, L=legs)
    return sheet(tiles, palette)


CHEST_CLOSED = [
    "................",
    "................",
    "................",
    "...KKKKKKKKKK...",
    "..KRRRRRRRRRRK..",
    "..KRYRRRRRRYRK..",
    "..KYYYYYYYYYYK..",
    "..KRYRRYYRRYRK..",
    "..KRYRRYYRRYRK..",
    "..KRYRRRRRRYRK..",
    "..KRYRRRRRRYRK..",
    "..KYYYYYYYYYYK..",
    "...KKKKKKKKKK...",
    "................",
    "................",
    "................",
]
# Open: the lid stands up behind the box, its inside seen, and the box shows
# its empty dark inside, three rows deep, under the front rim.
CHEST_OPEN = [
    "................",
    "...KKKKKKKKKK...",
    "..KrrrrrrrrrrK..",
    "..KrYrrrrrrYrK..",
    "..KrrrrrrrrrrK..",
    "..KKKKKKKKKKKK..",
    "..KddddddddddK..",
    "..KddddddddddK..",
    "..KddddddddddK..",
    "..KYYYYYYYYYYK..",
    "..KRYRRYYRRYRK..",
    "..KRYRRRRRRYRK..",
    "..KYYYYYYYYYYK..",
    "...KKKKKKKKKK...",
    "................",
    "................",
]
CHEST_PALETTE = {"K": (40, 32, 32), "R": (176, 48, 40), "Y": (232, 192, 48), "d": (24, 16, 16),
                 "r": (112, 32, 28)}

POT = [
    "................",
    "................",
    "......KKKK......",
    ".....KkkkkK.....",
    "......KppK......",
    ".....KppppK.....",
    "....KppppppK....",
    "...KppPpppppK...",
    "...KpPPppppppK..",
    "...KpPpppppppK..",
    "...KppppppppK...",
    "....KppppppK....",
    ".....KKKKKK.....",
    "................",
    "................",
    "................",
]
POT_BROKEN = [
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "....K..K.....K..",
    "...KpK.Kp...KpK.",
    "...KppKKpp.KppK.",
    "...KpPpppppppK..",
    "...KppppppppK...",
    "....KppppppK....",
    ".....KKKKKK.....",
    "................",
    "................",
]
POT_PALETTE = {"K": (48, 32, 24), "k": (96, 64, 40), "p": (184, 120, 72), "P": (224, 176, 128)}

DOOR = [
    "KKKKKKKKKKKKKKKK",
    "KbbbbbbbbbbbbbbK",
    "KbBbbbbBBbbbbBbK",
    "KbBbbbbBBbbbbBbK",
    "KbBbbbbBBbbbbBbK",
    "KbBbbbbBBbbbbBbK",
    "KMMMMMMMMMMMMMMK",
    "KbBbbbbBBbbYYBbK",
    "KbBbbbbBBbbYYBbK",
    "KbBbbbbBBbbbKBbK",
    "KbBbbbbBBbbbbBbK",
    "KMMMMMMMMMMMMMMK",
    "KbBbbbbBBbbbbBbK",
    "KbBbbbbBBbbbbBbK",
    "KbbbbbbbbbbbbbbK",
    "KKKKKKKKKKKKKKKK",
]
DOOR_PALETTE = {"K": (40, 32, 32), "b": (152, 96, 48), "B": (112, 72, 40), "M": (160, 160, 176),
                "Y": (232, 192, 48)}

SIGN = [
    "................",
    "................",
    "..KKKKKKKKKKKK..",
    "..KwwwwwwwwwwK..",
    "..KwKKwKwKKwwK..",
    "..KwwwwwwwwwwK..",
    "..KwKwKKKwKKwK..",
    "..KwwwwwwwwwwK..",
    "..KKKKKKKKKKKK..",
    ".......bb.......",
    ".......bb.......",
    ".......bb.......",
    ".......bb.......",
    "......bbbb......",
    "................",
    "................",
]
STAIRS = [
    "KKKKKKKKKKKKKKKK",
    "KsssssssssssssK.",
    "KSSSSSSSSSSSSSK.",
    "KKKKKKKKKKKKKKK.",
    "..KsssssssssssK.",
    "..KSSSSSSSSSSSK.",
    "..KKKKKKKKKKKKK.",
    "....KsssssssssK.",
    "....KSSSSSSSSSK.",
    "....KKKKKKKKKKK.",
    "......KsssssssK.",
    "......KSSSSSSSK.",
    "......KKKKKKKKK.",
    "........KssssssK",
    "........KSSSSSSK",
    "........KKKKKKKK",
]
STAIRS_PALETTE = {"K": (40, 32, 32), "s": (200, 192, 176), "S": (144, 136, 120)}

WARP = [
    "................",
    ".....cccccc.....",
    "...cc......cc...",
    "..c...wwww...c..",
    ".c...w....w...c.",
    ".c..w..cc..w..c.",
    "c..w..c..c..w..c",
    "c..w.c.ww.c.w..c",
    "c..w.c.ww.c.w..c",
    "c..w..c..c..w..c",
    ".c..w..cc..w..c.",
    ".c...w....w...c.",
    "..c...wwww...c..",
    "...cc......cc...",
    ".....cccccc.....",
    "................",
]
WARP_PALETTE = {"c": (96, 200, 240), "w": (240, 240, 255)}

SIGN_PALETTE = {"K": (72, 48, 32), "w": (224, 200, 152), "b": (112, 72, 40)}


def object_tile(grid, palette):
    return paint([[CLEAR] * TILE for _ in range(TILE)], grid, palette)


def side_by_side(a, b):
    return [a[y] + b[y] for y in range(TILE)]


# The dragon of the tower, as its battle picture shows it: green scales, a
# cream belly, white horns and purple wings that beat as it stands (its two
# frames). Facing down, up and left; right is left mirrored.
DRAGON_TILES = {
    (2, 0): ["....H......H....",
             "....HK....KH....",
             ".....KGGGGK.....",
             "....KGRggRGK....",
             "....KGGGGGGK....",
             ".....KGBBGK.....",
             "WW...KGGGGK...WW",
             "WwW.KGGBBGGK.WwW",
             "WwWKGGBBBBGGKWwW",
             ".WwKGGBBBBGGKwW.",
             "..WKGGBBBBGGKW..",
             "...KGGGBBGGGK...",
             "....KGGGGGGK....",
             "....KGK..KGK....",
             "....KDK..KDK....",
             "...KKKK..KKKK..."],
    (2, 1): ["WW..H......H..WW",
             "WwW.HK....KH.WwW",
             "WwW..KGGGGK..WwW",
             ".WwWKGRggRGKWwW.",
             "..WWKGGGGGGKWW..",
             ".....KGBBGK.....",
             ".....KGGGGK.....",
             "....KGGBBGGK....",
             "...KGGBBBBGGK...",
             "...KGGBBBBGGK...",
             "...KGGBBBBGGK...",
             "...KGGGBBGGGK...",
             "....KGGGGGGK....",
             "....KGK..KGK....",
             "....KDK..KDK....",
             "...KKKK..KKKK..."],
    (0, 0): ["....H......H....",
             "....HK....KH....",
             ".....KGGGGK.....",
             "....KGDGGDGK....",
             "....KGGGGGGK....",
             ".....KGGGGK.....",
             "WW...KGDDGK...WW",
             "WwW.KGGDDGGK.WwW",
             "WwWKGGgDDgGGKWwW",
             ".WwKGGgDDgGGKwW.",
             "..WKGGGDDGGGKW..",
             "...KGGGDDGGGK...",
             "....KGGDDGGK....",
             "....KGKDDKGK....",
             "......KDDK......",
             ".......KK......."],
    (0, 1): ["WW..H......H..WW",
             "WwW.HK....KH.WwW",
             "WwW..KGGGGK..WwW",
             ".WwWKGDGGDGKWwW.",
             "..WWKGGGGGGKWW..",
             ".....KGGGGK.....",
             ".....KGDDGK.....",
             "....KGGDDGGK....",
             "...KGGgDDgGGK...",
             "...KGGgDDgGGK...",
             "...KGGGDDGGGK...",
             "...KGGGDDGGGK...",
             "....KGGDDGGK....",
             "....KGKDDKGK....",
             "......KDDK......",
             ".......KK......."],
    (1, 0): ["..H.............",
             "..HK.....WW.....",
             ".KGGK...WwwW....",
             "KRGGGK.WwwwW....",
             "KGGgGK.WwwW.....",
             ".KKGGK.WwW......",
             "...KGGKWW.......",
             "...KGGGGGGK.....",
             "...KBBGGGGGK....",
             "...KBBBGGGGGK...",
             "....KBBGGGGGKK..",
             "....KGGGGGGKGGK.",
             ".....KGK.KGK.KGK",
             ".....KGK.KGK..KK",
             ".....KDK.KDK....",
             "....KKK.KKK....."],
    (1, 1): ["..H.............",
             "..HK............",
             ".KGGK...........",
             "KRGGGK..........",
             "KGGgGK..........",
             ".KKGGK..........",
             "...KGGK.........",
             "...KGGGGGGK.....",
             "...KBBGWWWWW....",
             "...KBBBWwwwwW...",
             "....KBBGWwwWKK..",
             "....KGGGGWWKGGK.",
             ".....KGK.KGK.KGK",
             "....KGK...KGK.KK",
             "....KDK...KDK...",
             "...KKK...KKK...."],
}
DRAGON_PALETTE = {".": CLEAR, "G": (50, 120, 80), "g": (96, 172, 116), "D": (30, 78, 50),
                  "B": (200, 190, 120), "H": (228, 218, 196), "R": (216, 40, 40),
                  "W": (90, 50, 110), "w": (140, 92, 164), "K": (24, 20, 28)}


def dragon_sheet():
    tiles = dict(DRAGON_TILES)
    for frame in (0, 1):
        tiles[(3, frame)] = mirror(tiles[(1, frame)])
    return sheet(tiles, DRAGON_PALETTE)


# Object images laid out as a person's sheet (2 x 4, by direction and frame).
PERSON_SHEETS = set(FOLK) | {"dragon.bmp"}


def object_images():
    out = {name: folk_sheet(*spec) for name, spec in FOLK.items()}
    out["dragon.bmp"] = dragon_sheet()
    out["chest.bmp"] = side_by_side(object_tile(CHEST_CLOSED, CHEST_PALETTE),
                                    object_tile(CHEST_OPEN, CHEST_PALETTE))
    out["pot.bmp"] = side_by_side(object_tile(POT, POT_PALETTE), object_tile(POT_BROKEN, POT_PALETTE))
    out["door.bmp"] = object_tile(DOOR, DOOR_PALETTE)
    out["sign.bmp"] = object_tile(SIGN, SIGN_PALETTE)
    out["stairs.bmp"] = object_tile(STAIRS, STAIRS_PALETTE)
    out["warp.bmp"] = object_tile(WARP, WARP_PALETTE)
    return out


# --- mask images: one per mask value, drawn over the areas the party is not in ----------


def roof(main, dark):
    img = blank(main)
    for y in range(1, TILE, 4):
        for x in range(TILE):
            img[y][x] = dark
    for y in range(TILE):
        for x in range((y // 4) % 2 * 4, TILE, 8):
            img[y][x] = dark
    return img


def mask_images():
    """The roofs are sheets of the seven lights of the day, like the tiles
    around them; the darkness of the cave's rooms is one black picture."""
    return {
        "dark.bmp": blank((0, 0, 0)),
        "roof_red.bmp": seven_parts(roof((184, 64, 48), (128, 40, 32))),
        "roof_blue.bmp": seven_parts(roof((64, 96, 184), (40, 64, 128))),
        "roof_green.bmp": seven_parts(roof((64, 144, 88), (40, 96, 56))),
        "roof_brown.bmp": seven_parts(roof((144, 104, 64), (96, 64, 40))),
    }


# The town's mask images by value: the outdoors (0) has none, so that from
# inside a building the town around it stays in view in the light of the
# hour; 1 to 4 are the roofs.
MASK_NAMES = ["", "roof_red.bmp", "roof_blue.bmp", "roof_green.bmp", "roof_brown.bmp"]
