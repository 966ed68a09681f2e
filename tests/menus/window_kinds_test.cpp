// The window kinds: the items, labels and enabled flags each kind reads from
// its bound object or the party, the status strip's title and place, and the
// two kinds built from data files (the keyboard layout and the monster book).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "battle/monster_party.h"
#include "data/item_box.h"
#include "data/job_list.h"
#include "data/skill_flags.h"
#include "data/teleport_list.h"
#include "kinds_fixture.h"
#include "menus/meta_cmd.h"
#include "shell/text_format.h"

namespace {

using test::utf8;

// Adds nothing of its own. The tests use KindsTest's helpers: world, member, useWorld, rec, press,
// dir and the screen checks.
class WindowKindsTest : public test::KindsTest {};

// The enabled items of a window and the labels of its list positions.
struct Listing {
  std::vector<int> items;
  std::vector<std::string> labels;  // UTF-8
};

// Items are the enabled indexes in ascending order. Labels are read by list position 0, 1, ...,
// not by item index. So labels[k] belongs to items[k]: for Equip_W, items {1, 8} take their labels
// from positions 0 and 1.
Listing listingOf(const MetaCmd& w) {
  Listing l;
  for (int i = 0; i < w.getCmdNum(); ++i) {
    if (w.isEnable(i)) l.items.push_back(i);
  }
  for (size_t k = 0; k < l.items.size(); ++k)
    l.labels.push_back(utf8(w.getLabel(static_cast<int>(k))));
  return l;
}

// Takes the CP932 texts by value and returns them converted, so they compare directly with
// listingOf's UTF-8 labels.
std::vector<std::string> utf8s(std::vector<std::string> texts) {
  for (std::string& t : texts) t = utf8(t);
  return texts;
}

TEST_F(WindowKindsTest, EachKindListsItsData) {
  ItemBox bag;
  SkillFlags skills;
  TeleportList destinations;
  MonsterParty monsters;
  // MonsSel is bound to the address of this pointer, not to the party. The pointer must therefore
  // outlive the case lambda, which is why it is declared here.
  MonsterParty* monsterField = &monsters;
  // Owns the roster PubList builds, so it outlives the lambda that setPartyPointers hands it to.
  std::unique_ptr<PlayerParty> other;

  struct Case {
    const char* kind;
    std::function<void(MetaCmd&)> before;  // after setCmd, before setKind
    std::function<void(MetaCmd&)> after;
    int count;
    std::vector<int> items;
    std::vector<std::string> labels;  // CP932
  };
  // For cases that need no setup, or no check after setKind.
  auto none = [](MetaCmd&) {};
  const std::vector<Case> cases = {
      {"FSL",
       [&](MetaCmd&) { member(0).setHp(7); },
       none,
       3,
       {0, 1, 2},
       {"Ｈ　　７　Ｈ　１０　Ｈ　１０　", "Ｍ　　０　Ｍ　　０　Ｍ　　０　",
        "せ：　１　ま：　１　せ：　１　"}},
      {"MonsSel",
       [&](MetaCmd& w) {
         // Builds event party 0. With group 1 down, only list item 0 of the four stays enabled.
         monsters.makeEvent(0);
         // The second group is down.
         for (int i = 0; i < monsters.getMonsterCount(); ++i) {
           if (monsters.getMonster(i)->getGroup() == 1) monsters.getMonster(i)->setHp(0);
         }
         w.setObject(&monsterField);
       },
       none,
       4,
       {0},
       {"ドラキーマ　　　ー　３ひき"}},
      {"MemberSel", none, none, 8, {0, 1, 2}, {"ゆう", "ミレイユ", "ポロン"}},
      {"MemberSel",
       [&](MetaCmd&) { useWorld(5); },
       none,
       8,
       {0, 1, 2, 3, 4},
       {"ゆう", "ミレイユ", "ポロン", "ゆう", "ミレイユ"}},
      {"MemberSel",
       [&](MetaCmd&) {
         // Five members list all five. With the carriage unreachable, the fifth one drops out.
         useWorld(5);
         world().setCarriageLevel(0);  // the carriage cannot be reached here
       },
       none,
       8,
       {0, 1, 2, 3},
       {"ゆう", "ミレイユ", "ポロン", "ゆう"}},
      {"MemberSelNext",
       [&](MetaCmd& w) {
         useWorld(5);
         // Bound to the world, this kind lists the same four as the previous case, without the
         // carriage change.
         w.setObject(&world());
       },
       none,
       8,
       {0, 1, 2, 3},
       {"ゆう", "ミレイユ", "ポロン", "ゆう"}},
      {"result",
       [&](MetaCmd& w) {
         // The result window's first label is the gold. Each member of the two-member world then
         // gets a line with its experience.
         useWorld(2);
         world().setGold(1234);
         member(0).setExp(56789);
         w.setObject(&world());
       },
       none,
       5,
       {0, 1, 2},
       {"　　　Ｇ：　　　１２３４", "ゆう　　：　　５６７８９", "ミレイユ：　　　　　　０"}},
      {"ItemBox",
       [&](MetaCmd& w) {
         // Bag slots 0 to 2, all listed among the eight.
         for (int id : {kHerb, kSword, kArmour}) bag.addItem(id);
         w.setObject(&bag);
       },
       none,
       8,
       {0, 1, 2},
       {"やくそう", "つるぎ", "よろい"}},
      {"ItemCloak",
       [&](MetaCmd&) {
         // The deposits come from the world, not from a bound object, and the list has 256 places.
         world().addDeposit(kRing);
         world().addDeposit(kHerb);
       },
       none,
       256,
       {0, 1},
       {"ゆびわ", "やくそう"}},
      {"Equip_W",
       [&](MetaCmd& w) {
         // Nine places: the eight bag slots plus 8, the "nothing" entry. Only the sword's slot
         // qualifies besides it.
         for (int id : {kHerb, kSword, kArmour}) bag.addItem(id);
         w.setObject(&bag);
       },
       none,
       9,
       {1, 8},
       {"つるぎ", "なにももたない"}},
      {"Equip_R",
       [&](MetaCmd& w) {
         // Here the ring in slot 0 qualifies and the herb does not.
         for (int id : {kRing, kHerb}) bag.addItem(id);
         w.setObject(&bag);
       },
       none,
       9,
       {0, 8},
       {"ゆびわ", "なにももたない"}},
      {"Skill_F",
       [&](MetaCmd& w) {
         // Skill 0 is learned but does not appear in the field list, while Skill_B below lists it.
         // The kBoth skill appears in both lists, and the kFieldOnly skill only in this one.
         for (int s : {0, kFieldOnly + 1, kBoth + 2}) skills.setLearned(s, true);
         w.setObject(&skills);
       },
       none,
       kSkills,
       {kFieldOnly + 1, kBoth + 2},
       {label(kFieldOnly + 1), label(kBoth + 2)}},
      {"Skill_B",
       [&](MetaCmd& w) {
         for (int s : {0, kFieldOnly + 1, kBoth + 2}) skills.setLearned(s, true);
         w.setObject(&skills);
       },
       none,
       kSkills,
       {0, kBoth + 2},
       {label(0), label(kBoth + 2)}},
      {"Teleport",
       [&](MetaCmd& w) {
         // Destinations 1 is left unregistered, so of three places it alone is disabled.
         destinations.setRegistered(0, true);
         destinations.setRegistered(2, true);
         w.setObject(&destinations);  // bound first: the count is taken with the kind
       },
       none,
       3,
       {0, 2},
       {"まち", "しろ"}},
      {"GoldWnd",
       [&](MetaCmd& w) {
         // Rebuilds the window with one place. The gold is set afterwards but still before
         // setKind, and the label shows it.
         w.setCmd("GoldWnd", 1);
         world().setGold(350);
       },
       none,
       1,
       {0},
       {"Ｇ　　３５０"}},
      {"ShopList",
       [&](MetaCmd& w) {
         // Each label joins the item's name and its price in one fixed width.
         for (int id : {kHerb, kLongSword}) bag.addItem(id);
         w.setObject(&bag);
       },
       none,
       8,
       {0, 1},
       {"やくそう　　　　　　　　　１０", "ほのおのつるぎのうち　　　７０"}},
      {"PubList",
       [&](MetaCmd&) {
         // Roster: 0 and 1 members (1 also at the tavern), 2 and 3 at the
         // tavern, 4 elsewhere; entries 5 to 15 do not exist.
         other = std::make_unique<PlayerParty>();
         // A roster of five. Member 1 sits at the tavern but is in the party, so only 2 and 3 are
         // listed. Worked: entry 2 has job 2 % 3 = 2 and level 3, and entry 3 has job 0 and level
         // 4. Entry 3's sex 5 leaves the last part of its label blank.
         other->allocRoster(5);
         const int sexes[] = {0, 0, 1, 5, 2};
         for (int i = 0; i < 5; ++i) {
           PC* pc = other->getPC(i);
           pc->setSex(sexes[i]);
           pc->setJob(i % 3);
           pc->setName(i == 2 ? "ながいなまえだ" : "ピピン");
           pc->setLv(i + 1);
           pc->setInPub(i >= 1 && i <= 3);
         }
         other->addMember(0);
         other->addMember(1);
         // From here the window reads this party instead of the world's.
         setPartyPointers(other.get());
       },
       none,
       16,
       {2, 3},
       {"ながいなまえだＬ　３　そうりょ　　　おんな", "ピピン　　Ｌ　４　せんし　　　　"}},
      {"JobList",
       [&](MetaCmd& w) {
         // After this call, jobs 0 and 2 of the 23 are enabled.
         JobList::getInstance()->checkJCCForNew(-1, 1);
         w.setObject(JobList::getInstance());
       },
       none,
       23,
       {0, 2},
       {"せんし", "そうりょ"}},
      {"SetupMemCmd",
       [&](MetaCmd& w) {
         // The kind appends each setting's word to the first two labels and leaves the third as
         // given.
         w.setCmd("SetupMemCmd", 3, {"いどう　", "せんとう", "おわる"});
         world().getSetting().setFieldMemory(1);
         world().getSetting().setBattleMemory(0);
       },
       [&](MetaCmd& w) { EXPECT_EQ(w.getObject(), &world().getSetting()); },
       3,
       {0, 1, 2},
       {"いどう　　ページ", "せんとう　しない", "おわる"}},
      {"SortParty", none, none, 8, {0, 1, 2, 3, 4, 5, 6, 7}, std::vector<std::string>(8)},
      {"ReplaceMember_B", none, none, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8}, std::vector<std::string>(9)},
      // No kind of that name: the labels stay.
      {"MidStatus",
       [&](MetaCmd& w) {
         // Replaces the labels and count under the name "W". An unknown kind must leave them as
         // they are.
         w.setCmd("W", 2, {"ひとつ", "ふたつ"});
       },
       none,
       2,
       {0, 1},
       {"ひとつ", "ふたつ"}},
  };
  // Every case starts from an empty bag, no learned skills and the three-member world, so nothing
  // set by an earlier case shows through.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    bag = ItemBox();
    skills = SkillFlags();
    useWorld(3);
    MetaCmd w;
    // Count -1: the kind itself decides how many places there are.
    w.setCmd("W", -1);
    c.before(w);
    w.setKind(c.kind);
    c.after(w);
    EXPECT_EQ(w.getKind(), c.kind);
    EXPECT_EQ(w.getCmdNum(), c.count);
    const Listing l = listingOf(w);
    EXPECT_EQ(l.items, c.items);
    EXPECT_EQ(l.labels, utf8s(c.labels));
    // Setting a kind must raise no message box.
    EXPECT_TRUE(rec().boxes().empty());
  }
}

