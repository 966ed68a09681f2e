// The bundled game played through the real main loop on the headless
// backend: a book that stands the party before someone, the keys a player
// presses, and the party afterwards. The town's facilities run to their end,
// the tower's sealed door opens only after the hermit's words, the dragon's
// battle hands each outcome back into its script, a scripted walk goes on
// under its message, a book saved at the elder opens again there, and
// seeded fights show a new hero alone getting by near the town while only a
// levelled party beats the dragon.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/monster_party.h"
#include "data/item.h"
#include "data/item_list.h"
#include "data/party_pointers.h"
#include "data/pc.h"
#include "data/player_party.h"
#include "field/field.h"
#include "field/field_map.h"
#include "field/map_object.h"
#include "game/entry.h"
#include "kit/random.h"
#include "kit/system.h"
#include "menus/field_commands.h"
#include "menus/msg_cmd.h"
#include "field/event_script.h"
#include "game/game_run_fixture.h"
#include "shell/game_fixture.h"

namespace {

using test::utf8;

// The town's and the tower's people and things, where the party stands to
// talk to them (facing up).
struct Spot {
  const char* map;
  int id;
  int x;
  int y;
  int dir;
};
constexpr Spot kInn{"Town", 1, 2, 3, 0};
constexpr Spot kItemShop{"Town", 1, 22, 3, 0};
constexpr Spot kPub{"Town", 1, 11, 3, 0};
constexpr Spot kElder{"Town", 1, 24, 11, 0};
constexpr Spot kGuide{"Town", 1, 15, 13, 3};  // facing right, to the guide
constexpr Spot kChurch{"Town", 1, 22, 11, 0};
constexpr Spot kBank{"Town", 1, 6, 3, 0};
constexpr Spot kPasswordGirl{"Town", 1, 26, 17, 0};
constexpr Spot kSage{"Town", 1, 26, 11, 0};
constexpr Spot kCountingGirl{"Town", 1, 22, 18, 0};
constexpr Spot kSealedDoor{"Tower", 2, 6, 11, 0};
constexpr Spot kDragon{"Tower", 2, 6, 4, 0};
constexpr int kHermitFlag = 1;
constexpr int kDoorOpenedFlag = 2;
constexpr int kDragonBeatenFlag = 3;
constexpr int kDragonObject = 3;
constexpr int kDragonRow = 0;  // the dragon's scripted battle

class BundledGame : public test::GameRunTest {
 protected:

  // Book 0 from the new-game template with the party at a spot, no
  // start-up script, gold and the event flags given.
  void writeBookAt(const Spot& s, int gold = 150, const std::vector<int>& flags = {}) {
    writeBookOn(s.map, s.id, s.x, s.y, flags, s.dir, gold);
  }

  // Plays book 0: once the party walks, onWalk runs, then each key is
  // pressed when the last one has been read and the game has had time to
  // type its text (U, D, R, L the arrows, z cancel, anything else decide;
  // u, d, r and l: Up, Down, Right and Left sooner, for a cursor);
  // decide follows when the list is used up, and a battle is fought with
  // decide. The run ends when the party walks again after the keys (or at
  // once when keys is empty).
  kit::FatalExit play(std::string keys) {
    rec().setIdleReadLimit(2000);
    rec().queueIdle(3);
    queuePresses({kDecide, kDecide, kDecide});
    size_t next = 0;
    bool started = false;
    rec().onKeyRead = [this, keys, &next, &started] {
      if (!gParty || !gameField() || rec().pendingInput() != 0) return;
      const int mode = gParty->getMode();
      if (!started) {
        if (mode != Field::kModeWalk && mode != Field::kModeScript) return;
        started = true;
        if (onWalk) onWalk();
      } else if ((mode == Field::kModeWalk && next >= keys.size()) || rec().reads > kReadLimit) {
        // A dialogue that never ends (keys out of step) fails, not hangs.
        EXPECT_LE(rec().reads, kReadLimit);
        queueClose();
        return;
      }
      const bool battle = mode >= BattleScene::kStart && mode < BattleScene::kWalkOn;
      // A round start reads its keys and moves on to the command input in
      // the same frame: a key queued now would reach the menus unasked.
      if (mode == BattleScene::kRoundStart) return;
      int key = kDecide;
      int idle = battle ? 2 : 120;
      if (!battle && next < keys.size()) {
        const char c = keys[next++];
        switch (c) {
          case 'z': key = kCancel; break;
          case 'U': case 'u': key = kit::key::Up; break;
          case 'D': case 'd': key = kit::key::Down; break;
          case 'R': case 'r': key = kit::key::Right; break;
          case 'L': case 'l': key = kit::key::Left; break;
          default: break;
        }
        // A small letter moves a cursor where no text is typed meanwhile.
        if (c >= 'a' && c <= 'w') idle = 4;
      }
      queuePress(key);
      rec().queueIdle(idle);
    };
    return run();
  }

