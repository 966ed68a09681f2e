// Every number of every table and setting at INT_MAX, and again at INT_MIN,
// played as a player plays on the real main loop: a new game from the title,
// the town's item shop, a scripted battle with its level-ups, a save, the
// title again, the book loaded, a few steps and the status page. Nothing may
// overflow (the sanitizer build stops at the first report), every box names
// its file, and where such a value makes the game refuse a file, the
// refusal is a box naming it: that file is put back and the play starts
// again, so the rest of the set is still played.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/monster_party.h"
#include "data/monster.h"
#include "data/party_pointers.h"
#include "data/pc.h"
#include "data/player_party.h"
#include "field/field.h"
#include "game/entry.h"
#include "game/game_run_fixture.h"
#include "support/bundled_assets.h"
#include "support/extreme_data.h"

namespace {

using test::utf8;
namespace fs = std::filesystem;

constexpr char kTemplate[] = "System/DefaultSave.csv";
constexpr int kBackFlag = 9;  // set by the first play, seen after the load

// The start-up script of the new book: the town's item shop, the scripted
// battle of row 0 (whatever its outcome), a save and the title. Loaded
// again, the book only greets.
constexpr char kRoute[] =
    "If EventFlag 9\n"
    "Div 1\n"
    "Msg おかえり\n"
    "Div 2\n"
    "EventFlag_ON 9\n"
    "[Shop3I 0,1,3,6,7,8,26,]\n"
    "FightDiv 0\n"
    "Div 1\n"
    "Div 2\n"
    "Div 3\n"
    "Div -1\n"
    "Save\n"
    "GotoTitle\n"
    "Div -1\n"
    "EOF\n";

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return s;
}

// The hero's numbers that a book holds.
struct Hero {
  int level = 0, exp = 0, maxHp = 0, maxMp = 0, hp = 0, str = 0, con = 0;
  bool operator==(const Hero&) const = default;
};
Hero heroOf(const PlayerParty& p) {
  const PC& h = *p.getMember(0);
  const MetaStatus& grown = h.getGrowthStatus();
  return {h.getLv(), h.getExp(),     h.getMaxHp(),  h.getMaxMp(),
          h.getHp(), grown.getStr(), grown.getCon()};
}

class ExtremeValuesGame : public test::GameRunTest {
 public:
  struct Play {
    std::vector<std::string> putBack;  // files refused, in order
    int choices = 0;                   // choice windows answered (the shop's)
    bool fought = false;
    int levelBefore = 0, levelAfter = 0;
    bool saved = false;
    Hero atSave;
    int goldAtSave = 0;
    bool loaded = false;  // the book loaded again, with the flag the first play set
    Hero atLoad;
    int goldAtLoad = 0;
    std::string refusedBook;  // the box of a refused book (the new one, or book 1)
  };

 protected:
  // The data set: the bundled game with every table and setting but those in
  // keep at value. With fell, the battle's monsters fall at the first command
  // and the hero stands at the experience cap, so the level-ups the data
  // allow follow.
  Play playThrough(int value, std::vector<std::string> keep, bool fell = false) {
    keep.push_back(kTemplate);
    Play play;
    for (int round = 0; round < 8; ++round) {
      releaseGameScenes();
      resetProcess();
      installRecorder();
      fs::remove_all(dir().path() / "GameData");
      test::copyBundledGame(dir().path());
      std::vector<std::string> all = keep;
      all.insert(all.end(), play.putBack.begin(), play.putBack.end());
      const std::vector<std::string> changed =
          test::setExtremeValues(dir().path() / "GameData", value, all);
      prepareTemplate();
      dir().write("GameData/System/InitEvent/Start.txt", kRoute);
      const std::vector<std::string> putBack = play.putBack;
      play = Play();
      play.putBack = putBack;
      const kit::FatalExit end = drive(play, fell);
      for (const auto& box : rec().boxes()) {
        if (box.title == "デバッグ") continue;
        EXPECT_TRUE(namesOneOf(box.text, changed)) << utf8(box.title) << ": " << utf8(box.text);
      }
      // A book refused for a value of the set (a job whose experience base
      // asks for a table it has not): the file it names goes back.
      if (!play.refusedBook.empty()) {
        const std::string file = lastNamed(play.refusedBook, changed);
        if (file.empty()) {
          ADD_FAILURE() << "a refused book that names no file of the set: "
                        << utf8(play.refusedBook);
          return play;
        }
        play.putBack.push_back(file);
        continue;
      }
      if (end.code == 0) {
        exportDataSet(value, keep, play.putBack);
        return play;
      }
      // A refusal: the box names the file it refuses (the last one it names,
      // when it also names where the value was used), which goes back.
      const std::string file = lastNamed(end.reason, changed);
      if (file.empty()) {
        ADD_FAILURE() << "a fatal box that names no file of the set: " << utf8(end.reason);
        return play;
      }
      play.putBack.push_back(file);
    }
    ADD_FAILURE() << "refused again and again";
    return play;
  }

