// The software renderer's primitives, checked pixel by pixel.
#include "kit/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string>

namespace {

using kit::Surface;

constexpr uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF, K = 0;

// Rows of a surface as text: '.' black, 'r' 'g' 'b' 'w', '?' anything else.
std::string picture(const Surface& s) {
  std::string out;
  for (int y = 0; y < s.h; ++y) {
    for (int x = 0; x < s.w; ++x) {
      uint32_t p = s.at(x, y) & 0xFFFFFF;
      out += p == K ? '.' : p == R ? 'r' : p == G ? 'g' : p == B ? 'b' : p == W ? 'w' : '?';
    }
    out += '\n';
  }
  return out;
}

Surface filled(int w, int h, uint32_t c) {
  Surface s(w, h);
  std::fill(s.px.begin(), s.px.end(), c);
  return s;
}

TEST(Surface, BoxesExcludeRightAndBottomAndClip) {
  Surface s(6, 5);
  kit::fillRect(s, 1, 1, 3, 3, R);
  kit::outlineRect(s, 2, 0, 6, 4, G);
  kit::fillRect(s, -5, 4, 2, 99, B);  // clipped at the left and bottom
  EXPECT_EQ(picture(s),
            "..gggg\n"
            ".rg..g\n"
            ".rg..g\n"
            "..gggg\n"
            "bb....\n");
  Surface t(3, 3);
  kit::fillRect(t, 2, 2, 2, 3, W);    // empty: x1 == x2
  kit::outlineRect(t, 2, 2, 1, 1, W); // inverted: nothing
  kit::fillRect(t, 5, 5, 9, 9, W);    // entirely outside
  EXPECT_EQ(picture(t), "...\n...\n...\n");
}

TEST(Surface, LinesStopBeforeTheEndPoint) {
  Surface s(5, 4);
  kit::drawLineOn(s, 0, 0, 4, 0, R);
  kit::drawLineOn(s, 0, 1, 4, 3, G);
  kit::drawLineOn(s, 2, 2, 2, 2, B);  // zero length draws nothing
  EXPECT_EQ(picture(s),
            "rrrr.\n"
            "g....\n"
            ".gg..\n"
            "...g.\n");
}

TEST(Surface, FarOffLinesEndAndDrawTheirVisiblePart) {
  Surface s(8, 3);
  kit::drawLineOn(s, -2000000000, 1, 2000000000, 1, W);
  EXPECT_EQ(picture(s), "........\nwwwwwwww\n........\n");
  kit::drawLineOn(s, 100000, 100000, 200000, -300000, R);  // never crosses: nothing
  EXPECT_EQ(picture(s), "........\nwwwwwwww\n........\n");
}

TEST(Surface, TrianglesSharingAnEdgeNeitherOverlapNorLeaveGaps) {
  // Two triangles of a square, counted pixel by pixel.
  for (auto [x1, y1, x2, y2] : {std::array{0, 0, 7, 5}, std::array{1, 2, 6, 9}}) {
    Surface a(10, 10), b(10, 10);
    kit::fillTriangle(a, {x1, y1}, {x2, y1}, {x2, y2}, W);
    kit::fillTriangle(b, {x1, y1}, {x2, y2}, {x1, y2}, W);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) {
        int count = (a.at(x, y) != 0) + (b.at(x, y) != 0);
        bool inside = x >= x1 && x < x2 && y >= y1 && y < y2;
        EXPECT_EQ(count, inside ? 1 : 0) << x << "," << y;
      }
  }
}

TEST(Surface, TriangleWindingDoesNotMatterAndDegenerateDrawsNothing) {
  Surface cw(6, 6), ccw(6, 6), flat(6, 6);
  kit::fillTriangle(cw, {0, 0}, {6, 0}, {0, 6}, R);
  kit::fillTriangle(ccw, {0, 0}, {0, 6}, {6, 0}, R);
  EXPECT_EQ(picture(cw), picture(ccw));
  // The centre of (5, 0) lies on the long edge, which is not a top or left
  // edge, so the first row has five pixels.
  EXPECT_EQ(picture(cw).substr(0, 14), "rrrrr.\nrrrr..\n");
  kit::fillTriangle(flat, {0, 0}, {3, 3}, {5, 5}, R);
  EXPECT_EQ(picture(flat), picture(Surface(6, 6)));
}

