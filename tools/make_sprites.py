#!/usr/bin/env python3
"""Draws the bundled game's walking sheets (24-bit BMP files).

    python3 tools/make_sprites.py [--check] [--preview FILE.png]

Standard library only. Every sheet is 32 x 64 pixels: 16 x 16 tiles, two
walking frames across and the four directions down (0 up, 1 left, 2 down,
3 right). Pure black is transparent; outlines use a dark grey. Written:

    GameData/PlayerCharacter/<folder>/<sex>.bmp   one per sex a job allows
                                                  (0 male, 1 female, 2 the
                                                  third choice), the jobs
                                                  and their sex bits taken
                                                  from make_jobs.py
    GameData/PlayerCharacter/Casket.bmp           a fallen member's coffin
    GameData/PlayerCharacter/CarriageF.bmp        the carriage's horse
    GameData/PlayerCharacter/CarriageB.bmp        the carriage's wagon
    GameData/Vehicle/<name>.bmp                   one per vehicle of make_jobs.py

The figures are pixel art written below as character grids: one letter per
pixel, mapped to colours by a palette; a right-facing tile is the mirror of
the left-facing one. A job's figure is a shared body with the job's colours
and headgear laid over it; the sexes differ in hair colour and length.

--check compares the files on disk with what would be generated, writing
nothing. --preview writes every sheet side by side, scaled up four times, as
a PNG for a person to look at.
"""

import argparse
import os
import struct
import zlib

from asset_files import bmp24_bytes, read_bmp24, sync_outputs
from make_jobs import JOBS, VEHICLES

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TILE = 16
CLEAR = (0, 0, 0)

# --- the walking figure ---------------------------------------------------------------

# Direction 2 (down), 0 (up) and 1 (left): rows 0-11 (head and body), then
# the legs of frame 0 and frame 1 (rows 12-15).
HEAD_DOWN = [
    "................",
    "......HHHH......",
    ".....HHHHHH.....",
    ".....HSSSSH.....",
    ".....SESSES.....",
    ".....SSSSSS.....",
    "......SSSS......",
    "....TBBBBBBT....",
    "...SBBBTTBBBS...",
    "...SBBBBBBBBS...",
    "....BBBBBBBB....",
    "....TTTTTTTT....",
]
HEAD_UP = [
    "................",
    "......HHHH......",
    ".....HHHHHH.....",
    ".....HHHHHH.....",
    ".....HHHHHH.....",
    ".....HHHHHH.....",
    "......SSSS......",
    "....TBBBBBBT....",
    "...SBBBBBBBBS...",
    "...SBBBBBBBBS...",
    "....BBBBBBBB....",
    "....TTTTTTTT....",
]
HEAD_LEFT = [
    "................",
    "......HHHH......",
    ".....HHHHHH.....",
    ".....SSSSHH.....",
    ".....ESSSHH.....",
    ".....SSSSSH.....",
    "......SSSS......",
    ".....BBBBBB.....",
    ".....BBBBBB.....",
    "....SSBBBBB.....",
    ".....BBBBBB.....",
    ".....TTTTTT.....",
]
LEGS_FRONT = [
    [".....LLLLLL.....",
     ".....LL..LL.....",
     ".....LL..LL.....",
     ".....KK..KK....."],
    [".....LLLLLL.....",
     ".....LL..LL.....",
     ".....LL..KK.....",
     ".....KK........."],
]
LEGS_SIDE = [
    ["......LLLL......",
     "......LLLL......",
     "......LLLL......",
     "......KKKK......"],
    ["......LLLL......",
     ".....LL..LL.....",
     "....LL....LL....",
     "....KK....KK...."],
]

