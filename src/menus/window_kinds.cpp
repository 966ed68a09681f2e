// MetaCmd: the window kinds. setKind turns a plain window into a live list of
// game data by installing the kind's item count and its label and enabled
// functions; two kinds build their items from data files when they are set
// (the monster book's contents and the on-screen keyboard), and the
// party-order kinds take their labels from the party when their window opens.
#include <algorithm>
#include <optional>
#include <string>

#include "data/party_pointers.h"
#include "data/player_party.h"
#include "data/skill_list.h"
#include "data/teleport_list.h"
#include "menus/meta_cmd.h"
#include "menus/window_text.h"
#include "shell/message_boxes.h"
#include "shell/text_string.h"

namespace {

constexpr char kMonsterParamPath[] = "GameData/MonsterData/MonsterParam.csv";
constexpr char kMonsterParamMissing[] = "GameData/MonsterData/MonsterParam.csvが開けませんでした";
constexpr char kKeyboardPath[] = "GameData/System/InputCharacter.csv";
constexpr char kKeyboardMissing[] = "GameData/System/InputCharacter.csvが\nひらけませんでした";

// Item counts that are not constants: taken from a table when the kind is set.
constexpr int kUnchanged = -1;
constexpr int kFromSkillTable = -2;
constexpr int kFromTeleportList = -3;
constexpr int kFromFile = -4;

// The keyboard: 6 rows of 10 keys; the right halves of the two-cell delete
// and end keys and the gaps beside "ゆ" and "を" (in the bundled layout) are
// never keys.
constexpr int kKeys = 60;
constexpr int kKeyColumns = 10;
constexpr int kBlankKeys[] = {26, 28, 46, 48, 57, 59};

// The most items the party-order kinds have, and the "おわり" item.
constexpr int kOrderItems = 8;
constexpr int kOrderEnd = 8;

}  // namespace

void MetaCmd::setKind(std::string_view kind) {
  kind_ = kind;
  widthFromParty_ = kind == "FSL" || kind == "BSL";
  centredOnParty_ = kind == "FSL" || kind == "MidStatus";

  // Null functions keep what the window had.
  struct Kind {
    std::string_view name;
    int count;
    LabelFunction label;
    EnableFunction enable;
  };
  static const Kind kKinds[] = {
      {"SortParty", 8, &MetaCmd::getCmd, &MetaCmd::getEnableFlag},
      {"ReplaceParty", 9, &MetaCmd::getCmd, &MetaCmd::getEnableFlag},
      {"ReplaceMember_B", 9, &MetaCmd::getCmd, &MetaCmd::getEnableFlag},
      {"FSL", 3, &MetaCmd::statusStripLabel, &MetaCmd::belowItemCount},
      {"BSL", 3, &MetaCmd::statusStripLabel, &MetaCmd::belowItemCount},
      {"MonsSel", 4, &MetaCmd::monsterGroupLabel, &MetaCmd::monsterGroupEnabled},
      {"MemberSel", 8, &MetaCmd::memberLabel, &MetaCmd::availableMemberEnabled},
      {"MemberSelNext", 8, &MetaCmd::memberLabel, &MetaCmd::walkingMemberEnabled},
      {"result", 5, &MetaCmd::resultLabel, &MetaCmd::resultEnabled},
      {"ItemBox", 8, &MetaCmd::bagLabel, &MetaCmd::bagSlotEnabled},
      {"ItemCloak", PlayerParty::kDepositCapacity, &MetaCmd::cloakLabel, &MetaCmd::cloakEnabled},
      {"Equip", 9, &MetaCmd::equipLabel, nullptr},
      {"Equip_W", 9, &MetaCmd::equipLabel, &MetaCmd::equipPartEnabled},
      {"Equip_A", 9, &MetaCmd::equipLabel, &MetaCmd::equipPartEnabled},
      {"Equip_S", 9, &MetaCmd::equipLabel, &MetaCmd::equipPartEnabled},
      {"Equip_H", 9, &MetaCmd::equipLabel, &MetaCmd::equipPartEnabled},
      {"Equip_R", 9, &MetaCmd::equipLabel, &MetaCmd::equipPartEnabled},
      {"Skill_F", kFromSkillTable, &MetaCmd::skillLabel, &MetaCmd::fieldSkillEnabled},
      {"Skill_B", kFromSkillTable, &MetaCmd::skillLabel, &MetaCmd::battleSkillEnabled},
      {"Teleport", kFromTeleportList, &MetaCmd::teleportLabel, &MetaCmd::teleportEnabled},
      {"GoldWnd", 1, &MetaCmd::goldLabel, nullptr},
      {"ShopList", 8, &MetaCmd::shopLabel, &MetaCmd::bagSlotEnabled},
      {"PubList", PlayerParty::kPubEntries, &MetaCmd::pubLabel, &MetaCmd::pubEnabled},
      {"JobList", 23, &MetaCmd::jobLabel, &MetaCmd::jobEnabled},
      {"MD_Contents", kFromFile, &MetaCmd::getCmd, nullptr},
      {"SetupMemCmd", kUnchanged, &MetaCmd::setupMemLabel, nullptr},
      {"Number", kUnchanged, nullptr, nullptr},
      {"SoftKeyboard", kFromFile, &MetaCmd::getCmd, &MetaCmd::getEnableFlag},
  };
  const Kind* found = nullptr;
  for (const Kind& k : kKinds) {
    if (k.name == kind) {
      found = &k;
      break;
    }
  }
  if (!found) return;

  if (found->count >= 0) {
    cmdNum_ = found->count;
  } else if (found->count == kFromSkillTable) {
    cmdNum_ = SkillList::getInstance()->getSize();
  } else if (found->count == kFromTeleportList) {
    // Taken now: the list is bound before the kind is set.
    const auto* list = static_cast<const TeleportList*>(object_);
    cmdNum_ = list ? list->getNum() : 0;
  }
  if (found->label) labelFunction_ = found->label;
  if (found->enable) enableFunction_ = found->enable;

  if (kind == "SortParty" || kind == "ReplaceParty" || kind == "ReplaceMember_B") {
    freshItems(cmdNum_);
  } else if (kind == "FSL" || kind == "BSL") {
    titlePos_ = 1;
  } else if (kind == "GoldWnd") {
    setEnable(0, true);
  } else if (kind == "MD_Contents") {
    initMonsterBook();
  } else if (kind == "SetupMemCmd") {
    object_ = &gWindowParty->getSetting();
  } else if (kind == "Number") {
    initKind();
  } else if (kind == "SoftKeyboard") {
    initSoftKeyboard();
  }
}

