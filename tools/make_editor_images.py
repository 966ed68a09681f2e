#!/usr/bin/env python3
"""Builds the images of the in-game map editor under GameData/Editer/ and the
empty flag comment file GameData/System/FlagComment.csv.

    python3 tools/make_editor_images.py [--check] [--preview FILE.png]

Standard library only. Every image is small pixel art drawn from character
grids and is drawn by the game at twice its size; pure black is transparent
where the game draws with transparency, so the icons keep a black-free
palette except where they are meant to be see-through.

  FieldMapEditMode.bmp, MaskMapEditMode.bmp, EncMapEditMode.bmp,
  EventEditMode.bmp, SystemEditMode.bmp   8x8 mode icons (tiles, roof mask,
                                          monster, person, gear)
  EditModeCursor.bmp                      8x8 frame over the current mode
  MainMenu.bmp                            24x8: save, map status, flag strip
  cursorL.bmp, cursorR.bmp                16x16 selection frames (left button
                                          red with L, right blue with R)
  Mask/0.bmp .. Mask/4.bmp                16x16 hatched samples of mask values
  number.bmp                              40x16: keypad keys 0-9, 5x2 tiles
  LRE.bmp                                 24x8: L, R, E row labels
  OnOff.bmp                               24x16: ON above OFF
  EventEditerButtons.bmp                  16x8: day/night button, two states
  SystemEditIcon.bmp                      48x32: person, monster, job, item,
                                          skill, unused (3x2 tiles of 16x16)
  OnOffFlag.bmp                           16x8: flag switch off, on
  FlagLauncherButtons.bmp                 32x8: back (dim, lit), forward
                                          (dim, lit)

--check compares the files on disk with what would be generated, writing
nothing. --preview draws every image at the size the game shows it (and
larger), on a grey ground, for a person to look at.
"""

import argparse
import os

from asset_files import bmp24_bytes, read_bmp24, sync_outputs
from make_sprites import png_bytes

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ED = "GameData/Editer/"
COMMENTS = "GameData/System/FlagComment.csv"
FLAGS = 256
CLEAR = (0, 0, 0)

# --- small fonts -----------------------------------------------------------------------

DIGITS_3x5 = {
    "0": ["###", "#.#", "#.#", "#.#", "###"],
    "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["###", "..#", "###", "#..", "###"],
    "3": ["###", "..#", ".##", "..#", "###"],
    "4": ["#.#", "#.#", "###", "..#", "..#"],
    "5": ["###", "#..", "###", "..#", "###"],
    "6": ["###", "#..", "###", "#.#", "###"],
    "7": ["###", "..#", ".#.", ".#.", ".#."],
    "8": ["###", "#.#", "###", "#.#", "###"],
    "9": ["###", "#.#", "###", "..#", "###"],
}

