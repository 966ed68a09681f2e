#include "kit/font.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "kit/graphics.h"
#include "support/kit_fixture.h"

namespace {

constexpr kit::Color kInk = kit::rgb(255, 255, 255);
constexpr kit::Color kEdge = kit::rgb(255, 0, 0);
constexpr kit::Color kPaper = kit::rgb(0, 0, 64);

// The glyph file read straight from the source tree, decoded here without the
// kit's code: the reference the drawn pixels are compared with.
class GlyphFile {
 public:
  GlyphFile() {
    std::ifstream in(HAKONIWA_SOURCE_DIR "/src/kit/fonts/shinonome16.bin", std::ios::binary);
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool loaded() const { return data_.size() == 287993 && data_.compare(0, 8, "HKFONT16") == 0; }

  // The lit pixels of a glyph as (column, row), or nothing when absent.
  std::vector<std::pair<int, int>> pixels(int code) const {
    std::vector<std::pair<int, int>> out;
    if (code < 0x100) {
      if (!bit(8, code)) return out;
      for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 8; ++c)
          if (byte(40 + code * 16 + r) >> (7 - c) & 1) out.push_back({c, r});
      return out;
    }
    int s = slot(code);
    if (s < 0 || !bit(4136, s)) return out;
    for (int r = 0; r < 16; ++r) {
      int row = byte(5241 + s * 32 + 2 * r) << 8 | byte(5241 + s * 32 + 2 * r + 1);
      for (int c = 0; c < 16; ++c)
        if (row >> (15 - c) & 1) out.push_back({c, r});
    }
    return out;
  }

 private:
  // Slots run through the leads 81-9F, E0-EF and for each the trails 40-FC
  // without 7F, in order.
  static int slot(int code) {
    int s = 0;
    for (int lead = 0x81; lead <= 0xEF; ++lead) {
      if (lead > 0x9F && lead < 0xE0) continue;
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        if (trail == 0x7F) continue;
        if ((lead << 8 | trail) == code) return s;
        ++s;
      }
    }
    return -1;
  }
  int byte(int at) const { return static_cast<unsigned char>(data_[at]); }
  bool bit(int base, int index) const { return byte(base + index / 8) >> (index % 8) & 1; }

  std::string data_;
};

const GlyphFile& glyphFile() {
  static const GlyphFile f;
  return f;
}

struct Placed {
  int code;
  int x, y;
};

// What drawing the placed glyphs on `base` must give: strokes in ink, and the
// 8 neighbours of every stroke pixel that are not strokes themselves in edge.
kit::Surface expectedImage(const kit::Surface& base, const std::vector<Placed>& glyphs) {
  std::set<std::pair<int, int>> strokes;
  for (const Placed& g : glyphs)
    for (auto [c, r] : glyphFile().pixels(g.code)) strokes.insert({g.x + c, g.y + r});
  kit::Surface out = base;
  auto put = [&](int x, int y, kit::Color col) {
    if (x >= 0 && y >= 0 && x < out.w && y < out.h) out.at(x, y) = col;
  };
  for (auto [x, y] : strokes)
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (!strokes.count({x + dx, y + dy})) put(x + dx, y + dy, kEdge);
  for (auto [x, y] : strokes) put(x, y, kInk);
  return out;
}

// Empty when equal, else the first differing pixels.
std::string differences(const kit::Surface& got, const kit::Surface& want) {
  std::ostringstream out;
  int shown = 0;
  for (int y = 0; y < want.h; ++y)
    for (int x = 0; x < want.w; ++x)
      if (got.at(x, y) != want.at(x, y) && shown++ < 8)
        out << "(" << x << "," << y << ") got " << std::hex << got.at(x, y) << " want "
            << want.at(x, y) << std::dec << "; ";
  return out.str();
}

class FontTest : public test::KitTest {
 protected:
  void SetUp() override {
    test::KitTest::SetUp();
    ASSERT_TRUE(glyphFile().loaded()) << "src/kit/fonts/shinonome16.bin missing or malformed";
    kit::drawBox(0, 0, kit::kScreenWidth, kit::kScreenHeight, kPaper, true);
  }
  const kit::Surface& screen() { return kit::detail::backBuffer(); }

  // Draws text and checks the whole screen against the placed glyphs.
  void expectDrawn(int x, int y, const std::string& text, const std::vector<Placed>& glyphs) {
    kit::Surface want = expectedImage(screen(), glyphs);
    kit::drawText(x, y, text, kInk, kEdge);
    EXPECT_EQ(differences(screen(), want), "") << test::utf8(text);
  }