  // A book standing the party on the field at (x, y), where a wiped-out
  // party also wakes.
  void writeFieldBook(int x, int y) {
    writeBookAt({"Field", 0, x, y, 2});
    std::string book = dir().read(bookPath(0));
    const size_t at = book.find("\nTown,1,10,10,");
    ASSERT_NE(at, std::string::npos);
    book.replace(at, 14, "\nField,0," + std::to_string(x) + "," + std::to_string(y) + ",");
    dir().write(bookPath(0), book);
  }

  struct Tally {
    int won = 0;
    int lost = 0;
    int fled = 0;
    int monsters = 0;  // met in all
    int shortest = 0;  // rounds of the shortest battle
  };
  // Plays book 0 and fights `count` battles where the party stands, seeded:
  // before each, prepare runs on the party; row -1 draws a random battle from
  // the cell's encounter pattern, else the scripted row. Every command is
  // decide (each member attacks the first enemy), as a careless player would;
  // or, with flee, the hero's first order is "にげる" (one down, past the commands a lone new hero cannot give).
  Tally fightOn(int count, int row, unsigned seed, const std::function<void()>& prepare,
                bool flee = false) {
    Tally tally;
    rec().setIdleReadLimit(100000);
    queuePresses({kDecide, kDecide, kDecide});
    bool started = false, inBattle = false, won = false, lost = false, fled = false;
    int fought = 0, rounds = 0, lastMode = -1;
    // A round is counted when its actions begin to play.
    rec().onFrame = [&rounds, &lastMode](const kit::Surface&) {
      if (!gParty) return;
      const int mode = gParty->getMode();
      rounds += mode == BattleScene::kAction && lastMode != mode;
      lastMode = mode;
    };
    long reads = 0;
    rec().onKeyRead = [&] {
      if (!gParty || !gameField() || rec().pendingInput() != 0) return;
      const int mode = gParty->getMode();
      if (!started) {
        if (mode != Field::kModeWalk) return;
        started = true;
        kit::crtSrand(seed);
      }
      if (++reads > 400000) {
        ADD_FAILURE() << "the fights never ended";
        queueClose();
        return;
      }
      if (mode >= BattleScene::kStart && mode <= BattleScene::kBackToScript) {
        if (!inBattle) {
          inBattle = true;
          won = lost = fled = false;
          rounds = 0;
          tally.monsters += gameBattle()->getMonsterParty().getMonsterCount();
        }
        won = won || mode == BattleScene::kVictory;
        lost = lost || mode == BattleScene::kAnnihilated;
        fled = fled || mode == BattleScene::kEscaped;
        if (mode == BattleScene::kRoundStart) return;
        if (flee && mode == BattleScene::kInputCommand) {
          queuePress(kit::key::Down);
          rec().queueIdle(2);
        }
        if (mode == BattleScene::kSelectDiscarder) queuePress(kit::key::Down);
        queuePress(kDecide);
        rec().queueIdle(2);
        return;
      }
      if (inBattle) {
        inBattle = false;
        tally.shortest = tally.won + tally.lost + tally.fled == 0 ? rounds : std::min(tally.shortest, rounds);
        tally.won += won;
        tally.lost += lost;
        tally.fled += fled;
      }
      if (mode != Field::kModeWalk) {  // level-up and waking words
        queuePress(kDecide);
        rec().queueIdle(30);
        return;
      }
      if (fought == count) {
        queueClose();
        return;
      }
      ++fought;
      prepare();
      gameField()->getEventScript()->setEventBattleId(row);
      gameField()->getEventScript()->setFightDiv(false);
      gParty->setMode(BattleScene::kStart);
    };
    try {
      gameMain();
    } catch (const kit::FatalExit&) {
    }
    rec().onFrame = nullptr;
    EXPECT_EQ(fought, count);
    return tally;
  }

