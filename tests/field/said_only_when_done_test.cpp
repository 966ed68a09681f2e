// The bundled facility scripts, treasures and townspeople run through the
// real interpreter at the ends of what the party can take: a member's full
// bag, every bag full, a purse at its limit, a full storage, a party without
// room, no gold. A line that says a thing was handed over, taken, bought or
// returned is reached only when it was; otherwise the keeper says why, and
// the party, the bank, the storage and the treasure flags stay as they were.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/item.h"
#include "data/pc.h"
#include "field/field_map.h"
#include "field/map_object.h"
#include "field/script_run_fixture.h"

namespace test {
namespace {

constexpr int kHerb = 0;       // やくそう
constexpr int kHolyWater = 8;  // せいすい
constexpr int kCopperSword = 16;
constexpr int kMirei = 2;  // ミレイ's roster id
constexpr int kGantz = 1;  // ガンツ's
constexpr int kGoldMax = PlayerParty::kGoldMax;

class SaidOnlyWhenDone : public ScriptRunTest {
 protected:
  // A choice: the window the script waits on, and the row chosen by its
  // label or by its place; a number typed; a word typed on the kana
  // keyboard; or cancel.
  struct Step {
    int slot;
    int place = 0;
    const char* label = nullptr;
    bool cancel = false;
    const char* word = nullptr;
  };
  static Step pick(int slot, const char* label) { return {slot, 0, label}; }
  static Step row(int slot, int r) { return {slot, r}; }
  static Step yes() { return {FieldCommands::kYesNo, 0, "はい"}; }
  static Step no() { return {FieldCommands::kYesNo, 0, "いいえ"}; }
  static Step cancel(int slot) { return {slot, 0, nullptr, true}; }
  static Step number(int value) { return {FieldCommands::kInputNumber, value}; }
  static Step word(const char* kana) {
    return {FieldCommands::kInputWord, 0, nullptr, false, kana};
  }

  struct Case {
    const char* name;
    std::function<void()> setup;
    std::function<std::string()> script;
    std::vector<Step> steps;
    // The words that say it was done and how often they are said.
    const char* claim;
    int claims;
    // Words said instead (nullptr: none looked for).
    const char* refusal;
    std::function<void()> check;
  };

  void run(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      runCase(c);
    }
  }

  // The book's party afresh, the case's state, the script played through
  // its choices to its end, then what was said and what changed.
  void runCase(const Case& c) {
    ASSERT_TRUE(party().load(0));
    reopen();
    if (c.setup) c.setup();
    start(c.script());
    for (const Step& s : c.steps) {
      const int slot = waitChoice();
      ASSERT_EQ(slot, s.slot) << said();
      take(s);
    }
    ASSERT_TRUE(runToEnd()) << "the script still waits: " << said();
    int claims = 0;
    bool refused = false;
    for (const std::string& line : messages()) {
      if (c.claim && line.find(c.claim) != std::string::npos) ++claims;
      if (c.refusal && line.find(c.refusal) != std::string::npos) refused = true;
    }
    EXPECT_EQ(claims, c.claims) << said();
    if (c.refusal) {
      EXPECT_TRUE(refused) << said();
    }
    c.check();
    for (const std::string& e : transcript()) EXPECT_NE(e.rfind("box:", 0), 0u) << utf8(e);
  }

  // The messages so far, one a line, readable.
  std::string said() {
    std::string out;
    for (const std::string& line : messages()) out += "\n  " + utf8(line);
    return out;
  }

  void take(const Step& s) {
    MetaCmd& w = window(s.slot);
    if (s.cancel) return give({kCancel});
    if (s.word) {
      // Each kana's key, decided (a key's label is that of the n-th enabled
      // key); the word ends at the keyboard's length.
      give({kIdle});
      const std::string kana = s.word;
      for (size_t at = 0; at < kana.size(); at += 2) {
        int key = -1;
        for (int k = 0; k < w.getCmdNum() && key < 0; ++k)
          if (w.isEnable(k) && w.getLabel(w.countEnable(k)).substr(0, 2) == kana.substr(at, 2))
            key = k;
        ASSERT_GE(key, 0) << utf8(s.word);
        w.setCursor(key);
        give({kDecide});
      }
      return;
    }
    if (s.slot == FieldCommands::kInputNumber) {
      w.setValuable("Val", s.place);
      return give({kDecide});
    }
    if (s.label) return choose(s.slot, utf8(s.label));
    w.setCursor(s.place);
    give({kDecide});
  }

  PC& pc(int id) { return *party().getPC(id); }
  void fill(int id, int item = kHerb) {
    while (pc(id).getItemCount() < ItemBox::kCapacity) pc(id).addItem(item);
  }
  void empty(int id) {
    while (pc(id).getItemCount() > 0) pc(id).delItem(0);
  }
  void join(int id) {
    pc(id).setInPub(false);
    party().addMember(id);
  }
  std::string bag(int id) {
    std::string ids;
    for (int s = 0; s < pc(id).getItemCount(); ++s)
      ids += std::to_string(pc(id).getItem(s)->getID()) + " ";
    return ids;
  }

