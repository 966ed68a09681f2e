// The preparation of a character's battle action: the command turned into
// the thing used, the first lines of its script (use message and cost), and
// the two conditions that take a character's will away (transformation and
// confusion) with their random targets.
#include "battle/monster_party.h"
#include "data/character.h"
#include "data/character_action_draw.h"
#include "data/condition_tables.h"
#include "data/player_party.h"
#include "data/skill_list.h"
#include "shell/message_boxes.h"
#include "shell/shared_values.h"
#include "shell/text_format.h"

namespace {

// Battle commands prepared here.
constexpr int kCmdFight = 0;
// Skill commands are prepared from `cmdIndex_`, which names the skill id, and setTransAct forces
// this command on a transformed character.
constexpr int kCmdSkill = 1;
constexpr int kCmdNothing = 4;
constexpr int kCmdDefend = 5;
// canAct gives this command to a sleeping character, whose turn is then passed over.
constexpr int kCmdSkipped = -4;

// Target types 2 and 5 take a whole side, so setTransAct aims at the first index of that side
// instead of drawing a single group or member.
bool isAllTargets(int targetType) { return targetType == 2 || targetType == 5; }

// A random monster group with a living monster; -1 when there is none.
int drawLivingGroup(MonsterParty& monsters) {
  // drawUntil makes no draw and returns -1 when no group has a living monster, and the callers
  // then keep the current target.
  return drawUntil(monsters.getGroupCount(),
                   [&](int g) { return monsters.getLivingCountInGroup(g) > 0; });
}

// A random member outside the carriage whose HP is not 0; -1 when none.
int drawLivingMember(const PlayerParty& party) {
  return drawUntil(party.getMemberCountOutside(), [&](int m) {
    const PC* pc = party.getMember(m);
    return pc && pc->getHp() != 0;
  });
}

}  // namespace

// The steps run in this order: store the self index, build the script and cost in setDs, then
// redraw the target of a confused character. The redraw happens even when setDs returned false,
// and the result returned is setDs's.
bool Character::setAct(int myIndex, PlayerParty& party, MonsterParty& monsters) {
  info_.setSelfIndex(myIndex);
  const bool ok = setDs(myIndex, party, monsters);
  if (isPanic()) setPanicTarget(myIndex, party, monsters);
  return ok;
}

// Returns false only when the chosen skill does not exist or its cost cannot be paid. An own
// action comes first, then a transformation, then the chosen command.
bool Character::setDs(int myIndex, PlayerParty& party, MonsterParty& monsters) {
  // A confused member's own act: its words are its script.
  if (ds_.hasOwnAction()) {
    ds_.setScript(ds_.getOwnUseable().getBattleUseMsg());
    return true;
  }
  // A transformed character's chosen command is overwritten here, and setTransAct returns false
  // only when the character is not transformed.
  if (setTransAct(myIndex, party, monsters)) return true;
  switch (getBattleCmd()) {
    case kCmdFight:
      ds_.setScript(attack_.getBattleUseMsg());
      return true;
    case kCmdSkill: {
      const Skill* skill = SkillList::getInstance()->getSkill(cmdIndex_);
      if (!skill) {
        errorBox(formatStr("Character::setDs()\nスキル%dはありません", cmdIndex_));
        return false;
      }
      ds_.setUseable(skill);
      ds_.setScript(skill->getBattleUseMsg());
      // The cost is a formula evaluated through ds_. It is recorded before the payment check, so
      // it is kept even when the character cannot pay.
      const int cost = ds_.calcFormula(skill->getCost());
      setLastCost(cost);
      return appendCostLine(skill->getCostType(), cost, myIndex, party);
    }
    case kCmdNothing:
      return true;
    case kCmdDefend:
      setDefend(true);
      return true;
    default:
      fatalError("Character::setDs()でセットされたコマンドの値が異常です");
  }
}