  // A member registered again at a level, keeping the items and wearing
  // what can be worn.
  static void raiseTo(PC& pc, int level) {
    const std::string name = pc.getName();
    const int job = pc.getJob().getID(), sex = pc.getSex();
    std::vector<int> items;
    for (int s = 0; s < pc.getItemCount(); ++s) items.push_back(pc.getItemBox().getItemID(s));
    const bool fromTavern = pc.isInPub();
    pc.setDeletable(true);
    pc.setInPub(false);
    ASSERT_TRUE(pc.registerNew(name, level, job, sex));
    pc.setInPub(fromTavern);
    for (int id : items) {
      const Item* item = ItemList::getInstance()->getItem(id);
      if (pc.addItem(id) == 0 && item && item->getKind() >= 2) pc.equip(pc.getItemCount() - 1);
    }
    // The best of the weapon shop that the member can wear.
    for (int id : {18, 17, 19, 16, 23, 22, 24, 26}) {
      const Item* item = ItemList::getInstance()->getItem(id);
      ASSERT_NE(item, nullptr);
      if (!pc.canEquip(item->getItemType(), item->getEquipSex())) continue;
      const Item* worn = pc.getItemBox().getEquippedByPart(item->getKind());
      if (worn && worn->getEquipValue() >= item->getEquipValue()) continue;
      if (pc.addItem(id) == 0) pc.equip(pc.getItemCount() - 1);
    }
    pc.calcStatus();
  }

  // The three companions the tavern has from the start join the hero.
  static void hireTheThree() {
    for (int id : {1, 2, 3}) {
      gParty->getPC(id)->setInPub(false);
      gParty->addMember(id);
    }
  }

  // The hero and the three, all at a level with the weapon shop's best,
  // fight the dragon `count` times, rested before each fight.
  Tally fightTheDragonAt(int level, int count, unsigned seed) {
    writeFieldBook(10, 16);
    bool levelled = false;
    return fightOn(count, kDragonRow, seed, [&levelled, level] {
      if (!levelled) {
        levelled = true;
        hireTheThree();
        for (int m = 0; m < gParty->getMemberCount(); ++m) raiseTo(*gParty->getMember(m), level);
      }
      restAll();
    });
  }

  // Every member's HP, MP and conditions back, as a night at the inn.
  static void restAll() {
    for (int m = 0; m < gParty->getMemberCount(); ++m) {
      PC* pc = gParty->getMember(m);
      pc->clearCondition();
      pc->revive(pc->getMaxHp());
      pc->setHp(pc->getMaxHp());
      pc->setMp(pc->getMaxMp());
    }
  }

  // Each case plays book 0 with the party at a spot, the hero at 1 HP, then
  // checks the party.
  struct Case {
    const char* name;
    Spot spot;
    const char* keys;
    std::function<void(PlayerParty&, PC& hero)> check;
    bool hurt = false;  // also a dead companion and a poisoned hero
    std::function<void(PC& hero)> prepare = nullptr;
  };
  void playCases(const std::vector<Case>& cases, int gold = 150) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      releaseGameScenes();
      resetProcess();
      installRecorder();
      writeBookAt(c.spot, gold);
      onWalk = [this, &c] {
        hero().setHp(1);
        if (c.prepare) c.prepare(hero());
        if (!c.hurt) return;
        party().getPC(1)->setInPub(false);
        party().addMember(1);
        party().getMember(1)->setHp(0);
        hero().setPoison(1, 1);
      };
      EXPECT_EQ(play(c.keys).code, 0);
      EXPECT_EQ(party().getMode(), Field::kModeWalk);
      c.check(party(), hero());
      EXPECT_TRUE(rec().boxes().empty());
    }
  }

  static PlayerParty& party() { return *gParty; }
  static PC& hero() { return *gParty->getMember(0); }
  std::string line(int n) { return utf8(gameField()->getFieldCommands()->getMsgCmd().getLine(n)); }

  std::function<void()> onWalk;
  static constexpr long kReadLimit = 20000;
};