TEST_F(WindowKindsTest, TheStatusStripNamesTheWalkersInItsTopEdge) {
  MetaCmd w;
  w.setCmd("FSL", -1);
  // Column -1 with column X 0 at index 1. The walker count then decides how far the window moves
  // from x 96.
  w.setPos(96, 320);
  w.setHeight(8);
  w.setColumn(-1);
  w.setColumnX(1, 0);
  w.setKind("FSL");
  // Three walkers: 17 cells wide, moved right by one column of 80 pixels.
  EXPECT_EQ(w.getWidth(), 17);
  EXPECT_EQ(w.getX(), 176);
  EXPECT_EQ(w.getTitlePos(), 1);
  EXPECT_EQ(utf8(w.getTitle()), utf8("ゆう　　＝ミレイユ＝ポロン　"));
  clearScreen();
  // The title is drawn on the top edge between the frame's corner pieces. The first member's
  // status starts one cell in and two rows down.
  w.Draw(false);
  EXPECT_TRUE(showsTitle(176, 320, "＆ゆう　　＝ミレイユ＝ポロン　＃’"));
  EXPECT_TRUE(shows(176 + 16, 320 + 32, "Ｈ　１０　"));
  // The title follows the party: a fourth walker joins.
  useWorld(4);
  EXPECT_EQ(utf8(w.getTitle()), utf8("ゆう　　＝ミレイユ＝ポロン　＝ゆう　　"));
  EXPECT_EQ(w.getWidth(), 22);
  EXPECT_EQ(w.getX(), 96);
}

