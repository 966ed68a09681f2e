/*
 * Loads a job's learnable skills from table text into an array with one slot per skill of the
 * skill table, and gives bounds-checked access to the entries. It can also compact the entries and
 * decides by level, with a random margin, whether an entry is learned.
 */
#include "data/learn_skill_list.h"

#include <cstdint>
#include <string>

#include "data/skill_list.h"
#include "data/table_reader.h"
#include "shell/message_boxes.h"
#include "shell/random_helpers.h"
#include "shell/text_format.h"

bool LearnSkill::canLearn(int level) const {
  // Widened so that level plus margin cannot overflow int. With level 10 and margin 3, level 13
  // and above always learn, and level 9 never does. Level 11 learns only when the draw is at most
  // 1.
  const int64_t sure = static_cast<int64_t>(level_) + margin_;
  if (level >= sure) return true;
  if (level < level_) return false;
  return level >= static_cast<int64_t>(level_) + randomTo(margin_);
}

void LearnSkillList::load(std::string_view text, std::string_view path) {
  const int skills = SkillList::getInstance()->getSize();
  // Every slot is reset to an empty entry (id -1), so slots past count_ stay empty.
  entries_.assign(static_cast<size_t>(skills), LearnSkill());
  count_ = 0;
  TableLines lines(text);
  lines.next();  // "%d,←,最大数"
  lines.next();  // "Lv,ID,誤差,"
  while (count_ < skills && !lines.atEnd()) {
    TableRow row(lines.next(), Separators::CommaAndBlank);
    const std::string first = row.text();
    if (first.empty()) break;
    const int level = strToInt(first);
    const int skillId = row.number();
    const int margin = row.number();
    if (skillId < 0 || skillId >= skills) {
      errorBox(std::string(path) + "\nスキル" + intToStr(skillId) + "はありません。");
      // Skipping here uses no slot, so count_ stays the same and the next good row takes this
      // slot.
      continue;
    }
    set(count_++, skillId, level, margin);
  }
}

LearnSkill& LearnSkillList::getLearnSkill(int i) {
  // Forwards to the const overload so the bounds check lives in one place.
  return const_cast<LearnSkill&>(static_cast<const LearnSkillList*>(this)->getLearnSkill(i));
}

const LearnSkill& LearnSkillList::getLearnSkill(int i) const {
  if (i < 0 || i >= getSize()) fatalError("LearnSkillListで呼び出そうとした配列が大きすぎます");
  return entries_[static_cast<size_t>(i)];
}

bool LearnSkillList::set(int i, int skillId, int level, int margin) {
  if (i < 0 || i >= getSize()) return false;
  LearnSkill& entry = entries_[static_cast<size_t>(i)];
  entry.setSkillID(skillId);
  entry.setLv(level);
  entry.setMarginOfError(margin);
  return true;
}

void LearnSkillList::pack() {
  std::vector<LearnSkill> kept;
  for (const LearnSkill& entry : entries_) {
    if (entry.getSkillID() != -1) kept.push_back(entry);
  }
  count_ = static_cast<int>(kept.size());
  // Pads with empty entries so getSize still equals the skill count.
  kept.resize(entries_.size());
  entries_ = std::move(kept);
}
