// The book and map windows: the save-book deletion window of the title, the
// monster book's index and pages, and the map window with its party marker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/field_map.h"
#include "kinds_fixture.h"
#include "menus/file_data_cmd.h"
#include "menus/map_cmd.h"
#include "menus/mons_dic_cmd.h"
#include "shell/text_format.h"

namespace {

using test::utf8;

class BookMapWindowsTest : public test::KindsTest {};

// A colour as the surface stores it, without its alpha.
uint32_t rgb24(int r, int g, int b) { return kit::rgb(r, g, b) & 0xFFFFFF; }

TEST_F(BookMapWindowsTest, FileDataShowsTheBookToDelete) {
  FileDataCmd w;
  EXPECT_EQ(w.getCmdNum(), 5);
  w.setValuable("playtime", std::string("０１：２３"));
  w.setValuable("ゆう　　", 1);
  const std::vector<std::string> want = {"ぼうけんのしょ：２", "ゆう　　　０１：２３",
                                         "のぼうけんのしょを", "　　けします。", "　いいですか？"};
  ASSERT_EQ(w.getCmdNum(), 5);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(utf8(w.getLabel(i)), utf8(want[static_cast<size_t>(i)])) << i;
  EXPECT_EQ(w.getName(), "FileData");
  EXPECT_EQ(w.getX(), 128);
  EXPECT_EQ(w.getY(), 224);
  EXPECT_EQ(w.getWidth(), 14);
  EXPECT_EQ(w.getHeight(), 12);
  w.open();
  clearScreen();
  w.Draw(true);
  EXPECT_TRUE(shows(128, 224 + 32, "”"));
  EXPECT_TRUE(shows(128 + 32, 224 + 32, "ぼうけんのしょ：２"));
  EXPECT_TRUE(isBlack(128 + 16, 224 + 32));  // no cursor
  // The book number in full-width digits of any length, and a name that
  // holds a format directive shown as it stands.
  w.setValuable("%d", 11);
  EXPECT_EQ(utf8(w.getLabel(0)), utf8("ぼうけんのしょ：１２"));
  EXPECT_EQ(utf8(w.getLabel(1)), utf8("%d　０１：２３"));
}

TEST_F(BookMapWindowsTest, MonsterBookIndexHidesTheUndefeated) {
  for (int i = 0; i < 3; ++i) world().addDefeatCount(kFive);
  for (int i = 0; i < 12345; ++i) world().addDefeatCount(kGiant);
  MonsDicContentsCmd w;
  w.setCmd("MD_Contents", -1);
  w.setTitle("モンスターずかん", 4);
  w.setKind("MD_Contents");
  w.setPos(32, 96);
  w.setWidth(15);
  w.setColumn(1);
  w.setColumnX(2, 0);
  w.setPageSize(10);
  EXPECT_EQ(w.getCmdNum(), 4);
  const std::vector<std::string> want = {
      "ドラキーマ　　　　　　３",      // padded to 8, then 4 places
      "メタルスライムキング２３４５",  // 10 characters: no blanks; the last four digits
      "？？？？？？？", "？？？？？？？"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(w.isEnable(i)) << i;
    EXPECT_EQ(utf8(w.getLabel(i)), utf8(want[static_cast<size_t>(i)])) << i;
  }
  // Never defeated, still chosen.
  w.open();
  w.setCursor(2);
  press(kDecide);
  EXPECT_EQ(w.select(-1), 2);
}

TEST_F(BookMapWindowsTest, MonsterBookPageShowsOneMonster) {
  MonsDicPageCmd w;
  w.setCmd("MD_Page", -1);
  w.setKind("MD_Page");
  w.setCmdNum(11);
  w.setPos(64, 32);
  w.setWidth(25);
  w.setHeight(24);
  w.setColumn(-1);
  w.setColumnX(14, 0);
  w.setPageSize(0);
  w.setCursorMode(0);
  w.setValuable("MonsID", kFive);
  const Monster& m = w.getMonster();
  ASSERT_EQ(utf8(m.getName()), utf8(kFiveName));
  const std::vector<std::string> lines = {kFiveName,
                                          "ＬＶ：１２",
                                          "ＨＰ　　：３２１",
                                          "ＭＰ　　：　　０",
                                          "こうげき：" + intToWide(m.getEffStatus().getAtk(), 3),
                                          "しゅび　：" + intToWide(m.getEffStatus().getDef(), 3),
                                          "すばやさ：" + intToWide(m.getEffStatus().getDex(), 3),
                                          "ＥＸＰ　：　７７",
                                          "ＧＯＬＤ：　　５",
                                          "たから　：",
                                          "　ゆびわ"};
  EXPECT_EQ(m.getEffStatus().getAtk(), 5);
  for (int i = 0; i < 11; ++i)
    EXPECT_EQ(utf8(w.getLabel(i)), utf8(lines[static_cast<size_t>(i)])) << i;
  // Any other index repeats the line built last.
  (void)w.getLabel(3);
  EXPECT_EQ(utf8(w.getLabel(11)), utf8(lines[3]));
  EXPECT_EQ(utf8(w.getLabel(-1)), utf8(lines[3]));

  // 25 characters: 10, 10 and 5; the picture of two cells centred.
  const std::string book = kBookText;
  EXPECT_EQ(utf8(w.getLine(0)), utf8(book.substr(0, 20)));
  EXPECT_EQ(utf8(w.getLine(1)), utf8(book.substr(20, 20)));
  EXPECT_EQ(utf8(w.getLine(2)), utf8(book.substr(40)));
  EXPECT_EQ(w.getLine(3), "");
  EXPECT_EQ(w.getLine(4), "");
  EXPECT_EQ(w.getPictureOffset(), 80);

  w.open();
  clearScreen();
  w.Draw(true);
  EXPECT_TRUE(shows(64, 32, "＆＃＃＃＃＃＃＃＃＃＃’＆"));
  EXPECT_TRUE(shows(64, 32 + 192, "＆"));
  EXPECT_TRUE(shows(64 + 16 * 14, 32 + 32 + 32 * 2, lines[2]));
  EXPECT_TRUE(shows(64 + 16, 32 + 224 + 32, book.substr(20, 20)));
  // The picture at double size, standing on y + 176.
  const uint32_t colour = test::monsterColour(kFive) & 0xFFFFFF;
  EXPECT_EQ(back().at(64 + 80, 32 + 175) & 0xFFFFFF, colour);
  EXPECT_EQ(back().at(64 + 80 + 31, 32 + 144) & 0xFFFFFF, colour);
  EXPECT_NE(back().at(64 + 80 + 32, 32 + 160) & 0xFFFFFF, colour);
  EXPECT_NE(back().at(64 + 80, 32 + 143) & 0xFFFFFF, colour);

  // Wide pictures start left of the box; a treasure naming no item shows
  // no name; a kind outside the book is refused.
  struct Case {
    int kind;
    int offset;
  };
  for (const Case& c : {Case{kBig, 0}, Case{kGiant, -128}}) {
    w.setValuable("MonsID", c.kind);
    EXPECT_EQ(w.getPictureOffset(), c.offset) << c.kind;
  }
  EXPECT_EQ(utf8(w.getLabel(10)), utf8("　"));
  w.setValuable("MonsID", 4);
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(w.getMonster().getID(), kGiant);
  w.setValuable("Other", kFive);
  EXPECT_EQ(w.getMonster().getID(), kGiant);

  struct Step {
    int key;
    int answer;
  };
  for (const Step& s :
       {Step{kit::key::Right, -19}, Step{kit::key::Left, -18}, Step{kCancel, -2}, Step{0, -1}}) {
    press(s.key);
    EXPECT_EQ(w.select(-1), s.answer) << s.key;
  }
}

class MapWindowTest : public BookMapWindowsTest {
 protected:
  void SetUp() override {
    BookMapWindowsTest::SetUp();
    // The encounter patterns every map reads: one empty pattern.
    dir().write("GameData/MonsterData/encountpattern.csv",
                "1\nID,slots\n0" + repeatStr(",-1", 16) + ",\n");
    map_ = std::make_unique<FieldMap>();
    ASSERT_TRUE(map_->resize(100, 80));
    map_->getTileKind(0)->setColor(0, 128, 0);
  }
  void TearDown() override {
    map_.reset();
    BookMapWindowsTest::TearDown();
  }
  std::unique_ptr<FieldMap> map_;
};

TEST_F(MapWindowTest, TheMapIsCentredOnTheWindowPosition) {
  MapCmd w;
  w.setPos(256, 240);
  EXPECT_EQ(w.getX(), 254);  // no map yet
  w.setValuable("Map", static_cast<void*>(map_.get()));
  EXPECT_EQ(w.getX(), 204);
  EXPECT_EQ(w.getY(), 198);
  world().setX(10);
  world().setY(20);
  w.open();
  clearScreen();
  w.Draw(true);
  int iw = 0, ih = 0;
  ASSERT_TRUE(kit::getGraphSize(w.getImage(), iw, ih));
  EXPECT_EQ(iw, 104);
  EXPECT_EQ(ih, 84);
  const uint32_t yellow = rgb24(255, 255, 0), green = rgb24(0, 128, 0);
  const struct {
    int x, y;
    uint32_t colour;
  } pixels[] = {
      {204, 198, yellow}, {206, 200, yellow}, {207, 201, green}, {306, 280, green},
      {307, 281, yellow}, {307, 200, yellow}, {308, 282, 0},     {203, 198, 0},
  };
  for (const auto& p : pixels)
    EXPECT_EQ(back().at(p.x, p.y) & 0xFFFFFF, p.colour) << p.x << "," << p.y;
  EXPECT_TRUE(rec().boxes().empty());

  // The marker on the party's cell, shown for 16 frames, hidden for 16.
  const int cx = 207 + 10, cy = 201 + 20;
  std::string seen;
  for (int frame = 1; frame < 64; ++frame) {
    w.Draw(true);
    seen += (back().at(cx, cy) & 0xFFFFFF) == rgb24(255, 0, 0) ? 'o' : '.';
    if (frame == 16) {
      const uint32_t white = rgb24(255, 255, 255);
      EXPECT_EQ(back().at(cx + 1, cy + 1) & 0xFFFFFF, rgb24(255, 0, 0));
      EXPECT_EQ(back().at(cx - 1, cy - 2) & 0xFFFFFF, white);
      EXPECT_EQ(back().at(cx + 2, cy + 1) & 0xFFFFFF, white);
      EXPECT_EQ(back().at(cx + 2, cy + 2) & 0xFFFFFF, green);
      EXPECT_EQ(back().at(cx + 3, cy) & 0xFFFFFF, green);
    }
  }
  // The first draw above was call 1 of the blink.
  EXPECT_EQ(seen, std::string(14, '.') + std::string(16, 'o') + std::string(16, '.') +
                      std::string(16, 'o') + ".");
}

TEST_F(MapWindowTest, APictureOffTheScreenCannotBeCaptured) {
  MapCmd w;
  w.setPos(800, 240);
  w.setValuable("Anything", static_cast<void*>(map_.get()));
  w.open();
  w.Draw(true);
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(utf8(rec().boxes()[0].text), utf8("画面のキャプチャに失敗しました"));
}

}  // namespace
