#!/usr/bin/env python3
"""Builds the kit's default font, src/kit/fonts/shinonome16.bin, from the
Shinonome 16 bitmap fonts of Debian's xfonts-shinonome package.

    python3 tools/make_kit_font.py [--fonts DIR] [--out FILE]

Sources (PCF, gzipped, read directly; standard library only):
  shnm8x16a  half-width 8x16, ISO 8859-1: CP932 0x20-0x7E (ASCII; 0x5C is
             drawn as the backslash and 0x7E as the tilde, as the program
             reads CP932 everywhere else, not as the yen sign and overline)
  shnm8x16r  half-width 8x16, JIS X 0201: CP932 0xA1-0xDF (half-width kana)
  shnmk16    full-width 16x16, JIS X 0208: every row/cell it has, placed at
             its CP932 (Shift-JIS) code
Each font's CHARSET_REGISTRY is checked, so a renamed file cannot slip in.

Output format (all offsets in bytes; bit order MSB first, so the most
significant bit of a row is its leftmost pixel):

  0      8       magic "HKFONT16"
  8      32      half-width presence: code c (0-255) has a glyph when
                 byte[8 + c // 8] has bit (c % 8) set
  40     4096    half-width glyphs: 256 codes x 16 rows x 1 byte
  4136   1105    full-width presence: 8836 slots, slot s has a glyph when
                 byte[4136 + s // 8] has bit (s % 8) set
  5241   282752  full-width glyphs: 8836 slots x 16 rows x 2 bytes (big endian)
  287993         end of file

A full-width slot is lead_index * 188 + trail_index, where
  lead_index  = lead - 0x81 for leads 0x81-0x9F, lead - 0xE0 + 31 for 0xE0-0xEF
  trail_index = trail - 0x40 for trails 0x40-0x7E, trail - 0x41 for 0x80-0xFC
(47 leads x 188 trails, exactly the 94 x 94 cells of JIS X 0208). A glyph
present but blank (the spaces) has its presence bit set and zero rows.

The output depends only on the font files: running the tool again on the
same package gives the same bytes.
"""

import argparse
import gzip
import os
import struct
import sys

MAGIC = b"HKFONT16"
CELL_H = 16
HALF_CODES = 256
LEADS = list(range(0x81, 0xA0)) + list(range(0xE0, 0xF0))
TRAILS = list(range(0x40, 0x7F)) + list(range(0x80, 0xFD))
FULL_SLOTS = len(LEADS) * len(TRAILS)

# PCF table types and format bits.
PCF_PROPERTIES = 1 << 0
PCF_ACCELERATORS = 1 << 1
PCF_METRICS = 1 << 2
PCF_BITMAPS = 1 << 3
PCF_BDF_ENCODINGS = 1 << 5
PCF_BDF_ACCELERATORS = 1 << 8
PCF_COMPRESSED_METRICS = 0x100
PCF_BYTE_MASK = 1 << 2  # set: most significant byte first
PCF_BIT_MASK = 1 << 3  # set: most significant bit first