# Overlays: a space keeps the pixel below, any other letter replaces it.
LONG_HAIR = {  # the female figure's hair down to the shoulders
    2: {3: "    H      H    ", 4: "    H      H    ", 5: "    H      H    ", 6: "    HH    HH    "},
    0: {6: "     HHHHHH     ", 7: "     HHHHHH     "},
    1: {5: "          HH    ", 6: "         HHH    ", 7: "          H     "},
}
HEADGEAR = {
    "Hero": {  # a golden circlet and a red cape
        2: {2: "     TTTTTT     "},
        0: {2: "     TTTTTT     ", 7: "    CCCCCCCC    ", 8: "   SCCCCCCCCS   ",
            9: "   SCCCCCCCCS   ", 10: "    CCCCCCCC    ", 11: "    CCCCCCCC    "},
        1: {2: "     TTTTTT     ", 7: "           C    ", 8: "           CC   ",
            9: "           CC   ", 10: "           CC   "},
    },
    "Warrior": {  # a horned helmet
        2: {0: "    M      M    ", 1: "    MMMMMMMM    ", 2: "     MMMMMM     ", 3: "     M    M     "},
        0: {0: "    M      M    ", 1: "    MMMMMMMM    ", 2: "     MMMMMM     ", 3: "     MMMMMM     ",
            4: "     MMMMMM     "},
        1: {0: "           M    ", 1: "     MMMMMMM    ", 2: "     MMMMMM     ", 3: "         MM     "},
    },
    "Priest": {  # a mitre with a cross
        2: {0: "      WWWW      ", 1: "     WWTTWW     ", 2: "     WWWWWW     "},
        0: {0: "      WWWW      ", 1: "     WWWWWW     ", 2: "     WWWWWW     "},
        1: {0: "      WWWW      ", 1: "     WTWWWW     ", 2: "     WWWWWW     "},
    },
    "Mage": {  # a pointed hat and a robe down to the feet
        2: {0: "       TT       ", 1: "      TTTT      ", 2: "   TTTTTTTTTT   ",
            12: "    BBBBBBBB    ", 13: "    BBBBBBBB    ", 14: "    BBBBBBBB    "},
        0: {0: "       TT       ", 1: "      TTTT      ", 2: "   TTTTTTTTTT   ",
            12: "    BBBBBBBB    ", 13: "    BBBBBBBB    ", 14: "    BBBBBBBB    "},
        1: {0: "     TT         ", 1: "      TTTT      ", 2: "   TTTTTTTTTT   ",
            12: "     BBBBBB     ", 13: "     BBBBBB     ", 14: "    BBBBBBB     "},
    },
    "Merchant": {  # a cap and a pack
        2: {1: "     TTTTTT     ", 2: "    TTTTTTTT    "},
        0: {1: "     TTTTTT     ", 2: "    TTTTTTTT    ", 8: "     PPPPPP     ",
            9: "     PPPPPP     ", 10: "     PPPPPP     "},
        1: {1: "     TTTTTT     ", 2: "     TTTTTTTT   ", 8: "           PP   ",
            9: "           PP   ", 10: "           PP   "},
    },
}
JOB_COLOURS = {  # body, trim, legs
    "Hero": ((48, 88, 200), (232, 192, 48), (64, 56, 120)),
    "Warrior": ((160, 72, 40), (176, 176, 184), (96, 64, 40)),
    "Priest": ((232, 232, 240), (224, 184, 40), (120, 120, 144)),
    "Mage": ((112, 48, 160), (72, 32, 120), (80, 40, 120)),
    "Merchant": ((56, 144, 72), (152, 104, 56), (96, 72, 48)),
}
HAIR = [(120, 72, 32), (232, 168, 48), (80, 168, 176)]  # male, female, third choice
BASE_PALETTE = {
    ".": CLEAR, "K": (40, 32, 32), "S": (248, 200, 160), "E": (40, 40, 88),
    "M": (176, 176, 192), "C": (200, 40, 40), "W": (240, 240, 248), "P": (136, 88, 48),
}


def lay(grid, overlay):
    """The grid with the overlay's rows laid over it."""
    rows = [list(r) for r in grid]
    for y, text in overlay.items():
        for x, ch in enumerate(text):
            if ch != " ":
                rows[y][x] = ch
    return ["".join(r) for r in rows]


def mirror(grid):
    return [r[::-1] for r in grid]