// A new hero alone, rested before each fight, meets what the fields next to
// the town bring (by day and at night) and wins nearly all of it, growing as
// he goes; the dragon's row is too much for him.
TEST_F(BundledGame, ALoneNewHeroWinsTheFightsNearTheTownButNotTheDragon) {
  writeFieldBook(10, 16);
  int fights = 0;
  int firstLevelUp = 0;  // fights fought when level 2 was first seen
  const Tally near = fightOn(24, -1, 7919, [&fights, &firstLevelUp] {
    if (firstLevelUp == 0 && gParty->getMember(0)->getLv() >= 2) firstLevelUp = fights;
    restAll();
    // Half the fights at night.
    gParty->setTime((fights++ / 4) % 2 == 0 ? 0 : PlayerParty::kNightStart);
  });
  EXPECT_GE(near.won, 22);
  EXPECT_LE(near.monsters, 24 * 3);  // no crowds of eight
  // The first level-up within the first three fights; then he grows on.
  EXPECT_GE(firstLevelUp, 1);
  EXPECT_LE(firstLevelUp, 3);
  EXPECT_GE(hero().getLv(), 6);

  releaseGameScenes();
  resetProcess();
  installRecorder();
  writeFieldBook(10, 16);
  const Tally dragon = fightOn(3, kDragonRow, 11, restAll);
  EXPECT_EQ(dragon.won, 0);
  EXPECT_EQ(dragon.lost, 3);
}

// A fresh party of four (the hero and the three the tavern has from the
// start) walks out of the town and fights its first five fights on the
// plains below it without a night at the inn in between, attacking only:
// in seven seeds of eight nobody falls. Half the seeds fight at night,
// where the bats come.
TEST_F(BundledGame, AFreshPartyOfFourLosesNobodyInItsFirstFiveFightsNearTheTown) {
  constexpr int kSeeds = 16;
  int unharmed = 0;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE(seed);
    releaseGameScenes();
    resetProcess();
    installRecorder();
    writeFieldBook(10, 16);
    int fights = 0;
    bool fell = false;
    fightOn(5, -1, static_cast<unsigned>(seed) * 7u, [&] {
      if (fights++ == 0) {
        hireTheThree();
        restAll();
        gParty->setTime(seed % 2 == 0 ? 0 : PlayerParty::kNightStart);
      }
      for (int m = 0; m < gParty->getMemberCount(); ++m) fell = fell || gParty->getMember(m)->getHp() == 0;
    });
    ASSERT_EQ(gParty->getMemberCount(), 4);
    for (int m = 0; m < 4; ++m) fell = fell || gParty->getMember(m)->getHp() == 0;
    unharmed += !fell;
  }
  EXPECT_GE(unharmed, kSeeds * 7 / 8);
}

// A new hero who runs from the fights near the town gets away about half the
// time; at level 6 (the plains' escape level 1 and a margin of 5) always, and
// he walks on where he stood.
TEST_F(BundledGame, AHeroRunsFromTheFightsNearTheTown) {
  for (const int level : {1, 6}) {
    SCOPED_TRACE(level);
    releaseGameScenes();
    resetProcess();
    installRecorder();
    writeFieldBook(10, 16);
    bool raised = false;
    const Tally runs = fightOn(6, -1, 5, [&raised, level] {
      if (!raised && level > 1) raiseTo(*gParty->getMember(0), level);
      raised = true;
      restAll();
    }, true);
    EXPECT_EQ(runs.won + runs.fled + runs.lost, 6);  // monsters may run first
    if (level == 1) {
      EXPECT_GE(runs.fled, 2);
    } else {
      EXPECT_EQ(runs.fled, 6);
      EXPECT_EQ(party().getGold(), 150);
    }
    EXPECT_EQ(utf8(party().getMapName()), "Field");
    EXPECT_EQ(party().getX(), 10);
    EXPECT_EQ(party().getY(), 16);
  }
}

