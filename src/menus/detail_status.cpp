/*
 * Shows one character's full status on a 24 by 24 cell page, followed by pages that list the
 * character's battle and field skills side by side. The character is kept as a roster id and
 * looked up again on each draw, so an id that names no entry leaves the frame empty. open builds
 * both skill lists, bound to the character's skill flags. On decide or check, select turns pages
 * through nextPage, and Draw and addCoverAreas add the two lists over the page only once the page
 * number is past 0.
 */
#include "menus/detail_status.h"

#include <algorithm>
#include <string>

#include "data/item.h"
#include "data/party_pointers.h"
#include "data/player_party.h"
#include "menus/window_draw.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"

using window::drawText;
using window::kCell;

namespace {

// Width of the numbers on the page (experience: 6).
constexpr int kNumberWidth = 3;
constexpr int kExpWidth = 6;

// Any value other than 0 or 1 gets a three-character placeholder, so the text under the label
// keeps its width.
const char* sexWord(int sex) {
  switch (sex) {
    case 0:
      return "おとこ";
    case 1:
      return "おんな";
    default:
      return "　？　";
  }
}

// The side pieces of a panel on rows first to last: "”" at x1, "＄" at x2.
void drawSides(int x1, int x2, int y, int first, int last) {
  for (int r = first; r <= last; ++r) {
    drawText(x1, y + kCell * r, "”");
    drawText(x2, y + kCell * r, "＄");
  }
}

}  // namespace

void DetailStatus::setValuable(std::string_view key, const WindowValue& value) {
  // A member index is turned into the PC's id at once, so a later change in party order does not
  // change who is shown; an index that names no member gives -1.
  if (key == "TargetMember") {
    const PC* pc = gWindowParty->getMember(windowInt(value));
    targetPcId_ = pc ? pc->getID() : -1;
  } else if (key == "TargetPCID") {
    targetPcId_ = windowInt(value);
  } else {
    errorBox(kBadKey);
  }
}

PC* DetailStatus::target() const { return gWindowParty->getPC(targetPcId_); }

void DetailStatus::open() {
  MetaCmd::open();
  setWidth(kCells);
  setHeight(kCells);
  page_ = 0;
  setupBattleSkills();
  setupFieldSkills();
}

// Every list gets y 32 and height 26 whatever its settings. The cursor set to -1 after open leaves
// the list without one, because DetailStatus does the paging itself through nextPage.
void DetailStatus::setupSkillList(MetaCmd& w, const SkillListSetup& s) {
  PC* pc = target();
  w.setCmd("Skill", -1);
  w.setTitle(s.title, s.titlePos);
  w.setPos(s.x, 32);
  if (s.firstPage) w.setPage(0);
  w.setPageSize(s.pageSize);
  w.setWidth(s.width);
  w.setHeight(26);
  w.setColumn(s.columns);
  for (int c = 0; c < s.columns; ++c) w.setColumnX(s.columnX[c], c);
  w.setKind(s.kind);
  w.setNextMarkFixed(true);
  w.setNextMark(false);
  w.setObject(pc ? &pc->getSkillFlags() : nullptr);
  w.open();
  w.setCursor(-1);
}

void DetailStatus::setupBattleSkills() {
  // 24 skills per page in two columns at cells 2 and 9; the field list at x 320 holds 12 per page
  // in one column.
  setupSkillList(battleSkills_, {"せんとう", 6, 64, true, 24, 16, 2, {2, 9}, "Skill_B"});
}

void DetailStatus::setupFieldSkills() {
  setupSkillList(fieldSkills_, {"コマンdo", 2, 320, false, 12, 8, 1, {2, 0}, "Skill_F"});
}

void DetailStatus::close() {
  battleSkills_.close();
  fieldSkills_.close();
  MetaCmd::close();
}

int DetailStatus::select(int) {
  // A press that still finds a page answers kNothing, so the window stays; the press that runs
  // past the last page answers 1.
  if (window::keyPressed(window::decideKey()) || window::keyPressed(window::checkKey())) {
    return nextPage() ? kNothing : 1;
  }
  if (window::keyPressed(window::cancelKey())) return kCancelled;
  return kNothing;
}