def figure_tiles(folder, sex):
    """The eight grids (direction, frame) of a job's figure for a sex."""
    gear = HEADGEAR[folder]
    tiles = {}
    for direction, head, legs in ((2, HEAD_DOWN, LEGS_FRONT), (0, HEAD_UP, LEGS_FRONT),
                                  (1, HEAD_LEFT, LEGS_SIDE)):
        for frame in (0, 1):
            grid = head + legs[frame]
            if sex == 1:
                grid = lay(grid, LONG_HAIR[direction])
            grid = lay(grid, gear[direction])
            tiles[(direction, frame)] = grid
    for frame in (0, 1):
        tiles[(3, frame)] = mirror(tiles[(1, frame)])
    return tiles


def figure_palette(folder, sex):
    body, trim, legs = JOB_COLOURS[folder]
    return dict(BASE_PALETTE, H=HAIR[sex], B=body, T=trim, L=legs)


# --- the casket, the carriage and the vehicles --------------------------------------

CASKET_UPRIGHT = [
    "................",
    "......KKKK......",
    ".....KBBBBK.....",
    "....KBBTBBBK....",
    "....KBTTTBBK....",
    "....KBBTBBBK....",
    "....KBBTBBBK....",
    "....KBBBBBBK....",
    ".....KBBBBK.....",
    ".....KBBBBK.....",
    ".....KBBBBK.....",
    ".....KBBBBK.....",
    "......KKKK......",
    "................",
    "................",
    "................",
]
CASKET_LYING = [
    "................",
    "................",
    "................",
    "................",
    "................",
    "...KKKKKKKKK....",
    "..KBBBTBBBBBKK..",
    ".KBBBTTTBBBBBBK.",
    ".KBBBBTBBBBBBBK.",
    "..KBBBTBBBBBKK..",
    "...KKKKKKKKK....",
    "................",
    "................",
    "................",
    "................",
    "................",
]
CASKET_PALETTE = dict(BASE_PALETTE, B=(120, 80, 48), T=(232, 192, 48))

HORSE_SIDE = [  # facing left
    "................",
    "..NN............",
    ".NHHN...........",
    "NHHHHN..........",
    "EHHHHHN.........",
    ".NNHHHN.........",
    "...NHHHHHHHHHN..",
    "...NHHHHHHHHHHN.",
    "....HHHHHHHHHHN.",
    "....NHHHHHHHHN.T",
    "....H.H....H.H..",
    "....H.H....H.H..",
    "....H.H....H.H..",
    "....K.K....K.K..",
    "................",
    "................",
]
HORSE_SIDE_STEP = HORSE_SIDE[:10] + [
    "....H..H..H...H.",
    "...H...H..H...H.",
    "...H...H.H....H.",
    "...K...K.K....K.",
    "................",
    "................",
]
HORSE_FRONT = [
    "................",
    "......N..N......",
    "......NHHN......",
    ".....NHHHHN.....",
    ".....EHHHHE.....",
    ".....NHHHHN.....",
    "......HHHH......",
    ".....HHHHHH.....",
    ".....HHHHHH.....",
    ".....HHHHHH.....",
    ".....HH..HH.....",
    ".....HH..HH.....",
    ".....HH..HH.....",
    ".....KK..KK.....",
    "................",
    "................",
]
HORSE_BACK = lay(HORSE_FRONT, {4: "     NHHHHN     ", 9: "     HHTTHH     ", 10: "     HHTTHH     "})
HORSE_PALETTE = dict(BASE_PALETTE, H=(168, 112, 64), N=(88, 56, 32), T=(88, 56, 32))

WAGON_SIDE = [
    "................",
    "................",
    "...WWWWWWWWWW...",
    "..WWWWWWWWWWWW..",
    "..WWWWWWWWWWWW..",
    "..WWWWWWWWWWWW..",
    "..BBBBBBBBBBBB..",
    "..BBBBBBBBBBBB..",
    "..BBBBBBBBBBBB..",
    "...KKK....KKK...",
    "..KGGGK..KGGGK..",
    "..KGKGK..KGKGK..",
    "..KGGGK..KGGGK..",
    "...KKK....KKK...",
    "................",
    "................",
]
WAGON_SIDE_STEP = lay(WAGON_SIDE, {11: "  KKGKK  KKGKK  "})
WAGON_END = [
    "................",
    "................",
    ".....WWWWWW.....",
    "....WWWWWWWW....",
    "...WWWKKKKWWW...",
    "...WWKKKKKKWW...",
    "...BBBBBBBBBB...",
    "...BBBBBBBBBB...",
    "...BBBBBBBBBB...",
    "..KK........KK..",
    "..KG........GK..",
    "..KG........GK..",
    "..KG........GK..",
    "..KK........KK..",
    "................",
    "................",
]
WAGON_END_STEP = lay(WAGON_END, {11: "  KK        KK  "})
WAGON_PALETTE = dict(BASE_PALETTE, B=(136, 88, 48), G=(200, 168, 96))

