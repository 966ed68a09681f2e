// The battle scene itself: construction, the start of a random or scripted
// battle with its transition, the phase switch, drawing, the combatant
// table and the end of a battle.
#include "battle/battle_scene.h"

#include <algorithm>

#include "battle/monster_party.h"
#include "data/character.h"
#include "data/player_party.h"
#include "field/event_script.h"
#include "field/script_blocks.h"
#include "kit/graphics.h"
#include "kit/surface.h"
#include "kit/system.h"
#include "menus/battle_commands.h"
#include "menus/msg_cmd.h"
#include "shell/draw_helpers.h"
#include "shell/screen_effect.h"

namespace {

constexpr kit::Color kBlack = kit::rgb(0, 0, 0);
constexpr int kViewW = 512;
constexpr int kViewH = 480;
// Each step of the start transition is shown this long.
constexpr int kTransitionStepMs = 100;

}  // namespace

BattleScene::BattleScene(PlayerParty& party, EventScript& eventScript)
    : party_(&party),
      eventScript_(&eventScript),
      monsters_(std::make_unique<MonsterParty>()),
      commands_(std::make_unique<BattleCommands>(*monsters_)),
      screenOutput_(commands_->getMsgCmd(), *monsters_) {}

// The menus go before the monsters they were built over.
BattleScene::~BattleScene() {
  commands_.reset();
  monsters_.reset();
}

MsgCmd& BattleScene::msg() const { return commands_->getMsgCmd(); }

int BattleScene::membersOutside() const { return party_->getMemberCountOutside(); }

// --- start ------------------------------------------------------------------------------

bool BattleScene::startRandomBattle(const EncountPattern& pattern, bool spellsSealed,
                                    bool teleportAllowed) {
  kit::consoleClear();
  spellsSealed_ = spellsSealed;
  teleportAllowed_ = teleportAllowed;
  battleKind_ = 0;
  if (!monsters_->chooseRandom(pattern, party_->isDaytime())) return false;
  party_->playBattleBGM();
  startEffect();
  const std::string appear = monsters_->appear();
  commands_->open();
  msg().addMsg(appear);
  setCombatants();
  return true;
}

bool BattleScene::startEventBattle(bool spellsSealed, bool teleportAllowed) {
  spellsSealed_ = spellsSealed;
  teleportAllowed_ = teleportAllowed;
  battleKind_ = 1;
  if (!monsters_->chooseEvent(eventScript_->getEventBattleId())) return false;
  party_->playBattleBGM();
  startEffect();
  commands_->open();
  const std::string appear = monsters_->appear();
  msg().addMsg(appear);
  setCombatants();
  return true;
}

void BattleScene::cancelStart() {
  monsters_->clearMonsters();
  // A scripted battle that cannot start has no outcome: the block of a
  // "FightDiv" is skipped whole, the rest of the block a "Fight" stands in
  // is skipped, and the script goes on after it.
  if (battleKind_ == 1) {
    std::vector<int>& stack = eventScript_->getDivStack();
    if (eventScript_->isFightDiv()) {
      stack.push_back(script_blocks::kSkipWhole);
    } else {
      script_blocks::skipRestOfBlock(stack);
    }
  }
  eventScript_->setEventBattleId(-1);
  eventScript_->setFightDiv(false);
  party_->setMode(kWalkOn);
}

// A pinwheel of black triangles about the centre in two steps, then black.
void BattleScene::startEffect() {
  ScreenEffect& screen = ScreenEffect::getInstance();
  std::array<kit::Point, 4> a = {{{256, 0}, {256, 480}, {0, 240}, {512, 240}}};
  std::array<kit::Point, 4> b = {{{512, 0}, {0, 480}, {0, 0}, {512, 480}}};
  for (int p = 0; p < 2; ++p) {
    screen.capture();
    screen.drawCapture();
    b[0].y = 240 * p / 2;
    b[1].y = 480 - 240 * p / 2;
    b[2].x = 256 * p / 2;
    b[3].x = 512 - 256 * p / 2;
    for (size_t i = 0; i < a.size(); ++i) {
      drawTriangle(256, 240, a[i].x, a[i].y, b[i].x, b[i].y, kBlack, true);
      a[i] = b[i];
    }
    screen.present();
    kit::waitMs(kTransitionStepMs);
  }
  drawBox(0, 0, kViewW, kViewH, kBlack, true);
  screen.present();
}

void BattleScene::announce() {
  commands_->showMsg();
  Draw();
  ScreenEffect::getInstance().present();
  output_->waitKey();
  setMode(monsters_->getMonsterCount() > 0 ? kRoundStart : kVictory);
}