// Four companions at level 15 with the weapon shop's best, rested before each
// fight and attacking only, beat the dragon more often than not.
TEST_F(BundledGame, ALevelledPartyOfFourBeatsTheDragon) {
  const Tally dragon = fightTheDragonAt(15, 4, 9);
  EXPECT_GE(dragon.won, 3);
}

// The same four at level 3, as a party that climbed the tower too soon: the
// dragon beats them every time, but none of its first turns wipes them all
// (its breath burns each member for less than a level-3 member has).
TEST_F(BundledGame, ALevelThreePartyLosesToTheDragonButOutlastsItsFirstRound) {
  const Tally dragon = fightTheDragonAt(3, 6, 17);
  EXPECT_EQ(dragon.lost, 6);
  EXPECT_GE(dragon.shortest, 2);
}

// A party of four hired at once, rested before each fight and attacking
// only, that fights what it meets (ten fights on the plains, thirty in the
// forest, then the tower's island) stands at the dragon's level after about
// seventy-five fights, an hour of play, and not long before.
TEST_F(BundledGame, APartyThatFightsWhatItMeetsReachesTheDragonsLevelInAboutAnHour) {
  writeFieldBook(10, 16);
  int fights = 0;
  int lowestAt40 = 0;
  auto lowest = [] {
    int low = 99;
    for (int m = 0; m < gParty->getMemberCount(); ++m) low = std::min(low, gParty->getMember(m)->getLv());
    return low;
  };
  fightOn(75, -1, 31, [&] {
    if (fights == 0) hireTheThree();
    if (fights == 40) lowestAt40 = lowest();
    restAll();
    const bool plains = fights < 10, forest = fights < 40;
    gParty->setX(plains || forest ? 10 : 38);
    gParty->setY(plains ? 16 : forest ? 21 : 4);
    ++fights;
  });
  ASSERT_EQ(gParty->getMemberCount(), 4);
  EXPECT_LE(lowestAt40, 9);
  EXPECT_GE(lowest(), 13);
  for (int m = 0; m < 4; ++m) EXPECT_LE(gParty->getMember(m)->getLv(), 18);
}

TEST_F(BundledGame, EachFacilityRunsToItsEndAndChangesTheParty) {
  playCases({
      // A night at the inn: 8 gold, every HP back.
      {"inn", kInn, "xxxx",
       [](PlayerParty& party, PC& hero) {
         EXPECT_EQ(party.getGold(), 142);
         EXPECT_EQ(hero.getHp(), hero.getMaxHp());
       }},
      // Herbs for 8 gold, carried by the hero; then "no" to more.
      {"item shop", kItemShop, "xxxxxDx",
       [](PlayerParty& party, PC& hero) {
         EXPECT_EQ(party.getGold(), 142);
         EXPECT_NE(hero.getItemBox().findItem(0), -1);
       }},
      // The first name of the tavern's list joins; then "no" to more.
      {"tavern", kPub, "xxxxxxxxxDx",
       [](PlayerParty& party, PC&) {
         ASSERT_EQ(party.getMemberCount(), 2);
         EXPECT_EQ(utf8(party.getMember(1)->getName()), utf8("ガンツ"));
       }},
  });
}

TEST_F(BundledGame, TheChurchRaisesTheDeadAndCuresThePoisoned) {
  playCases({
      // The church raises the companion (10 gold a level) ...
      {"church raises", kChurch, "xxxDxxxz",
       [](PlayerParty& party, PC&) {
         EXPECT_GT(party.getMember(1)->getHp(), 0);
         EXPECT_EQ(party.getGold(), 140);
       },
       true},
      // ... and draws the poison out of the hero for 5 gold.
      {"church cures", kChurch, "xxDxxxz",
       [](PlayerParty& party, PC& hero) {
         EXPECT_EQ(hero.getPoison(0), 0);
         EXPECT_EQ(party.getGold(), 145);
       },
       true},
  });
}

