#include "shell/bitmap_font.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kit/graphics.h"
#include "kit/image.h"
#include "support/bundled_assets.h"
#include "support/kit_fixture.h"

namespace {

using kit::Color;

enum Sheet { kHalfWhite, kHalfBlue, kInteger, kAlphabet, kHira, kKata, kSymbol };

constexpr int kMarkVoiced = 83;
constexpr int kMarkHalf = 84;
constexpr int kNoMark = -1;

const Color kSentinel = kit::rgb(250, 0, 250);  // what was on the screen before
const Color kInk = kit::rgb(40, 90, 200);       // the colour the text is drawn in

// The sheets as images, read independently of the font loader, so expected
// pixels come from the files themselves.
struct SheetImage {
  kit::Surface img;
  int across = 0;
  int w = 0;
  int h = 0;
  // The pixel (gx, gy) of glyph i.
  Color at(int glyph, int gx, int gy) const {
    return img.at((glyph % across) * w + gx, (glyph / across) * h + gy);
  }
};

class BitmapFont : public test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    resetBitmapFonts();
    test::copyBundled(dir(), test::kGlyphSheets);
    ASSERT_TRUE(loadBitmapFonts());
    const std::array<int, 7> across = {5, 5, 5, 13, 5, 5, 16};
    size_t i = 0;
    for (std::string_view path : test::kGlyphSheets) {
      SheetImage& s = sheets_[i];
      ASSERT_TRUE(kit::loadImageFile(path, s.img)) << path;
      s.across = across[i];
      s.w = 8;
      s.h = i < 2 ? 16 : 8;
      ++i;
    }
    kit::setDrawTarget(kit::kBackBuffer);
    kit::drawBox(0, 0, kit::kScreenWidth, kit::kScreenHeight, kSentinel, true);
  }
  void TearDown() override {
    resetBitmapFonts();
    KitTest::TearDown();
  }

  const kit::Surface& screen() { return *kit::graphSurface(kit::kBackBuffer); }

  // A KZ glyph at double size over a box of colour: its pure black strokes let
  // the colour through.
  void expectCell(int x, int y, Sheet sheet, int glyph, Color colour, const std::string& what) {
    const SheetImage& s = sheets_[sheet];
    for (int py = 0; py < 16; ++py) {
      for (int px = 0; px < 16; ++px) {
        const Color src = s.at(glyph, px / 2, py / 2);
        const Color want = src == 0 ? colour : src;
        const Color got = screen().at(x + px, y + py);
        if (got != want) {
          ADD_FAILURE() << what << ": glyph " << glyph << " of sheet " << sheet << " differs at ("
                        << px << ", " << py << "): 0x" << std::hex << got << " for 0x" << want;
          return;
        }
      }
    }
  }

  // A kana with its mark inside its own cell: the plain glyph two pixels
  // lower under a dark top, and the mark as ink of its own (at least a dot
  // of 2 x 2 pixels) in the cell's top right corner, which the glyph's
  // strokes may share.
  void expectInCellMark(int x, int y, Sheet sheet, int plain, Color colour, const std::string& what) {
    const SheetImage& s = sheets_[sheet];
    const auto inked = [colour](Color src) { return src == 0 ? colour : src; };
    int markInk = 0;
    for (int py = 0; py < 16; ++py) {
      for (int px = 0; px < 16; ++px) {
        const Color want = py < 2 ? inked(s.at(plain, 7, 7)) : inked(s.at(plain, px / 2, (py - 2) / 2));
        const Color got = screen().at(x + px, y + py);
        if (px >= 8 && py < 4) {
          markInk += got == colour && want != colour;
        } else if (got != want) {
          ADD_FAILURE() << what << ": differs at (" << px << ", " << py << "): 0x" << std::hex << got
                        << " for 0x" << want;
          return;
        }
      }
    }
    EXPECT_GE(markInk, 4) << what;
  }

  // Every pixel of the rectangle is colour.
  void expectFilled(int x, int y, int w, int h, Color colour, const std::string& what) {
    for (int py = y; py < y + h; ++py) {
      for (int px = x; px < x + w; ++px) {
        if (screen().at(px, py) != colour) {
          ADD_FAILURE() << what << ": pixel (" << px << ", " << py << ") is 0x" << std::hex
                        << screen().at(px, py) << ", not 0x" << colour;
          return;
        }
      }
    }
  }

  // A half-width digit drawn at natural size with black transparent, no box.
  void expectHalfDigit(int x, int y, Sheet sheet, int digit, const std::string& what) {
    const SheetImage& s = sheets_[sheet];
    for (int py = 0; py < 16; ++py) {
      for (int px = 0; px < 8; ++px) {
        const Color src = s.at(digit, px, py);
        const Color want = src == 0 ? kSentinel : src;
        if (screen().at(x + px, y + py) != want) {
          ADD_FAILURE() << what << ": digit " << digit << " differs at (" << px << ", " << py
                        << ")";
          return;
        }
      }
    }
  }

  std::array<SheetImage, 7> sheets_;
};

