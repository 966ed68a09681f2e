#!/usr/bin/python3
"""Builds the game's bitmap-font glyph sheets from Debian's fonts-misaki.

    /usr/bin/python3 tools/make_glyph_sheets.py [--check] [--preview PNG]

Needs Debian's python3-pil (for /usr/bin/python3) and fonts-misaki. Writes,
relative to the repository root:

  GameData/Editer/halfnumber.bmp       40x32  5x2 cells of 8x16: 0-9, white
  GameData/Editer/halfnumber_blue.bmp  40x32  the same digits in blue
  GameData/System/KZ_Integer.bmp       40x16  5x2 cells of 8x8: CP932 82 4F..58
  GameData/System/KZ_Alphabet.bmp     104x16  13x2: 82 60..79
  GameData/System/KZ_HIRA.bmp         40x136  5x17: 82 9F+i (i 0..82), then the
                                              voicing and half-voicing marks
  GameData/System/KZ_KATA.bmp         40x136  5x17: 83 40+i (i 0..83; 83 7F blank)
  GameData/System/KZ_Symbol.bmp       128x56  16x7: 81 40+i (i 0..111)
  GameData/System/misaki-COPYRIGHT.txt        the font's licence

Cell i of a sheet sits at column i mod across, row i div across.

The text routine fills each character box with the text colour and then draws
the glyph at double size with pure black as the transparent colour. The KZ
sheets therefore carry their strokes in pure black on an opaque near-black
background: the text shows in the caller's colour on a dark cell. The
half-width digit sheets are drawn without a box, so theirs are plain: white or
blue strokes on pure black (transparent).

Kana, letters, digits and symbols come from misaki_gothic.ttf, rendered
without antialiasing on its 8-pixel grid. The window-frame pieces, cursors,
next-page arrow and equipped marks that live in symbol slots, and the two
voicing marks, are drawn here by hand (see HAND_DRAWN_SYMBOLS).

Every run re-reads what it wrote and checks sizes, grids, code order, colours
and that the frame pieces join. --check only compares the files on disk with
what would be generated and runs the same checks, writing nothing. --preview
renders the sheets and a sample window, as the game would draw them, into a
scaled-up PNG for a person to look at.
"""

import argparse
import os
import sys

from asset_files import bmp24_bytes, read_bmp24, sync_outputs

try:
    from PIL import Image, ImageDraw, ImageFont
except ImportError:
    sys.exit("make_glyph_sheets.py needs Debian's python3-pil: apt-get install -y python3-pil, "
             "then run it with /usr/bin/python3")

FONT_PATH = "/usr/share/fonts/truetype/misaki/misaki_gothic.ttf"
FONT_COPYRIGHT = "/usr/share/doc/fonts-misaki/copyright"
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

STROKE = (0, 0, 0)          # the transparent colour: the text colour shows through
CELL_BACK = (1, 1, 1)       # opaque near-black behind the strokes
HALF_BACK = (0, 0, 0)       # transparent
HALF_WHITE = (255, 255, 255)
HALF_BLUE = (32, 96, 255)


def art(*rows):
    """An 8x8 glyph drawn as text: '#' is a stroke pixel, '.' background."""
    assert len(rows) == 8 and all(len(r) == 8 and set(r) <= {"#", "."} for r in rows), rows
    return tuple(rows)


BLANK = art(*["........"] * 8)

