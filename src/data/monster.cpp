#include "data/monster.h"

#include <algorithm>

#include "data/data_names.h"
#include "data/item_list.h"
#include "data/player_party.h"
#include "data/skill_list.h"
#include "data/table_instance.h"
#include "data/table_reader.h"
#include "kit/graphics.h"
#include "kit/system.h"
#include "shell/clamped_math.h"
#include "shell/data_warnings.h"
#include "shell/draw_helpers.h"
#include "shell/message_boxes.h"
#include "shell/random_helpers.h"
#include "shell/screen_effect.h"
#include "shell/text_format.h"
#include "shell/text_string.h"

namespace {

struct SizeCode {
  const char* text;
  int columns;
};
constexpr SizeCode kSizeCodes[] = {{"S", 2},  {"M", 4},   {"ML", 5}, {"L", 6},
                                   {"LL", 8}, {"3L", 13}, {"4L", 28}};

// Weights of the living members outside the carriage, in party order.
constexpr int kFrontWeights[4] = {4, 3, 2, 1};
constexpr int kRearWeights[4] = {1, 2, 3, 4};

constexpr int kCmdFight = 0;
constexpr int kCmdSkill = 1;
constexpr int kCmdNothing = 4;
constexpr int kCmdSkipped = -4;

// The stand-in for a picture that cannot be read: by default 32 pixels (4
// columns) wide, as wide as the size cell says otherwise; square up to the
// 64 pixels (128 drawn) a monster's place is tall.
constexpr int kStandInWidth = 32;
constexpr int kStandInMaxHeight = 64;

// A graphic of the monster's width with a grey outline (black is
// transparent inside).
int makeStandIn(int columns) {
  const int w = std::clamp(columns, 1, 28) * 8;
  const int h = std::min(w, kStandInMaxHeight);
  const int image = kit::makeGraph(w, h);
  const int target = kit::drawTarget();
  if (kit::setDrawTarget(image)) {
    kit::drawBox(0, 0, w, h, kit::rgb(160, 160, 160), false);
    kit::setDrawTarget(target);
  }
  return image;
}

}  // namespace

MonsterRecord readMonsterRecord(std::string_view fileText, int kind) {
  MonsterRecord r;
  String file(fileText);
  file.getLine();  // the header: the kind count and the column names
  for (int k = 0; k < kind && !file.isEnd(); ++k) file.getLine();
  r.line = addSaturating(kind, 2);
  if (kind < 0 || file.isEnd()) return r;
  const std::string line = file.getLine();
  r.found = line.find_first_not_of(" \t") != std::string::npos;
  String row(line);
  r.id = row.getInt();
  r.name = row.getToken();
  r.picture = row.getToken();
  r.level = row.getInt();
  r.maxHp = row.getInt();
  r.maxMp = row.getInt();
  r.attack = row.getInt();
  r.defence = row.getInt();
  r.agility = row.getInt();
  r.hit = row.getInt();
  r.evasion = row.getInt();
  r.exp = row.getInt();
  r.gold = row.getInt();
  r.treasure = row.getInt();
  r.treasureRate = row.getInt();
  r.size = row.getToken();
  r.tag = row.getInt();
  r.targetPattern = row.getInt();
  r.hpRegen = row.getInt();
  for (int i = 0; i < MonsterRecord::kActions; ++i) {
    r.actions[static_cast<size_t>(i)] = row.getInt();
    r.weights[static_cast<size_t>(i)] = row.getInt();
  }
  for (std::string& formula : r.elementFormulas) formula = row.getToken();
  r.bookText = row.getToken();
  return r;
}

int monsterSizeOf(std::string_view cell, int pictureWidth) {
  for (const SizeCode& code : kSizeCodes) {
    if (cell == code.text) return code.columns;
  }
  // A size below one column cannot be laid out: the picture decides.
  if (const int n = strToInt(cell); n >= 1) return n;
  return (std::max(pictureWidth, 0) + 7) / 8;
}

Monster::Monster() {
  info_.setSide(1);
  info_.setTag(0);
}

Monster::~Monster() { deleteGraph(); }

void Monster::load(int kind) { loadFrom(readRequiredTableFile(kPath, kMissingText), kind); }

void Monster::loadFrom(std::string_view fileText, int kind, std::string_view origin) {
  apply(readMonsterRecord(fileText, kind), kind, origin, fileText);
}

void Monster::deleteGraph() {
  kit::deleteGraph(image_);
  image_ = -1;
}