bool DetailStatus::nextPage() {
  const int field = fieldSkills_.countEnable();
  const int battle = battleSkills_.countEnable();
  // With no skills of either kind, the status page is the only page and page_ stays 0.
  if (field == 0 && battle == 0) return false;
  // Division truncating towards zero: an empty list has one page too.
  const int last = std::max((field - 1) / fieldSkills_.getPageSize(),
                            (battle - 1) / battleSkills_.getPageSize());
  ++page_;
  // Both lists turn together; the shorter one starts over on its first page.
  battleSkills_.setPage(page_ - 1);
  fieldSkills_.setPage(page_ - 1);
  setDirty();
  // For example, 13 field skills in pages of 12 and 5 battle skills in pages of 24 give last =
  // max(12 / 12, 4 / 24) = 1. Presses take page_ to 1 and 2 (list pages 0 and 1) and return true,
  // then to 3, where 3 < 3 fails.
  return page_ < last + 2;
}

void DetailStatus::Draw(bool) {
  MetaCmd::Draw(false);
  if (page_ != 0) {
    battleSkills_.Draw(false);
    fieldSkills_.Draw(false);
  }
}

void DetailStatus::addCoverAreas(std::vector<kit::Rect>& areas) const {
  MetaCmd::addCoverAreas(areas);
  if (page_ != 0) {
    battleSkills_.addCoverAreas(areas);
    fieldSkills_.addCoverAreas(areas);
  }
}

void DetailStatus::DrawFrame() {
  const int x = getX();
  const int y = getY();
  // The whole image: the panels leave the last two rows of the 24 empty, and
  // they must not keep whatever lay under the window.
  window::fillBlack(x, y, x + kCell * kCells, y + kCell * kCells);

  drawText(x, y, "＆＃＃＝　　　　＃＃＃’");
  drawSides(x, x + 176, y, 1, 10);
  drawText(x, y + 176, "）％％％％％％％％％％（");

  drawText(x, y + 192, "＆＃＃＃＃＃＃＃＃＃＃’");
  drawSides(x, x + 176, y, 13, 20);
  drawText(x, y + 336, "）％％％％％％％％％％（");

  drawText(x + 192, y, "＆＃＃＃＃＃＃＃＃＃＃’");
  drawSides(x + 192, x + 368, y, 1, 20);
  drawText(x + 192, y + 336, "）％％％％％％％％％％（");

  // Each label's y is the row where DrawContents writes its value: at x + 112 on the left, at x +
  // 320 for the nine on the right, and at x + 272 for EX.
  const struct {
    int dx, dy;
    const char* text;
  } labels[] = {
      {32, 64, "せいべつ："},       {48, 96, "レベル："},         {64, 128, "ＨＰ："},
      {64, 160, "ＭＰ："},          {256, 32, "ちから："},        {240, 64, "すばやさ："},
      {224, 96, "たいりょく："},    {240, 128, "かしこさ："},     {224, 160, "うんのよさ："},
      {208, 192, "さいだいＨＰ："}, {208, 224, "さいだいＭＰ："}, {224, 256, "こうげきカ："},
      {240, 288, "しゅびカ："},     {208, 320, "ＥＸ："},
  };
  for (const auto& l : labels) drawText(x + l.dx, y + l.dy, l.text);
}

void DetailStatus::DrawContents() {
  const PC* pc = target();
  if (!pc) return;
  const int x = getX();
  const int y = getY();
  // Abilities, attack and defence come from getBaseStatus, not from the getEquipStatus values that
  // EquipCmd shows.
  const MetaStatus& base = pc->getBaseStatus();

  // In the gap of the top edge.
  window::drawTitleText(x + 64, y, pc->getName());
  drawText(x + 48, y + 32, pc->getJob().getName());
  drawText(x + 112, y + 64, sexWord(pc->getSex()));
  drawText(x + 112, y + 96, pc->getStatusLabel());
  drawText(x + 112, y + 128, intToWide(pc->getHp(), kNumberWidth));
  drawText(x + 112, y + 160, intToWide(pc->getMp(), kNumberWidth));
  const int values[] = {base.getStr(),  base.getDex(),  base.getCon(), base.getInt(), base.getLuc(),
                        pc->getMaxHp(), pc->getMaxMp(), base.getAtk(), base.getDef()};
  for (int i = 0; i < 9; ++i)
    drawText(x + 320, y + 32 + 32 * i, intToWide(values[i], kNumberWidth));
  drawText(x + 272, y + 320, intToWide(pc->getExp(), kExpWidth));

  // Weapon, armour, shield and helmet; accessories are not shown.
  for (int k = 0; k < 4; ++k) {
    // Parts 2 to 5 are the part numbers EquipCmd gives to types 0 to 3 (type + 2); a part with
    // nothing worn leaves its row blank.
    const Item* item = pc->getItemBox().getEquippedByPart(k + 2);
    if (!item) continue;
    drawText(x, y + 224 + 32 * k, "＾");
    drawText(x + 32, y + 224 + 32 * k, item->getName());
  }
}