  // The new-game book: as bundled, with nothing worn (the changed item kinds
  // would leave what the hero wears in a column of another kind).
  void prepareTemplate() {
    const std::string book = dir().read("GameData/System/DefaultSave.csv");
    std::string out;
    size_t start = 0;
    for (int line = 1; start < book.size(); ++line) {
      const size_t end = std::min(book.find('\n', start), book.size());
      std::string l = book.substr(start, end - start);
      if (line >= 10 && line <= 25) {  // the roster
        size_t from = 0;
        for (int c = 1; c < 30; ++c) from = l.find(',', from) + 1;
        size_t to = from;
        for (int c = 30; c <= 34; ++c) to = l.find(',', to) + 1;
        l.replace(from, to - from, "-1,-1,-1,-1,-1,");
      }
      out += l;
      if (end < book.size()) out += '\n';
      start = end + 1;
    }
    dir().write("GameData/System/DefaultSave.csv", out);
  }

  static bool namesOneOf(const std::string& text, const std::vector<std::string>& files) {
    return !lastNamed(text, files).empty();
  }
  static std::string lastNamed(const std::string& text, const std::vector<std::string>& files) {
    const std::string t = lower(text);
    std::string found;
    size_t at = 0;
    for (const std::string& f : files) {
      const size_t pos = t.rfind(lower("GameData/" + f));
      if (pos != std::string::npos && (found.empty() || pos >= at)) {
        found = f;
        at = pos;
      }
    }
    return found;
  }