LETTERS_5x7 = {
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "N": ["#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
}

LETTERS_3x5 = {
    "L": ["#..", "#..", "#..", "#..", "###"],
    "R": ["##.", "#.#", "##.", "#.#", "#.#"],
}


def canvas(w, h, colour=CLEAR):
    return [[colour] * w for _ in range(h)]


def stamp(img, glyph, x, y, colour):
    for gy, row in enumerate(glyph):
        for gx, ch in enumerate(row):
            if ch == "#":
                img[y + gy][x + gx] = colour
    return img


def paint(grid, palette):
    """An image from a character grid; '.' is transparent black."""
    return [[palette[ch] if ch != "." else CLEAR for ch in row] for row in grid]


def beside(*images):
    """Images of one height laid left to right."""
    return [sum((img[y] for img in images), []) for y in range(len(images[0]))]


def above(*images):
    return [row for img in images for row in img]


# --- the mode bar --------------------------------------------------------------------------

MODE_PALETTE = {
    "g": (72, 160, 64), "G": (40, 112, 40), "s": (216, 192, 120), "S": (176, 144, 80),
    "w": (64, 112, 216), "W": (40, 72, 168), "b": (128, 96, 64), "B": (96, 64, 40),
    "r": (200, 64, 48), "R": (150, 40, 32), "y": (248, 224, 64), "h": (96, 64, 32),
    "f": (248, 200, 160), "c": (64, 120, 224), "l": (72, 72, 120), "e": (160, 160, 176),
    "k": (40, 40, 48), "m": (80, 192, 96), "M": (48, 136, 64), "t": (248, 248, 248),
    "o": (240, 150, 60), "d": (120, 72, 40),
}

MODE_ICONS = {
    "FieldMapEditMode.bmp": [
        "........",
        ".ggg.sss",
        ".gGg.sSs",
        ".ggg.sss",
        "........",
        ".www.bbb",
        ".wWw.bBb",
        ".www.bbb",
    ],
    "MaskMapEditMode.bmp": [
        "...rr...",
        "..rRRr..",
        ".rRrrRr.",
        "rRrrrrRr",
        ".ssssss.",
        ".ssddss.",
        ".ssddss.",
        ".ssddss.",
    ],
    "EncMapEditMode.bmp": [
        "...mm...",
        "..mmmm..",
        ".mtmmtm.",
        ".mkmmkm.",
        "mmmmmmmm",
        "mmmrrmmm",
        "MmmmmmmM",
        ".MMMMMM.",
    ],
    "EventEditMode.bmp": [
        "..hhhh..",
        "..hffh..",
        "..ffff..",
        "...ff...",
        ".cccccc.",
        "f.cccc.f",
        "..cccc..",
        "..l..l..",
    ],
    "SystemEditMode.bmp": [
        "...ee...",
        ".e.ee.e.",
        "..eeee..",
        "eeekkeee",
        "eeekkeee",
        "..eeee..",
        ".e.ee.e.",
        "...ee...",
    ],
}

MODE_CURSOR = ["yyyyyyyy"] + ["y......y"] * 6 + ["yyyyyyyy"]

# --- the main menu -----------------------------------------------------------------------

MENU_ICONS = [
    [  # save all: a disk
        "cccccccc",
        "cctttccc",
        "cctttckc",
        "cccccccc",
        "cttttttc",
        "ctkkkktc",
        "cttttttc",
        "cccccccc",
    ],
    [  # map status: a sheet of settings
        ".ssssss.",
        ".skkkks.",
        ".ssssss.",
        ".skksks.",
        ".ssssss.",
        ".skkkks.",
        ".ssssss.",
        "........",
    ],
    [  # flag strip on or off: arrows out to both sides
        "........",
        "..y..y..",
        ".yy..yy.",
        "yyyyyyyy",
        ".yy..yy.",
        "..y..y..",
        "........",
        "........",
    ],
]

# --- cursors -----------------------------------------------------------------------------------

RED = (240, 48, 48)
BLUE = (64, 144, 255)
WHITE = (248, 248, 248)


def cursor(left):
    img = canvas(16, 16)
    colour = RED if left else BLUE
    inset = 0 if left else 1
    for i in range(inset, 16 - inset):
        for edge in (inset, 15 - inset):
            img[edge][i] = colour
            img[i][edge] = colour
    if left:
        stamp(img, LETTERS_3x5["L"], 2, 2, colour)
    else:
        stamp(img, LETTERS_3x5["R"], 10, 9, colour)
    return img


# --- mask samples ---------------------------------------------------------------------------------

MASK_COLOURS = [(208, 208, 208), (232, 64, 64), (64, 208, 80), (80, 128, 255), (240, 216, 48)]


def mask_sample(value):
    """Diagonal hatching in the value's colour, see-through between the lines,
    with the value's digit on a solid patch in the corner."""
    colour = MASK_COLOURS[value]
    img = canvas(16, 16)
    for y in range(16):
        for x in range(16):
            if (x + y) % 4 == 0:
                img[y][x] = colour
    for y in range(7):
        for x in range(5):
            img[y][x] = colour
    stamp(img, DIGITS_3x5[str(value)], 1, 1, (16, 16, 16))
    return img


# --- the encounter palette ----------------------------------------------------------------------

KEY_FACE = (200, 200, 208)
KEY_LIGHT = (240, 240, 248)
KEY_SHADE = (104, 104, 120)
KEY_INK = (24, 24, 40)


def key(digit):
    img = canvas(8, 8, KEY_FACE)
    for i in range(8):
        img[0][i] = KEY_LIGHT
        img[i][0] = KEY_LIGHT
        img[7][i] = KEY_SHADE
        img[i][7] = KEY_SHADE
    return stamp(img, DIGITS_3x5[str(digit)], 2, 1, KEY_INK)


def keypad():
    keys = [key(d) for d in range(10)]
    return above(beside(*keys[:5]), beside(*keys[5:]))


def row_labels():
    tiles = []
    for letter, colour in (("L", RED), ("R", BLUE), ("E", (80, 220, 96))):
        tiles.append(stamp(canvas(8, 8), LETTERS_5x7[letter], 1, 0, colour))
    return beside(*tiles)


def word(text, colour, width=24):
    img = canvas(width, 8)
    x = (width - (6 * len(text) - 1)) // 2
    for ch in text:
        stamp(img, LETTERS_5x7[ch], x, 0, colour)
        x += 6
    return img


def on_off():
    return above(word("ON", (80, 224, 96)), word("OFF", (240, 80, 64)))


# --- the event palette --------------------------------------------------------------------------

def day_night_button(pressed):
    """A round button with a sun half and a moon half."""
    grid = [
        ".eeeeee.",
        "eooooyye",
        "eooooyye",
        "eoooyyye",
        "eoooyyye",
        "eooyyyye",
        "eooyyyye",
        ".eeeeee.",
    ] if not pressed else [
        ".kkkkkk.",
        "kooooyyk",
        "kooooyyk",
        "koooyyyk",
        "koooyyyk",
        "kooyyyyk",
        "kooyyyyk",
        ".kkkkkk.",
    ]
    palette = dict(MODE_PALETTE, y=(72, 88, 176))
    return paint(grid, palette)


# --- the system palette ---------------------------------------------------------------------------

SYSTEM_PALETTE = dict(MODE_PALETTE, a=(176, 176, 192), A=(112, 112, 128), p=(200, 48, 120),
                      P=(248, 128, 184), q=(112, 112, 112), u=(224, 176, 40), U=(248, 232, 128))

SYSTEM_ICONS = [
    [  # 0 characters
        "................",
        ".....hhhhhh.....",
        "....hhhhhhhh....",
        "....hffffffh....",
        "....fkffffkf....",
        "....ffffffff....",
        ".....ffrrff.....",
        "......ffff......",
        "....cccccccc....",
        "...cccccccccc...",
        "..ffcccccccff...",
        "..ff.cccccc.ff..",
        ".....cccccc.....",
        ".....ll..ll.....",
        ".....ll..ll.....",
        "....lll..lll....",
    ],
    [  # 1 monsters
        "................",
        ".......mm.......",
        "......mmmm......",
        ".....mmmmmm.....",
        "....mmmmmmmm....",
        "...mmttmmttmm...",
        "...mmtkmmtkmm...",
        "..mmmmmmmmmmmm..",
        "..mmmmmmmmmmmm..",
        ".mmmmrrrrrrmmmm.",
        ".mmmmmrrrrmmmmm.",
        ".mmmmmmmmmmmmmm.",
        "MmmmmmmmmmmmmmmM",
        "MMmmmmmmmmmmmmMM",
        ".MMMMMMMMMMMMMM.",
        "................",
    ],
    [  # 2 jobs: a sword over a shield
        "................",
        "..............a.",
        ".............aA.",
        "....cccc....aA..",
        "...cccccc..aA...",
        "..cccuuccc.A....",
        "..ccuUUucaA.....",
        "..ccuUUuaA......",
        "..cccuuaAc......",
        "..ccccaAcc......",
        "...cddAcc.......",
        "...dddcc........",
        "..dd.cc.........",
        ".dd.............",
        "................",
        "................",
    ],
    [  # 3 items: a potion
        "................",
        "......dddd......",
        "......dddd......",
        ".......tt.......",
        ".......tt.......",
        "......tttt......",
        ".....tppppt.....",
        "....tppPpppt....",
        "...tppPPppppt...",
        "...tpPPppppptt..",
        "...tppppppppt...",
        "...tppppppppt...",
        "....tppppppt....",
        ".....tttttt.....",
        "................",
        "................",
    ],
    [  # 4 skills: a star
        "................",
        ".......uu.......",
        ".......uu.......",
        "......uUUu......",
        "......uUUu......",
        "uuuuuuUUUUuuuuuu",
        ".uUUUUUUUUUUUUu.",
        "..uUUUUUUUUUUu..",
        "...uUUUUUUUUu...",
        "....uUUUUUUu....",
        "....uUUuuUUu....",
        "...uUUu..uUUu...",
        "...uUu....uUu...",
        "..uUu......uUu..",
        "..uu........uu..",
        "................",
    ],
    [  # 5 unused
        "................",
        "................",
        ".....qqqqqq.....",
        "....qq....qq....",
        "....qq....qq....",
        "..........qq....",
        ".........qq.....",
        "........qq......",
        ".......qq.......",
        ".......qq.......",
        "................",
        ".......qq.......",
        ".......qq.......",
        "................",
        "................",
        "................",
    ],
]

# --- the flag page -------------------------------------------------------------------------------------

PAGE_GROUND = (24, 24, 32)


def flag_switch(on):
    """A slide switch: the knob left and dull red when off, right and green when on."""
    track = (48, 176, 72) if on else (144, 48, 48)
    img = canvas(8, 8, PAGE_GROUND)
    for y in range(1, 7):
        for x in range(0, 8):
            img[y][x] = track
    knob = range(4, 8) if on else range(0, 4)
    for y in range(1, 7):
        for x in knob:
            img[y][x] = WHITE if y in (1, 6) or x in (knob[0], knob[-1]) else (200, 200, 208)
    return img


def page_button(forward, lit):
    colour = WHITE if lit else (88, 88, 104)
    img = canvas(8, 8, PAGE_GROUND)
    for i in range(4):
        for y in range(3 - i, 5 + i):
            x = 5 - i if forward else 2 + i
            img[y][x] = colour
    return img


# --- all outputs -------------------------------------------------------------------------------------


def images():
    out = {}
    for name, grid in MODE_ICONS.items():
        out[name] = paint(grid, MODE_PALETTE)
    out["EditModeCursor.bmp"] = paint(MODE_CURSOR, MODE_PALETTE)
    out["MainMenu.bmp"] = beside(*(paint(g, MODE_PALETTE) for g in MENU_ICONS))
    out["cursorL.bmp"] = cursor(True)
    out["cursorR.bmp"] = cursor(False)
    for v in range(5):
        out[f"Mask/{v}.bmp"] = mask_sample(v)
    out["number.bmp"] = keypad()
    out["LRE.bmp"] = row_labels()
    out["OnOff.bmp"] = on_off()
    out["EventEditerButtons.bmp"] = beside(day_night_button(True), day_night_button(False))
    icons = [paint(g, SYSTEM_PALETTE) for g in SYSTEM_ICONS]
    out["SystemEditIcon.bmp"] = above(beside(*icons[:3]), beside(*icons[3:]))
    out["OnOffFlag.bmp"] = beside(flag_switch(False), flag_switch(True))
    out["FlagLauncherButtons.bmp"] = beside(page_button(False, False), page_button(False, True),
                                            page_button(True, False), page_button(True, True))
    return out


SIZES = {
    "FieldMapEditMode.bmp": (8, 8), "MaskMapEditMode.bmp": (8, 8), "EncMapEditMode.bmp": (8, 8),
    "EventEditMode.bmp": (8, 8), "SystemEditMode.bmp": (8, 8), "EditModeCursor.bmp": (8, 8),
    "MainMenu.bmp": (24, 8), "cursorL.bmp": (16, 16), "cursorR.bmp": (16, 16),
    "Mask/0.bmp": (16, 16), "Mask/1.bmp": (16, 16), "Mask/2.bmp": (16, 16),
    "Mask/3.bmp": (16, 16), "Mask/4.bmp": (16, 16), "number.bmp": (40, 16), "LRE.bmp": (24, 8),
    "OnOff.bmp": (24, 16), "EventEditerButtons.bmp": (16, 8), "SystemEditIcon.bmp": (48, 32),
    "OnOffFlag.bmp": (16, 8), "FlagLauncherButtons.bmp": (32, 8),
}

# Tile size of each image as the game cuts it.
TILES = {
    "MainMenu.bmp": (8, 8), "number.bmp": (8, 8), "LRE.bmp": (8, 8), "OnOff.bmp": (24, 8),
    "EventEditerButtons.bmp": (8, 8), "SystemEditIcon.bmp": (16, 16), "OnOffFlag.bmp": (8, 8),
    "FlagLauncherButtons.bmp": (8, 8),
}


def tiles_of(name, rows):
    tw, th = TILES.get(name, (len(rows[0]), len(rows)))
    return [[r[x:x + tw] for r in rows[y:y + th]]
            for y in range(0, len(rows), th) for x in range(0, len(rows[0]), tw)]


def check(name, rows):
    """Right size; every tile shows something, and no two tiles of one image
    look alike (so each icon, digit and state can be told apart)."""
    assert (len(rows[0]), len(rows)) == SIZES[name], (name, len(rows[0]), len(rows))
    tiles = tiles_of(name, rows)
    for i, t in enumerate(tiles):
        colours = {p for r in t for p in r}
        assert len(colours) >= 2, f"{name}: tile {i} is blank"
    assert len({str(t) for t in tiles}) == len(tiles), f"{name}: two tiles alike"


def comments_file():
    """One empty comment per flag: a line end each."""
    return b"\n" * FLAGS


def preview(path, scale=2):
    """Every image at the game's double size and, below, at eight times its
    size, on a grey ground."""
    imgs = images()
    grey = (96, 96, 96)
    gap = 8
    names = list(imgs)
    rows_out = []
    for factor in (2, 8):
        width = sum(len(imgs[n][0]) * factor + gap for n in names) + gap
        height = max(len(imgs[n]) * factor for n in names) + 2 * gap
        strip = canvas(width, height, grey)
        x = gap
        for n in names:
            img = imgs[n]
            for y, row in enumerate(img):
                for xx, p in enumerate(row):
                    for dy in range(factor):
                        for dx in range(factor):
                            strip[gap + y * factor + dy][x + xx * factor + dx] = p
            x += len(img[0]) * factor + gap
        rows_out.append(strip)
    width = max(len(s[0]) for s in rows_out)
    picture = [r + [grey] * (width - len(r)) for s in rows_out for r in s]
    big = [[p for p in row for _ in range(scale)] for row in picture for _ in range(scale)]
    with open(path, "wb") as f:
        f.write(png_bytes(big))
    print("preview:", path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="compare the files on disk with what would be generated; write nothing")
    parser.add_argument("--preview", metavar="FILE", help="write a PNG of every image")
    args = parser.parse_args()
    imgs = images()
    outputs = {ED + name: bmp24_bytes(rows) for name, rows in imgs.items()}
    outputs[COMMENTS] = comments_file()
    sync_outputs(ROOT, outputs, args.check, "make_editor_images.py")
    for name in imgs:
        with open(os.path.join(ROOT, ED + name), "rb") as f:
            check(name, read_bmp24(f.read()))
    with open(os.path.join(ROOT, COMMENTS), "rb") as f:
        assert f.read().count(b"\n") == FLAGS, "one line per flag"
    if args.preview:
        preview(args.preview)
    print("editor images checked")


if __name__ == "__main__":
    main()