SHIP_SIDE = [  # bow to the left
    ".......K........",
    ".......KWWW.....",
    ".......KWWWW....",
    ".......KWWWWW...",
    ".......KWWWWW...",
    ".......KWWWW....",
    ".......KWWW.....",
    ".......K........",
    "BBBBBBBBBBBBBBB.",
    ".BTTTTTTTTTTTB..",
    "..BBBBBBBBBBB...",
    "...BBBBBBBBB....",
    "................",
    "................",
    "................",
    "................",
]
SHIP_END = [
    ".......K........",
    "....WWWKWWW.....",
    "....WWWKWWW.....",
    "....WWWKWWW.....",
    "....WWWKWWW.....",
    "....WWWKWWW.....",
    ".......K........",
    ".......K........",
    "....BBBBBBBB....",
    "....BTTTTTTB....",
    ".....BBBBBB.....",
    "......BBBB......",
    "................",
    "................",
    "................",
    "................",
]
# The hulls stand on the map's own water: the sea and the pond tiles show the
# light of the hour under them, which a strip of water drawn here could not.
SHIP_PALETTE = dict(BASE_PALETTE, B=(128, 80, 40), T=(232, 192, 48))

BALLOON = [
    ".....RRRRRR.....",
    "...RRYYRRYYRR...",
    "..RRYYRRYYRRRR..",
    "..RYYRRYYRRYYR..",
    "..RYYRRYYRRYYR..",
    "..RRYYRRYYRRRR..",
    "...RRYYRRYYRR...",
    "....RRYYRRYR....",
    ".....KRRRRK.....",
    ".....K.FF.K.....",
    "......K..K......",
    ".....BBBBBB.....",
    ".....BBBBBB.....",
    "................",
    "................",
    "................",
]
BALLOON_UP = ["................"] + BALLOON[:-1]
BALLOON_PALETTE = dict(BASE_PALETTE, R=(216, 48, 48), Y=(240, 208, 64), F=(248, 160, 32),
                       B=(136, 88, 48))

BOAT_SIDE = [
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "......K.........",
    ".....K..........",
    "....K...........",
    "BBBBBBBBBBBBBB..",
    ".BBBBBBBBBBBBB..",
    "..BBBBBBBBBBB...",
    "................",
    "................",
    "................",
    "................",
]
BOAT_END = [
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "..K..........K..",
    "...KBBBBBBBBK...",
    "....BBBBBBBB....",
    ".....BBBBBB.....",
    "................",
    "................",
    "................",
    "................",
]
BOAT_PALETTE = dict(SHIP_PALETTE, B=(168, 120, 64))


def bob(grid):
    """The grid one pixel lower (a bobbing or bumping second frame)."""
    return ["." * TILE] + grid[:-1]


def four_way(up, left, down, up_step=None, left_step=None, down_step=None):
    """Tiles for the four directions from the up, left and down views; the
    second frames default to the view moved down a pixel."""
    tiles = {(0, 0): up, (1, 0): left, (2, 0): down,
             (0, 1): up_step or bob(up), (1, 1): left_step or bob(left),
             (2, 1): down_step or bob(down)}
    tiles[(3, 0)] = mirror(left)
    tiles[(3, 1)] = mirror(tiles[(1, 1)])
    return tiles


VEHICLE_ART = {
    "Ship": (four_way(SHIP_END, SHIP_SIDE, SHIP_END), SHIP_PALETTE),
    "Balloon": (four_way(BALLOON, BALLOON, BALLOON, BALLOON_UP, BALLOON_UP, BALLOON_UP),
                BALLOON_PALETTE),
    "Boat": (four_way(BOAT_END, BOAT_SIDE, BOAT_END), BOAT_PALETTE),
}