constexpr int X = 64;
constexpr int Y = 64;

TEST_F(BitmapFont, EachUnitDrawsItsGlyphAndMark) {
  struct Case {
    const char* text;
    Sheet sheet;
    int glyph;
    int mark;
  };
  const Case cases[] = {
      {"あ", kHira, 1, kNoMark},      {"ぁ", kHira, 0, kNoMark},
      {"か", kHira, 10, kNoMark},     {"が", kHira, 10, kMarkVoiced},
      {"っ", kHira, 34, kNoMark},     {"つ", kHira, 35, kNoMark},
      {"づ", kHira, 35, kMarkVoiced}, {"ど", kHira, 39, kMarkVoiced},
      {"は", kHira, 46, kNoMark},     {"ば", kHira, 46, kMarkVoiced},
      {"ぱ", kHira, 46, kMarkHalf},   {"ぽ", kHira, 58, kMarkHalf},
      {"ゃ", kHira, 66, kNoMark},     {"ん", kHira, 82, kNoMark},
      // The codes just before each voiced run have no mark.
      {"お", kHira, 9, kNoMark},      {"の", kHira, 45, kNoMark},
      {"オ", kKata, 9, kNoMark},      {"ノ", kKata, 45, kNoMark},
      {"ァ", kKata, 0, kNoMark},      {"ガ", kKata, 10, kMarkVoiced},
      {"ッ", kKata, 34, kNoMark},     {"ヅ", kKata, 35, kMarkVoiced},
      {"ド", kKata, 39, kMarkVoiced}, {"パ", kKata, 46, kMarkHalf},
      {"ボ", kKata, 58, kMarkVoiced}, {"ン", kKata, 83, kNoMark},
      {"Ａ", kAlphabet, 0, kNoMark},  {"Ｚ", kAlphabet, 25, kNoMark},
      {"０", kInteger, 0, kNoMark},   {"９", kInteger, 9, kNoMark},
      {"　", kSymbol, 0, kNoMark},    {"＆", kSymbol, 85, kNoMark},
      {"→", kSymbol, 104, kNoMark},   {"\x81\xAF", kSymbol, 111, kNoMark},
      {"DA", kHira, 31, kNoMark},     {"DO", kHira, 40, kNoMark},
      {"BU", kHira, 53, kNoMark},     {"do", kKata, 40, kNoMark},
  };
  for (const Case& c : cases) {
    kit::drawBox(0, 0, kit::kScreenWidth, kit::kScreenHeight, kSentinel, true);
    drawBitmapText(X, Y, c.text, kInk);
    const std::string what = test::utf8(c.text);
    expectCell(X, Y, c.sheet, c.glyph, kInk, what);
    if (c.mark == kNoMark)
      expectFilled(X, Y - 16, 16, 16, kSentinel, what + " (no mark above)");
    else
      expectCell(X, Y - 16, kHira, c.mark, kInk, what + " (mark)");
    expectFilled(X + 16, Y - 16, 16, 32, kSentinel, what + " (right of the cell)");
  }
}

TEST_F(BitmapFont, TwoLetterCodeFillsOneCellAndTakesNoMark) {
  drawBitmapText(X, Y, "BUき", kInk);
  expectCell(X, Y, kHira, 53, kInk, "BU");
  expectCell(X + 16, Y, kHira, 12, kInk, "き");
  expectFilled(X, Y - 16, 48, 16, kSentinel, "above");
}