// The 500 gold of the curse's lifting buy the lifting: the curse is gone
// and what it took from the hero comes back.
TEST_F(BundledGame, TheChurchLiftsTheCurseItIsPaidFor) {
  playCases(
      {
          {"church lifts a curse", kChurch, "xxDDxxxz",
           [](PlayerParty& party, PC& hero) {
             EXPECT_FALSE(hero.isCursed());
             EXPECT_EQ(party.getGold(), 100);
           },
           false, [](PC& hero) { hero.setCurse(0); }},
      },
      600);
}

TEST_F(BundledGame, AVillagerPaysForHerFavouriteNumber) {
  playCases({
      // The girl's favourite number is 7: the window starts at 00, seven
      // presses up turn the ones to 7, and 7 gold are won.
      {"number right", kCountingGirl, "xxUuuuuuuxx",
       [](PlayerParty& party, PC&) { EXPECT_EQ(party.getGold(), 157); }},
      {"number wrong", kCountingGirl, "xxUuuxx",
       [](PlayerParty& party, PC&) { EXPECT_EQ(party.getGold(), 150); }},
  });
}

// The field menu's items and spells: herbs and the heal spell mend the
// hero, the wing carries the party back to the town.
TEST_F(BundledGame, FieldItemsAndSpellsHealAndCarryTheParty) {
  constexpr Spot kField{"Field", 0, 10, 16, 2};
  // Menu (x), right and down to the items, the hero, the item, use, on him;
  // menu, right to the spells, the hero, the spell, on him.
  playCases({
      // The third of the new hero's things is a herb.
      {"herb", kField, "xRDxxDDxxx", [](PlayerParty&, PC& hero) { EXPECT_GT(hero.getHp(), 1); }},
      // The wing, given last (up from the top), flies the party to the town.
      {"wing", kField, "xRDxxUxxx",
       [](PlayerParty& party, PC& hero) {
         EXPECT_EQ(utf8(party.getMapName()), "Town");
         EXPECT_EQ(hero.getItemBox().findItem(6), -1);
       },
       false,
       [](PC& hero) { hero.addItem(6); }},
      {"heal spell", kField, "xRxxxxx",
       [](PlayerParty&, PC& hero) {
         EXPECT_GT(hero.getHp(), 1);
         EXPECT_LT(hero.getMp(), hero.getMaxMp());
       },
       false,
       [](PC& hero) { hero.getSkillFlags().setLearned(0, true); }},
  });
}

TEST_F(BundledGame, ACompanionPartsAtTheTavern) {
  playCases({
      // A companion parts (the second entry, the second member) and waits
      // in the tavern again; then "no" to more.
      {"tavern parting", kPub, "xxxxDxDxxxxDx",
       [](PlayerParty& party, PC&) {
         EXPECT_EQ(party.getMemberCount(), 1);
         EXPECT_TRUE(party.getPC(1)->isInPub());
         EXPECT_EQ(utf8(party.getPC(1)->getName()), utf8("ガンツ"));
       },
       false,
       [](PC&) { gParty->addMember(1); }},
  });
}

// A warrior of level 20 (a full warrior) becomes a priest and starts again
// at level 1; the hero may not change.
TEST_F(BundledGame, TheSageChangesAJob) {
  playCases({
      // Talk, his words, "yes", the second member, the second job, "yes"
      // twice, his words.
      {"job", kSage, "xxxxDxDxxxxx",
       [](PlayerParty& party, PC&) {
         EXPECT_EQ(party.getMember(1)->getJob().getID(), 2);
         EXPECT_EQ(party.getMember(1)->getLv(), 1);
       },
       false,
       [](PC&) {
         gParty->addMember(1);
         raiseTo(*gParty->getMember(1), 20);
       }},
      // The hero chosen: refused.
      {"hero", kSage, "xxxxxxx",
       [](PlayerParty&, PC& hero) { EXPECT_EQ(hero.getJob().getID(), 0); }},
  });
}