# --- sheets -----------------------------------------------------------------------------


def sheet(tiles, palette):
    """The 32 x 64 pixel rows of a sheet from its eight grids."""
    rows = [[CLEAR] * (2 * TILE) for _ in range(4 * TILE)]
    for (direction, frame), grid in tiles.items():
        assert len(grid) == TILE and all(len(r) == TILE for r in grid), (direction, frame)
        for y, line in enumerate(grid):
            for x, ch in enumerate(line):
                rows[direction * TILE + y][frame * TILE + x] = palette[ch]
    return rows


def sheets():
    """Every sheet's pixel rows, by path."""
    out = {}
    for job in JOBS:
        for sex in range(3):
            if job["sex"] & (1 << sex):
                out[f"GameData/PlayerCharacter/{job['folder']}/{sex}.bmp"] = sheet(
                    figure_tiles(job["folder"], sex), figure_palette(job["folder"], sex))
    out["GameData/PlayerCharacter/Casket.bmp"] = sheet(
        four_way(CASKET_UPRIGHT, CASKET_LYING, CASKET_UPRIGHT), CASKET_PALETTE)
    out["GameData/PlayerCharacter/CarriageF.bmp"] = sheet(
        four_way(HORSE_BACK, HORSE_SIDE, HORSE_FRONT, left_step=HORSE_SIDE_STEP), HORSE_PALETTE)
    out["GameData/PlayerCharacter/CarriageB.bmp"] = sheet(
        four_way(WAGON_END, WAGON_SIDE, WAGON_END, WAGON_END_STEP, WAGON_SIDE_STEP, WAGON_END_STEP),
        WAGON_PALETTE)
    for name, *_ in VEHICLES:
        tiles, palette = VEHICLE_ART[name]
        out[f"GameData/Vehicle/{name}.bmp"] = sheet(tiles, palette)
    return out


def check(path, pixels):
    """Every tile has a figure in it and transparent pixels around it, and the
    two frames of a direction differ."""
    assert len(pixels) == 4 * TILE and all(len(r) == 2 * TILE for r in pixels), path
    for direction in range(4):
        frames = []
        for frame in range(2):
            tile = [pixels[direction * TILE + y][frame * TILE:(frame + 1) * TILE] for y in range(TILE)]
            solid = sum(p != CLEAR for row in tile for p in row)
            assert 20 <= solid < TILE * TILE - 20, (path, direction, frame, solid)
            frames.append(tile)
        assert frames[0] != frames[1], (path, direction)


def png_bytes(rows):
    """A plain 8-bit RGB PNG of pixel rows."""
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    head = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(raw))
            + chunk(b"IEND", b""))


def preview(all_sheets, path, scale=4):
    """Every sheet side by side on a grey ground, scaled up."""
    gap = 4
    names = sorted(all_sheets)
    width = len(names) * (2 * TILE + gap) + gap
    height = 4 * TILE + 2 * gap
    canvas = [[(96, 96, 96)] * width for _ in range(height)]
    for i, name in enumerate(names):
        ox = gap + i * (2 * TILE + gap)
        for y, row in enumerate(all_sheets[name]):
            for x, p in enumerate(row):
                if p != CLEAR:
                    canvas[gap + y][ox + x] = p
    big = [[p for p in row for _ in range(scale)] for row in canvas for _ in range(scale)]
    with open(path, "wb") as f:
        f.write(png_bytes(big))
    print("preview:", ", ".join(names))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="verify the files on disk")
    parser.add_argument("--preview", metavar="FILE", help="write a PNG of every sheet")
    args = parser.parse_args()
    all_sheets = sheets()
    for path, pixels in all_sheets.items():
        check(path, pixels)
    sync_outputs(ROOT, {p: bmp24_bytes(px) for p, px in all_sheets.items()}, args.check,
                 "make_sprites.py")
    for path in all_sheets:
        with open(os.path.join(ROOT, path), "rb") as f:
            check(path, read_bmp24(f.read()))
    if args.preview:
        preview(all_sheets, args.preview)


if __name__ == "__main__":
    main()