TEST_F(BitmapFont, InCellMarksDrawTheVoicedKanaInItsOwnCell) {
  // Text on a window's top edge: each voiced kana is its plain glyph with
  // the mark inside its own cell, nothing in the row above; plain kana and
  // other codes as ever.
  drawBitmapText(X, Y, "ガぱかＡDA", kInk, VoicingMarks::InCell);
  expectInCellMark(X, Y, kKata, 10, kInk, "ガ");
  expectInCellMark(X + 16, Y, kHira, 46, kInk, "ぱ");
  expectCell(X + 32, Y, kHira, 10, kInk, "か");
  expectCell(X + 48, Y, kAlphabet, 0, kInk, "Ａ");
  expectCell(X + 64, Y, kHira, 31, kInk, "DA");
  expectFilled(X, Y - 16, 80, 16, kSentinel, "above");
  // The two marks differ, and a kept cell is the one drawn anew.
  const kit::Surface first = screen();
  int differ = 0;
  for (int py = 0; py < 4; ++py)
    for (int px = 8; px < 16; ++px) differ += first.at(X + px, Y + py) != first.at(X + 16 + px, Y + py);
  EXPECT_GT(differ, 0);
  kit::drawBox(0, 0, kit::kScreenWidth, kit::kScreenHeight, kSentinel, true);
  drawBitmapText(X, Y, "ガぱかＡDA", kInk, VoicingMarks::InCell);
  EXPECT_EQ(screen().px, first.px);
}

// A small picture of lit and unlit places, row by row.
using Dots = std::vector<std::vector<bool>>;

// Marks every place of the same kind as `lit` reachable from (x, y) in seen,
// through 8 neighbours (with diagonals) or 4.
void flood(const Dots& dots, bool lit, int x, int y, bool diagonals, Dots& seen) {
  std::vector<std::pair<int, int>> todo = {{x, y}};
  seen[y][x] = true;
  while (!todo.empty()) {
    const auto [cx, cy] = todo.back();
    todo.pop_back();
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = cx + dx, ny = cy + dy;
        if ((dx != 0 && dy != 0 && !diagonals) || ny < 0 || ny >= static_cast<int>(dots.size()) ||
            nx < 0 || nx >= static_cast<int>(dots[0].size()))
          continue;
        if (dots[ny][nx] != lit || seen[ny][nx]) continue;
        seen[ny][nx] = true;
        todo.push_back({nx, ny});
      }
    }
  }
}

// The pieces of lit places (touching at a corner joins them) and whether
// the lit places close in an unlit one (no way out to the edge through unlit
// places).
std::pair<int, bool> piecesAndHole(const Dots& dots) {
  const int h = static_cast<int>(dots.size()), w = static_cast<int>(dots[0].size());
  Dots seen(h, std::vector<bool>(w)), out(h, std::vector<bool>(w));
  int pieces = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (dots[y][x] && !seen[y][x]) {
        ++pieces;
        flood(dots, true, x, y, true, seen);
      }
      const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      if (edge && !dots[y][x] && !out[y][x]) flood(dots, false, x, y, false, out);
    }
  }
  bool hole = false;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) hole = hole || (!dots[y][x] && !out[y][x]);
  return {pieces, hole};
}

// The shapes of the marks inside a cell: the voicing mark is two dots side
// by side, the half-voicing mark a small ring around a hole, for hiragana and
// katakana alike. Were the two swapped, or drawn alike, "ガ" would read as
// "カ゜" or "パ" as "バ".
TEST_F(BitmapFont, InCellMarksAreTwoDotsForVoicingAndARingForHalfVoicing) {
  struct Case {
    const char* text;
    Sheet sheet;
    int plain;
    int pieces;
    bool hole;
  } cases[] = {
      {"ガ", kKata, 10, 2, false},
      {"パ", kKata, 46, 1, true},
      {"が", kHira, 10, 2, false},
      {"ぽ", kHira, 58, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test::utf8(c.text));
    kit::drawBox(0, 0, kit::kScreenWidth, kit::kScreenHeight, kSentinel, true);
    drawBitmapText(X, Y, c.text, kInk, VoicingMarks::InCell);
    // The mark: the ink in the cell's top right corner (x 8 to 15, y 0 to 3),
    // where these plain glyphs, two pixels lower, leave no stroke.
    const SheetImage& sheet = sheets_[c.sheet];
    Dots mark(4, std::vector<bool>(8));
    for (int py = 0; py < 4; ++py) {
      for (int px = 0; px < 8; ++px) {
        const Color glyph =
            py < 2 ? sheet.at(c.plain, 7, 7) : sheet.at(c.plain, (8 + px) / 2, (py - 2) / 2);
        ASSERT_NE(glyph, 0u) << "the plain glyph reaches the corner at " << px << "," << py;
        mark[py][px] = screen().at(X + 8 + px, Y + py) == kInk;
      }
    }
    const auto [pieces, hole] = piecesAndHole(mark);
    EXPECT_EQ(pieces, c.pieces);
    EXPECT_EQ(hole, c.hole);
  }
}