// A villager asks a password on the kana keyboard: "はこにわ" (the fourth
// kana ends the entry) earns a herb, "ああああ" nothing.
TEST_F(BundledGame, AVillagerGivesAHerbForThePassword) {
  playCases({
      // From あ: down three to は; up three and right nine to こ; down two
      // and right two (round the row) to に; down two and right four to わ.
      {"right", kPasswordGirl, "xxdddxuuurrrrrrrrrxddrrxddrrrrx",
       [](PlayerParty&, PC& hero) {
         ASSERT_EQ(hero.getItemCount(), 5);
         EXPECT_EQ(hero.getItemBox().getItemID(4), 0);
       }},
      {"wrong", kPasswordGirl, "xxxxxx",
       [](PlayerParty&, PC& hero) { EXPECT_EQ(hero.getItemCount(), 4); }},
  });
}

// The bank takes whole thousands: 2000 of 2500 gold by default, and gives
// back the whole balance by default.
TEST_F(BundledGame, TheBankKeepsThousands) {
  playCases({
      // Talk, words, deposit, money, the amount offered; "no" to more.
      {"deposit", kBank, "xxxxxxDx",
       [](PlayerParty& party, PC&) {
         EXPECT_EQ(party.getGold(), 500);
         EXPECT_EQ(party.getBankGold(), 2000);
       }},
      // The same, "yes" to more, take back, money, the balance; "no".
      {"deposit and take back", kBank, "xxxxxxxDxxxDx",
       [](PlayerParty& party, PC&) {
         EXPECT_EQ(party.getGold(), 2500);
         EXPECT_EQ(party.getBankGold(), 0);
       }},
  }, 2500);
}

// The ship waits off the north coast: a step onto it boards it, and it sails
// on over the sea where no one walks.
TEST_F(BundledGame, TheShipIsBoardedFromTheShoreAndSails) {
  writeBookAt({"Field", 0, 12, 4, 0});
  EXPECT_EQ(play("UU").code, 0);
  EXPECT_EQ(party().getRideIndex(), 0);  // the ship
  EXPECT_EQ(party().getX(), 12);
  EXPECT_EQ(party().getY(), 2);
  EXPECT_TRUE(rec().boxes().empty());
}

TEST_F(BundledGame, TheSealedDoorOpensOnlyAfterTheHermitsWords) {
  for (const bool met : {false, true}) {
    SCOPED_TRACE(met);
    releaseGameScenes();
    resetProcess();
    installRecorder();
    writeBookAt(kSealedDoor, 150, met ? std::vector<int>{kHermitFlag} : std::vector<int>{});
    // Talk to the door, then two steps up.
    EXPECT_EQ(play("xxxUU").code, 0);
    EXPECT_EQ(party().getY(), met ? 9 : 11);
    EXPECT_EQ(party().getEventFlag(kDoorOpenedFlag), met);
  }
}

TEST_F(BundledGame, TheOpenedSealedDoorStaysOpenAfterTheStairs) {
  writeBookAt(kSealedDoor, 150, {kHermitFlag});
  // Open it and go in; up the stairs and down again (each reads the tower
  // afresh); then back out through the door.
  EXPECT_EQ(play("xxxUUULLLLLRRRDDD").code, 0);
  EXPECT_EQ(party().getX(), 6);
  EXPECT_EQ(party().getY(), 11);
  EXPECT_TRUE(rec().boxes().empty());
}

// The step just inside the tower shows its name long enough to be read, and
// the party walks on without a key.
TEST_F(BundledGame, TheTowersNameStaysOnScreenAMoment) {
  // In from the field, as a player comes.
  writeFieldBook(40, 7);
  uint32_t shownFrom = 0;
  uint32_t shownFor = 0;
  rec().onFrame = [&](const kit::Surface&) {
    if (!gameField()) return;
    const MsgCmd& msg = gameField()->getFieldCommands()->getMsgCmd();
    const bool shown = msg.isVisible() && msg.getLineCount() > 0 &&
                       msg.getLine(msg.getLineCount() - 1) == "きたの　とう。";
    if (shown && shownFrom == 0) shownFrom = kit::nowMs();
    if (!shown && shownFrom != 0 && shownFor == 0) shownFor = kit::nowMs() - shownFrom;
  };
  EXPECT_EQ(play("UUU").code, 0);
  EXPECT_EQ(utf8(party().getMapName()), "Tower");
  EXPECT_NE(shownFrom, 0u);
  EXPECT_GE(shownFor, 1000u);
  EXPECT_EQ(party().getY(), 12);
  EXPECT_TRUE(rec().boxes().empty());
}