# Symbols whose slots hold window pieces instead of the font's glyph. Frame
# lines run along the cell centre: top and left at pixel 3, bottom and right at
# pixel 4, so every window is symmetric; the corners are cut by one pixel.
HAND_DRAWN_SYMBOLS = {
    "＆": art("........", "........", "........", "....####",   # top-left corner
              "...#....", "...#....", "...#....", "...#...."),
    "＃": art("........", "........", "........", "########",   # top edge
              "........", "........", "........", "........"),
    "’": art("........", "........", "........", "####....",    # top-right corner
             "....#...", "....#...", "....#...", "....#..."),
    "”": art("...#....", "...#....", "...#....", "...#....",    # left edge
             "...#....", "...#....", "...#....", "...#...."),
    "＄": art("....#...", "....#...", "....#...", "....#...",   # right edge
              "....#...", "....#...", "....#...", "....#..."),
    "）": art("...#....", "...#....", "...#....", "...#....",   # bottom-left corner
              "....####", "........", "........", "........"),
    "％": art("........", "........", "........", "........",   # bottom edge
              "########", "........", "........", "........"),
    "（": art("....#...", "....#...", "....#...", "....#...",   # bottom-right corner
              "####....", "........", "........", "........"),
    "＝": art("........", "........", "........", "######..",   # top edge ending before a title
              "........", "........", "........", "........"),
    "＾": art("...#....", "...#.###", "...#.#..", "...#.##.",   # left edge with the equipped "E"
              "...#.#..", "...#.###", "...#....", "...#...."),
    "￣": art("........", "..####..", "..#.....", "..###...",   # the equipped "E" alone
              "..#.....", "..####..", "........", "........"),
    "｝": art(".#......", ".##.....", ".###....", ".####...",   # item cursor, pointing right
              ".###....", ".##.....", ".#......", "........"),
    "｛": art("........", "........", "#######.", ".#####..",   # message key-wait cursor, pointing down
              "..###...", "...#....", "........", "........"),
    "→": art("....#...", "....##..", "....###.", "########",    # next-page arrow
             "....###.", "....##..", "....#...", "........"),
}

# Marks drawn one cell above a kana: kept low and to the right so they sit
# just over the top-right of the character below.
VOICING_MARK = art("........", "........", "........", "........",
                   "....#.#.", ".....#.#", "........", "........")
HALF_VOICING_MARK = art("........", "........", "........", "........",
                        ".....#..", "....#.#.", ".....#..", "........")