TEST(Surface, KeyedDrawingSkipsPureBlackOnly) {
  Surface src(3, 1);
  src.px = {R, K, 0x010101};
  Surface keyed = filled(3, 1, B), opaque = filled(3, 1, B);
  kit::blit(keyed, src, 0, 0, kit::Transparency::Keyed);
  kit::blit(opaque, src, 0, 0, kit::Transparency::Opaque);
  EXPECT_EQ(keyed.px, (std::vector<uint32_t>{R, B, 0x010101}));
  EXPECT_EQ(opaque.px, (std::vector<uint32_t>{R, K, 0x010101}));
}

TEST(Surface, AlphaImagesBlendByTheirAlpha) {
  Surface src(4, 1);
  src.hasAlpha = true;
  src.px = {0xFF000000, 0x00FFFFFF, 0x80FFFFFF, 0xFFFF0000};  // opaque black, clear, half, red
  Surface dst = filled(4, 1, B);
  kit::blit(dst, src, 0, 0, kit::Transparency::Keyed);
  EXPECT_EQ(dst.px[0], K);   // opaque black is drawn: alpha decides, not the colour key
  EXPECT_EQ(dst.px[1], B);   // fully clear
  EXPECT_NEAR(kit::redOf(dst.px[2]), 128, 2);
  EXPECT_NEAR(kit::blueOf(dst.px[2]), 255, 1);
  EXPECT_EQ(dst.px[3], R);
  Surface plain = filled(4, 1, B);  // without transparency alpha is ignored
  kit::blit(plain, src, 0, 0, kit::Transparency::Opaque);
  EXPECT_EQ(plain.px, (std::vector<uint32_t>{K, W, W, R}));
}

TEST(Surface, BlitClipsOnEverySide) {
  Surface src(3, 3);
  src.px = {R, G, B, G, B, R, B, R, G};
  for (auto [x, y] : {std::pair{-2, -2}, {4, 4}, {-1, 3}, {3, -1}, {-100, 50}}) {
    Surface dst(5, 5);
    kit::blit(dst, src, x, y, kit::Transparency::Opaque);
    for (int py = 0; py < 5; ++py)
      for (int px = 0; px < 5; ++px) {
        int sx = px - x, sy = py - y;
        uint32_t want = (sx >= 0 && sx < 3 && sy >= 0 && sy < 3) ? src.at(sx, sy) : K;
        ASSERT_EQ(dst.at(px, py), want) << "at " << x << "," << y;
      }
  }
}

TEST(Surface, StretchDoublesEachPixel) {
  Surface src(2, 2);
  src.px = {R, K, G, B};
  Surface dst = filled(5, 5, W);
  kit::blitStretched(dst, src, 1, 1, 5, 5, kit::Transparency::Keyed);
  EXPECT_EQ(picture(dst),
            "wwwww\n"
            "wrrww\n"
            "wrrww\n"
            "wggbb\n"
            "wggbb\n");
}

// A source of distinct pixels with some pure black ones (and, with alpha,
// every kind of alpha), and a destination with a pattern of its own.
Surface patterned(int w, int h, uint32_t seed, bool alpha) {
  Surface s(w, h);
  s.hasAlpha = alpha;
  for (size_t i = 0; i < s.px.size(); ++i) {
    seed = seed * 1103515245u + 12345u;
    uint32_t p = (seed >> 8) & 0xFFFFFF;
    if (seed % 5 == 0) p = 0;
    if (alpha) p |= (seed % 3 == 0 ? 0xFF000000u : seed % 3 == 1 ? 0u : 0x7F000000u);
    s.px[i] = p;
  }
  return s;
}

TEST(Surface, DoublingTakesItsOwnPathWithTheGeneralResult) {
  struct Case {
    int w, h;   // source size
    int x, y;   // where the doubled picture's corner goes
  };
  // Odd and even corners, cut on every side, wider than one step of the
  // fast loop and narrower.
  const Case cases[] = {{1, 1, 3, 2},   {8, 8, 0, 0},   {8, 8, -3, -5},  {13, 5, 10, 1},
                        {13, 5, -1, 7}, {20, 3, 21, 9}, {7, 9, -14, -18}, {30, 2, -50, 0}};
  for (const Case& c : cases) {
    for (bool alpha : {false, true}) {
      for (auto t : {kit::Transparency::Opaque, kit::Transparency::Keyed}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.x << "," << c.y
                                        << (alpha ? " alpha" : "")
                                        << (t == kit::Transparency::Keyed ? " keyed" : ""));
        const Surface src = patterned(c.w, c.h, 7u + c.w, alpha);
        Surface fast = patterned(31, 17, 99, false), general = fast;
        kit::blitStretched(fast, src, c.x, c.y, c.x + 2 * c.w, c.y + 2 * c.h, t);
        kit::blitStretchedAnyFactor(general, src, c.x, c.y, c.x + 2 * c.w, c.y + 2 * c.h, t);
        EXPECT_EQ(fast.px, general.px);
      }
    }
  }
}