  // The player: a new book named あいうえ, decide through the script (the
  // shop's fourth choice and later ones answered with the last item: no
  // more, goodbye), decide in battle; at the title again the book is loaded;
  // then two steps, the status page and back.
  kit::FatalExit drive(Play& play, bool fell) {
    rec().setIdleReadLimit(100000);
    rec().queueIdle(3);
    queuePresses({kDecide, kDecide, kDecide});  // the prompt, "つくる", book 1
    queuePresses({kDecide, kit::key::Right, kDecide, kit::key::Right, kDecide, kit::key::Right,
                  kDecide});  // "あいうえ"
    queuePress(kDecide);      // "おとこ"
    long reads = 0;
    int lastMode = -1;
    bool atTitleAgain = false, walked = false;
    rec().onKeyRead = [&, fell] {
      if (!gParty || rec().pendingInput() != 0) return;
      const int mode = gParty->getMode();
      for (const auto& box : rec().boxes()) {
        if (play.refusedBook.empty() && box.text.rfind("おきのどくですが", 0) == 0) {
          play.refusedBook = box.text;
          queueClose();
          return;
        }
      }
      if (++reads > kReadLimit) {
        ADD_FAILURE() << "the play never ended (mode " << mode << ")";
        queueClose();
        return;
      }
      if (mode >= BattleScene::kStart && mode < BattleScene::kWalkOn && !play.fought) {
        play.fought = true;
        play.levelBefore = gParty->getMember(0)->getLv();
      }
      if (mode == 200 && !play.saved) {
        play.saved = true;
        play.levelAfter = gParty->getMember(0)->getLv();
        play.atSave = heroOf(*gParty);
        play.goldAtSave = gParty->getGold();
      }
      if (mode == 0 && lastMode > 0 && !atTitleAgain) {
        atTitleAgain = true;
        rec().queueIdle(5);
        queuePresses({kDecide, kDecide, kDecide});  // the prompt, "つづける", book 1
        lastMode = mode;
        return;
      }
      lastMode = mode;
      if (atTitleAgain && mode == Field::kModeWalk) {
        if (walked) {
          queueClose();
          return;
        }
        walked = true;
        // Two steps down; the menu, "つよさ", the hero's page; back out.
        for (int key : {kit::key::Down, kit::key::Down}) {
          rec().queueKeys({key});
          rec().queueIdle(30);
        }
        for (int key : {kDecide, kit::key::Down, kDecide, kDecide, kDecide, kCancel, kCancel,
                        kCancel, kCancel}) {
          queuePress(key);
          rec().queueIdle(8);
        }
        return;
      }
      if (fell && mode == BattleScene::kInputCommand) {
        MonsterParty& monsters = gameBattle()->getMonsterParty();
        for (int i = 0; i < monsters.getMonsterCount(); ++i) monsters.getMonster(i)->setHp(0);
        gParty->getMember(0)->setExp(9999999);
      }
      if (mode == Field::kModeChoice && ++play.choices > 3) queuePress(kit::key::Up);
      queuePress(kDecide);
      rec().queueIdle(3);
    };
    // The book as loaded: the first frame after the title.
    rec().onFrame = [&](const kit::Surface&) {
      if (!atTitleAgain || !gParty || gParty->getMode() == 0 || play.loaded) return;
      play.loaded = gParty->getEventFlag(kBackFlag);
      play.atLoad = heroOf(*gParty);
      play.goldAtLoad = gParty->getGold();
    };
    return run();
  }

  // With HAKONIWA_EXTREME_DATA naming a folder, the data set played is
  // copied there (with the bundled start-up script and no books) for a
  // person to play.
  void exportDataSet(int value, const std::vector<std::string>& keep,
                     const std::vector<std::string>& putBack) {
    const char* folder = std::getenv("HAKONIWA_EXTREME_DATA");
    if (!folder) return;
    std::string name = value == INT_MAX ? "int_max" : "int_min";
    if (keep.size() > 1) name += "_kept" + std::to_string(keep.size() - 1);
    const fs::path to = fs::path(folder) / name;
    fs::remove_all(to);
    fs::create_directories(to);
    fs::copy(dir().path() / "GameData", to / "GameData", fs::copy_options::recursive);
    for (const fs::directory_entry& e : fs::directory_iterator(to / "GameData/save"))
      if (e.path().extension() == ".csv") fs::remove(e.path());
    fs::copy_file(test::sourceFile("GameData/System/InitEvent/Start.txt"),
                  to / "GameData/System/InitEvent/Start.txt", fs::copy_options::overwrite_existing);
    std::string note;
    for (const std::string& f : putBack) note += f + "\n";
    std::ofstream(to / "put_back.txt") << note;
  }

  static constexpr long kReadLimit = 4000;
};

// Whatever each step came to, the play went on to its end, and the book
// loaded holds what was saved.
void expectWholePlay(const ExtremeValuesGame::Play& p) {
  EXPECT_GE(p.choices, 3);  // the shop's: what to do, what to buy, and on
  EXPECT_TRUE(p.fought);
  EXPECT_TRUE(p.saved);
  EXPECT_TRUE(p.loaded);
  EXPECT_EQ(p.atLoad, p.atSave);
  EXPECT_EQ(p.goldAtLoad, p.goldAtSave);
}