  int countColour(kit::Color c) {
    int n = 0;
    for (uint32_t p : screen().px) n += p == c;
    return n;
  }
};

// The glyph file itself: shapes whose form is known, so a wrong mapping or a
// blank file is caught even though the drawing tests use the same file.
TEST_F(FontTest, KnownGlyphsHaveTheirShapes) {
  struct Case {
    const char* text;
    int minPixels, maxPixels, cellWidth;
  };
  for (Case c : {Case{"A", 15, 50, 8}, Case{"あ", 30, 110, 16}, Case{"ｱ", 8, 40, 8},
                 Case{"表", 40, 130, 16}, Case{"ソ", 10, 50, 16}}) {
    std::string text = c.text;
    int code = text.size() == 1
                   ? static_cast<unsigned char>(text[0])
                   : static_cast<unsigned char>(text[0]) << 8 | static_cast<unsigned char>(text[1]);
    auto px = glyphFile().pixels(code);
    EXPECT_GE(static_cast<int>(px.size()), c.minPixels) << c.text;
    EXPECT_LE(static_cast<int>(px.size()), c.maxPixels) << c.text;
    for (auto [x, y] : px) EXPECT_TRUE(x < c.cellWidth && y < 16) << c.text;
  }
  // "一" is one horizontal stroke, "｜" one vertical, "\" falls to the right.
  std::set<int> rows, cols;
  for (auto [x, y] : glyphFile().pixels(0x88EA)) rows.insert(y);
  for (auto [x, y] : glyphFile().pixels(0x8162)) cols.insert(x);
  EXPECT_LE(rows.size(), 2u);
  EXPECT_EQ(cols.size(), 1u);
  auto back = glyphFile().pixels(0x5C);
  ASSERT_GE(back.size(), 6u);
  EXPECT_LT(back.front().first, back.back().first);
  EXPECT_LT(back.front().second, back.back().second);
}

TEST_F(FontTest, DrawsGlyphsWithEdgeUnderStrokes) {
  // A half-width and a full-width glyph, lit inside their cells plus the edge.
  expectDrawn(100, 50, "A", {{'A', 100, 50}});
  expectDrawn(200, 50, "あ", {{0x82A0, 200, 50}});
  for (int y = 0; y < kit::kScreenHeight; ++y)
    for (int x = 0; x < kit::kScreenWidth; ++x) {
      bool inA = x >= 99 && x <= 108 && y >= 49 && y <= 66;
      bool inHiragana = x >= 199 && x <= 216 && y >= 49 && y <= 66;
      if (!inA && !inHiragana) {
        ASSERT_EQ(screen().at(x, y), kPaper) << x << "," << y;
      }
    }
  EXPECT_GT(countColour(kInk), 15 + 30);
  EXPECT_GT(countColour(kEdge), countColour(kInk));
}

TEST_F(FontTest, LaysOutMixedTextAndLines) {
  // "ソ" and "表" end in 0x5C, which must stay part of the character; "ム"
  // (83 80) follows the gap at trail 7F, "熙" (EA A4) the gap in lead bytes.
  expectDrawn(10, 20, "Aあソ\n表b\n\nｱム熙",
              {{'A', 10, 20},
               {0x82A0, 18, 20},
               {0x835C, 34, 20},
               {0x955C, 10, 36},
               {'b', 26, 36},
               {0xB1, 10, 68},
               {0x8380, 18, 68},
               {0xEAA4, 34, 68}});
}

TEST_F(FontTest, NeighbouringEdgesNeverCoverStrokes) {
  // "━" runs to both sides of its cell, "■" nearly fills it: each one's edge
  // reaches into the next cell, where the neighbour's strokes must win.
  ASSERT_TRUE(kit::fontHasGlyph(0x84AA));
  expectDrawn(30, 100, "━━■■__",
              {{0x84AA, 30, 100},
               {0x84AA, 46, 100},
               {0x81A1, 62, 100},
               {0x81A1, 78, 100},
               {'_', 94, 100},
               {'_', 102, 100}});
  expectDrawn(30, 200, "━\n━", {{0x84AA, 30, 200}, {0x84AA, 30, 216}});
}