TEST(Surface, PartsAndRegionsCopyWhatLiesInsideBothSurfaces) {
  const Surface src = patterned(6, 5, 3, false);
  struct Case {
    kit::Rect part;
    int x, y;
  };
  const Case cases[] = {{{1, 1, 4, 3}, 2, 2},  {{-2, -1, 3, 9}, 0, 0}, {{4, 3, 9, 9}, 5, 4},
                        {{0, 0, 6, 5}, -3, -2}, {{2, 2, 2, 4}, 1, 1}, {{0, 0, 6, 5}, 9, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.part.x1 << "," << c.part.y1 << "-" << c.part.x2 << ","
                                    << c.part.y2 << " at " << c.x << "," << c.y);
    // blitPart: the part's pixel (sx, sy) lands at (x + sx - part.x1, y + sy - part.y1).
    Surface dst = filled(7, 6, W);
    kit::blitPart(dst, src, c.part, c.x, c.y, kit::Transparency::Opaque);
    for (int py = 0; py < dst.h; ++py)
      for (int px = 0; px < dst.w; ++px) {
        const int sx = px - c.x + c.part.x1, sy = py - c.y + c.part.y1;
        const bool in = sx >= std::max(c.part.x1, 0) && sx < std::min(c.part.x2, src.w) &&
                        sy >= std::max(c.part.y1, 0) && sy < std::min(c.part.y2, src.h);
        ASSERT_EQ(dst.at(px, py), in ? src.at(sx, sy) : W) << px << "," << py;
      }
    // copyRegion: the rectangle of src goes to (0, 0) of dst.
    Surface region = filled(4, 3, W);
    kit::copyRegion(region, src, c.part.x1, c.part.y1, c.part.x2, c.part.y2);
    for (int py = 0; py < region.h; ++py)
      for (int px = 0; px < region.w; ++px) {
        const int sx = c.part.x1 + px, sy = c.part.y1 + py;
        const bool in = sx >= 0 && sx < src.w && sy >= 0 && sy < src.h && sx < c.part.x2 &&
                        sy < c.part.y2;
        ASSERT_EQ(region.at(px, py), in ? src.at(sx, sy) : W) << px << "," << py;
      }
  }
}

TEST(Surface, QuadOnItsOwnRectangleEqualsAPlainBlit) {
  Surface src(4, 3);
  for (size_t i = 0; i < src.px.size(); ++i) src.px[i] = static_cast<uint32_t>(i * 0x102030 + 1);
  Surface quad(8, 8), plain(8, 8);
  kit::blitQuad(quad, src, {2, 3}, {6, 3}, {6, 6}, {2, 6}, kit::Transparency::Opaque);
  kit::blit(plain, src, 2, 3, kit::Transparency::Opaque);
  EXPECT_EQ(quad.px, plain.px);
}

TEST(Surface, ShearedQuadShiftsRowsLikeTheWarpBands) {
  // A band drawn on (s, 0), (w + s, 0), (w - s, h), (-s, h): row y of the
  // result is row y of the source shifted right by s - 2 s (y + 0.5) / h.
  const int w = 16, h = 4, s = 4;
  Surface src(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) src.at(x, y) = static_cast<uint32_t>(0x010000 * (x + 1) + y + 1);
  Surface dst(w, h);
  kit::blitQuad(dst, src, {s, 0}, {w + s, 0}, {w - s, h}, {-s, h}, kit::Transparency::Opaque);
  for (int y = 0; y < h; ++y) {
    double shift = s - 2.0 * s * (y + 0.5) / h;
    for (int x = 0; x < w; ++x) {
      int sx = static_cast<int>(std::floor(x + 0.5 - shift));
      uint32_t want = (sx >= 0 && sx < w) ? src.at(sx, y) : K;
      EXPECT_EQ(dst.at(x, y), want) << x << "," << y;
    }
  }
}

// A quad whose corners lie at the ends of int (a screen effect's corners
// computed from far-off values) draws the middle of its picture over the
// whole surface it covers.
TEST(Surface, AQuadWithCornersAtTheEndsOfIntDrawsItsMiddle) {
  Surface src(4, 4);
  for (size_t i = 0; i < src.px.size(); ++i) src.px[i] = static_cast<uint32_t>(i * 0x102030 + 1);
  Surface dst(8, 8);
  kit::blitQuad(dst, src, {INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX},
                {INT_MIN, INT_MAX}, kit::Transparency::Opaque);
  for (uint32_t p : dst.px) EXPECT_EQ(p, src.at(2, 2));
}