// Appends one script line: the payment when the cost fits, otherwise the shortage message. For
// example, with MP 5 and a cost of 8 the test 8 <= 5 fails, the MP shortage line is appended and
// false is returned. A cost type other than HP, MP or gold appends nothing and counts as paid.
bool Character::appendCostLine(int costType, int cost, int myIndex, const PlayerParty& party) {
  int available = 0;
  std::string line;
  const char* shortage = nullptr;
  switch (costType) {
    case cost_type::kHp:
      available = getHp();
      line = formatStr("Damage %d %d", myIndex, cost);
      shortage = "Msg しかし　ＨＰが　たりない！";
      break;
    case cost_type::kMp:
      available = getMp();
      line = formatStr("MpDamage %d %d", myIndex, cost);
      shortage = "Msg しかし　ＭＰが　たりない！";
      break;
    case cost_type::kGold:
      available = party.getGold();
      line = formatStr("DecGold %d", cost);
      shortage = "Msg しかし　おかねが　たりない！";
      break;
    default:
      return true;
  }
  // An equal amount is enough to pay, so HP 8 pays a cost of 8.
  const bool paid = cost <= available;
  ds_.appendLine(paid ? std::string_view(line) : std::string_view(shortage));
  return paid;
}

bool Character::setTransAct(int, PlayerParty& party, MonsterParty& monsters) {
  if (!isTrans()) return false;
  const int kind = getTrans();
  const Trans* trans = Trans::getInstance();
  const int slot = trans->pickSlot(kind);
  const int action = slot >= 0 ? trans->getAction(kind, slot) : -1;
  const int side = slot >= 0 ? trans->getSide(kind, slot) : 0;
  SkillList* skills = SkillList::getInstance();
  const Skill* skill = skills->getSkill(action);
  if (!skill) skill = skills->getSkill(-1);  // an action the table lacks: the plain attack
  int targetType = skill->getTargetType();
  if (targetType == -1) targetType = info_.getTargetType();

  // Targets share one index space: members outside the carriage are 0 to n-1, and monster groups
  // start at n. For example, with 3 members and group 1 drawn the target is 4. An all-target skill
  // gives n on the monster side and 0 on the party side.
  const int n = party.getMemberCountOutside();
  int target = getTarget();
  if (side == 0) {
    if (isAllTargets(targetType)) {
      target = n;
    } else if (const int g = drawLivingGroup(monsters); g != -1) {
      target = n + g;
    }
  } else {
    if (isAllTargets(targetType)) {
      target = 0;
    } else if (const int m = drawLivingMember(party); m != -1) {
      target = m;
    }
  }
  setBattleCmd(kCmdSkill);
  setCmdIndex(action);
  setTarget(target);
  ds_.setUseable(skill);
  return true;
}

// Confusion flips the side of the current target. Both random draws are made before the switch,
// whatever the target type. For example, with n 4, current 5 (group 1), type 0 and member 2 drawn,
// the target becomes 2; with type 2 it becomes 0.
void Character::setPanicTarget(int, PlayerParty& party, MonsterParty& monsters) {
  const int n = party.getMemberCountOutside();
  const int current = getTarget();
  const int group = drawLivingGroup(monsters);
  const int member = drawLivingMember(party);
  const int e = group != -1 ? n + group : current;
  const int m = member != -1 ? member : current;
  switch (ds_.getTargetType()) {
    case 2:
    case 5:
      setTarget(current < n ? n : 0);
      break;
    case 0:
    case 1:
    case 3:
    case 4:
      setTarget(current < n ? e : m);
      break;
    default:
      break;  // the user or space: the target stays
  }
}

// Sleep is tested first, so a character who is both asleep and paralysed gets the skipped command.
// Stun, paralysis, transformation or HP below 1 set the command to fight, and any of these cases
// returns false.
bool Character::canAct() {
  if (isSleep()) {
    setBattleCmd(kCmdSkipped);
    return false;
  }
  if (getStun() != -1 || isParalysis() || isTrans() || getHp() < 1) {
    setBattleCmd(kCmdFight);
    return false;
  }
  return true;
}