std::string Monster::pictureFailureText(const MonsterRecord& r, int kind,
                                        std::string_view origin) {
  if (!r.found) return missingRowText(r, kind, origin);
  std::string text = kFolder + r.picture + "\nモンスターのグラフィックの読み込みに失敗しました\n" +
                     kPath + formatStr(" %d行目（モンスター%d）", r.line, kind);
  if (!origin.empty()) (text += "\n") += origin;
  return text;
}

std::string Monster::missingRowText(const MonsterRecord& r, int kind, std::string_view origin) {
  std::string text = kPath + formatStr("にモンスター%dの行", kind) +
                     (kind >= 0 ? formatStr("（%d行目）", r.line) : std::string()) + "がありません";
  if (!origin.empty()) (text += "\n") += origin;
  return text;
}

void Monster::loadPicture(const MonsterRecord& r, int kind, std::string_view origin) {
  const std::string path = kFolder + r.picture;
  deleteGraph();
  if (isSafeFileName(r.picture, kMaxPictureName)) image_ = kit::loadGraph(path);
  if (image_ != -1) return;
  // The battle goes on with an outlined box in the picture's place, so the
  // player still sees where the monster stands. The author is told which
  // row names the picture, once for the picture file, or that the kind has
  // no row (an id past the table), once for the kind.
  if (r.found) {
    warnAboutFile(path, {}, "monster picture",
                  pictureFailureText(r, kind, origin) + "\nかわりに四角をえがきます。");
  } else {
    warnAboutFile(kPath, {}, "no row " + intToStr(kind),
                  missingRowText(r, kind, origin) + "\nかわりに四角をえがきます。");
  }
  image_ = makeStandIn(monsterSizeOf(r.size, kStandInWidth));
}

void Monster::apply(const MonsterRecord& r, int kind, std::string_view origin,
                    std::string_view fileText) {
  reset();
  ds_.reset();
  resist_.reset(1);
  condition_.clear();

  id_ = r.id;
  setName(r.name);
  loadPicture(r, kind, origin);
  setLv(r.level);
  setMaxHp(r.maxHp);
  setHp(getMaxHp());
  setMaxMp(r.maxMp);
  setMp(getMaxMp());
  baseStatus_.setValues(r.attack, r.agility, 0, 0, 0, r.attack, r.defence, r.hit, r.evasion);
  baseStatus_.setCrt(0);
  setExp(r.exp);
  gold_ = std::min(r.gold, kGoldMax);
  treasure_ = r.treasure;
  treasureRate_ = r.treasureRate;
  // An item the table lacks is never left (the battle's chest looks it up):
  // the author is told once for the kind. -1 or a rate of 0 is no treasure.
  if (r.found && treasure_ >= 0 && treasureRate_ > 0 && TableInstance<ItemList>::exists() &&
      !ItemList::getInstance()->getItem(treasure_)) {
    warnAboutFile(kPath, fileText, "treasure " + intToStr(kind),
                  kPath + formatStr(" %d行目（モンスター%d）の宝のアイテム%dは", r.line, kind, treasure_) +
                      ItemList::kPath + "にありません。\nこのモンスターは宝をおとしません。");
  }
  int w = 0, h = 0;
  kit::getGraphSize(image_, w, h);
  size_ = monsterSizeOf(r.size, w);
  info_.setTag(r.tag);
  targetPattern_ = r.targetPattern;
  hpRegen_ = r.hpRegen;

  // A kind the table has no row for was named by the picture's box: its
  // empty actions need no further boxes.
  if (!r.found) {
    actions_ = {kActAttack, kActNothing, kActNothing, kActNothing, kActNothing};
    weights_ = {1, 0, 0, 0, 0};
  }
  // A row's slips are named once for the kind and the table's text, not
  // again for each monster of it built in each battle.
  const std::string row = kPath + formatStr(" %d行目（モンスター%d）の", r.line, kind);
  const SkillList* skills = SkillList::getInstance();
  long long weightSum = 0;
  for (size_t i = 0; i < kActions && r.found; ++i) {
    int action = r.actions[i];
    if (action != kActNothing && (action < kActAttack || !skills->getSkill(action))) {
      warnAboutFile(kPath, fileText, formatStr("action %d %d", kind, static_cast<int>(i)),
                    row + formatStr("行動%dの値%dはつかえません。こうげきにします",
                                    static_cast<int>(i), action));
      action = kActAttack;
    }
    actions_[i] = action;
    weights_[i] = r.weights[i];
    weightSum += r.weights[i];
  }
  // The weighted draw needs a positive sum: such a row keeps its first action.
  if (r.found && weightSum <= 0) {
    warnAboutFile(kPath, fileText, formatStr("weights %d", kind),
                  row + "行動の重みの合計が0以下です。はじめの行動だけにします");
    weights_ = {1, 0, 0, 0, 0};
  }

  for (int e = 0; e < MonsterRecord::kElements; ++e) {
    resist_.setElementResist(e, ds_.calcFormula(r.elementFormulas[static_cast<size_t>(e)]));
  }
  bookText_ = r.bookText;
  setEffStatus(baseStatus_);
  sameNameNo_ = 0;
}