TEST(Surface, BlendMaskBorders) {
  // Mask levels 0, 128 and 255; source red over blue.
  Surface src = filled(3, 1, R);
  Surface mask(3, 1);
  mask.px = {0x000000, 0x808080, 0xFFFFFF};
  auto draw = [&](int border, int range) {
    Surface dst = filled(3, 1, B);
    kit::blitBlended(dst, src, 0, 0, mask, border, range, kit::Transparency::Opaque);
    return dst.px;
  };
  EXPECT_EQ(draw(0, 255), (std::vector<uint32_t>{R, R, R}));   // border 0 shows all
  EXPECT_EQ(draw(255, 255), (std::vector<uint32_t>{B, B, B})); // 255 hides all
  auto mid = draw(128, 255);                                    // dark hidden first
  EXPECT_EQ(mid[0], B);
  EXPECT_GT(kit::redOf(mid[2]), kit::redOf(mid[1]));
  EXPECT_GT(kit::redOf(mid[1]), 0);
  EXPECT_EQ(draw(130, 1), (std::vector<uint32_t>{B, B, R}));   // a hard edge
  // Keyed: black source pixels stay out whatever the mask says.
  Surface dst = filled(3, 1, B);
  Surface holey = filled(3, 1, R);
  holey.px[1] = K;
  kit::blitBlended(dst, holey, 0, 0, mask, 0, 255, kit::Transparency::Keyed);
  EXPECT_EQ(dst.px, (std::vector<uint32_t>{R, B, R}));
}

TEST(Surface, CopyRegionLeavesOutsideParts) {
  Surface src(3, 2);
  src.px = {R, G, B, B, G, R};
  Surface dst = filled(3, 3, W);
  kit::copyRegion(dst, src, 1, 0, 4, 3);  // only columns 1-2, rows 0-1 exist
  EXPECT_EQ(picture(dst), "gbw\ngrw\nwww\n");
}

TEST(Surface, EmptySurfacesDrawNothing) {
  Surface empty, dst = filled(2, 2, W);
  kit::blit(dst, empty, 0, 0, kit::Transparency::Opaque);
  kit::blitStretched(dst, empty, 0, 0, 2, 2, kit::Transparency::Opaque);
  kit::blitQuad(dst, empty, {0, 0}, {2, 0}, {2, 2}, {0, 2}, kit::Transparency::Opaque);
  kit::blitBlended(dst, empty, 0, 0, empty, 0, 255, kit::Transparency::Opaque);
  EXPECT_EQ(picture(dst), "ww\nww\n");
}

// A pixel is drawn only inside the area it may touch: the surface, or the
// limit set on it. The column just right of that area and the row just below
// it are outside: at the surface's width a pixel would otherwise land at the
// start of the next row, and past the surface's pixels on the last row.
TEST(Surface, APixelOnTheRightOrBottomEdgeOfItsAreaIsNotDrawn) {
  struct Case {
    const char* name;
    kit::Rect limit;  // empty: none
    int x, y;
    const char* after;
  };
  const char* const untouched = "....\n....\n....\n";
  const Case cases[] = {
      {"the surface's last pixel", {}, 3, 2, "....\n....\n...r\n"},
      {"right of the first row", {}, 4, 0, untouched},
      {"right of the last row", {}, 4, 2, untouched},
      {"below the last row", {}, 3, 3, untouched},
      {"a limit's last pixel", {1, 0, 3, 2}, 2, 1, "....\n..r.\n....\n"},
      {"right of a limit", {1, 0, 3, 2}, 3, 1, untouched},
      {"below a limit", {1, 0, 3, 2}, 2, 2, untouched},
  };
  for (const Case& c : cases) {
    Surface s(4, 3);
    if (c.limit.empty()) {
      kit::plotPixel(s, c.x, c.y, R);
    } else {
      kit::DrawLimit limit(s, c.limit);
      kit::plotPixel(s, c.x, c.y, R);
    }
    EXPECT_EQ(picture(s), c.after) << c.name;
  }
}

