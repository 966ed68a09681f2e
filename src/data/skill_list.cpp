/*
 * Reads the skill table into N + 1 Skill rows served by id, with negative ids mapped to a separate
 * plain-attack object. parse reads each row's cells in a fixed order through the shared useable
 * readers. Kind findings go into KindRefs, then the whole text and those findings go to
 * checkTable, so layout mistakes and kind findings share one warning.
 */
#include "data/skill_list.h"

#include "data/kind_refs.h"
#include "data/table_check.h"
#include "data/table_instance.h"
#include "data/table_reader.h"
#include "data/useable_reader.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"

SkillList* SkillList::getInstance() { return TableInstance<SkillList>::get(); }

void SkillList::resetInstance() { TableInstance<SkillList>::reset(); }

void SkillList::load() {
  parse(readRequiredTableFile(kPath, "GameData/Useable/SkillList.csvが開けませんでした。"));
}

void SkillList::parse(std::string_view text) {
  TableLines lines(text);
  size_ = readTableCount(TableRow(lines.next(), Separators::Comma).text(), kMaxSize, kPath,
                         "スキルの数");
  skills_.assign(static_cast<size_t>(size_) + 1, Skill());
  KindRefs kinds;
  for (int index = 0; index <= size_; ++index) {
    Skill& skill = skills_[static_cast<size_t>(index)];
    // Every row is marked as a skill before its cells are read.
    skill.setKind(useable_kind::kSkill);
    TableRow row(lines.next(), Separators::Comma);
    // Skills are looked up by their row: the row is the id, whatever the ID
    // cell holds.
    row.skip();
    skill.setID(index);
    skill.setName(row.text());
    readUseableCells(row, skill);
    readChainCells(row, skill);
    if (skill.getSubEffect() == index) {
      skill.setSubEffect(-1);
      errorBox("%dのスキルは自分を引き継ごうとしました", index);
    }
    kinds.useable(index + 2, skill);
  }
  checkTable(text, {.path = kPath,
                    .firstRowLine = 2,
                    .rows = size_ + 1,
                    .end = TableEnd::Count,
                    .countName = "1行目の最大番号に1を足した数",
                    .cells = kCells,
                    .textCells = cellBits({1, 13, 14, 15})},  // the name and the messages
             kinds.result());
}

Skill* SkillList::getSkill(int id) {
  // Reuses the const lookup and casts the const away; the pointer points into skills_ or attack_,
  // both owned by this object.
  return const_cast<Skill*>(static_cast<const SkillList*>(this)->getSkill(id));
}

const Skill* SkillList::getSkill(int id) const {
  if (id < 0) return &attack_;
  // The check against skills_ also covers a table never parsed: size_ is 0 but skills_ is empty,
  // so id 0 gives null.
  if (id > size_ || static_cast<size_t>(id) >= skills_.size()) return nullptr;
  return &skills_[static_cast<size_t>(id)];
}