class PcfFont:
    """The glyphs of one PCF font as {code: [row bits, top row first]} in a
    cell of the given width and the font's full height."""

    def __init__(self, path):
        with gzip.open(path, "rb") if path.endswith(".gz") else open(path, "rb") as f:
            self.data = f.read()
        if self.data[:4] != b"\x01fcp":
            raise ValueError(f"{path}: not a PCF font")
        (count,) = struct.unpack_from("<i", self.data, 4)
        self.tables = {}
        for i in range(count):
            ttype, fmt, size, offset = struct.unpack_from("<iiii", self.data, 8 + 16 * i)
            self.tables[ttype] = (fmt, offset)
        self.path = path

    def _table(self, ttype):
        if ttype not in self.tables:
            raise ValueError(f"{self.path}: no table {ttype}")
        fmt, offset = self.tables[ttype]
        (inner,) = struct.unpack_from("<i", self.data, offset)
        if inner != fmt:
            raise ValueError(f"{self.path}: table {ttype} format mismatch")
        endian = ">" if fmt & PCF_BYTE_MASK else "<"
        return fmt, offset + 4, endian

    def properties(self):
        """The font's properties as {name: value} (strings or integers)."""
        _, pos, e = self._table(PCF_PROPERTIES)
        (n,) = struct.unpack_from(e + "i", self.data, pos)
        props = [struct.unpack_from(e + "iBi", self.data, pos + 4 + 9 * i) for i in range(n)]
        strings = pos + 4 + 9 * n + (4 - n % 4 if n % 4 else 0) + 4

        def string_at(offset):
            end = self.data.index(b"\0", strings + offset)
            return self.data[strings + offset:end].decode("latin-1")

        return {string_at(name): string_at(value) if is_string else value
                for name, is_string, value in props}

    def ascent(self):
        ttype = PCF_BDF_ACCELERATORS if PCF_BDF_ACCELERATORS in self.tables else PCF_ACCELERATORS
        _, pos, e = self._table(ttype)
        ascent, descent = struct.unpack_from(e + "ii", self.data, pos + 8)
        return ascent, descent

    def metrics(self):
        fmt, pos, e = self._table(PCF_METRICS)
        out = []
        if fmt & PCF_COMPRESSED_METRICS:
            (n,) = struct.unpack_from(e + "h", self.data, pos)
            pos += 2
            for i in range(n):
                lsb, rsb, width, asc, desc = (b - 0x80 for b in self.data[pos + 5 * i:pos + 5 * i + 5])
                out.append((lsb, rsb, width, asc, desc))
        else:
            (n,) = struct.unpack_from(e + "i", self.data, pos)
            pos += 4
            for i in range(n):
                lsb, rsb, width, asc, desc, _ = struct.unpack_from(e + "hhhhhH", self.data, pos + 12 * i)
                out.append((lsb, rsb, width, asc, desc))
        return out

    def bitmaps(self):
        """Each glyph's bitmap rows as bytes, most significant bit first."""
        fmt, pos, e = self._table(PCF_BITMAPS)
        (n,) = struct.unpack_from(e + "i", self.data, pos)
        offsets = struct.unpack_from(e + f"{n}i", self.data, pos + 4)
        sizes = struct.unpack_from(e + "4i", self.data, pos + 4 + 4 * n)
        start = pos + 4 + 4 * n + 16
        blob = bytearray(self.data[start:start + sizes[fmt & 3]])
        if not fmt & PCF_BIT_MASK:
            blob = bytearray(int(f"{b:08b}"[::-1], 2) for b in blob)
        unit = 1 << ((fmt >> 4) & 3)
        if unit > 1 and bool(fmt & PCF_BYTE_MASK) != bool(fmt & PCF_BIT_MASK):
            for i in range(0, len(blob) - unit + 1, unit):
                blob[i:i + unit] = blob[i:i + unit][::-1]
        return bytes(blob), offsets, 1 << (fmt & 3)

    def encodings(self):
        """{code: glyph index}; two-byte codes are byte1 << 8 | byte2."""
        _, pos, e = self._table(PCF_BDF_ENCODINGS)
        min2, max2, min1, max1, _default = struct.unpack_from(e + "5h", self.data, pos)
        cols = max2 - min2 + 1
        n = cols * (max1 - min1 + 1)
        indices = struct.unpack_from(e + f"{n}H", self.data, pos + 10)
        out = {}
        for i, g in enumerate(indices):
            if g != 0xFFFF:
                out[(min1 + i // cols) << 8 | (min2 + i % cols)] = g
        return out

    def glyphs(self, cell_w):
        ascent, descent = self.ascent()
        if ascent + descent != CELL_H:
            raise ValueError(f"{self.path}: font height {ascent + descent}, expected {CELL_H}")
        metrics = self.metrics()
        blob, offsets, pad = self.bitmaps()
        out = {}
        for code, g in self.encodings().items():
            lsb, rsb, _width, asc, desc = metrics[g]
            w, h = rsb - lsb, asc + desc
            stride = (w + 7) // 8
            stride = (stride + pad - 1) // pad * pad
            top = ascent - asc
            if lsb < 0 or rsb > cell_w or top < 0 or top + h > CELL_H:
                raise ValueError(f"{self.path}: glyph {code:#x} leaves its {cell_w}x{CELL_H} cell")
            rows = [0] * CELL_H
            for y in range(h):
                row = int.from_bytes(blob[offsets[g] + y * stride:offsets[g] + (y + 1) * stride], "big")
                row >>= stride * 8 - w  # the glyph's w pixels, leftmost highest
                rows[top + y] = row << (cell_w - rsb)
            out[code] = rows
        return out


def full_slot(lead, trail):
    li = lead - 0x81 if lead <= 0x9F else lead - 0xE0 + 31
    ti = trail - 0x40 if trail <= 0x7E else trail - 0x41
    return li * len(TRAILS) + ti


def jis_to_cp932(jis):
    """JIS X 0208 code (row + 0x20) << 8 | (cell + 0x20) to its CP932 code."""
    row, cell = (jis >> 8) - 0x20, (jis & 0xFF) - 0x20
    if not (1 <= row <= 94 and 1 <= cell <= 94):
        return None
    lead = (row + 1) // 2 + (0x80 if row <= 62 else 0xC0)
    if row % 2:
        trail = cell + 0x3F + (1 if cell >= 64 else 0)
    else:
        trail = cell + 0x9E
    return lead, trail


def build(fonts_dir):
    def load(name, cell_w, registry):
        font = PcfFont(os.path.join(fonts_dir, name + ".pcf.gz"))
        found = font.properties().get("CHARSET_REGISTRY")
        if found != registry:
            raise ValueError(f"{name}: charset {found}, expected {registry}")
        return font.glyphs(cell_w)

    roman = load("shnm8x16a", 8, "ISO8859")
    kana = load("shnm8x16r", 8, "JISX0201.1976")
    kanji = load("shnmk16", 16, "JISX0208.1983")

    half_present = bytearray(HALF_CODES // 8)
    half_rows = bytearray(HALF_CODES * CELL_H)
    for code in list(range(0x20, 0x7F)) + list(range(0xA1, 0xE0)):
        source = roman if code < 0x80 else kana
        if code not in source:
            continue
        half_present[code // 8] |= 1 << (code % 8)
        half_rows[code * CELL_H:(code + 1) * CELL_H] = bytes(source[code])

    full_present = bytearray((FULL_SLOTS + 7) // 8)
    full_rows = bytearray(FULL_SLOTS * CELL_H * 2)
    for jis in sorted(kanji):
        sj = jis_to_cp932(jis)
        if sj is None:
            raise ValueError(f"shnmk16: code {jis:#x} is outside JIS X 0208")
        s = full_slot(*sj)
        full_present[s // 8] |= 1 << (s % 8)
        full_rows[s * CELL_H * 2:(s + 1) * CELL_H * 2] = b"".join(r.to_bytes(2, "big") for r in kanji[jis])

    half_count = sum(bin(b).count("1") for b in half_present)
    full_count = sum(bin(b).count("1") for b in full_present)
    return MAGIC + half_present + half_rows + full_present + full_rows, half_count, full_count


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--fonts", default="/usr/share/fonts/X11/misc",
                        help="folder of the Shinonome .pcf.gz files (xfonts-shinonome)")
    parser.add_argument("--out", default=os.path.join(root, "src", "kit", "fonts", "shinonome16.bin"))
    args = parser.parse_args()
    try:
        data, half_count, full_count = build(args.fonts)
    except (OSError, ValueError, struct.error) as e:
        sys.exit(f"make_kit_font: {e}\n(install the Debian package xfonts-shinonome)")
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    with open(args.out, "wb") as f:
        f.write(data)
    print(f"{args.out}: {len(data)} bytes, {half_count} half-width and {full_count} full-width glyphs")


if __name__ == "__main__":
    main()