TEST_F(BitmapFont, MarkRecordsSeeEveryMarkDrawnAboveAndNest) {
  std::vector<kit::Rect> outer, inner;
  {
    VoicingMarkRecord a(outer);
    drawBitmapText(X, Y, "ガか", kInk);
    {
      VoicingMarkRecord b(inner);
      drawBitmapText(X, Y + 32, "かぽ", kInk);
      drawBitmapText(X, Y + 64, "ガ", kInk, VoicingMarks::InCell);  // no mark above
      noteVoicingMark({1, 2, 3, 4});
    }
    drawBitmapText(X, Y + 96, "ば", kInk);
  }
  drawBitmapText(X, Y + 128, "ば", kInk);  // no record open
  const std::vector<kit::Rect> both = {{X + 16, Y + 16, X + 32, Y + 32}, {1, 2, 3, 4}};
  EXPECT_EQ(inner, both);
  std::vector<kit::Rect> all = {{X, Y - 16, X + 16, Y}};
  all.insert(all.end(), both.begin(), both.end());
  all.push_back({X, Y + 80, X + 16, Y + 96});
  EXPECT_EQ(outer, all);
}

TEST_F(BitmapFont, BoxIsEightPixelsPerByte) {
  drawBitmapText(X, Y, "", kInk);
  expectFilled(0, 0, kit::kScreenWidth, kit::kScreenHeight, kSentinel, "empty text");

  drawBitmapText(X, Y, "あいう", kInk);
  expectCell(X, Y, kHira, 1, kInk, "あ");
  expectCell(X + 16, Y, kHira, 3, kInk, "い");
  expectCell(X + 32, Y, kHira, 5, kInk, "う");
  expectFilled(X + 48, Y, 1, 16, kSentinel, "right of the box");
  expectFilled(X - 1, Y, 1, 16, kSentinel, "left of the box");
  expectFilled(X, Y + 16, 48, 1, kSentinel, "below the box");

  // An odd byte at the end is a unit of its own that has no glyph; the box
  // still covers its 8 pixels.
  kit::drawBox(0, 0, kit::kScreenWidth, kit::kScreenHeight, kSentinel, true);
  drawBitmapText(X, Y, "ＡX", kInk);
  expectCell(X, Y, kAlphabet, 0, kInk, "Ａ");
  expectFilled(X + 16, Y, 8, 16, kInk, "odd byte");
  expectFilled(X + 24, Y, 8, 16, kSentinel, "past the box");

  // The text ends at a NUL byte.
  kit::drawBox(0, 0, kit::kScreenWidth, kit::kScreenHeight, kSentinel, true);
  drawBitmapText(X, Y, std::string_view("あ\0い", 5), kInk);
  expectCell(X, Y, kHira, 1, kInk, "あ");
  expectFilled(X + 16, Y, 16, 16, kSentinel, "after the NUL");
}