class Sheet:
    """One glyph sheet: its file, grid and the glyph of every cell."""

    def __init__(self, path, across, down, cell_w, cell_h, glyphs, ink, back):
        self.path = path
        self.across, self.down = across, down
        self.cell_w, self.cell_h = cell_w, cell_h
        self.glyphs = glyphs          # list of row strings, cell_h rows of cell_w
        self.ink, self.back = ink, back

    def size(self):
        return self.across * self.cell_w, self.down * self.cell_h

    def pixels(self):
        w, h = self.size()
        rows = [[self.back] * w for _ in range(h)]
        for i, glyph in enumerate(self.glyphs):
            ox, oy = (i % self.across) * self.cell_w, (i // self.across) * self.cell_h
            for y, line in enumerate(glyph):
                for x, c in enumerate(line):
                    if c == "#":
                        rows[oy + y][ox + x] = self.ink
        return rows

    def cell(self, rows, i):
        """The glyph of cell i cut back out of an image of this sheet."""
        ox, oy = (i % self.across) * self.cell_w, (i // self.across) * self.cell_h
        return tuple("".join("#" if rows[oy + y][ox + x] == self.ink else "."
                             for x in range(self.cell_w)) for y in range(self.cell_h))


class MisakiFont:
    """misaki_gothic rendered without antialiasing, one 8x8 cell per glyph."""

    def __init__(self, path):
        self.small = ImageFont.truetype(path, 8)
        self.large = ImageFont.truetype(path, 16)
        self.missing = self._render(self.small, chr(0x10FFFD), 8)

    @staticmethod
    def _render(font, ch, size):
        # A canvas three cells wide, the glyph in the middle cell, so ink that
        # spills outside its cell is seen.
        im = Image.new("1", (3 * size, 3 * size), 0)
        draw = ImageDraw.Draw(im)
        draw.fontmode = "1"
        draw.text((size, size), ch, font=font, fill=1)
        return im

    def glyph(self, ch):
        im = self._render(self.small, ch, 8)
        if list(im.getdata()) == list(self.missing.getdata()):
            raise SystemExit(f"misaki has no glyph for {ch!r} (U+{ord(ch):04X})")
        bbox = im.getbbox()
        if bbox and not (bbox[0] >= 8 and bbox[1] >= 8 and bbox[2] <= 16 and bbox[3] <= 16):
            raise SystemExit(f"glyph {ch!r} leaves its 8x8 cell: {bbox}")
        # Rendered at 16 px the glyph must be exactly the 8 px one doubled:
        # then the 8 px rendering sits on the font's own pixel grid.
        big = self._render(self.large, ch, 16)
        for y in range(48):
            for x in range(48):
                if big.getpixel((x, y)) != im.getpixel((x // 2, y // 2)):
                    raise SystemExit(f"glyph {ch!r} is not on the font's 8-pixel grid")
        return tuple("".join("#" if im.getpixel((8 + x, 8 + y)) else "." for x in range(8))
                     for y in range(8))


def char_of(lead, trail):
    """The character of a two-byte CP932 code, or None when it is unassigned."""
    try:
        return bytes((lead, trail)).decode("cp932")
    except UnicodeDecodeError:
        return None


def symbol_slot(ch):
    code = ch.encode("cp932")
    assert len(code) == 2 and code[0] == 0x81 and 0x40 <= code[1] <= 0xAF, ch
    return code[1] - 0x40


def code_glyphs(font, lead, trails):
    out = []
    for t in trails:
        ch = char_of(lead, t)
        out.append(font.glyph(ch) if ch is not None else BLANK)
    return out


def half_digit(font, digit):
    """An 8x16 cell: the font's half-width digit at double size, centred."""
    g = font.glyph(str(digit))
    ink = [(x, y) for y in range(8) for x in range(8) if g[y][x] == "#"]
    x0, x1 = min(x for x, _ in ink), max(x for x, _ in ink)
    y0, y1 = min(y for _, y in ink), max(y for _, y in ink)
    dx = (8 - 2 * (x1 - x0 + 1)) // 2 - 2 * x0
    dy = (16 - 2 * (y1 - y0 + 1)) // 2 - 2 * y0
    cell = [["."] * 8 for _ in range(16)]
    for x, y in ink:
        for sy in range(2):
            for sx in range(2):
                cell[2 * y + sy + dy][2 * x + sx + dx] = "#"
    return tuple("".join(r) for r in cell)


def build_sheets(font):
    digits = [half_digit(font, d) for d in range(10)]
    symbols = code_glyphs(font, 0x81, range(0x40, 0xB0))
    for ch, glyph in HAND_DRAWN_SYMBOLS.items():
        symbols[symbol_slot(ch)] = glyph
    hira = code_glyphs(font, 0x82, range(0x9F, 0x9F + 83)) + [VOICING_MARK, HALF_VOICING_MARK]
    kata = code_glyphs(font, 0x83, range(0x40, 0x40 + 84))
    ed, sy = "GameData/Editer/", "GameData/System/"
    return [
        Sheet(ed + "halfnumber.bmp", 5, 2, 8, 16, digits, HALF_WHITE, HALF_BACK),
        Sheet(ed + "halfnumber_blue.bmp", 5, 2, 8, 16, digits, HALF_BLUE, HALF_BACK),
        Sheet(sy + "KZ_Integer.bmp", 5, 2, 8, 8, code_glyphs(font, 0x82, range(0x4F, 0x59)),
              STROKE, CELL_BACK),
        Sheet(sy + "KZ_Alphabet.bmp", 13, 2, 8, 8, code_glyphs(font, 0x82, range(0x60, 0x7A)),
              STROKE, CELL_BACK),
        Sheet(sy + "KZ_HIRA.bmp", 5, 17, 8, 8, hira, STROKE, CELL_BACK),
        Sheet(sy + "KZ_KATA.bmp", 5, 17, 8, 8, kata, STROKE, CELL_BACK),
        Sheet(sy + "KZ_Symbol.bmp", 16, 7, 8, 8, symbols, STROKE, CELL_BACK),
    ]


EXPECTED = {  # file: (pixel size, glyph count)
    "GameData/Editer/halfnumber.bmp": ((40, 32), 10),
    "GameData/Editer/halfnumber_blue.bmp": ((40, 32), 10),
    "GameData/System/KZ_Integer.bmp": ((40, 16), 10),
    "GameData/System/KZ_Alphabet.bmp": ((104, 16), 26),
    "GameData/System/KZ_HIRA.bmp": ((40, 136), 85),
    "GameData/System/KZ_KATA.bmp": ((40, 136), 84),
    "GameData/System/KZ_Symbol.bmp": ((128, 56), 112),
}

# Pieces that stand side by side (left, right) or one above the other (top,
# bottom) in a window; their lines must meet at the shared cell border.
JOINS_ACROSS = ["＆＃", "＃＃", "＃’", "＃＝", "）％", "％％", "％（"]
JOINS_DOWN = ["＆”", "””", "”）", "’＄", "＄＄", "＄（", "”＾", "＾”", "＾）"]


def check_sheets(font, images):
    """Checks the sheets as read back from their files. images: path -> rows."""
    sheets = {s.path: s for s in build_sheets(font)}
    for path, ((w, h), count) in EXPECTED.items():
        rows, sheet = images[path], sheets[path]
        assert (len(rows[0]), len(rows)) == (w, h), f"{path}: size {len(rows[0])}x{len(rows)}"
        assert sheet.across * sheet.down >= count > (sheet.down - 1) * sheet.across, path
        assert len(sheet.glyphs) == count, path
        colours = {p for row in rows for p in row}
        assert colours <= {sheet.ink, sheet.back}, f"{path}: stray colours {colours}"
        blank_cell = tuple("." * sheet.cell_w for _ in range(sheet.cell_h))
        for i in range(count, sheet.across * sheet.down):
            assert sheet.cell(rows, i) == blank_cell, f"{path}: unused cell {i} not blank"
    cut = {path: [sheets[path].cell(images[path], i) for i in range(count)]
           for path, (_, count) in EXPECTED.items()}

    def font_cells(lead, first, count):
        return [font.glyph(char_of(lead, first + i)) if char_of(lead, first + i) else BLANK
                for i in range(count)]

    # Code order: every font-drawn cell holds the glyph of its own code.
    assert cut["GameData/System/KZ_Integer.bmp"] == font_cells(0x82, 0x4F, 10), "digit order"
    assert cut["GameData/System/KZ_Alphabet.bmp"] == font_cells(0x82, 0x60, 26), "letter order"
    assert cut["GameData/System/KZ_HIRA.bmp"][:83] == font_cells(0x82, 0x9F, 83), "hiragana order"
    assert cut["GameData/System/KZ_KATA.bmp"] == font_cells(0x83, 0x40, 84), "katakana order"
    symbols = cut["GameData/System/KZ_Symbol.bmp"]
    hand = {symbol_slot(ch): g for ch, g in HAND_DRAWN_SYMBOLS.items()}
    expected_symbols = font_cells(0x81, 0x40, 112)
    for i in range(112):
        assert symbols[i] == hand.get(i, expected_symbols[i]), f"symbol slot {i}"

    # The named slots the text routine relies on.
    assert [char_of(0x82, 0x9F + i) for i in (0, 31, 40, 53, 82)] == ["ぁ", "だ", "ど", "ぶ", "ん"]
    assert [char_of(0x83, 0x40 + i) for i in (0, 40, 83)] == ["ァ", "ド", "ン"]
    assert char_of(0x83, 0x7F) is None and cut["GameData/System/KZ_KATA.bmp"][63] == BLANK
    hira = cut["GameData/System/KZ_HIRA.bmp"]
    assert hira[83] == VOICING_MARK and hira[84] == HALF_VOICING_MARK
    for slot in (31, 40, 53):      # voiced glyphs differ from their unvoiced neighbours
        assert hira[slot] != hira[slot - 1] and hira[slot] != BLANK
    kata = cut["GameData/System/KZ_KATA.bmp"]
    assert kata[40] != kata[39] and kata[40] != BLANK
    inked = lambda g: any("#" in r for r in g)
    blank_symbols = {0, 63, 109, 110, 111}     # the full-width space and unassigned codes
    assert all(inked(g) != (i in blank_symbols) for i, g in enumerate(symbols)), "symbol ink"
    assert all(inked(g) for g in hira), "hiragana ink"
    assert all(inked(g) != (i == 63) for i, g in enumerate(kata)), "katakana ink"
    for path in ("GameData/Editer/halfnumber.bmp", "GameData/Editer/halfnumber_blue.bmp"):
        assert cut[path] == cut["GameData/Editer/halfnumber.bmp"] and all(map(inked, cut[path]))

    # Frame pieces join without gaps or steps.
    piece = lambda ch: symbols[symbol_slot(ch)]
    for a, b in JOINS_ACROSS:
        assert [r[7] for r in piece(a)] == [r[0] for r in piece(b)], a + b
    # The title joint carries the top edge in from the left and stops short of the title.
    assert piece("＝")[3][0] == "#" and piece("＝")[3][7] == "."
    for a, b in JOINS_DOWN:
        assert piece(a)[7] == piece(b)[0], a + b


def render_text(canvas, x, y, text, colour, cells):
    """Draws text as the game's text routine does (preview only)."""
    data = text.encode("cp932")
    ImageDraw.Draw(canvas).rectangle([x, y, x + 8 * len(data) - 1, y + 15], fill=colour)

    def put(cx, cy, glyph):
        for gy, line in enumerate(glyph):
            for gx, c in enumerate(line):
                if c == ".":
                    canvas.paste(CELL_BACK, (cx + 2 * gx, cy + 2 * gy, cx + 2 * gx + 2, cy + 2 * gy + 2))

    def mark(cx, glyph):
        ImageDraw.Draw(canvas).rectangle([cx, y - 16, cx + 15, y - 1], fill=colour)
        put(cx, y - 16, glyph)

    hira = cells["GameData/System/KZ_HIRA.bmp"]
    for n in range(len(data) // 2):
        a, d = data[2 * n], data[2 * n + 1]
        cx, slot, voice, sheet = x + 16 * n, None, None, None
        if a == 0x81:
            sheet, slot = "GameData/System/KZ_Symbol.bmp", d - 0x40
        elif a == 0x82 and d >= 0x9F:
            sheet, slot = "GameData/System/KZ_HIRA.bmp", d
            if 0xA9 <= d <= 0xC1 and d % 2 == 0 or 0xC2 <= d <= 0xC7 and d % 2 == 1:
                slot, voice = d - 1, 83
            elif 0xCD <= d <= 0xDB and d % 3 != 1:
                slot, voice = (d - 1, 83) if d % 3 == 2 else (d - 2, 84)
            slot -= 0x9F
        elif a == 0x82 and d >= 0x60:
            sheet, slot = "GameData/System/KZ_Alphabet.bmp", d - 0x60
        elif a == 0x82 and d >= 0x4F:
            sheet, slot = "GameData/System/KZ_Integer.bmp", d - 0x4F
        elif a == 0x83:
            sheet, slot = "GameData/System/KZ_KATA.bmp", d
            if 0x4B <= d <= 0x62 and d % 2 == 1 or 0x63 <= d <= 0x68 and d % 2 == 0:
                slot, voice = d - 1, 83
            elif 0x6E <= d <= 0x7C and d % 3 != 2:
                slot, voice = (d - 1, 83) if d % 3 == 0 else (d - 2, 84)
            slot -= 0x40
        else:
            pair = bytes((a, d)).decode("ascii")
            two = {"DA": ("KZ_HIRA", 31), "DO": ("KZ_HIRA", 40), "BU": ("KZ_HIRA", 53),
                   "do": ("KZ_KATA", 40)}
            if pair in two:
                sheet, slot = "GameData/System/" + two[pair][0] + ".bmp", two[pair][1]
        if voice is not None:
            mark(cx, hira[voice])
        if sheet is not None and 0 <= slot < len(cells[sheet]):
            put(cx, y, cells[sheet][slot])


def text_units(text):
    """Splits a text into its two-byte units, each decoded on its own."""
    data = text.encode("cp932")
    return [data[i:i + 2].decode("cp932") for i in range(0, len(data), 2)]


def frame_rows(w, h, title=None, title_pos=None):
    """The text rows of a framed box of w x h cells, laid out as the window code does."""
    rows = [["＆"] + ["＃"] * (w - 2) + ["’"]] + \
           [["”"] + ["　"] * (w - 2) + ["＄"] for _ in range(h - 2)] + \
           [["）"] + ["％"] * (w - 2) + ["（"]]
    if title is not None:
        head = ["＆" if title_pos == 1 else "＝"] + text_units(title)
        rows[0][title_pos - 1:title_pos - 1 + len(head)] = head
    return ["".join(r) for r in rows]


def write_preview(path, images, sheets):
    """Every sheet at the game's double size, then sample windows drawn with
    them; the whole picture doubled again."""
    cells = {s.path: [s.cell(images[s.path], i) for i in range(len(s.glyphs))] for s in sheets}
    white, blue = (255, 255, 255), (63, 191, 255)
    canvas = Image.new("RGB", (980, 560), (40, 40, 40))
    x = 8
    for s in sheets:
        w, h = s.size()
        img = Image.new("RGB", (2 * w, 2 * h))
        for gy, row in enumerate(images[s.path]):
            for gx, p in enumerate(row):
                shown = white if (p == STROKE and s.ink == STROKE) else p
                img.paste(shown, (2 * gx, 2 * gy, 2 * gx + 2, 2 * gy + 2))
        canvas.paste(img, (x, 8))
        x += 2 * w + 12
    ImageDraw.Draw(canvas).rectangle([0, 284, 979, 559], fill=(0, 0, 0))
    ox, oy = 8, 300
    for r, line in enumerate(frame_rows(19, 8, "BUき＃", 2)):
        render_text(canvas, ox, oy + 16 * r, line, white, cells)
    render_text(canvas, ox + 16 * 7, oy, "→", white, cells)
    render_text(canvas, ox + 16, oy + 32, "｝ぱぴぷぺぽ　ガギグゲゴ", white, cells)
    render_text(canvas, ox, oy + 64, "＾", white, cells)
    render_text(canvas, ox + 32, oy + 64, "ゆうしゃは　ドラゴンを　たおした！", white, cells)
    render_text(canvas, ox + 32, oy + 96, "ＨＰ：０１２３４", white, cells)
    render_text(canvas, ox + 16 * 9, oy + 96, "￣ＡＢＣＸＹＺ", white, cells)
    render_text(canvas, ox + 16 * 9, oy + 112, "｛", white, cells)
    ox2 = ox + 16 * 20
    for r, line in enumerate(frame_rows(18, 5, "DAれに", 1)):
        render_text(canvas, ox2, oy + 16 * r, line, blue, cells)
    render_text(canvas, ox2 + 32, oy + 32, "DOうぐ　コマンdo　っッ", blue, cells)
    render_text(canvas, ox2, oy + 112, "ちゃ！？、。・「」…ー～＊＠☆★○●◎◇◆□■", blue, cells)
    render_text(canvas, ox2, oy + 144, "（）’”＆＃＄％＝｛｝→＾￣", white, cells)
    for sheet_path, top in (("GameData/Editer/halfnumber.bmp", 480),
                            ("GameData/Editer/halfnumber_blue.bmp", 500)):
        for i, d in enumerate("2050"):
            glyph_rows = images[sheet_path]
            gx0, gy0 = (int(d) % 5) * 8, (int(d) // 5) * 16
            for gy in range(16):
                for gx in range(8):
                    p = glyph_rows[gy0 + gy][gx0 + gx]
                    if p != HALF_BACK:
                        canvas.putpixel((ox2 + 8 * i + gx, top + gy), p)
    canvas = canvas.resize((canvas.width * 2, canvas.height * 2), Image.NEAREST)
    canvas.save(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="compare the files on disk with what would be generated; write nothing")
    parser.add_argument("--preview", metavar="PNG", help="also render a scaled-up preview PNG")
    args = parser.parse_args()

    font = MisakiFont(FONT_PATH)
    sheets = build_sheets(font)
    with open(FONT_COPYRIGHT, "rb") as f:
        outputs = {"GameData/System/misaki-COPYRIGHT.txt": f.read()}
    for s in sheets:
        outputs[s.path] = bmp24_bytes(s.pixels())

    sync_outputs(ROOT, outputs, args.check, "make_glyph_sheets.py")

    images = {}
    for s in sheets:
        with open(os.path.join(ROOT, s.path), "rb") as f:
            rows = read_bmp24(f.read())
        with Image.open(os.path.join(ROOT, s.path)) as im:   # a second, independent reader
            assert im.size == s.size() and list(im.convert("RGB").getdata()) == \
                [p for row in rows for p in row], s.path
        images[s.path] = rows
    check_sheets(font, images)
    print("glyph sheets checked:", len(sheets), "sheets")
    if args.preview:
        write_preview(args.preview, images, sheets)
        print("preview written to", args.preview)


if __name__ == "__main__":
    main()