TEST_F(BundledGame, TheDragonsBattleComesBackIntoItsScriptWithEachOutcome) {
  struct Case {
    const char* name;
    std::function<void(PC&)> prepare;
    bool beaten;
    const char* lastWords;
  } cases[] = {
      {"won",
       [](PC& hero) {
         hero.getBonusStatus().setStr(999);
         hero.calcStatus();
         hero.setMaxHp(999);
         hero.setHp(999);
       },
       true, "　　そなたらの　かちだ。"},
      {"wiped out",
       [](PC& hero) {
         hero.getEffStatus().setAtk(0);
         hero.setHp(1);
       },
       false, "　　でなおして　まいれ。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    releaseGameScenes();
    resetProcess();
    installRecorder();
    writeBookAt(kDragon);
    onWalk = [this, &c] { c.prepare(hero()); };
    std::string shown;
    // The はい/いいえ window is put away by its answer: it is not on screen
    // once the battle has begun, nor beside the dragon's last words.
    int yesNoAfterAnswer = 0;
    bool fought = false;
    rec().onFrame = [&](const kit::Surface&) {
      if (!gParty || !gameField()) return;
      if (gParty->getMode() >= Field::kModeBattle) fought = true;
      if (fought && gameField()->getFieldCommands()->getCmd(FieldCommands::kYesNo)->isVisible())
        ++yesNoAfterAnswer;
      if (gParty->getMode() != Field::kModeScript) return;
      const MsgCmd& msg = gameField()->getFieldCommands()->getMsgCmd();
      if (msg.getLineCount() > 0) shown = utf8(msg.getLine(msg.getLineCount() - 1));
    };
    EXPECT_EQ(play("xxx").code, 0);
    EXPECT_EQ(shown, utf8(c.lastWords));
    EXPECT_TRUE(fought);
    EXPECT_EQ(yesNoAfterAnswer, 0);
    EXPECT_EQ(party().getEventFlag(kDragonBeatenFlag), c.beaten);
    EXPECT_EQ(gameField()->getFieldMap()->getMapObject(kDragonObject)->isEnabled(), !c.beaten);
    // A wiped-out party is raised by the script, where the dragon stands.
    EXPECT_GT(hero().getHp(), 0);
    EXPECT_EQ(utf8(party().getMapName()), "Tower");
    EXPECT_TRUE(gameField()->getEventScript()->getDivStack().empty());
    EXPECT_TRUE(rec().boxes().empty());
  }
}

TEST_F(BundledGame, TheGuideWalksThePartyToTheChurchUnderHisMessage) {
  writeBookAt(kGuide);
  EXPECT_EQ(play("xxx").code, 0);
  EXPECT_EQ(party().getX(), 17);  // on the church path
  EXPECT_EQ(party().getY(), 12);
  EXPECT_TRUE(rec().boxes().empty());
}

TEST_F(BundledGame, ABookSavedAtTheElderOpensThereWithHisWelcome) {
  writeBookAt(kElder, 321);
  // Talk; his words; "yes" to record; his words; "yes" to going on.
  EXPECT_EQ(play("xxxxxxxx").code, 0);
  const std::string book = dir().read(bookPath(0));
  EXPECT_NE(book.find(",King3Keldain,King3Keldain,321,"), std::string::npos);

  releaseGameScenes();
  resetProcess();
  installRecorder();
  std::string welcome;
  rec().onFrame = [this, &welcome](const kit::Surface&) {
    if (gParty && gParty->getMode() == Field::kModeScript && gameField() && !line(1).empty())
      welcome = line(1);
  };
  EXPECT_EQ(play("x").code, 0);
  EXPECT_EQ(welcome, utf8("　　よくぞ　もどって　まいった。"));  // the line typed out
  EXPECT_EQ(utf8(party().getMapName()), "Town");
  EXPECT_EQ(party().getX(), 24);
  EXPECT_EQ(party().getY(), 11);
  EXPECT_EQ(party().getGold(), 321);
  EXPECT_TRUE(rec().boxes().empty());
}

}  // namespace
