#!/usr/bin/env python3
"""Builds the bundled game's monsters: their table, pictures and the scripted
battle patterns.

    python3 tools/make_monsters.py [--check] [--preview FILE.png]

Standard library only. Written:

    GameData/MonsterData/MonsterParam.csv        one row per monster kind (CP932)
    GameData/MonsterData/EventBattlePattern.csv  the scripted battles' groups (CP932)
    GameData/MonsterData/<name>.bmp              one 24-bit picture per monster

MonsterParam.csv: line 1 holds the kind count, then one row of 62 cells per
kind (id, name, picture, level, HP, MP, attack, defence, agility, hit rate,
evasion, experience, gold, treasure item, treasure chance, size, tag, target
pattern, HP per round, five (action, weight) pairs, 32 element defence
formulas, book text). The game splits its cells at commas and at blanks, so
no cell holds an ASCII blank. Action -2 does nothing (the monster runs away),
-1 is the plain attack, any other number a skill id of make_tables.py; the
skill and item ids are looked up there by name. Rates are in units of the
probability base (1000).

EventBattlePattern.csv: two header lines, then row r holds up to four
(monster kind, count) pairs; a count below 1 ends the row. Row 0 is the boss
battle, row 4 the cave's monster chest; the encounter patterns of
make_maps.py name rows 5 to 10 as day and night events.

The pictures are drawn here from shapes (ellipses, polygons, boxes) with a
dark outline, three-tone shading and small hand-placed faces; pure black is
transparent. Each picture's width is 8 times the size its row gives (the game
draws it at double size, 16 pixels a column), except the wasp, whose size
cell is empty so that the game takes it from the picture.

--check compares the files on disk with what would be generated, writing
nothing. --preview writes every picture at the game's double size on a
battle-black background, scaled up twice more, as a PNG for a person to look at.
"""

import argparse
import math
import os

from asset_files import bmp24_bytes, read_bmp24, sync_outputs
from make_sprites import png_bytes
from make_tables import ELEMENTS, ITEMS, SKILL_IDS, drawable

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MARK = "\\n"  # the record marker, two characters
CLEAR = (0, 0, 0)
OUTLINE = (36, 28, 44)

ITEM_IDS = {it["name"]: i for i, it in enumerate(ITEMS)}
ELEMENT_IDS = {name: i for i, name in enumerate(ELEMENTS)}
SIZE_COLUMNS = {"S": 2, "M": 4, "ML": 5, "L": 6, "LL": 8, "3L": 13, "4L": 28}

