// The closing phases: the victory with its defeat and experience messages,
// the treasure chest (with the choice of something to throw away when every
// bag is full), the gold, the level-ups, the result window; the wiped-out
// party and the successful flight.
#include "battle/battle_scene.h"
#include "battle/monster_party.h"
#include "data/item.h"
#include "data/item_list.h"
#include "data/job.h"
#include "data/monster.h"
#include "data/pc.h"
#include "data/player_party.h"
#include "field/event_script.h"
#include "menus/battle_commands.h"
#include "menus/meta_cmd.h"
#include "menus/msg_cmd.h"
#include "shell/number_helpers.h"
#include "shell/shared_values.h"
#include "shell/sound_effect.h"
#include "shell/text_format.h"

namespace {

constexpr char kLevelUpKey[] = "LvUP";
// The messages of the five stats a level-up raises, in growth order.
constexpr const char* kGrowthTexts[kGrowthStatCount] = {
    "ちからが　%Dポイントあがった！", "たいりょくが　%Dポイントあがった！",
    "すばやさが　%Dポイントあがった！", "かしこさが　%Dポイントあがった！",
    "うんのよさが　%Dポイントあがった！"};
// A stat pulled back onto the job's curve: the words of a lowered stat in
// battle.
constexpr const char* kGrowthFallTexts[kGrowthStatCount] = {
    "ちからが　%Dさがった！", "たいりょくが　%Dさがった！", "すばやさが　%Dさがった！",
    "かしこさが　%Dさがった！", "うんのよさが　%Dさがった！"};

std::string nameOf(const PC* pc) { return pc ? pc->getName() : std::string(); }

std::string itemName(int id) {
  const Item* item = ItemList::getInstance()->getItem(id);
  return item ? item->getName() : std::string();
}

}  // namespace

// --- victory ---------------------------------------------------------------------------------

void BattleScene::victory() {
  msg().open();
  party_->stopBgm();
  SoundEffect::getInstance().playWin();
  defeatMessage();
  setMode(kTreasure);
}

// The share is counted over the living members the battle reaches but paid
// to every living member, the carriage's too (kept as the game has it).
void BattleScene::defeatMessage() {
  const int pool = monsters_->getExp();
  const int share =
      party_->isExpShared() ? divCeil(pool, party_->getLivingFollowingCount()) : pool;
  if (pool > 0) {
    output_->printWait(monsters_->getName() + "を　やっつけた！");
    output_->print(intToWide(share, 0) + "のけいけんちを　かくとく！");
    party_->addExpToLiving(share);
  } else {
    output_->printWait(monsters_->getName() + "は　いなくなった！");
  }
}

// --- the treasure chest ------------------------------------------------------------------------

void BattleScene::treasure() {
  treasureItem_ = -1;
  const Monster* holder = monsters_->getChestMonster();
  if (!holder || !ItemList::getInstance()->getItem(holder->getTreasure()) ||
      !checkProb(holder->getTreasureRate())) {
    setMode(kSpoils);
    return;
  }
  treasureItem_ = holder->getTreasure();
  const Monster* proto = monsters_->getGroupProto(holder->getGroup());
  const std::string hero = nameOf(party_->getHero());
  output_->waitKey();
  output_->printWait((proto ? proto->getName() : holder->getName()) + "は　たからばこを　もっていた！");
  output_->printWait(hero + "は　たからばこを　あけた！");
  output_->printWait("なんと　" + itemName(treasureItem_) + "を　みつけた！");
  if (party_->canTakeItem()) {
    setMode(kTakeTreasure);
    return;
  }
  output_->print("しかし　" + hero + (party_->getAvailableMemberCount() > 1 ? "たちは" : "は"));
  output_->print("これいじょうものを　もてない。");
  output_->print("なにか　すてますか？");
  setMode(kSelectDiscarder);
}

void BattleScene::selectDiscarder() {
  switch (commands_->runActCmd()) {
    case BattleCommands::kYes:
      output_->print("だれが　もちものを　すてますか？");
      commands_->getMetaCmd("YesNo").setVisible(false);
      setMode(kWaitDiscarder);
      break;
    case BattleCommands::kNo:
      output_->print(formatStr("%Sは　%Sを", nameOf(party_->getHero()), itemName(treasureItem_)));
      output_->print("あきらめた。");
      setMode(kSpoils);
      break;
    default:
      break;
  }
}

void BattleScene::waitDiscarder() {
  switch (commands_->runActCmd()) {
    case BattleCommands::kCancelled:
      setMode(kSelectDiscarder);
      break;
    case BattleCommands::kMemberChosen:
      setMode(kDiscardItem);
      break;
    default:
      break;
  }
}

