// The battle-action script: playback line by line, the splitting of a line
// into words, the branch skipper over the Div stack, the filler of the five
// battle placeholders and the operations that append to a script.
#include <algorithm>

#include "battle/battle_scene.h"
#include "data/character.h"
#include "field/script_blocks.h"
#include "menus/battle_commands.h"
#include "data/player_party.h"
#include "shell/game_terms.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"
#include "shell/text_replace.h"

namespace {

// Nested playbacks ("Reflect" plays a text that may reflect again) deeper
// than this are refused.
constexpr int kMaxPlayDepth = 8;
constexpr char kDeepPlayback[] = "バトルスクリプトの入れ子が深すぎるため、再生しません";

}  // namespace

void BattleScene::playScript(std::string script, ScriptEnd ending) {
  if (playDepth_ >= kMaxPlayDepth) {
    errorBox(kDeepPlayback);
    return;
  }
  if (observer_) observer_(script);
  ++playDepth_;
  divStack_.clear();
  size_t pos = 0;
  while (pos < script.size()) {
    const size_t end = std::min(script.find('\n', pos), script.size());
    const std::string_view line(script.data() + pos, end - pos);
    pos = end + 1;
    // An empty line ends the script: what follows it never runs.
    if (line.empty()) break;
    const Words words = splitWords(line);
    if (isSkipLine(words, divStack_)) continue;
    if (ending == ScriptEnd::TurnWait && pos >= script.size() && words[0] == "WaitKey") {
      if (output_->showsText()) output_->waitKey();
      continue;
    }
    runLineShowingStatus(words);
  }
  --playDepth_;
  if (playDepth_ == 0) applyExiles();
  refreshStatusLabels();
  redrawStatus();
}

void BattleScene::runLineShowingStatus(const Words& words) {
  refreshStatusLabels();
  const std::string before = commands_->statusText();
  runCommandLine(words);
  refreshStatusLabels();
  // Damage, healing or a condition shows in the status strip as its line
  // plays: the messages after it and the key wait that ends the turn see
  // the new values ("ガンツは　しんでしまった！" beside H 0).
  if (commands_->statusText() != before) commands_->showStatus();
}

void BattleScene::refreshStatusLabels() {
  // HP set through the plain character operations leaves a member's short
  // status text as it was; the strip shows it, so it is brought up to date.
  for (int i = 0; i < party_->getMemberCount(); ++i) {
    if (PC* pc = party_->getMember(i)) pc->setStatusLabel();
  }
}

// --- members leaving ----------------------------------------------------------------------

bool BattleScene::isExiled(int number) const {
  return number >= 0 && number < kMaxCombatants && exiled_[static_cast<size_t>(number)];
}

// The lines of a script name combatants by the numbers of the table as it
// was when the script was written, so a member leaves only once the whole
// script has played. Members are outside the carriage and first in the
// table, so a member's combatant number is its party index; the last ones
// go first, so the earlier indexes stay valid. A party of one keeps its
// member.
void BattleScene::applyExiles() {
  std::array<int, kMaxCombatants> newNumber{};
  int removed = 0;
  for (int n = 0; n < combatantCount_; ++n) {
    newNumber[static_cast<size_t>(n)] = n - removed;
    if (!isExiled(n)) continue;
    const int before = party_->getMemberCount();
    party_->deleteMember(n - removed);
    if (party_->getMemberCount() < before) {
      newNumber[static_cast<size_t>(n)] = -1;
      ++removed;
    }
  }
  exiled_.fill(false);
  if (removed == 0) return;
  // The turn order in the new numbers: the entries before the actor's place
  // that are gone move the place back, and a departed actor leaves its
  // place to the next one.
  int count = 0;
  int place = actorIndex_;
  for (int i = 0; i < combatantCount_; ++i) {
    const int n = newNumber[static_cast<size_t>(turnOrder_[static_cast<size_t>(i)])];
    if (n == -1) {
      if (i <= actorIndex_) --place;
      continue;
    }
    turnOrder_[static_cast<size_t>(count++)] = n;
  }
  actorIndex_ = place;
  setCombatants();
  commands_->rebuildStatus();
}

// Blank, comma and double quote are never the second byte of a two-byte
// character, so the bytes can be scanned one by one.
BattleScene::Words BattleScene::splitWords(std::string_view line) {
  Words words;
  size_t k = 0;
  for (char c : line) {
    if (c == ' ' || c == ',') {
      if (++k == words.size()) break;
    } else if (c != '"') {
      words[k] += c;
    }
  }
  std::erase(words[0], '\t');
  return words;
}

bool BattleScene::isSkipLine(const Words& words, std::vector<int>& divStack) {
  if (divStack.empty()) return false;
  int& top = divStack.back();
  const bool isDiv = words[0] == "Div";
  if (script_blocks::isClosing(words[0], words[1])) {
    divStack.pop_back();
    return true;
  }
  if (top != 0) {
    if (isDiv) {
      // The number is compared with any top, the -1 of a block being
      // skipped included.
      if (strToInt(words[1]) == top) top = 0;
    } else if (script_blocks::isOpener(words[0])) {
      // The openers of the event-script language: a nested block inside
      // skipped text is passed over whole, up to its own closing line.
      divStack.push_back(script_blocks::kSkipWhole);
    }
    return true;
  }
  // Running the chosen branch: the next "Div" ends it.
  if (isDiv) {
    top = -1;
    return true;
  }
  return false;
}

void BattleScene::replaceWord(std::string& text, int user, int target) const {
  const Character* t = getCombatant(target);
  const Character* u = getCombatant(user);
  const int side = t ? t->getSide() : 1;
  replaceAll(text, "[TargetName]", t ? t->getName() : std::string());
  replaceAll(text, "[UserName]", u ? u->getName() : std::string());
  replaceAll(text, "[tarID]", intToStr(target));
  replaceAll(text, "[NoDmgWord]", getNoDmgWord(side));
  replaceAll(text, "[NoDmgMsg]", getNoDmgMsg(side));
}

void BattleScene::catScript(std::string& script, std::string_view a, std::string_view b,
                            std::string_view c, std::string_view d) {
  script.append(a).append(b).append(c).append(d);
}

void BattleScene::addScriptLine(std::string& script, std::string_view a, std::string_view b,
                                std::string_view c, std::string_view d) {
  catScript(script, a, b, c, d);
  script += '\n';
}

void BattleScene::addActText(std::string_view a, std::string_view b, std::string_view c,
                             std::string_view d) {
  catScript(script_, a, b, c, d);
}

void BattleScene::addActLine(std::string_view a, std::string_view b, std::string_view c,
                             std::string_view d) {
  addScriptLine(script_, a, b, c, d);
}