int Monster::getAction(int slot) const {
  return slot >= 0 && slot < kActions ? actions_[static_cast<size_t>(slot)] : kActNothing;
}

int Monster::getWeight(int slot) const {
  return slot >= 0 && slot < kActions ? weights_[static_cast<size_t>(slot)] : 0;
}

void Monster::Draw() const {
  if (getHp() >= 1) drawGraph2xBottom(x_, y_, image_, true);
}

void Monster::blink() const {
  for (int i = 0; i < 4; ++i) {
    drawBox(x_, y_ - 128, x_ + 16 * size_ + 1, y_, kit::rgb(0, 0, 0), true);
    kit::waitMs(80);
    ScreenEffect::getInstance().present();
    drawGraph2xBottom(x_, y_, image_, true);
    kit::waitMs(80);
    ScreenEffect::getInstance().present();
  }
}

void Monster::selectAct() {
  int slot = ratio(kActions, weights_.data());
  if (slot == -1) {
    errorBox("Monster::selectAct()が呼び出したratio関数でエラーが返されました");
    slot = 0;
  }
  setBattleCmd(actions_[static_cast<size_t>(slot)]);
}

void Monster::setCommand(PlayerParty& party, int monsterCount) {
  setDefend(false);
  setTurnFlag2(false);
  ds_.reset();
  selectAct();
  const int choice = getBattleCmd();
  if (choice == kActNothing) {
    setTarget(0);
    return;
  }
  bool atOpponents = choice == kActAttack;
  if (!atOpponents) {
    const Skill* skill = SkillList::getInstance()->getSkill(choice);
    int targetType = skill ? skill->getTargetType() : -1;
    if (targetType == -1) targetType = info_.getTargetType();
    atOpponents = targetType >= 0 && targetType <= 2;
  }
  if (atOpponents) {
    if (targetPattern_ == 1 || targetPattern_ == 2) {
      setCommandTTB(party);
    } else {
      setCommandTTF(party);
    }
  } else {
    setTarget(party.getMemberCountOutside() + randomTo(std::max(monsterCount, 1) - 1));
  }
  if (getTarget() == -1) {
    errorBox("Monster::setCommand\nターゲットが-1なのでだめです");
    setBattleCmd(kCmdSkipped);  // nobody to aim at: this monster sits the round out
  }
}

void Monster::setCommandTTF(PlayerParty& party) {
  setCommandWeighted(party, kFrontWeights,
                     "Monster::setCommandTTFが呼び出したratio関数でエラーが返されました");
}

void Monster::setCommandTTB(PlayerParty& party) {
  setCommandWeighted(party, kRearWeights,
                     "Monster::setCommandTTBが呼び出したratio関数でエラーが返されました");
}

void Monster::setCommandWeighted(PlayerParty& party, const int* weights, const char* failText) {
  const int living = std::min(party.getLivingCountOutside(), 4);
  int i = ratio(living, weights);
  if (i == -1) {
    errorBox(failText);
    i = 0;
  }
  int target = party.getLivingMemberIndex(i);
  // Only the members outside the carriage can be reached.
  if (target >= party.getMemberCountOutside()) target = -1;
  setTarget(target);
}

bool Monster::setAct(int myIndex, PlayerParty& party, MonsterParty& monsters) {
  info_.setSelfIndex(myIndex);
  const int choice = getBattleCmd();
  if (choice == kCmdSkipped) return true;
  if (choice == kActNothing) {
    setBattleCmd(kCmdNothing);
  } else if (choice == kActAttack) {
    setBattleCmd(kCmdFight);
    ds_.setUseable(nullptr);
  } else {
    setCmdIndex(choice);
    setBattleCmd(kCmdSkill);
  }
  return Character::setAct(myIndex, party, monsters);
}
