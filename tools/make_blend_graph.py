#!/usr/bin/env python3
"""Builds GameData/EffectData/BlendGraph.bmp, the mask of the blended wipe.

    python3 tools/make_blend_graph.py [--check]

Standard library only. The mask is a 512x480 8-bit BMP with a grey palette: a
diamond that is darkest in the corners and lightest in the middle, with an
8x8 ordered dither on top, so the screen dissolves from the corners towards
the centre.

The wipe draws the captured screen through the mask with a border running
0, 16, ... 240 over its 16 frames and a border range of 255; a pixel of mask
level m shows with opacity (m + 255 - 2 * border) / 255, clamped to 0..1. Every
level is therefore kept at or below 225, so the last frame (border 240) is
fully black, and the levels span the whole of 0..225, so the wipe uses all of
its frames.

--check compares the file on disk with what would be generated and checks it,
writing nothing.
"""

import argparse
import os

from asset_files import bmp8_grey_bytes, read_bmp8_grey, sync_outputs

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = "GameData/EffectData/BlendGraph.bmp"
WIDTH, HEIGHT = 512, 480
TOP_LEVEL = 225        # the highest level the last wipe frame still hides
DITHER = 48            # peak-to-peak size of the dither, in levels


def bayer(n):
    """The n x n ordered-dither matrix (n a power of two), values 0..n*n-1."""
    if n == 1:
        return [[0]]
    half = bayer(n // 2)
    return [[4 * half[y % (n // 2)][x % (n // 2)] + (0, 2, 3, 1)[(y // (n // 2)) * 2 + x // (n // 2)]
             for x in range(n)] for y in range(n)]


def mask_pixels():
    matrix = bayer(8)
    cx, cy = (WIDTH - 1) / 2, (HEIGHT - 1) / 2
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            d = (abs(x - cx) / cx + abs(y - cy) / cy) / 2      # 0 in the centre, 1 in a corner
            noise = (matrix[y % 8][x % 8] / 63 - 0.5) * DITHER
            m = max(0, min(TOP_LEVEL, round(TOP_LEVEL * (1 - d) + noise)))
            row.append(m)
        rows.append(row)
    return rows


def opacity(level, border):
    return max(0.0, min(1.0, (level + 255 - border * (255 + 255) / 255) / 255))


def check(rows):
    assert (len(rows[0]), len(rows)) == (WIDTH, HEIGHT), "size"
    levels = set()
    for row in rows:
        levels.update(row)
    assert min(levels) == 0 and max(levels) == TOP_LEVEL, (min(levels), max(levels))
    assert len(levels) > 200, "too few levels for a smooth wipe"
    assert all(opacity(m, 0) == 1.0 for m in levels), "first frame not the whole screen"
    assert all(opacity(m, 240) == 0.0 for m in levels), "last frame not black"
    # Each frame of the wipe hides more of the screen than the one before.
    shown = [sum(opacity(row[x], border) for row in rows[::8] for x in range(0, WIDTH, 8))
             for border in range(0, 256, 16)]
    assert all(a > b for a, b in zip(shown, shown[1:])), shown


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="compare the file on disk with what would be generated; write nothing")
    args = parser.parse_args()
    sync_outputs(ROOT, {OUT: bmp8_grey_bytes(mask_pixels())}, args.check, "make_blend_graph.py")
    path = os.path.join(ROOT, OUT)
    with open(path, "rb") as f:
        check(read_bmp8_grey(f.read()))
    print("blend mask checked")


if __name__ == "__main__":
    main()
