/*
 * Builds a fixed window: labels naming the skill file and the game's skill count, and one close
 * button, after which fitWindow sizes the window to them; onCommand turns a click on that button
 * into a close message.
 */
#include "editors/skill_editer.h"

#include <algorithm>

#include "data/skill_list.h"
#include "editors/editer_common.h"
#include "shell/text_format.h"

namespace ui = kit::ui;

SkillEditer_main::SkillEditer_main(ui::Instance instance)
    : FWKZR(instance, "スキル編集", 240, 140, ui::style::VScroll),
      skillList(SkillList::getInstance()),
      rowCount(std::min(skillList->getSize(), kMaxRows)) {
  setMargin(20);
  newLine();
  addLabel("スキルはこのウィンドウでは編集できません。");
  newLine();
  addLabel(std::string(kSkillFile) + " を書き換えてください。");
  newLine();
  addLabel("（ゲームのスキル数: " + intToStr(skillList->getSize()) + "）");
  newLine();
  newLine();
  addButton(kCloseId, "閉じる", 24, editer::kButtonStyle);
  newLine();
  newLine();  // room below the button
  fitWindow();
}

int SkillEditer_main::onCommand(WParam w, LParam l) {
  // The close message is posted rather than handled here, and the command still reaches FWKZR's
  // handler afterwards.
  if (static_cast<int>(ui::loWord(w)) == kCloseId && ui::hiWord(w) == ui::notify::Clicked)
    ui::postMessage(getHwnd(), ui::msg::Close);
  return FWKZR::onCommand(w, l);
}