  // The event of the bundled town's object whose script holds the words.
  std::string townEvent(const char* words) {
    FieldMap town;
    town.setMapData("Town", 40);
    for (int i = 0; i < town.getMapObjectCount(); ++i) {
      const std::string& event = town.getMapObject(i)->getEvent();
      if (event.find(words) != std::string::npos) return event;
    }
    ADD_FAILURE() << "no townsperson says " << utf8(words);
    return "EOF";
  }
};

TEST_F(SaidOnlyWhenDone, TheDepositOfficeHandsOverAndTakesInOnlyWhatItDid) {
  const auto office = [] { return std::string("[Cloak3]\nEOF"); };
  // Taking back the holy water: the fee, then who carries it.
  const std::vector<Step> takeBack = {pick(FieldCommands::kDivSelect, "ひきとりにきた"),
                                      pick(FieldCommands::kDivSelect, "どうぐ"),
                                      row(FieldCommands::kItemCloak, 0), yes()};
  const auto withMirei = [this] {
    join(kMirei);
    fill(kMirei);
    ASSERT_TRUE(party().addDeposit(kHolyWater));
  };
  std::vector<Step> toMirei = takeBack;
  toMirei.insert(toMirei.end(), {row(FieldCommands::kMemberSelect, 1), no(), no()});
  std::vector<Step> toHero = takeBack;
  toHero.insert(toHero.end(), {row(FieldCommands::kMemberSelect, 0), no()});
  // 99000 in the purse, 5000 in the bank: 999 more fit.
  const auto nearlyFull = [this] {
    party().setGold(99000);
    party().addBankGold(5000);
  };
  const std::vector<Step> goldBack = {pick(FieldCommands::kDivSelect, "ひきとりにきた"),
                                      pick(FieldCommands::kDivSelect, "おかね")};
  std::vector<Step> tooMuch = goldBack;
  tooMuch.insert(tooMuch.end(), {number(5000), cancel(FieldCommands::kInputNumber), no()});
  std::vector<Step> whatFits = goldBack;
  whatFits.insert(whatFits.end(), {number(999), no()});
  run({
      {"an item back to a member whose bag is full", withMirei, office, toMirei, "では　ミレイさん",
       0, "ミレイさんは　それいじょう",
       [this] {
         EXPECT_EQ(party().getCloakItemCnt(), 1);
         EXPECT_EQ(pc(kMirei).getItemCount(), ItemBox::kCapacity);
         EXPECT_EQ(pc(0).getItemBox().findItem(kHolyWater), -1);
       }},
      {"an item back to a member with room", withMirei, office, toHero, "では　ゆうしゃさん", 1,
       nullptr,
       [this] {
         EXPECT_EQ(party().getCloakItemCnt(), 0);
         EXPECT_NE(pc(0).getItemBox().findItem(kHolyWater), -1);
       }},
      // One place left in the storage and two herbs in the bag: the first
      // goes in, the second is asked for and refused.
      {"items into a storage that fills",
       [this] {
         while (party().getCloakItemCnt() < PlayerParty::kDepositCapacity - 1)
           ASSERT_TRUE(party().addDeposit(kHolyWater));
         empty(0);
         pc(0).addItem(kHerb);
         pc(0).addItem(kHerb);
       },
       office,
       {pick(FieldCommands::kDivSelect, "あずけにきた"), pick(FieldCommands::kDivSelect, "どうぐ"),
        row(FieldCommands::kMemberSelect, 0), row(FieldCommands::kItemSelect, 0), yes(), yes(),
        no()},
       "では　たいせつに",
       1,
       "そうこが　いっぱいで",
       [this] {
         EXPECT_EQ(party().getCloakItemCnt(), PlayerParty::kDepositCapacity);
         EXPECT_EQ(bag(0), "0 ");
       }},
      {"gold back into a purse that cannot hold it", nearlyFull, office, tooMuch, "はい　どうぞ。",
       0, "あと　９９９ゴールドしか",
       [this] {
         EXPECT_EQ(party().getGold(), 99000);
         EXPECT_EQ(party().getBankGold(), 5000);
       }},
      {"gold back into a purse that holds it", nearlyFull, office, whatFits, "はい　どうぞ。", 1,
       nullptr,
       [this] {
         EXPECT_EQ(party().getGold(), kGoldMax);
         EXPECT_EQ(party().getBankGold(), 4001);
       }},
  });
}

TEST_F(SaidOnlyWhenDone, ShopsTheChurchTreasuresAndTheTavernGiveAndTakeOnlyWhatTheyCan) {
  // The hero alone, with 1000 gold and a full bag, buys something.
  const auto fullBag = [this] {
    party().setGold(1000);
    fill(0);
  };
  const auto nothingBought = [this] {
    EXPECT_EQ(party().getGold(), 1000);
    EXPECT_EQ(pc(0).getItemCount(), ItemBox::kCapacity);
  };
  run({
      // A full purse: the herb is not bought from the hero.
      {"a sale into a full purse",
       [this] {
         party().setGold(kGoldMax);
         pc(0).addItem(kHerb);
       },
       [] { return std::string("[Shop3I 0,]\nEOF"); },
       {pick(FieldCommands::kShopHow, "うりにきた"), row(FieldCommands::kShopWho, 0),
        row(FieldCommands::kShopSell, 4), no()},
       "どうも　ありがとうございます。",
       0,
       "おさいふに",
       [this] {
         EXPECT_EQ(party().getGold(), kGoldMax);
         EXPECT_EQ(pc(0).getItemCount(), 5);
       }},
      // The thanks come with the goods, not before a buyer is found.
      {"a herb for a member whose bag is full",
       fullBag,
       [] { return std::string("[Shop3I 0,]\nEOF"); },
       {pick(FieldCommands::kShopHow, "かいにきた"), row(FieldCommands::kShopList, 0),
        row(FieldCommands::kShopWho, 0), no(), no()},
       "ありがとう",
       0,
       "ものをもてないようですよ。",
       nothingBought},
      {"a sword for a member whose bag is full",
       fullBag,
       [] { return "[Shop3W " + std::to_string(kCopperSword) + ",]\nEOF"; },
       {yes(), row(FieldCommands::kShopList, 0), row(FieldCommands::kShopWho, 0), no()},
       "ありがとう",
       0,
       "それいじょう　もてないみたいだ。",
       nothingBought},
      {"a raising the party cannot pay for",
       [this] {
         party().setGold(0);
         join(kGantz);
         pc(kGantz).setHp(0);
       },
       [] { return std::string("[Church3]\nEOF"); },
       {pick(FieldCommands::kChurchMenu, "いきかえらせる"), row(FieldCommands::kMemberSelect, 1),
        yes(), no()},
       "よびもどしたまえ！",
       0,
       "おかねが",
       [this] {
         EXPECT_EQ(pc(kGantz).getHp(), 0);
         EXPECT_EQ(party().getGold(), 0);
       }},
      // Treasure flag 2 on the stage's chest (object 1); the herb is put back.
      {"an item treasure with every bag full",
       [this] { fill(0); },
       [] { return std::string("[TrgItem 1 2 0 0 0]"); },
       {no()},
       "てにいれた。",
       0,
       "これいじょうものを　もてない。",
       [this] {
         EXPECT_FALSE(party().getMOFlag(2));
         EXPECT_EQ(pc(0).getItemCount(), ItemBox::kCapacity);
       }},
      // The town's storeroom chest: block 3 of the trigger file, 50 gold.
      {"a gold treasure with the purse full",
       [this] { party().setGold(kGoldMax - 49); },
       [] { return std::string("[TrgText 1 3 3 0 2]"); },
       {},
       nullptr,
       0,
       "おさいふが",
       [this] {
         EXPECT_FALSE(party().getMOFlag(3));
         EXPECT_EQ(party().getGold(), kGoldMax - 49);
       }},
      {"a gold treasure with room in the purse",
       [this] { party().setGold(kGoldMax - 50); },
       [] { return std::string("[TrgText 1 3 3 0 2]"); },
       {},
       nullptr,
       0,
       nullptr,
       [this] {
         EXPECT_TRUE(party().getMOFlag(3));
         EXPECT_EQ(party().getGold(), kGoldMax);
       }},
      // Four walk and there is no carriage.
      {"a companion for a party without room",
       [this] {
         for (int id : {1, 2, 3}) join(id);
       },
       [] { return std::string("[Pub]\nEOF"); },
       {pick(FieldCommands::kPubMenu, "なかまを　くわえる"), no()},
       "なかまに　くわわった。",
       0,
       "ぞろぞろ",
       [this] { EXPECT_EQ(party().getMemberCount(), 4); }},
  });
}

TEST_F(SaidOnlyWhenDone, TheTownsPeopleGiveOnlyWhatThePartyCanTake) {
  run({
      {"the password's herb with every bag full",
       [this] {
         empty(0);
         fill(0, kHolyWater);
       },
       [this] { return townEvent("あいことばを"); },
       {word("はこにわ")},
       "これを　あげる。",
       0,
       "いっぱい",
       [this] { EXPECT_EQ(pc(0).getItemBox().findItem(kHerb), -1); }},
      {"the password's herb with room",
       [this] { empty(0); },
       [this] { return townEvent("あいことばを"); },
       {word("はこにわ")},
       "これを　あげる。",
       1,
       nullptr,
       [this] { EXPECT_EQ(bag(0), "0 "); }},
      {"the favourite number's gold with the purse full",
       [this] { party().setGold(kGoldMax - 6); },
       [this] { return townEvent("すきな　かず"); },
       {number(7)},
       nullptr,
       0,
       "いっぱい",
       [this] { EXPECT_EQ(party().getGold(), kGoldMax - 6); }},
  });
}

}  // namespace
}  // namespace test