// Codes past the sheets' ends: only the box is drawn, and nothing is read
// outside the glyph tables (the sanitizer build would catch it).
// Glyphs are kept inked in a few colours; text in further colours, and cells
// cut by the screen's edge, must come out the same.
TEST_F(BitmapFont, EveryColourAndCellsAtTheEdgesLookTheSame) {
  for (int i = 0; i < 11; ++i) {
    const Color ink = kit::rgb(20 * i + 5, 255 - 17 * i, 60 + 9 * i);
    const int y = 40 + 36 * i;
    drawBitmapText(X, y, "がＡ", ink);
    expectCell(X, y, kHira, 10, ink, "が, colour " + std::to_string(i));
    expectCell(X, y - 16, kHira, kMarkVoiced, ink, "its mark, colour " + std::to_string(i));
    expectCell(X + 16, y, kAlphabet, 0, ink, "Ａ, colour " + std::to_string(i));
    drawBitmapText(X + 48, y, "ガ", ink, VoicingMarks::InCell);
    expectInCellMark(X + 48, y, kKata, 10, ink, "ガ with its mark in its cell, colour " + std::to_string(i));
  }
  // Cut at the left and right edges: the part inside is what a whole cell has there.
  kit::drawBox(0, 0, kit::kScreenWidth, kit::kScreenHeight, kSentinel, true);
  drawBitmapText(-8, Y, "ＡＡ", kInk);
  drawBitmapText(kit::kScreenWidth - 8, Y, "Ａ", kInk);
  drawBitmapText(X, Y, "Ａ", kInk);
  for (int py = 0; py < 16; ++py) {
    for (int px = 0; px < 8; ++px) {
      EXPECT_EQ(screen().at(px, Y + py), screen().at(X + 8 + px, Y + py)) << px << "," << py;
      EXPECT_EQ(screen().at(kit::kScreenWidth - 8 + px, Y + py), screen().at(X + px, Y + py))
          << px << "," << py;
    }
  }
  expectCell(8, Y, kAlphabet, 0, kInk, "second Ａ");
}

// Text in more colours than are kept inked draws each marked cell through a
// picture made for that one draw, which goes with the draw: frame after
// frame of text in twelve colours, the same ones or new ones each time,
// leaves the graphics as many as after the first.
TEST_F(BitmapFont, ColoursPastTheKeptOnesLeaveNoPictureBehind) {
  const auto frame = [](int n) {
    for (int i = 0; i < 12; ++i) {
      const Color ink = kit::rgb(10 + 20 * i, 200 - 15 * i, n);
      drawBitmapText(X, Y, "ガぽＡ", ink, VoicingMarks::InCell);
      drawBitmapText(X, Y + 48, "がぽＡ", ink);
    }
  };
  frame(0);  // the kept colours are inked once
  const size_t graphs = kit::graphCount();
  for (int n = 0; n < 10; ++n) frame(0);
  EXPECT_EQ(kit::graphCount(), graphs);
  for (int n = 1; n <= 10; ++n) frame(n);
  EXPECT_EQ(kit::graphCount(), graphs);
}

TEST_F(BitmapFont, UnitsWithoutGlyphsDrawOnlyTheBox) {
  const char* units[] = {
      "\x82\x40", "\x82\x4E", "\x82\x59", "\x82\x5F", "\x82\x7A", "\x82\x9E", "\x82\xF2",
      "\x82\xF3", "\x82\xFC", "\x83\x3F", "\x83\x94", "\x83\x95", "\x83\x96", "\x83\xFC",
      "\x81\x3F", "\x81\xB0", "\x81\xFC", "\x88\x9F", "\xFC\xFC", "AB",       "da",
      "Do",       "\x80\x80", "\xFF\xFF", "ｱｲ",
  };
  for (const char* u : units) {
    kit::drawBox(0, 0, kit::kScreenWidth, kit::kScreenHeight, kSentinel, true);
    drawBitmapText(X, Y, u, kInk);
    const std::string what = "unit " + test::utf8(u);
    expectFilled(X, Y, 16, 16, kInk, what);
    expectFilled(X, Y - 16, 16, 16, kSentinel, what + " (above)");
  }
}

TEST_F(BitmapFont, MissingSheetStopsTheLoadAtIt) {
  const char* messages[] = {
      "半角文字列のロードに失敗しました", "半角文字列のロードに失敗しました",
      "数字のロードに失敗しました",       "英字のロードに失敗しました",
      "ひらがなのロードに失敗しました",   "カタカナのロードに失敗しました",
      "記号のロードに失敗しました",
  };
  size_t i = 0;
  for (std::string_view path : test::kGlyphSheets) {
    test::copyBundled(dir(), test::kGlyphSheets);
    std::filesystem::remove(dir().path() / std::string(path));
    hb().clearBoxes();
    EXPECT_FALSE(loadBitmapFonts()) << path;
    ASSERT_EQ(hb().boxes().size(), 1u) << path;
    EXPECT_EQ(hb().boxes()[0].title, "エラー");
    EXPECT_EQ(hb().boxes()[0].text, std::string(messages[i]) + "\n" + std::string(path)) << path;
    ++i;
  }

  // Without the hiragana sheet: the sheets before it draw, it and the later
  // ones draw only their boxes (marks included).
  test::copyBundled(dir(), test::kGlyphSheets);
  std::filesystem::remove(dir().path() / "GameData/System/KZ_HIRA.bmp");
  EXPECT_FALSE(loadBitmapFonts());
  kit::drawBox(0, 0, kit::kScreenWidth, kit::kScreenHeight, kSentinel, true);
  drawBitmapText(X, Y, "１あアが＆", kInk);
  expectCell(X, Y, kInteger, 1, kInk, "１");
  expectFilled(X + 16, Y, 64, 16, kInk, "あアが＆");
  expectFilled(X + 48, Y - 16, 16, 16, kInk, "the mark's box");
  expectFilled(X, Y - 16, 48, 16, kSentinel, "no other marks");

  // All present again: a second load replaces the tables.
  test::copyBundled(dir(), test::kGlyphSheets);
  EXPECT_TRUE(loadBitmapFonts());
  drawBitmapText(X, Y, "あ", kInk);
  expectCell(X, Y, kHira, 1, kInk, "あ");
}