void BattleScene::discardItem() {
  switch (commands_->runActCmd()) {
    case BattleCommands::kCancelled:
      setMode(kWaitDiscarder);
      break;
    case BattleCommands::kMayNotDiscard:
      output_->print("おや　それをあきらめるなんて");
      output_->print("とんでもない！");
      output_->waitKey();
      output_->print("なにか　すてますか？");
      setMode(kSelectDiscarder);
      break;
    case BattleCommands::kMayDiscard: {
      PC* member = party_->getMember(commands_->getMemberIndex());
      const int slot = commands_->getItemIndex();
      const Item* thrown = member ? member->getItem(slot) : nullptr;
      if (!thrown) break;
      output_->print(formatStr("%Sは　%Sをすて", member->getName(), thrown->getName()));
      output_->print(formatStr("%Sを　てにいれた。", itemName(treasureItem_)));
      member->delItem(slot);
      setMode(kTakeTreasure);
      break;
    }
    default:
      break;
  }
}

// The first available member who takes it keeps it; when nobody can, it is
// lost without a word.
void BattleScene::takeTreasure() {
  for (int i = 0; i < party_->getAvailableMemberCount(); ++i) {
    PC* pc = party_->getMember(i);
    if (pc && pc->addItem(treasureItem_) == 0) break;
  }
  setMode(kSpoils);
}

// --- gold, level-ups and the result ---------------------------------------------------------------

void BattleScene::spoils() {
  getGold();
  levelUpAll();
  setMode(kCloseBattle);
  endBattle(kWon);
}

void BattleScene::getGold() {
  const int gold = monsters_->getGold();
  if (gold <= 0) return;
  output_->print(intToWide(gold, 0) + "ゴールドを　てにいれた！");
  party_->addGold(gold);
}

// A member without a job (a book may hold one) has no experience table and
// no growth table: it never levels up. checkEXP is false from the top level
// on, and the count bounds the loop besides.
void BattleScene::levelUpAll() {
  for (int i = 0; i < party_->getMemberCount(); ++i) {
    PC* pc = party_->getMember(i);
    if (!pc || pc->getJob().getID() < 0) continue;
    for (int n = 0; n < Job::kTopLevel && pc->checkEXP(); ++n) levelUp(*pc);
  }
  Draw();
}

void BattleScene::levelUp(PC& member) {
  output_->waitKey();
  party_->stopBgm();
  SoundEffect::getInstance().playLevelUp();
  output_->print(member.getName() + "は　レベルがあがった！");
  member.doCommand(kLevelUpKey);
  redrawStatus();
  Draw();
  output_->waitKey();
  party_->playFieldBGM();

  // The growth is applied, then what it did is told: a rise with its
  // あがった text, a stat pulled back onto the job's curve with the words of a
  // lowered stat, each by what the value gained or lost. A value at its limit
  // (255 for a stat, 999 for the maximum HP and MP) says nothing of what it
  // could not take.
  const GrowthBlock g = member.levelGrowth();
  const int hpGain = PC::drawMaxGain(g[kGrowthCon]);
  const int mpGain = PC::drawMaxGain(g[kGrowthInt]);
  const GrowthBlock before = member.getGrowthBlock();
  const int maxHp = member.getMaxHp(), maxMp = member.getMaxMp();
  member.addLevelGrowth(g, hpGain, mpGain);
  const GrowthBlock after = member.getGrowthBlock();
  for (size_t s = 0; s < after.size(); ++s) {
    if (after[s] > before[s]) {
      output_->printWait(formatStr(kGrowthTexts[s], after[s] - before[s]));
    } else if (after[s] < before[s]) {
      output_->printWait(formatStr(kGrowthFallTexts[s], before[s] - after[s]));
    }
  }
  if (member.getMaxHp() > maxHp)
    output_->printWait(
        formatStr("さいだいＨＰが　%Dポイントあがった！", member.getMaxHp() - maxHp));
  if (member.getMaxMp() > maxMp)
    output_->printWait(
        formatStr("さいだいＭＰが　%Dポイントあがった！", member.getMaxMp() - maxMp));
  for (int learned = member.learnSkills(); learned > 0; --learned)
    output_->printWait("じゅもんを　１つ　おぼえた！");
}

// The field's music comes back with the walk (a level-up may have started
// it already; it is not started twice).
void BattleScene::closeBattle() {
  if (commands_->runActCmd() != BattleCommands::kResultClosed) return;
  party_->playFieldBGM();
  setMode(kWalkOn);
}

// --- defeat and flight --------------------------------------------------------------------------

void BattleScene::annihilated() {
  output_->print("ぜんめつした。");
  output_->waitKey();
  msg().close();
  setMode(isFightDiv() ? kBackToScript : kWipedOut);
  endBattle(kWiped);
  party_->playFieldBGM();
}

// "は" against "たちは" goes by the whole party here (the failed flight of
// a round goes by the members the battle reaches).
void BattleScene::escaped() {
  msg().open();
  const std::string name = nameOf(party_->getMember(0));
  commands_->setActCmd(-1);
  Draw();
  output_->printWait(name + (party_->getMemberCount() == 1 ? "は　にげだした！" : "たちは　にげだした！"));
  setMode(isFightDiv() ? kBackToScript : kWalkOn);
  endBattle(kFled);
  // The battle's music does not follow the party back onto the field.
  party_->playFieldBGM();
}