// --- phases -----------------------------------------------------------------------------

void BattleScene::setMode(int mode) {
  party_->setMode(mode);
  switch (mode) {
    case kRoundStart:
      phaseHandler_ = &BattleScene::roundStart;
      break;
    case kInputCommand:
      phaseHandler_ = &BattleScene::inputCommand;
      break;
    case kMonsterSelect:
      phaseHandler_ = &BattleScene::monsterSelect;
      break;
    case kRunAway:
      phaseHandler_ = &BattleScene::runAway;
      break;
    case kDecideOrder:
      phaseHandler_ = &BattleScene::decideOrder;
      break;
    case kAction:
      phaseHandler_ = &BattleScene::action;
      break;
    case kVictory:
      phaseHandler_ = &BattleScene::victory;
      break;
    case kTreasure:
      phaseHandler_ = &BattleScene::treasure;
      break;
    case kSelectDiscarder:
      phaseHandler_ = &BattleScene::selectDiscarder;
      commands_->selectYesNo();
      break;
    case kWaitDiscarder:
      phaseHandler_ = &BattleScene::waitDiscarder;
      commands_->selectDiscardMember();
      break;
    case kDiscardItem:
      phaseHandler_ = &BattleScene::discardItem;
      commands_->selectDiscardItem();
      break;
    case kTakeTreasure:
      phaseHandler_ = &BattleScene::takeTreasure;
      break;
    case kSpoils:
      phaseHandler_ = &BattleScene::spoils;
      break;
    case kAnnihilated:
      phaseHandler_ = &BattleScene::annihilated;
      break;
    case kEscaped:
      phaseHandler_ = &BattleScene::escaped;
      break;
    case kCloseBattle:
      phaseHandler_ = &BattleScene::closeBattle;
      commands_->showResult();
      break;
    default:
      break;
  }
}

void BattleScene::runPhase() {
  if (phaseHandler_) (this->*phaseHandler_)();
}

void BattleScene::Draw() {
  drawBox(0, 0, kViewW, kViewH, kBlack, true);
  monsters_->Draw();
  commands_->Draw();
}

// --- the combatant table ----------------------------------------------------------------

void BattleScene::setCombatants() {
  int count = 0;
  for (int i = 0; i < membersOutside() && count < kMaxCombatants; ++i) {
    if (PC* pc = party_->getMember(i)) combatants_[static_cast<size_t>(count++)] = pc;
  }
  for (int i = 0; i < monsters_->getMonsterCount() && count < kMaxCombatants; ++i) {
    if (Monster* m = monsters_->getMonster(i)) combatants_[static_cast<size_t>(count++)] = m;
  }
  combatantCount_ = count;
  redrawStatus();
}

void BattleScene::setCombatantCount(int count) {
  combatantCount_ = std::clamp(count, 0, kMaxCombatants);
}

Character* BattleScene::getCombatant(int number) const {
  if (number < 0 || number >= combatantCount_) return nullptr;
  return combatants_[static_cast<size_t>(number)];
}

int BattleScene::getTurnOrder(int place) const {
  if (place < 0 || place >= combatantCount_) return -1;
  return turnOrder_[static_cast<size_t>(place)];
}

// A member leaving in the middle of a turn shrinks the table under the turn
// order, so both the place and the number it holds are checked.
int BattleScene::getActor() const {
  const int n = getTurnOrder(actorIndex_);
  return getCombatant(n) ? n : -1;
}

Character* BattleScene::actor() const { return getCombatant(getActor()); }

bool BattleScene::nextActor() { return ++actorIndex_ < combatantCount_; }

void BattleScene::redrawStatus() { commands_->redrawStatus(); }

// --- the end ------------------------------------------------------------------------------

void BattleScene::endBattle(int outcome) {
  monsters_->clearMonsters();
  party_->clearConditions();
  eventScript_->setEventBattleId(-1);
  if (isFightDiv()) eventScript_->getDivStack().push_back(outcome);
  // A later battle that no "FightDiv" started must not push an outcome.
  eventScript_->setFightDiv(false);
}

// Only a scripted battle answers to the script's "FightDiv": a random
// battle met while the flag was somehow left set is an ordinary one.
bool BattleScene::isFightDiv() const { return battleKind_ == 1 && eventScript_->isFightDiv(); }

// The warp skips the outcome but not the clean-up: members must not walk on
// with their battle conditions, nor a scripted battle stay pending.
void BattleScene::leaveByWarp() {
  monsters_->clearMonsters();
  party_->clearConditions();
  eventScript_->setEventBattleId(-1);
  eventScript_->setFightDiv(false);
}