TEST_F(BitmapFont, HalfNumbers) {
  struct Case {
    int value;
    Color colour;
    Sheet sheet;
    std::vector<int> glyphs;
  };
  const Case cases[] = {
      {205, kit::rgb(255, 255, 255), kHalfWhite, {2, 0, 5}},
      {205, kit::rgb(0, 0, 255), kHalfBlue, {2, 0, 5}},
      {205, kit::rgb(255, 255, 254), kHalfBlue, {2, 0, 5}},
      {0, kit::rgb(255, 255, 255), kHalfWhite, {0}},
      // No minus sign in the sheets: its place shows the 0 glyph.
      {-12, kit::rgb(255, 255, 255), kHalfWhite, {0, 1, 2}},
      {INT_MIN, kit::rgb(255, 255, 255), kHalfWhite, {0, 2, 1, 4, 7, 4, 8, 3, 6, 4, 8}},
  };
  for (const Case& c : cases) {
    kit::drawBox(0, 0, kit::kScreenWidth, kit::kScreenHeight, kSentinel, true);
    drawHalfNumber(X, Y, c.value, c.colour);
    const std::string what = std::to_string(c.value);
    for (size_t i = 0; i < c.glyphs.size(); ++i)
      expectHalfDigit(X + 8 * static_cast<int>(i), Y, c.sheet, c.glyphs[i], what);
    const int end = X + 8 * static_cast<int>(c.glyphs.size());
    expectFilled(end, Y, 16, 16, kSentinel, what + " (past the last digit)");
  }
  // The two sheets really differ, so the choice of sheet above is seen.
  EXPECT_NE(sheets_[kHalfWhite].img.px, sheets_[kHalfBlue].img.px);
}

// A unit's glyph read the plain way: a straight offset into its sheet.
struct CellSpec {
  Sheet sheet;
  int glyph;
  int mark;
};
CellSpec plainCell(unsigned char a, unsigned char b) {
  if (a == 0x81) return {kSymbol, b - 0x40, kNoMark};
  if (a == 0x83) return {kKata, b - 0x40, kNoMark};
  if (b >= 0x9F) return {kHira, b - 0x9F, kNoMark};
  if (b >= 0x60) return {kAlphabet, b - 0x60, kNoMark};
  return {kInteger, b - 0x4F, kNoMark};
}