// Every primitive drawn part by part under limits that tile the surface
// leaves what it leaves drawn once; under one limit, the pixels inside come
// out as drawn once and the rest stay as they were. The ground is patterned
// so that transparency and blending show.
TEST(Surface, DrawingUnderLimitsEqualsDrawingOnce) {
  Surface img(7, 5);
  img.hasAlpha = false;
  for (int i = 0; i < 35; ++i) img.px[static_cast<size_t>(i)] = (i % 4 == 0) ? 0 : 0x102030u * (i % 7 + 1);
  Surface alpha = img;
  alpha.hasAlpha = true;
  for (size_t i = 0; i < alpha.px.size(); ++i) alpha.px[i] |= static_cast<uint32_t>(i * 37 % 256) << 24;
  Surface mask(7, 5);
  for (int i = 0; i < 35; ++i) mask.px[static_cast<size_t>(i)] = static_cast<uint32_t>(i * 7) * 0x010101u;
  using Draw = void (*)(Surface&, const Surface&, const Surface&, const Surface&);
  const std::pair<const char*, Draw> draws[] = {
      {"fill", [](Surface& d, const Surface&, const Surface&, const Surface&) { kit::fillRect(d, -3, 2, 19, 11, R); }},
      {"outline", [](Surface& d, const Surface&, const Surface&, const Surface&) { kit::outlineRect(d, 1, 1, 18, 13, G); }},
      {"pixel", [](Surface& d, const Surface&, const Surface&, const Surface&) { kit::plotPixel(d, 9, 7, B); }},
      {"line", [](Surface& d, const Surface&, const Surface&, const Surface&) { kit::drawLineOn(d, -4, 15, 21, -2, W); }},
      {"far line", [](Surface& d, const Surface&, const Surface&, const Surface&) { kit::drawLineOn(d, -900000, 3, 900000, 11, W); }},
      {"triangle", [](Surface& d, const Surface&, const Surface&, const Surface&) { kit::fillTriangle(d, {-2, 1}, {19, 5}, {6, 16}, B); }},
      {"opaque image", [](Surface& d, const Surface& s, const Surface&, const Surface&) { kit::blit(d, s, 5, 4, kit::Transparency::Opaque); }},
      {"keyed image", [](Surface& d, const Surface& s, const Surface&, const Surface&) { kit::blit(d, s, 9, 6, kit::Transparency::Keyed); }},
      {"alpha image", [](Surface& d, const Surface&, const Surface& a, const Surface&) { kit::blit(d, a, 3, 8, kit::Transparency::Keyed); }},
      {"image part", [](Surface& d, const Surface& s, const Surface&, const Surface&) { kit::blitPart(d, s, {1, 1, 9, 4}, 11, 2, kit::Transparency::Keyed); }},
      {"doubled", [](Surface& d, const Surface& s, const Surface&, const Surface&) { kit::blitStretched(d, s, 3, 3, 17, 13, kit::Transparency::Keyed); }},
      {"doubled opaque", [](Surface& d, const Surface& s, const Surface&, const Surface&) { kit::blitStretched(d, s, -1, 2, 13, 12, kit::Transparency::Opaque); }},
      {"stretched", [](Surface& d, const Surface& s, const Surface&, const Surface&) { kit::blitStretched(d, s, 2, 1, 19, 14, kit::Transparency::Keyed); }},
      {"quad", [](Surface& d, const Surface& s, const Surface&, const Surface&) { kit::blitQuad(d, s, {3, 1}, {17, 4}, {15, 14}, {1, 11}, kit::Transparency::Keyed); }},
      {"blend", [](Surface& d, const Surface& s, const Surface&, const Surface& m) { kit::blitBlended(d, s, 6, 5, m, 100, 60, kit::Transparency::Keyed); }},
  };
  Surface ground(20, 15);
  for (size_t i = 0; i < ground.px.size(); ++i) ground.px[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
  for (const auto& [name, draw] : draws) {
    Surface once = ground;
    draw(once, img, alpha, mask);
    Surface parts = ground;
    for (int y = 0; y < 15; y += 4) {
      for (int x = 0; x < 20; x += 6) {
        kit::DrawLimit limit(parts, {x, y, x + 6, y + 4});
        draw(parts, img, alpha, mask);
      }
    }
    EXPECT_EQ(parts.px, once.px) << name;
    Surface inside = ground;
    {
      kit::DrawLimit limit(inside, {4, 3, 13, 9});
      draw(inside, img, alpha, mask);
    }
    for (int y = 0; y < 15; ++y) {
      for (int x = 0; x < 20; ++x) {
        const bool in = x >= 4 && x < 13 && y >= 3 && y < 9;
        ASSERT_EQ(inside.at(x, y), in ? once.at(x, y) : ground.at(x, y)) << name << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