TEST_F(FontTest, CharactersWithoutGlyphDrawNothingButAdvance) {
  struct Case {
    std::string text;
    std::vector<Placed> glyphs;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"A\x85\x40" "B", {{'A', 0, 0}, {'B', 24, 0}}},       // unassigned JIS row
      {"\xFA\x40" "B", {{'B', 16, 0}}},                      // IBM extension
      {"\x81\x7F" "B", {{'B', 16, 0}}},                      // 7F is no trail: two one-byte codes
      {"\x82\n" "B", {{'B', 0, 16}}},                        // lead byte before a line feed
      {"\tB\x80\xA0\x7F" "C", {{'B', 8, 0}, {'C', 40, 0}}},  // control and unassigned bytes
      {"A\x82", {{'A', 0, 0}}},                              // lone lead byte at the end
  };
  // clang-format on
  int y = 10;
  for (const Case& c : cases) {
    std::vector<Placed> at = c.glyphs;
    for (Placed& p : at) {
      p.x += 300;
      p.y += y;
    }
    expectDrawn(300, y, c.text, at);
    y += 40;
  }
}

TEST_F(FontTest, ClipsAtTheTargetBorder) {
  expectDrawn(-5, -7, "あA", {{0x82A0, -5, -7}, {'A', 11, -7}});
  expectDrawn(805, 470, "表A", {{0x955C, 805, 470}, {'A', 821, 470}});
  // "A" reaches column 6 of its cell: at x = -7 only its edge shows, at column 0.
  expectDrawn(-7, 100, "A\nA", {{'A', -7, 100}, {'A', -7, 116}});
  EXPECT_EQ(screen().at(0, 110), kEdge);
  expectDrawn(812, 480, "あ", {{0x82A0, 812, 480}});
  kit::Surface before = screen();
  kit::drawText(INT_MAX - 4, INT_MAX - 4, "あいう\nえお", kInk, kEdge);
  kit::drawText(INT_MIN, INT_MIN, "あいう\nえお", kInk, kEdge);
  kit::drawText(INT_MIN, 100, std::string(1000, 'A'), kInk, kEdge);
  EXPECT_EQ(differences(screen(), before), "");

  // On a small graphic only the graphic changes.
  int g = kit::makeGraph(10, 10);
  ASSERT_TRUE(kit::setDrawTarget(g));
  kit::drawText(2, 3, "あ", kInk, kEdge);
  ASSERT_TRUE(kit::setDrawTarget(kit::kBackBuffer));
  EXPECT_EQ(differences(screen(), before), "");
  kit::Surface want = expectedImage(kit::Surface(10, 10), {{0x82A0, 2, 3}});
  EXPECT_EQ(differences(*kit::graphSurface(g), want), "");
}

TEST_F(FontTest, TextWidthIsTheLongestLine) {
  struct Case {
    std::string text;
    int width;
  };
  for (const Case& c : std::vector<Case>{{"", 0},
                                         {"A", 8},
                                         {"あ", 16},
                                         {"Aあ1", 32},
                                         {"ソ表", 32},
                                         {"ab\nあいう\nc", 48},
                                         {"あいう\nab", 48},
                                         {"\n\n", 0},
                                         {"ｱｲ", 16},
                                         {"\x85\x40", 16},
                                         {"A\x82", 16},
                                         {"\x82\nAB", 16}}) {
    EXPECT_EQ(kit::getTextWidth(c.text), c.width) << test::utf8(c.text);
  }
}

TEST_F(FontTest, GlyphTable) {
  struct Case {
    int code;
    bool has;
  };
  for (Case c :
       {Case{'A', true}, {' ', true},     {'~', true},     {0x5C, true},     {'\n', false},
        {0x00, false},   {0x7F, false},   {0x80, false},   {0xA0, false},    {0xA1, true},
        {0xDF, true},    {0x82, false},   {0xE0, false},   {0xFD, false},    {0x8140, true},
        {0x82A0, true},  {0x835C, true},  {0x955C, true},  {0x889F, true},   {0xEAA4, true},
        {0xEAA5, false}, {0x8540, false}, {0x817F, false}, {0x8240, false},  {0xFA40, false},
        {0xF040, false}, {0x2041, false}, {-1, false},     {0x10000, false}, {INT_MIN, false}}) {
    EXPECT_EQ(kit::fontHasGlyph(c.code), c.has) << std::hex << c.code;
  }
  // Every JIS X 0208 character lands on its own code: none lost to a
  // collision; and the half-width set is ASCII plus the 63 kana.
  int half = 0, full = 0;
  for (int code = 0; code < 0x100; ++code) half += kit::fontHasGlyph(code);
  for (int code = 0x100; code <= 0xFFFF; ++code) full += kit::fontHasGlyph(code);
  EXPECT_EQ(half, 95 + 63);
  EXPECT_EQ(full, 6879);
}

}  // namespace