// A framed window of text as the title banner and the command windows draw
// it: frame pieces from the symbol sheet, a sentence of hiragana, katakana,
// letters, digits and symbols, voiced kana with their marks in the blank row
// above, and the half-width digits in both colours below. With HAKONIWA_SHOTS
// naming a folder, the picture is saved there for a person to look at; the
// test compares every pixel with one composed straight from the sheet files.
TEST_F(BitmapFont, FramedSentencePicture) {
  const std::string pad = "　";
  auto line = [&](std::string text) {
    int units = static_cast<int>(text.size()) / 2;
    while (units++ < 19) text += pad;
    return "”" + text + "＄";
  };
  std::string top = "＆", bottom = "）", blank = line("");
  for (int i = 0; i < 19; ++i) {
    top += "＃";
    bottom += "％";
  }
  top += "’";
  bottom += "（";
  const std::vector<std::string> rows = {
      top,
      blank,
      line("はこにわへ　ようこそ！"),
      blank,
      line("カタカナ　ゲーム　ＲＰＧ"),
      blank,
      line("ＨＰ：１２３／４５６　ＭＰ：７８９"),
      blank,
      line("がぎぐげご　パピプペポ"),
      blank,
      bottom,
  };
  const std::map<std::string, CellSpec> voiced = {
      {"ゲ", {kKata, 16, kMarkVoiced}}, {"が", {kHira, 10, kMarkVoiced}},
      {"ぎ", {kHira, 12, kMarkVoiced}}, {"ぐ", {kHira, 14, kMarkVoiced}},
      {"げ", {kHira, 16, kMarkVoiced}}, {"ご", {kHira, 18, kMarkVoiced}},
      {"パ", {kKata, 46, kMarkHalf}},   {"ピ", {kKata, 49, kMarkHalf}},
      {"プ", {kKata, 52, kMarkHalf}},   {"ペ", {kKata, 55, kMarkHalf}},
      {"ポ", {kKata, 58, kMarkHalf}},
  };
  const Color white = kit::rgb(255, 255, 255);
  const Color blue = kit::rgb(0, 0, 255);
  constexpr int WX = 8, WY = 8, W = 352, H = 216;
  constexpr int NY = WY + 16 * 11 + 8;

  kit::drawBox(0, 0, kit::kScreenWidth, kit::kScreenHeight, kit::rgb(0, 0, 0), true);
  for (size_t r = 0; r < rows.size(); ++r)
    drawBitmapText(WX, WY + 16 * static_cast<int>(r), rows[r], white);
  drawHalfNumber(WX, NY, 1234567890, white);
  drawHalfNumber(WX + 96, NY, 1234567890, blue);

  kit::Surface shot(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) shot.at(x, y) = screen().at(x, y);
  if (const char* folder = std::getenv("HAKONIWA_SHOTS")) {
    // Also three times larger, easier on the eye.
    kit::Surface large(3 * W, 3 * H);
    for (int y = 0; y < 3 * H; ++y)
      for (int x = 0; x < 3 * W; ++x) large.at(x, y) = shot.at(x / 3, y / 3);
    for (const auto& [surface, name] : {std::pair{&shot, "bitmap-text.png"},
                                        std::pair{&large, "bitmap-text-x3.png"}}) {
      std::string png;
      ASSERT_TRUE(kit::encodePng(*surface, png));
      std::ofstream(std::string(folder) + "/" + name, std::ios::binary)
          .write(png.data(), static_cast<long>(png.size()));
    }
  }

  // The same picture composed from the sheet images.
  kit::Surface want(W, H);
  auto putGlyph = [&](int x, int y, Sheet sheet, int glyph) {
    kit::fillRect(want, x, y, x + 16, y + 16, white);
    for (int py = 0; py < 16; ++py)
      for (int px = 0; px < 16; ++px) {
        const Color src = sheets_[sheet].at(glyph, px / 2, py / 2);
        if (src != 0) want.at(x + px, y + py) = src;
      }
  };
  for (size_t r = 0; r < rows.size(); ++r) {
    const int y = WY + 16 * static_cast<int>(r);
    for (size_t i = 0; i < rows[r].size(); i += 2) {
      const std::string unit = rows[r].substr(i, 2);
      const auto v = voiced.find(unit);
      const CellSpec c = v != voiced.end() ? v->second
                                           : plainCell(static_cast<unsigned char>(unit[0]),
                                                       static_cast<unsigned char>(unit[1]));
      const int x = WX + 8 * static_cast<int>(i);
      putGlyph(x, y, c.sheet, c.glyph);
      if (c.mark != kNoMark) putGlyph(x, y - 16, kHira, c.mark);
    }
  }
  for (int n = 0; n < 10; ++n)
    for (int py = 0; py < 16; ++py)
      for (int px = 0; px < 8; ++px) {
        const int digit = (n + 1) % 10;
        const Color w = sheets_[kHalfWhite].at(digit, px, py);
        const Color b = sheets_[kHalfBlue].at(digit, px, py);
        if (w != 0) want.at(WX + 8 * n + px, NY + py) = w;
        if (b != 0) want.at(WX + 96 + 8 * n + px, NY + py) = b;
      }

  int wrong = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (shot.at(x, y) != want.at(x, y) && wrong++ < 5)
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") of the framed sentence";
  EXPECT_EQ(wrong, 0);
}

}  // namespace
