// Field: the event-script interpreter — starting a script on a map object or
// from a text, one executed line per frame with the block skipper of the Div
// stack, the dispatch through the command tables, the window names, and the
// end of an event.
#include "battle/damage_source.h"
#include "data/data_names.h"
#include "data/pc.h"
#include "data/player_party.h"
#include "field/field.h"
#include "field/field_map.h"
#include "field/map_object.h"
#include "field/script_blocks.h"
#include "kit/input.h"
#include "menus/field_commands.h"
#include "menus/msg_cmd.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"

namespace {

// The most of a line a box shows.
constexpr size_t kShownLineBytes = 60;

struct WindowName {
  std::string_view name;
  int index;
};
// The names scripts use for the windows of the field menus, in the order
// they are compared.
constexpr WindowName kWindowNames[] = {
    {"Msg", AggregateCommand::kMsgAct},
    {"Gold", FieldCommands::kGoldWnd},
    {"DetailStatus", FieldCommands::kDetailStatus},
    {"DivSelect", FieldCommands::kDivSelect},
    {"ShopHow", FieldCommands::kShopHow},
    {"ShopBuy", FieldCommands::kShopList},
    {"ShopWho", FieldCommands::kShopWho},
    {"ShopSellWho", FieldCommands::kShopSellWho},
    {"ShopSellWhat", FieldCommands::kShopSell},
    {"PubMenu", FieldCommands::kPubMenu},
    {"PubList", FieldCommands::kPubList},
    {"PubParty", FieldCommands::kPubParty},
    {"ChurchMenu", FieldCommands::kChurchMenu},
    {"ChurchWho", FieldCommands::kChurchWho},
    {"ChangeJobWho", FieldCommands::kChangeJobWho},
    {"ChangeJobWhat", FieldCommands::kJobWhat},
    {"JobSelect", FieldCommands::kJobWhat},
    {"YesNo", FieldCommands::kYesNo},
    {"MemberSelect1", FieldCommands::kMemberSelect},
    {"ItemSelect1", FieldCommands::kItemSelect},
    {"ItemCloak", FieldCommands::kItemCloak},
    {"Number", FieldCommands::kInputNumber},
    {"Word", FieldCommands::kInputWord},
    {"Map", FieldCommands::kMap},
    {"LiteMsg", FieldCommands::kLiteMsg},
};

}  // namespace

void Field::runScriptText(std::string_view text, int beginType, int lineStart,
                          std::string_view source, ScriptSource kind) {
  scratchSource_ = source;
  scratchKind_ = source.empty() ? ScriptSource::Lines : kind;
  scratch_.setEvent(text);
  startEvent(&scratch_, beginType, lineStart);
}

void Field::startEvent(MapObject* object, int beginType, int lineStart) {
  {
    // The macros are expanded here.
    BoxNote place([this] { return scriptPlace(0); });
    script_.start(object, beginType, lineStart);
  }
  eventRunner_ = &Field::interpretScript;
  const int user = script_.getUserID();
  if (user < 0 || user >= EventScript::kPlaceholderPCs || !party_->getPC(user)) return;
  userSourcePC_ = user;
  const int target = script_.getTargetPCID();
  if (target >= 0 && target < EventScript::kPlaceholderPCs) linkTarget(target);
}

DamageSource* Field::getUserSource() const {
  PC* pc = party_->getPC(userSourcePC_);
  return pc ? &pc->getDs() : nullptr;
}

void Field::linkUserSource() {
  if (party_->getPC(script_.getUserID())) userSourcePC_ = script_.getUserID();
}

void Field::linkTarget(int pcId) {
  DamageSource* source = getUserSource();
  PC* target = party_->getPC(pcId);
  if (!source || !target) return;
  source->setup(pcId, &target->getBasicInfo(), &target->getGrowthStatus(), &target->getEffStatus(),
                &target->getResistTable(), &target->getCounters(), &target->getCondition());
}

int Field::idleEvent(bool) { return 0; }

int Field::interpretScript(bool stop) {
  if (stop || party_->isScriptWait()) return -1;
  // Every box of this step names the line it stands on (a jump or a
  // restart on another object keeps the line that made it).
  int line = -1;
  BoxNote place([this, &line] { return scriptPlace(line >= 0 ? line : script_.getLineNumber()); });
  ScriptWords words;
  std::string text;
  do {
    words = fetchLine(text);
  } while (isSkippedLine(words[0], words[1], script_.getDivStack()));
  line = script_.getLineNumber();
  const size_t selectors = script_.getDivStack().size();
  [&] {
    if (runPartyCommand(words)) return;
    if (const ScriptCommand* command = tables_.commands.find(words.command())) {
      (*command)(*this, words);
      return;
    }
    // Yes ends the program; no drops the line. A line without a command
    // word would show nothing where the word stands: it is named for what
    // it is.
    std::string word = words.command();
    if (word.empty()) {
      word = text.find_first_not_of(" \t") == std::string::npos
                 ? std::string(kEmptyLineWord)
                 : sprintfOne(kNoWordLine, cutText(text, kShownLineBytes));
    }
    askExit(sprintfOne(kUnknownCommand, word) + kUnknownCommandQuestion);
  }();
  // A block opener that left no selector and waits for none was refused (a
  // battle that cannot start, a window word that names no window, a
  // condition or a word that does not exist, answered "go on"): there is no
  // outcome, so no branch may run. The block is skipped whole and the script
  // goes on after its closing line.
  if (script_blocks::leavesSelector(words.command()) && isScriptRunning() &&
      script_.getDivStack().size() == selectors && !party_->isScriptWait() &&
      party_->getMode() != kModeBattle) {
    script_.getDivStack().push_back(script_blocks::kSkipWhole);
  }
  return 0;
}