TEST_F(WindowKindsTest, EquipmentListAnswersTheBagSlotOrNothing) {
  ItemBox bag;
  for (int id : {kHerb, kSword, kArmour}) bag.addItem(id);
  MetaCmd w;
  w.setCmd("Equip", -1);
  w.setObject(&bag);
  w.setKind("Equip_W");
  w.open();
  press(kDecide);
  // Deciding on list position 0 answers the bag slot (1), not the list position.
  EXPECT_EQ(w.select(-1), 1);
  press(kit::key::Down);
  // Moving without deciding answers -1. The next decide, on "nothing", answers 8.
  EXPECT_EQ(w.select(-1), -1);
  press(kDecide);
  EXPECT_EQ(w.select(-1), 8);
  // A position at or past the nine items is fatal, with the window's name.
  try {
    (void)w.getLabel(9);
    ADD_FAILURE() << "not fatal";
  } catch (const kit::FatalExit& e) {
    EXPECT_EQ(utf8(e.reason), utf8("Equipで\nMetaCmd::getCmd(int)のindexが不正です"));
  }
  // Position 2 is within the nine places but past the two enabled ones, and its label is empty.
  EXPECT_EQ(w.getLabel(2), "");
}

// The keyboard layout: fields split at commas, blanks and line ends.
TEST_F(WindowKindsTest, KeyboardLayoutFilesGiveTheKeysInOrder) {
  // Sixty distinct two-byte keys: label(i).
  auto rows = [](const char* lineEnd, const char* afterFifth) {
    std::string text;
    for (int r = 0; r < 6; ++r) {
      for (int c = 0; c < 10; ++c) {
        text += label(r * 10 + c);
        // The separator after the fifth field is chosen separately, so the blank can be tested as
        // a field end.
        if (c < 9) text += c == 4 ? afterFifth : ",";
      }
      text += lineEnd;
    }
    return text;
  };
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::pair<int, std::string>> keys;  // key, label (CP932)
  };
  std::string fifty;
  for (int i = 0; i < 50; ++i) fifty += label(i) + (i % 10 == 9 ? "\n" : ",");
  std::string quoted = rows("\n", ",");
  // Wraps only the first key in quotes, which the reader must drop.
  quoted.replace(0, label(0).size(), "\"" + label(0) + "\"");
  std::string trailing = rows("\n", ",");
  // The extra comma makes an empty field at key 10 and moves every later key one place on.
  trailing.insert(trailing.find('\n'), ",");  // the first line ends in a comma
  const std::vector<Case> cases = {
      {"commas",
       rows("\n", ","),
       {{0, label(0)}, {27, label(27)}, {56, label(56)}, {58, label(58)}}},
      {"carriage returns and blanks",
       rows("\r\n", " "),
       {{9, label(9)}, {19, label(19)}, {45, label(45)}}},
      {"one field per line",
       [] {
         std::string t;
         for (int i = 0; i < 60; ++i) t += label(i) + "\n";
         return t;
       }(),
       {{0, label(0)}, {58, label(58)}}},
      {"quotes are dropped", quoted, {{0, label(0)}, {1, label(1)}}},
      {"a comma ending a line shifts the later keys",
       trailing,
       {{9, label(9)}, {10, ""}, {11, label(10)}, {58, label(57)}}},
      {"fifty fields leave the last keys empty", fifty, {{49, label(49)}, {50, ""}, {58, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir().write("GameData/System/InputCharacter.csv", c.file);
    MetaCmd w;
    w.setCmd("SoftKeyboard", -1);
    w.setKind("SoftKeyboard");
    // Always 60 places, whether the file has fewer fields or more.
    ASSERT_EQ(w.getCmdNum(), 60);
    for (const auto& [key, text] : c.keys) {
      ASSERT_TRUE(w.isEnable(key)) << key;
      // With keep places the label of list place n is the n-th enabled key's.
      EXPECT_EQ(utf8(w.getLabel(w.countEnable(key))), utf8(text)) << key;
    }
  }
}

TEST_F(WindowKindsTest, KeyboardLayoutPlacesSixRowsAndBlanksSixKeys) {
  std::string file;
  for (int i = 0; i < 60; ++i) file += label(i) + (i % 10 == 9 ? "\n" : ",");
  dir().write("GameData/System/InputCharacter.csv", file);
  MetaCmd w;
  w.setCmd("SoftKeyboard", -1);
  w.setKind("SoftKeyboard");
  // Unlike the other kinds, this one sets its own place and size.
  EXPECT_EQ(w.getX(), 64);
  EXPECT_EQ(w.getY(), 128);
  EXPECT_EQ(w.getWidth(), 24);
  EXPECT_EQ(w.getHeight(), 14);
  EXPECT_TRUE(w.isShowDisabled());
  EXPECT_EQ(w.getCursor(), 0);
  // Two cells per key, with one extra cell between the fifth and sixth columns (10 to 13).
  const int columns[] = {2, 4, 6, 8, 10, 13, 15, 17, 19, 21};
  for (int c = 0; c < 10; ++c) EXPECT_EQ(w.getColumnX(c), columns[c]) << c;
  std::vector<int> disabled;
  for (int k = 0; k < 60; ++k) {
    if (!w.isEnable(k)) disabled.push_back(k);
  }
  EXPECT_EQ(disabled, (std::vector<int>{26, 28, 46, 48, 57, 59}));

  w.open();
  clearScreen();
  w.Draw(false);
  for (int k = 0; k < 60; ++k) {
    const int x = 64 + 16 * columns[k % 10];
    // The rows start two cells below the window top: 128 + 32 = 160.
    const int y = 160 + 32 * (k / 10);
    if (w.isEnable(k)) {
      EXPECT_TRUE(shows(x, y, label(k))) << k;
    } else {
      EXPECT_TRUE(isBlack(x, y)) << k;  // whatever the file holds for it
    }
  }
  // Keep places: right from 25 skips the blank 26.
  w.setCursor(25);
  // Right from 25 skips the blanked 26 and lands on 27.
  press(kit::key::Right);
  w.select(-1);
  EXPECT_EQ(w.getCursor(), 27);
}

TEST_F(WindowKindsTest, MissingDataFilesAreFatal) {
  struct Case {
    const char* kind;
    const char* path;
    const char* text;
  };
  const Case cases[] = {
      {"SoftKeyboard", "GameData/System/InputCharacter.csv",
       "GameData/System/InputCharacter.csvが\nひらけませんでした"},
      {"MD_Contents", "GameData/MonsterData/MonsterParam.csv",
       "GameData/MonsterData/MonsterParam.csvが開けませんでした"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Removing the file makes setKind stop with that path named. The two kinds word their messages
    // differently.
    std::filesystem::remove(dir().path() / c.path);
    MetaCmd w;
    try {
      w.setKind(c.kind);
      ADD_FAILURE() << "not fatal";
    } catch (const kit::FatalExit& e) {
      EXPECT_EQ(utf8(e.reason), utf8(c.text));
    }
  }
}

TEST_F(WindowKindsTest, PartyOrderLabelsFollowTheBoundParty) {
  // The bound world decides the labels: six members are listed, and the sixth is a carriage rider.
  useWorld(6);  // four walk, two ride in the carriage
  MetaCmd w;
  w.setCmd("ReplaceParty", -1);
  w.setKind("ReplaceParty");
  w.setObject(&world());
  w.setMemberLabels();
  Listing l = listingOf(w);
  EXPECT_EQ(l.items, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(l.labels[5], utf8("ポロン"));
  // "おわり" stands as item 8, off the list until a member is placed.
  w.setEnable(8, true);
  EXPECT_EQ(utf8(w.getLabel(6)), utf8("おわり"));

  // Walking: only the four outside; the carriage members' entries go off
  // the list rather than standing there without a name.
  w.setKind("SortParty");
  // The kind is switched before the labels are rewritten.
  w.setWalkingMemberLabels();
  l = listingOf(w);
  EXPECT_EQ(l.items, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(l.labels, utf8s({"ゆう", "ミレイユ", "ポロン", "ゆう"}));
}

}  // namespace