# --- drawing -------------------------------------------------------------------------------


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[CLEAR] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x] if 0 <= x < self.w and 0 <= y < self.h else CLEAR

    def shape(self, inside, tones, light=(-0.7, -0.7)):
        """Fills the pixels whose centre is inside, in three tones by where
        they lie in the shape: lit towards light, shadowed away from it."""
        cells = [(x, y) for y in range(self.h) for x in range(self.w) if inside(x + 0.5, y + 0.5)]
        if not cells:
            return
        xs = [x for x, _ in cells]
        ys = [y for _, y in cells]
        cx, cy = (min(xs) + max(xs) + 1) / 2, (min(ys) + max(ys) + 1) / 2
        hw, hh = max(1, (max(xs) - min(xs) + 1) / 2), max(1, (max(ys) - min(ys) + 1) / 2)
        lx, ly = light
        for x, y in cells:
            d = ((x + 0.5 - cx) / hw) * lx + ((y + 0.5 - cy) / hh) * ly
            tone = tones[0] if d > 0.55 else tones[2] if d < -0.45 else tones[1]
            self.put(x, y, tone)

    def ellipse(self, cx, cy, rx, ry, tones, **kw):
        self.shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0, tones, **kw)

    def box(self, x0, y0, x1, y1, tones, **kw):
        self.shape(lambda x, y: x0 <= x < x1 and y0 <= y < y1, tones, **kw)

    def poly(self, points, tones, **kw):
        def inside(x, y):
            hit = False
            n = len(points)
            for i in range(n):
                (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
                if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                    hit = not hit
            return hit
        self.shape(inside, tones, **kw)

    def line(self, x0, y0, x1, y1, c):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.put(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), c)

    def grid(self, x0, y0, rows, palette):
        """Hand-placed pixels: one letter per pixel, '.' leaves the pixel."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch != ".":
                    self.put(x0 + dx, y0 + dy, palette[ch])

    def outline(self):
        """Every clear pixel next to a drawn one becomes the outline colour."""
        edge = [(x, y) for y in range(self.h) for x in range(self.w)
                if self.px[y][x] == CLEAR and any(
                    self.get(x + dx, y + dy) not in (CLEAR, OUTLINE)
                    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))]
        for x, y in edge:
            self.px[y][x] = OUTLINE

    def mirror_left_to_right(self):
        for row in self.px:
            half = self.w // 2
            row[self.w - half:] = list(reversed(row[:half]))


def tones(r, g, b):
    """Light, middle and shadow of a colour."""
    def scale(f):
        return tuple(max(8, min(255, int(v * f))) for v in (r, g, b))
    return (scale(1.3), (r, g, b), scale(0.62))


EYE_WHITE = (240, 240, 232)
EYE_DARK = (20, 18, 24)
RED = (232, 40, 40)
YELLOW = (250, 220, 60)


def draw_slime():
    c = Canvas(16, 16)
    blue = tones(60, 130, 235)
    c.ellipse(8, 10.5, 7, 5, blue)
    c.poly([(8, 1.5), (12.5, 8), (3.5, 8)], blue)
    c.grid(4, 8, ["W.....W.",
                  "WD...WD.",
                  "........",
                  "..R..R..",
                  "...RR..."],
           {"W": EYE_WHITE, "D": EYE_DARK, "R": (170, 30, 60)})
    c.grid(5, 4, ["HH", "H."], {"H": (220, 240, 255)})
    c.outline()
    return c


def draw_bat():
    c = Canvas(32, 24)
    purple = tones(120, 70, 150)
    wing = tones(90, 50, 120)
    c.poly([(15, 10), (2, 4), (1, 12), (4, 16), (7, 14), (10, 17), (13, 14), (15, 15)], wing)
    c.mirror_left_to_right()
    c.ellipse(16, 13, 5, 6, purple)
    c.poly([(12, 9), (13, 3), (15, 8)], purple)
    c.poly([(20, 9), (19, 3), (17, 8)], purple)
    c.grid(13, 11, ["RR..RR",
                    "RY..YR",
                    "......",
                    ".WDDW."],
           {"R": RED, "Y": YELLOW, "W": EYE_WHITE, "D": EYE_DARK})
    c.outline()
    return c


def draw_goblin():
    c = Canvas(32, 32)
    skin = tones(90, 160, 70)
    cloth = tones(150, 100, 50)
    wood = tones(140, 90, 40)
    # Club in the right hand, behind the arm.
    c.poly([(24, 4), (28, 3), (29, 7), (26, 19), (24, 19)], wood)
    c.box(10, 17, 22, 27, cloth)
    c.box(11, 27, 15, 31, skin)
    c.box(17, 27, 21, 31, skin)
    c.ellipse(16, 11, 7, 6.5, skin)
    c.poly([(9.5, 9), (3, 5), (9.5, 13)], skin)
    c.poly([(22.5, 9), (29, 5), (22.5, 13)], skin)
    c.ellipse(7.5, 21, 2.5, 4, skin)
    c.ellipse(24.5, 19, 2.5, 3.5, skin)
    c.grid(12, 9, ["YY...YY",
                   "YD...DY",
                   ".......",
                   "...N...",
                   ".T...T.",
                   ".MMMMM."],
           {"Y": YELLOW, "D": EYE_DARK, "N": (60, 110, 50), "T": EYE_WHITE, "M": (90, 30, 30)})
    c.box(10, 21, 22, 22, tones(80, 50, 20))
    c.outline()
    return c


def draw_wolf():
    c = Canvas(48, 32)
    fur = tones(140, 140, 150)
    dark = tones(95, 95, 108)
    # Tail, legs, body, head (facing left).
    c.poly([(38, 13), (46, 6), (47, 10), (41, 17)], fur)
    for x in (13, 18, 31, 36):
        c.box(x, 20, x + 3, 30, dark)
    c.ellipse(26, 16, 14, 7, fur)
    c.ellipse(11, 12, 7, 6, fur)
    c.poly([(6, 10), (0.5, 15), (2, 17), (8, 17)], fur)
    c.poly([(9, 7), (11, 1), (14, 7)], fur)
    c.poly([(13, 7), (16, 2), (17, 8)], dark)
    c.grid(1, 12, ["D.........",
                   "......RY..",
                   "..........",
                   ".WW.W.....",
                   "..........",
                   ],
           {"D": EYE_DARK, "R": RED, "Y": YELLOW, "W": EYE_WHITE})
    c.box(20, 21, 34, 23, tones(120, 120, 132))
    c.outline()
    return c


def draw_ghost():
    c = Canvas(32, 40)
    sheet = tones(220, 225, 245)
    c.ellipse(16, 13, 11, 11, sheet)
    points = [(5, 13), (27, 13), (27, 33)]
    for i, x in enumerate(range(27, 4, -3)):
        points.append((x - 1.5, 38 if i % 2 == 0 else 33))
    points += [(5, 34)]
    c.poly(points, sheet)
    c.poly([(5, 18), (0.5, 26), (6, 24)], sheet)
    c.poly([(27, 18), (31.5, 26), (26, 24)], sheet)
    c.grid(10, 10, ["DDD...DDD",
                    "DBD...DBD",
                    "DDD...DDD",
                    ".........",
                    "...DDD...",
                    "..DDDDD..",
                    "...DDD..."],
           {"D": (40, 36, 70), "B": (120, 200, 255)})
    c.outline()
    return c


def draw_golem():
    c = Canvas(64, 64)
    stone = tones(150, 140, 120)
    dark = tones(110, 100, 88)
    c.box(18, 44, 29, 63, dark)  # legs
    c.box(35, 44, 46, 63, dark)
    c.box(14, 20, 50, 46, stone)  # body
    c.box(2, 20, 14, 44, dark)  # arms
    c.box(50, 20, 62, 44, dark)
    c.ellipse(8, 48, 6, 5, stone)  # fists
    c.ellipse(56, 48, 6, 5, stone)
    c.box(22, 4, 42, 21, stone)  # head
    crack = (70, 64, 56)
    c.line(20, 26, 26, 33, crack)
    c.line(26, 33, 24, 40, crack)
    c.line(42, 24, 38, 30, crack)
    c.line(30, 6, 33, 12, crack)
    c.line(6, 26, 9, 31, crack)
    c.line(55, 36, 58, 40, crack)
    glow = (120, 255, 200)
    c.box(26, 10, 30, 13, (glow, glow, glow))
    c.box(34, 10, 38, 13, (glow, glow, glow))
    c.box(27, 16, 37, 18, tones(60, 56, 50))
    c.box(28, 28, 36, 36, tones(90, 170, 200))  # the heart stone
    c.outline()
    return c


def draw_wasp():
    c = Canvas(24, 24)
    yellow = tones(240, 200, 40)
    black = tones(60, 50, 40)
    wing = tones(190, 220, 240)
    c.ellipse(9, 6, 5, 4, wing)
    c.ellipse(15, 5, 5, 4, wing)
    c.ellipse(15, 14, 6, 5, yellow)
    for x in (12, 16):
        c.box(x, 9, x + 2, 20, black)
    c.poly([(20, 14), (23.5, 17), (20, 16.5)], black)
    c.ellipse(6, 12, 4.5, 4.5, yellow)
    c.grid(3, 10, ["R..", "RR.", "..."], {"R": RED})
    c.line(4, 16, 2, 21, OUTLINE)
    c.line(8, 16, 9, 21, OUTLINE)
    c.line(12, 19, 12, 22, OUTLINE)
    c.outline()
    return c


def draw_mage():
    c = Canvas(32, 48)
    robe = tones(100, 40, 130)
    trim = tones(200, 170, 60)
    staff = tones(130, 90, 50)
    c.box(25, 6, 27, 46, staff)
    c.ellipse(26, 5, 3.5, 3.5, tones(240, 60, 80))
    c.poly([(16, 3), (27, 46), (4, 46)], robe)
    c.poly([(16, 1), (23, 15), (9, 15)], robe)
    c.ellipse(16, 13, 5, 4.5, tones(35, 25, 45))
    c.grid(13, 12, ["Y...Y", ".....", "..."], {"Y": YELLOW})
    c.box(5, 43, 27, 46, trim)
    c.box(15, 18, 17, 43, trim)
    c.ellipse(23, 25, 3, 2.5, tones(200, 190, 170))  # the hand on the staff
    c.outline()
    return c


def draw_dragon():
    c = Canvas(104, 64)
    scale = tones(50, 120, 80)
    belly = tones(200, 190, 120)
    wing = tones(90, 50, 110)
    # Wings behind the body.
    c.poly([(50, 30), (60, 2), (72, 8), (86, 4), (84, 20), (96, 18), (78, 34)], wing)
    c.poly([(46, 30), (34, 4), (26, 14), (16, 12), (28, 32)], wing)
    # Tail, body, legs, neck and head (facing left).
    c.poly([(70, 44), (100, 36), (103, 30), (98, 46), (72, 54)], scale)
    c.ellipse(60, 44, 20, 13, scale)
    c.ellipse(57, 48, 12, 7, belly, light=(0, -1))
    c.box(46, 52, 54, 63, scale)
    c.box(66, 52, 74, 63, scale)
    c.poly([(44, 40), (26, 20), (34, 14), (52, 34)], scale)
    c.ellipse(22, 17, 11, 8, scale)
    c.poly([(14, 14), (1, 19), (2, 24), (16, 23)], scale)
    c.poly([(22, 10), (26, 1), (28, 11)], tones(220, 210, 190))
    c.poly([(17, 11), (18, 3), (22, 11)], tones(220, 210, 190))
    c.grid(2, 15, [".......RRY",
                   "D......RY.",
                   "..........",
                   "TT.T.T.T..",
                   ],
           {"R": RED, "Y": YELLOW, "D": EYE_DARK, "T": EYE_WHITE})
    for x, y in ((56, 38), (62, 36), (68, 40), (50, 42), (64, 44)):
        c.put(x, y, (120, 200, 140))
    c.outline()
    return c


# --- the monsters ------------------------------------------------------------------------


def monster(name, picture, draw, level, hp, mp, atk, defence, agility, hit, evasion, exp, gold,
            treasure, rate, size, actions, elements=None, pattern=0, regen=0, book=""):
    """A row of MonsterParam.csv. actions: (action, weight) pairs, the action
    a skill name, "attack" or "nothing"; elements: element name -> defence
    formula."""
    acts = []
    for act, weight in actions:
        acts.append((-1 if act == "attack" else -2 if act == "nothing" else SKILL_IDS[act], weight))
    acts += [(-2, 0)] * (5 - len(acts))
    formulas = ["0"] * 32
    for element, formula in (elements or {}).items():
        formulas[ELEMENT_IDS[element]] = formula
    return dict(name=name, picture=picture, draw=draw, level=level, hp=hp, mp=mp, atk=atk,
                defence=defence, agility=agility, hit=hit, evasion=evasion, exp=exp, gold=gold,
                treasure=ITEM_IDS[treasure], rate=rate, size=size, pattern=pattern, regen=regen,
                actions=acts, formulas=formulas, book=book)


IMMUNE = "[den]"
HALF = "[den]/2"
WEAK = "-[den]/2"

MONSTERS = [
    monster("スライム", "Slime.bmp", draw_slime, 1, 7, 0, 8, 2, 4, 900, 20, 6, 4,
            "やくそう", 125, "S", [("attack", 7), ("nothing", 1)],
            book="ぷるぷると　ふるえる　あおい　まもの。よわいが　むれで　あらわれる。"),
    monster("おおこうもり", "Bat.bmp", draw_bat, 2, 12, 6, 11, 6, 14, 900, 80, 11, 7,
            "どくけしそう", 100, "M", [("attack", 5), ("ねむりのうた", 2)],
            elements={"かぜ": WEAK}, pattern=1,
            book="くらやみを　とびまわる。ねむりを　さそう　うたで　たびびとを　おそう。"),
    monster("ゴブリン", "Goblin.bmp", draw_goblin, 3, 20, 0, 15, 8, 7, 900, 30, 20, 14,
            "どうのつるぎ", 50, "M", [("attack", 6), ("ねらいさだめ", 1)],
            book="こんぼうを　ふりまわす　みどりの　こおに。ひかるものが　だいすき。"),
    monster("はいいろおおかみ", "Wolf.bmp", draw_wolf, 5, 32, 0, 20, 10, 16, 920, 60, 40, 24,
            "かわのよろい", 30, "L", [("attack", 7), ("nothing", 1)],
            elements={"ほのお": WEAK}, pattern=2,
            book="もりに　すむ　おおかみ。むれの　うしろから　よわった　えものを　ねらう。"),
    monster("さまようれい", "Ghost.bmp", draw_ghost, 6, 28, 20, 17, 12, 12, 880, 150, 50, 26,
            "まんげつそう", 100, "M",
            [("attack", 3), ("こんらんのおどり", 2), ("きりがくれ", 2), ("ドラゴンへんげ", 1)],
            elements={"ひかり": WEAK, "やみ": IMMUNE, "そくし": IMMUNE, "のろい": IMMUNE,
                      "ねむり": IMMUNE}, pattern=2,
            book="よるの　もりを　ただよう　たましい。ひかりの　まほうに　よわい。"),
    monster("いしのゴーレム", "Golem.bmp", draw_golem, 10, 90, 16, 34, 30, 3, 850, 0, 150, 100,
            "てつのたて", 60, "LL", [("attack", 4), ("よろいくだき", 1), ("はねかえしのかべ", 1)],
            elements={"ほのお": HALF, "かみなり": WEAK, "ねむり": IMMUNE, "まひ": IMMUNE,
                      "どく": IMMUNE, "こんらん": IMMUNE, "そくし": IMMUNE},
            book="いにしえの　まほうで　うごく　いしの　きょじん。とても　かたい。"),
    monster("どくばち", "Wasp.bmp", draw_wasp, 4, 16, 0, 14, 5, 20, 930, 120, 24, 12,
            "どくけしそう", 150, "", [("attack", 3), ("どくのきば", 3)],
            elements={"どく": IMMUNE, "かぜ": WEAK},
            book="どくの　はりを　もつ　おおきな　はち。さされたら　すぐに　どくけしを。"),
    monster("やみのまどうし", "Mage.bmp", draw_mage, 8, 40, 40, 20, 14, 11, 900, 60, 85, 60,
            "まほうのみず", 80, "M",
            [("attack", 2), ("ひのたま", 3), ("ほのおのあめ", 2), ("まふうじ", 1),
             ("いやし", 1)],
            elements={"ほのお": HALF, "ひかり": WEAK, "やみ": HALF}, pattern=1,
            book="やみの　ちからに　おぼれた　まほうつかい。なかまの　きずも　いやす。"),
    monster("やみのドラゴン", "Dragon.bmp", draw_dragon, 20, 320, 200, 46, 30, 20, 950, 30, 1000,
            1000, "ほのおのつるぎ", 1000, "3L",
            [("attack", 5), ("ほのおのいき", 3), ("いかずち", 1), ("のろいのうた", 1)],
            elements={"ほのお": IMMUNE, "こおり": WEAK, "そくし": IMMUNE, "ねむり": IMMUNE,
                      "まひ": IMMUNE, "こんらん": IMMUNE, "へんしん": IMMUNE, "ふうじ": HALF},
            regen=5,
            book="とうの　おくに　ねむる　やみの　りゅう。ほのおの　いきは　すべてを　やく。"),
]

# Scripted battles: (kind, count) pairs. Row 0 is the boss, row 4 the cave's
# monster chest; the encounter patterns of make_maps.py name the rest (the
# small day and night groups of the plains and the forest, the tower
# island's day and night events).
KIND = {m["name"]: i for i, m in enumerate(MONSTERS)}
EVENT_PATTERNS = [
    [("やみのドラゴン", 1)],
    [("やみのまどうし", 1), ("ゴブリン", 3)],
    [("いしのゴーレム", 1), ("さまようれい", 2)],
    [("スライム", 3), ("おおこうもり", 2), ("どくばち", 2)],
    [("はいいろおおかみ", 4)],
    [("やみのまどうし", 2), ("いしのゴーレム", 1)],
    [("スライム", 2)],
    [("スライム", 1), ("おおこうもり", 1)],
    [("ゴブリン", 1), ("スライム", 2)],
    [("おおこうもり", 2), ("ゴブリン", 1)],
    [("さまようれい", 2), ("やみのまどうし", 1)],
]

# --- writing -------------------------------------------------------------------------------


def row(cells):
    return ",".join(str(c) for c in cells) + "," + MARK + "\n"


def monster_cells(i, m):
    cells = [i, m["name"], m["picture"], m["level"], m["hp"], m["mp"], m["atk"], m["defence"],
             m["agility"], m["hit"], m["evasion"], m["exp"], m["gold"], m["treasure"], m["rate"],
             m["size"], 0, m["pattern"], m["regen"]]
    for act, weight in m["actions"]:
        cells += [act, weight]
    cells += m["formulas"] + [m["book"]]
    assert len(cells) == 62, m["name"]
    return cells


def outputs():
    """The bytes of every file, by path."""
    out = {}
    out["GameData/MonsterData/MonsterParam.csv"] = (
        f"{len(MONSTERS)},名前,画像,Lv,HP,MP,攻撃,防御,素早さ,命中,回避,経験値,ゴールド,"
        "宝,宝の確率,大きさ,タグ,狙い,回復,行動1,重み1,行動2,重み2,行動3,重み3,行動4,重み4,"
        "行動5,重み5," + ",".join(f"属性{e}" for e in range(32)) + ",説明," + MARK + "\n"
        + "".join(row(monster_cells(i, m)) for i, m in enumerate(MONSTERS))).encode("cp932")
    out["GameData/MonsterData/EventBattlePattern.csv"] = (
        f"{len(EVENT_PATTERNS)},←,パターン数," + MARK + "\n"
        "種類1,数1,種類2,数2,種類3,数3,種類4,数4," + MARK + "\n"
        + "".join(row([v for name, count in groups for v in (KIND[name], count)])
                  for groups in EVENT_PATTERNS)).encode("cp932")
    for m in MONSTERS:
        out["GameData/MonsterData/" + m["picture"]] = bmp24_bytes(m["draw"]().px)
    return out


def check(files):
    """Re-reads what was generated and checks that it fits the game."""
    skills = len(SKILL_IDS)
    for i, m in enumerate(MONSTERS):
        name = m["name"]
        assert drawable(name) and len((name + "のむれ").encode("cp932")) <= 23, name
        assert drawable(m["book"]) and len(m["book"]) <= 50, name
        assert " " not in m["book"] and "," not in m["book"], name
        assert sum(w for _, w in m["actions"]) > 0, name
        assert all(a in (-1, -2) or 0 <= a < skills for a, _ in m["actions"]), name
        pixels = read_bmp24(files["GameData/MonsterData/" + m["picture"]])
        width, height = len(pixels[0]), len(pixels)
        assert height <= 64, name  # the blink box covers 128 screen rows
        columns = SIZE_COLUMNS.get(m["size"], (width + 7) // 8)
        assert columns == (width + 7) // 8, name
        # Transparent around, drawn inside, and no pure black inside the figure.
        assert any(p != CLEAR for r in pixels for p in r), name
        assert all(pixels[y][x] == CLEAR or pixels[y][x] == OUTLINE
                   for y in range(height) for x in (0, width - 1)), name
    for groups in EVENT_PATTERNS:
        assert 1 <= len(groups) <= 4 and all(1 <= n <= 8 for _, n in groups)
        width = sum((SIZE_COLUMNS.get(MONSTERS[KIND[k]]["size"], 3) + 1) * n for k, n in groups) - 1
        assert width <= 28 and sum(n for _, n in groups) <= 8, groups
    assert len(EVENT_PATTERNS) >= 11  # the encounter patterns name rows 5 to 10


def preview(path):
    """Every picture at the game's double size, side by side, scaled twice more."""
    pictures = [m["draw"]().px for m in MONSTERS]
    gap = 8
    width = sum(2 * len(p[0]) + gap for p in pictures) + gap
    height = 2 * max(len(p) for p in pictures) + 2 * gap
    rows = [[(0, 0, 0)] * width for _ in range(height)]
    x0 = gap
    for p in pictures:
        h, w = len(p), len(p[0])
        for y in range(2 * h):
            for x in range(2 * w):
                rows[height - gap - 2 * h + y][x0 + x] = p[y // 2][x // 2]
        x0 += 2 * w + gap
    rows = [[c for c in r for _ in range(2)] for r in rows for _ in range(2)]
    with open(path, "wb") as f:
        f.write(png_bytes(rows))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="verify the files on disk")
    parser.add_argument("--preview", metavar="FILE.png", help="write a preview of the pictures")
    args = parser.parse_args()
    files = outputs()
    check(files)
    sync_outputs(ROOT, files, args.check, "make_monsters.py")
    if args.preview:
        preview(args.preview)


if __name__ == "__main__":
    main()