ScriptWords Field::fetchLine(std::string& line) {
  // Past the end of a text that lacks its "EOF" line (or with no event at
  // all) the script ends as if it had one: the skipper never skips "EOF",
  // so a block left open cannot skip empty lines for ever.
  if (script_.isTextEnd()) {
    line = "EOF";
  } else {
    line = script_.nextLine();
  }
  return ScriptWords(line);
}

bool Field::isBlockOpener(std::string_view w0) { return script_blocks::isOpener(w0); }

bool Field::isSkippedLine(std::string_view w0, std::string_view w1, std::vector<int>& divStack) {
  if (w0 == "EOF" || divStack.empty()) return false;
  const bool div = w0 == "Div";
  const bool closing = script_blocks::isClosing(w0, w1);
  if (divStack.back() != 0) {
    // Looking for the branch, or inside a nested block skipped whole.
    if (closing) {
      divStack.pop_back();
    } else if (div) {
      // -1 marks a block skipped whole: no branch opens it, not even one
      // written "-01" or "-1x".
      const int k = strToInt(w1);
      if (k != script_blocks::kSkipWhole && k == divStack.back()) divStack.back() = 0;
    } else if (isBlockOpener(w0)) {
      divStack.push_back(script_blocks::kSkipWhole);
    }
    return true;
  }
  // Running the chosen branch: its end skips the rest of the block.
  if (closing) {
    divStack.pop_back();
    return true;
  }
  if (div) {
    divStack.back() = -1;
    return true;
  }
  return false;
}

bool Field::runPartyCommand(const ScriptWords& words) {
  const ScriptCommand* command = tables_.party.find(words.command());
  if (!command) return false;
  (*command)(*this, words);
  return true;
}

MetaCmd* Field::getCmdByName(std::string_view name) {
  for (const WindowName& w : kWindowNames)
    if (w.name == name) return commands_->getCmd(w.index);
  return commands_->getCmd(strToInt(name));
}

std::string Field::describeSource(const MapObject& object) const {
  if (&object == &scratch_) {
    if (!scratchSource_.empty()) return scratchSource_;
    return map_ ? "マップ " + map_->getMapName() + " のイベント" : std::string("イベント");
  }
  if (!map_) return "イベント";
  return map_->getFolder() + map_->getObjectFileName() + " の" +
         FieldMap::describeObject(object.getId()) + "のイベント";
}

std::string Field::scriptPlace(int n) const {
  const MapObject* object = script_.getEventObject();
  if (!object) return std::string();
  if (object == &scratch_ && scratchKind_ == ScriptSource::OneLine)
    return "場所：" + scratchSource_;
  return "場所：" + describeSource(*object) + "、" + script_.describeLine(n);
}

void Field::keepEventOffMap() {
  MapObject* object = script_.getEventObject();
  if (!object || object == &scratch_) return;
  // Named now: the map it came from is about to go.
  scratchSource_ = describeSource(*object);
  scratchKind_ = ScriptSource::Lines;
  // A whole copy: the script's own flag and place stay those of its object.
  scratch_.copy(*object);
  script_.setEventObject(&scratch_);
}

void Field::waitForKey() {
  commands_->getMsgCmd().waitKey();
  kit::spendKey(party_->getDecideKey());
  kit::spendKey(party_->getCheckKey());
}

void Field::endEvent(bool messageShown, bool skipStepEvent) {
  MsgCmd& msg = commands_->getMsgCmd();
  msg.setZOrder(1);
  if (party_->isAllDown()) {
    // A wiped-out party: this script is over and the revival script, when
    // there is one, starts afresh (with empty Div and For stacks); without
    // one the party walks from its restart point.
    eventRunner_ = &Field::idleEvent;
    script_.stop();
    checkAnnihilation(true);
    return;
  }
  if (messageShown) {
    msg.waitKeyState(1);
    msg.close();
    commands_->close();
  }
  eventRunner_ = &Field::idleEvent;
  script_.stop();
  party_->setSkipStepEvent(skipStepEvent);
  setMode(kModeEventEnd);
}
