// A battle round: the round start, the party's command input, the monsters'
// choices, the party's flight attempt and the turn order.
#include <utility>

#include "battle/battle_scene.h"
#include "battle/monster_party.h"
#include "data/player_party.h"
#include "menus/battle_commands.h"
#include "menus/msg_cmd.h"

namespace {

constexpr char kFledOneTail[] = "は　にげだした！\n";
constexpr char kFledManyTail[] = "たちは　にげだした！\n";
constexpr char kCutOff[] = "しかし　まわりこまれて　しまった！";

}  // namespace

void BattleScene::roundStart() {
  actorIndex_ = 0;
  msg().clearMsg();
  commands_->rebuildMonsSel();
  for (int i = 0; i < membersOutside(); ++i) {
    if (PC* pc = party_->getMember(i)) pc->clearDs();
  }
  setMode(commands_->startTurn() ? kInputCommand : kMonsterSelect);
}

void BattleScene::inputCommand() {
  if (commands_->runActCmd() == BattleCommands::kOrdersComplete) setMode(kMonsterSelect);
}

void BattleScene::monsterSelect() {
  monsters_->selectActs(*party_);
  monsters_->regenerate();
  setMode(kRunAway);
}

// After a failed flight no member acts this round; the monsters do.
void BattleScene::runAway() {
  if (party_->getEscapeChosen() != 1) {
    setMode(kDecideOrder);
    return;
  }
  if (party_->checkEscape(monsters_->getEscapeLevel())) {
    setMode(kEscaped);
    return;
  }
  for (int i = 0; i < party_->getMemberCount(); ++i) {
    if (PC* pc = party_->getMember(i)) pc->setBattleCmd(kCmdNoAction);
  }
  commands_->setActCmd(-1);
  msg().open();
  const PC* first = party_->getMember(0);
  const std::string name = first ? first->getName() : std::string();
  output_->printWait(name + (party_->getFollowingMemberCount() == 1 ? kFledOneTail : kFledManyTail));
  output_->printWait(kCutOff);
  setMode(kDecideOrder);
}

void BattleScene::decideOrder() {
  setCombatants();
  sortOrder();
  setMode(kAction);
}

void BattleScene::sortOrder() {
  const int count = combatantCount_;
  for (int i = 0; i < count; ++i) turnOrder_[static_cast<size_t>(i)] = i;
  party_->calcSpeeds();
  monsters_->prepareSpeed();
  auto speed = [&](int place) {
    return combatants_[static_cast<size_t>(turnOrder_[static_cast<size_t>(place)])]->getSpeed();
  };
  // A bubble sort from the end: only a strictly faster combatant moves up,
  // so equal speeds keep the table order.
  for (int i = 0; i < count - 1; ++i) {
    for (int j = count - 2; j >= i; --j) {
      if (speed(j + 1) > speed(j)) {
        std::swap(turnOrder_[static_cast<size_t>(j)], turnOrder_[static_cast<size_t>(j + 1)]);
      }
    }
  }
}