using Files = std::vector<std::string>;

// A town whose outside tile and object types name nothing cannot be drawn:
// refused by a box naming it. The scripted battle's row is kept (a row of
// monster INT_MAX names no monster, so its Fight would be refused with a box
// and no battle fought). Every level needs INT_MAX experience, more than a
// member can hold, so the battle raises nobody.
TEST_F(ExtremeValuesGame, EveryNumberAtIntMax) {
  const Play p = playThrough(INT_MAX, {"MonsterData/EventBattlePattern.csv"});
  EXPECT_EQ(p.putBack, (Files{"Map/Town/MapParam.csv", "Map/Town/MetaMapObject.csv"}));
  expectWholePlay(p);
  EXPECT_EQ(p.levelAfter, p.levelBefore);
}

// The scripted battle's row is kept, so that there are monsters to beat. A
// job whose experience base is below 1 reads an experience table the
// warrior does not have, and a town with encounters needs a monster map:
// refused by boxes naming them. Every level needs INT_MIN experience, so the
// won battle raises the hero to the top level, each growth pulling the
// values down to 0.
TEST_F(ExtremeValuesGame, EveryNumberAtIntMin) {
  const Play p = playThrough(INT_MIN, {"MonsterData/EventBattlePattern.csv"});
  EXPECT_EQ(p.putBack, (Files{"PlayerCharacter/JobList.csv", "Map/Town/MapParam.csv",
                              "Map/Town/MetaMapObject.csv"}));
  expectWholePlay(p);
  EXPECT_EQ(p.levelAfter, 99);
  EXPECT_EQ(p.atSave.str, 0);
}

// With the bundled experience needs, a won battle raises the hero level
// after level with growth INT_MAX: every stat and gain at its limit.
TEST_F(ExtremeValuesGame, GrowthAtIntMaxThroughABattlesLevelUps) {
  const Play p = playThrough(INT_MAX,
                             {"PlayerCharacter/JobList.csv", "PlayerCharacter/Hero/ExpTable.csv",
                              "MonsterData/EventBattlePattern.csv"},
                             true);
  EXPECT_EQ(p.putBack, (Files{"Map/Town/MapParam.csv", "Map/Town/MetaMapObject.csv"}));
  expectWholePlay(p);
  EXPECT_GT(p.levelAfter, p.levelBefore + 1);
  EXPECT_EQ(p.atSave.str, 255);
  EXPECT_EQ(p.atSave.maxHp, 999);
  EXPECT_EQ(p.atSave.maxMp, 999);
}

// The new-game book at either end of int (the roster's size kept) is not
// a book the game can play: a box names it and the title stays.
TEST_F(ExtremeValuesGame, ANewGameTemplateAtTheEndsOfIntIsRefusedByABoxNamingIt) {
  for (const int value : {INT_MAX, INT_MIN}) {
    SCOPED_TRACE(value);
    releaseGameScenes();
    resetProcess();
    installRecorder();
    fs::remove_all(dir().path() / "GameData");
    test::copyBundledGame(dir().path());
    ASSERT_TRUE(test::setExtremeValues(dir().path() / "GameData", kTemplate, value));
    rec().queueIdle(3);
    queuePresses({kDecide, kDecide, kDecide});
    queuePresses(
        {kDecide, kit::key::Right, kDecide, kit::key::Right, kDecide, kit::key::Right, kDecide});
    queuePress(kDecide);
    rec().queueIdle(10);
    queueClose();
    EXPECT_EQ(run().code, 0);
    EXPECT_EQ(gParty->getMode(), 0);
    ASSERT_EQ(rec().boxes().size(), 1u);
    EXPECT_NE(rec().boxes()[0].text.find("GameData/System/DefaultSave.csv"), std::string::npos)
        << utf8(rec().boxes()[0].text);
  }
}

}  // namespace