void MetaCmd::freshItems(int n) {
  labels_.assign(static_cast<size_t>(std::max(n, 0)), std::string());
  enabled_.assign(static_cast<size_t>(std::max(n, 0)), 1);
}

std::string MetaCmd::getTitle() const { return titleText(); }

const std::string& MetaCmd::titleText() const {
  if (!widthFromParty_) return title_;
  // The members' names joined by "＝", each in a four-character column.
  std::string& title = titleBuilt_;
  title.clear();
  const PlayerParty& party = *gWindowParty;
  for (int j = 0; j < party.getMemberCountOutside(); ++j) {
    if (j > 0) title += "＝";
    const PC* pc = party.getMember(j);
    title += window::padWide(pc ? pc->getName() : std::string(), 4);
  }
  return title;
}

void MetaCmd::initMonsterBook() {
  std::optional<String> file = String::fromFile(kMonsterParamPath);
  if (!file) fatalError(kMonsterParamMissing);
  String& text = *file;
  // The header's first cell is the number of monsters; the names stand in
  // the second cell of the rows after it.
  const int count = std::clamp(text.getInt(), 0, PlayerParty::kMaxMonsterKinds);
  text.getLine();
  cmdNum_ = count;
  freshItems(count);
  for (int i = 0; i < count; ++i) {
    text.getToken();
    labels_[static_cast<size_t>(i)] = text.getToken();
    text.getLine();
  }
}

void MetaCmd::initSoftKeyboard() {
  cmdNum_ = kKeys;
  freshItems(kKeys);
  std::optional<String> file = String::fromFile(kKeyboardPath);
  if (!file) fatalError(kKeyboardMissing);
  // Fields in order, split at commas, blanks and line ends; fields past the
  // sixtieth are not read and missing ones leave their keys empty.
  for (int i = 0; i < kKeys; ++i) labels_[static_cast<size_t>(i)] = file->getToken();

  setPos(64, 128);
  setWidth(24);
  setHeight(14);
  setColumn(kKeyColumns);
  // A one-cell gap between the two halves of every row.
  for (int c = 0; c < kKeyColumns; ++c) setColumnX(c < 5 ? 2 + 2 * c : 3 + 2 * c, c);
  for (int k : kBlankKeys) setEnable(k, false);
  setCursor(0);
  setShowDisabled(true);
}

void MetaCmd::setWalkingMemberLabels() {
  // Only the members outside the carriage can be placed; the entries after
  // them stay off the list.
  if (const auto* party = static_cast<const PlayerParty*>(object_))
    labelMembers(*party, party->getMemberCountOutside());
}

void MetaCmd::setMemberLabels() {
  const auto* party = static_cast<const PlayerParty*>(object_);
  if (!party) return;
  labelMembers(*party, party->getMemberCount());
  // Listed once a member has been placed.
  setLabel(kOrderEnd, "おわり");
  setEnable(kOrderEnd, false);
}

void MetaCmd::labelMembers(const PlayerParty& party, int n) {
  for (int j = 0; j < kOrderItems; ++j) {
    const PC* pc = j < n ? party.getMember(j) : nullptr;
    if (pc) setLabel(j, pc->getName());
    setEnable(j, pc != nullptr);
  }
}
