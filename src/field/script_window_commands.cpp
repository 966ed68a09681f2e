// Event-script commands of the windows: messages ("Msg", "WaitKey",
// "LiteMsg"), showing, hiding and ordering windows by name ("CmdDisp",
// "CmdNonDisp", "CmdZOrder", "ClearWindowAll"), the choice windows whose
// answer comes back as the branch number of the block that follows
// ("YesNo", "DivSelect", "MemberSelect1", "ItemSelect1", "SelectJob",
// "Cloak", "InputNumber", "InputWord", "Select", "Map"), the option list
// ("ResetDivSelect", "AddDivSelect", "SexDivSelect") and the main menu's
// steps ("Cmd").
//
// A choice window is made the active window of the field menus, placed,
// told whether it closes after its answer, and the field waits in its
// choice mode; the field pushes the answer 1 to 7 on the Div stack.
#include <algorithm>
#include <string>

#include "data/job_list.h"
#include "data/pc.h"
#include "data/player_party.h"
#include "field/field.h"
#include "field/field_script_table.h"
#include "kit/graphics.h"
#include "menus/field_commands.h"
#include "menus/meta_cmd.h"
#include "menus/msg_cmd.h"
#include "shell/message_boxes.h"
#include "shell/sound_effect.h"

namespace {

constexpr char kBadSelect[] =
    "命令文【Select】で使用しようとした%sは正しくありません。\nこのままゲームを続行すると"
    "予期しない動作をするかもしれません。\n終了しますか？";
constexpr char kBadCmd[] =
    "命令文【Cmd】で使用しようとした%sは正しくありません。\nこのままゲームを続行すると"
    "予期しない動作をするかもしれません。\n終了しますか？";
constexpr char kBadBagOwner[] = "ItemSelect1で指定されたキャラクター【%d】はいません";
constexpr char kBadStatusPC[] = "CmdDispで指定されたキャラクター【%d】はいません";
// The branch a refused choice takes: the one of cancel.
constexpr int kCancelBranch = 2;
// Defaults of the choice windows.
constexpr int kCloakX = 320;
constexpr int kCloakY = 32;
constexpr int kNumberTop = 4;
constexpr int kNumberMax = 99999;
constexpr int kWordLength = 4;
constexpr int kCellPixels = 16;
// Cells across and down the screen: a window placed in cells, or as wide as
// its text, is bounded by them.
constexpr int kScreenCellsX = kit::kScreenWidth / kCellPixels;
constexpr int kScreenCellsY = kit::kScreenHeight / kCellPixels;
// The light message window is its length plus two frame cells wide.
constexpr int kLiteMsgMaxLength = kScreenCellsX - 2;

// The windows that go back to a home position of their own before a script
// places them.
bool hasHome(int slot) {
  return slot == FieldCommands::kMemberSelect || slot == FieldCommands::kDivSelect ||
         slot == FieldCommands::kYesNo || slot == FieldCommands::kJobWhat ||
         slot == FieldCommands::kLiteMsg;
}

// A window position word: n puts the top-left corner at column n / 100 and
// row n % 100 of 16-pixel cells; empty leaves the window where it is (after
// its home position, for the windows that have one).
void placeWindow(Field& field, int slot, const std::string& word) {
  MetaCmd& window = *field.getFieldCommands()->getCmd(slot);
  if (hasHome(slot)) window.restoreHomePos();
  if (word.empty()) return;
  const int n = field.evalArg(word);
  window.setPos(n / 100 * kCellPixels, n % 100 * kCellPixels);
}

// Opens a choice window and waits for its answer.
MetaCmd& openChoice(Field& field, int slot, const std::string& posWord, bool autoClose) {
  FieldCommands& commands = *field.getFieldCommands();
  commands.setActCmd(slot);
  placeWindow(field, slot, posWord);
  MetaCmd& window = *commands.getCmd(slot);
  window.setAutoClose(autoClose);
  field.setMode(Field::kModeChoice);
  return window;
}

// Auto-close when the expression is 0 ("YesNo", "DivSelect", "SelectJob":
// an empty word keeps the window on screen).
bool closesOnZero(Field& field, const std::string& word) { return field.evalArg(word) == 0; }

// Auto-close unless the expression is 0 ("MemberSelect1", "Cloak": an empty
// word closes the window).
bool closesUnlessZero(Field& field, const std::string& word) {
  return word.empty() || field.evalArg(word) != 0;
}

// --- messages ---------------------------------------------------------------------

// Msg text: typed on a line of its own with the typing sound; no key wait.
void cmdMsg(Field& field, const ScriptWords& w) {
  field.getEventScript()->setMessageShown(true);
  FieldCommands& commands = *field.getFieldCommands();
  commands.showMsgCmd();
  MsgCmd& msg = commands.getMsgCmd();
  if (!msg.getPending().empty() && msg.getPending().back() != '\n') msg.addMsg("\n");
  msg.addMsg(w[1]);
  msg.DrawMsg(field.getSound().getVoiceLow());
}

void cmdWaitKey(Field& field, const ScriptWords&) {
  field.getEventScript()->setMessageShown(true);
  FieldCommands& commands = *field.getFieldCommands();
  commands.showMsgCmd();
  MsgCmd& msg = commands.getMsgCmd();
  msg.DrawMsg(-1);
  field.waitForKey();
}

// LiteMsg text [len] [pos] [show]: the small message window; its length in
// characters is half the text's bytes unless given.
void cmdLiteMsg(Field& field, const ScriptWords& w) {
  MetaCmd& lite = *field.getFieldCommands()->getCmd(FieldCommands::kLiteMsg);
  lite.setValuable("Msg", w[1]);
  // A length the screen cannot show is cut to the screen's width: the window
  // is built cell by cell, so a huge one costs seconds per frame.
  const long long length =
      w[2].empty() ? static_cast<long long>(w[1].size() / 2) : field.evalArg(w[2]);
  lite.setValuable("Len", static_cast<int>(std::clamp<long long>(length, 0, kLiteMsgMaxLength)));
  placeWindow(field, FieldCommands::kLiteMsg, w[3]);
  if (w[4].empty() || field.evalArg(w[4]) != 0) lite.setVisible(true);
}

// --- showing, hiding, ordering -----------------------------------------------------

// CmdNonDisp name [name ...]: up to five windows hidden; hiding the message
// window also means the event has no message to wait for.
void cmdCmdNonDisp(Field& field, const ScriptWords& w) {
  for (int i = 1; i < ScriptWords::kCount && !w[i].empty(); ++i) {
    if (w[i] == "Msg") field.getEventScript()->setMessageShown(false);
    field.setCmdVisible(w[i], false);
  }
}

// CmdDisp name [pc]: the window shown; the status page of roster PC pc.
void cmdCmdDisp(Field& field, const ScriptWords& w) {
  if (w[1] == "DetailStatus") {
    const int pc = field.evalArg(w[2]);
    if (!field.getParty().getPC(pc)) {
      errorBoxF(kBadStatusPC, pc);
      return;
    }
    MetaCmd& status = *field.getCmdByName(w[1]);
    status.setValuable("TargetPCID", pc);
    status.open();
  }
  if (w[1] == "Msg") field.getEventScript()->setMessageShown(true);
  field.setCmdVisible(w[1], true);
}

// CmdZOrder name where: "Front"/"Top" in front, "Back"/"Bottom" in the
// normal order, anything else the value of the expression.
void cmdCmdZOrder(Field& field, const ScriptWords& w) {
  MetaCmd* window = field.getCmdByName(w[1]);
  if (!window) return;
  int z = 0;
  if (w[2] == "Front" || w[2] == "Top") {
    z = 1;
  } else if (w[2] == "Back" || w[2] == "Bottom") {
    z = 0;
  } else {
    z = field.evalArg(w[2]);
  }
  window->setZOrder(z);
}

// ClearWindowAll: the field drawn over the whole view, then the message
// window; no window changes state.
void cmdClearWindowAll(Field& field, const ScriptWords&) {
  const PlayerParty& party = field.getParty();
  field.drawMap(field.getFieldMap()->getMask(party.getX(), party.getY()));
  field.getFieldCommands()->getMsgCmd().DrawMsg(-1);
}

// --- choice windows ------------------------------------------------------------------

// YesNo [pos] [close]: 1 yes, 2 no or cancel.
void cmdYesNo(Field& field, const ScriptWords& w) {
  openChoice(field, FieldCommands::kYesNo, w[1], closesOnZero(field, w[2]));
}

// DivSelect [pos] [close]: option i gives i + 1, cancel the count + 1.
void cmdDivSelect(Field& field, const ScriptWords& w) {
  openChoice(field, FieldCommands::kDivSelect, w[1], closesOnZero(field, w[2]));
}

void cmdResetDivSelect(Field& field, const ScriptWords&) {
  field.getFieldCommands()->resetDivSelect();
}

// AddDivSelect index text
void cmdAddDivSelect(Field& field, const ScriptWords& w) {
  field.getFieldCommands()->addDivSelect(field.evalArg(w[1]), w[2]);
}

// SexDivSelect job: of options 0 (a man), 1 (a woman) and 2 (the third
// sex), those the job does not take leave the list; the others keep their
// answers (index + 1), and cancel still answers the count + 1.
void cmdSexDivSelect(Field& field, const ScriptWords& w) {
  field.getFieldCommands()->keepDivSelectSexes(field.evalArg(w[1]));
}

// MemberSelect1 [pos] [close]: 1 a member (its PC id kept), 2 cancel.
void cmdMemberSelect1(Field& field, const ScriptWords& w) {
  openChoice(field, FieldCommands::kMemberSelect, w[1], closesUnlessZero(field, w[2]));
}

// ItemSelect1 pc [pos] [keep]: an item of roster PC pc's bag (1), cancel (2).
void cmdItemSelect1(Field& field, const ScriptWords& w) {
  const int pcId = field.evalArg(w[1]);
  PC* pc = field.getParty().getPC(pcId);
  if (!pc) {
    errorBoxF(kBadBagOwner, pcId);
    field.getEventScript()->getDivStack().push_back(kCancelBranch);
    return;
  }
  field.getEventScript()->setSelectItemPCID(pcId);
  field.getFieldCommands()->getCmd(FieldCommands::kItemSelect)->setObject(&pc->getItemBox());
  openChoice(field, FieldCommands::kItemSelect, w[2], w[3].empty());
}

// SelectJob [pos] [close] [Resist sexMask level]: 1 a job, 2 cancel, 3 the
// job the member already has (never for a character being registered).
void cmdSelectJob(Field& field, const ScriptWords& w) {
  if (w[3] == "Resist") {
    JobList::getInstance()->checkJCCForNew(field.evalArg(w[4]), field.evalArg(w[5]));
    field.getFieldCommands()->forgetJobChangeMember();
  }
  openChoice(field, FieldCommands::kJobWhat, w[1], closesOnZero(field, w[2]));
}

// Cloak [close] [x] [y]: a kept item (1) or cancel (2); x and y in cells.
void cmdCloak(Field& field, const ScriptWords& w) {
  MetaCmd& window =
      openChoice(field, FieldCommands::kItemCloak, std::string(), closesUnlessZero(field, w[1]));
  // A cell off the screen is taken as the screen's edge.
  const int x =
      w[2].empty() ? kCloakX : std::clamp(field.evalArg(w[2]), 0, kScreenCellsX) * kCellPixels;
  const int y =
      w[3].empty() ? kCloakY : std::clamp(field.evalArg(w[3]), 0, kScreenCellsY) * kCellPixels;
  window.setPos(x, y);
}

// InputNumber [digits] [minDigits] [max] [value]: a number (1) or cancel (2).
void cmdInputNumber(Field& field, const ScriptWords& w) {
  FieldCommands& commands = *field.getFieldCommands();
  commands.setActCmd(FieldCommands::kInputNumber);
  MetaCmd& number = *commands.getCmd(FieldCommands::kInputNumber);
  number.setValuable("Figure", w[1].empty() ? kNumberTop : field.evalArg(w[1]) - 1);
  number.setValuable("MinFigure", field.evalArg(w[2]) - 1);
  number.setValuable("Max", w[3].empty() ? kNumberMax : field.evalArg(w[3]));
  number.setValuable("Val", field.evalArg(w[4]));
  number.setCursor(windowInt(number.getValuable("MinFigure")));
  field.setMode(Field::kModeChoice);
}

// InputWord [length] [text]: a word (1), cancel or nothing typed (2).
void cmdInputWord(Field& field, const ScriptWords& w) {
  FieldCommands& commands = *field.getFieldCommands();
  commands.setActCmd(FieldCommands::kInputWord);
  MetaCmd& keyboard = *commands.getCmd(FieldCommands::kInputWord);
  keyboard.setValuable("Current", 0);
  const int length = field.evalArg(w[1]);
  keyboard.setValuable("StrLen", length == 0 ? kWordLength : length);
  keyboard.setValuable("Str", w[2]);
  field.setMode(Field::kModeChoice);
}

// Select DisitemMember (a member, 1, or cancel, 2) / Select DisItem (the
// item leaves the bag, 1; cancel, 2; it may not be thrown away, 3).
void cmdSelect(Field& field, const ScriptWords& w) {
  int slot = -1;
  if (w[1] == "DisitemMember") {
    slot = FieldCommands::kDisItemWho;
  } else if (w[1] == "DisItem") {
    slot = FieldCommands::kDisItemWhat;
  } else {
    askExit(kBadSelect, w[1]);
    return;
  }
  field.getFieldCommands()->setActCmd(slot);
  field.setMode(Field::kModeChoice);
}

// Map: the world map of the current map; any key answers 1.
void cmdMap(Field& field, const ScriptWords&) {
  FieldCommands& commands = *field.getFieldCommands();
  MetaCmd& map = *commands.getCmd(FieldCommands::kMap);
  map.setValuable("Map", WindowValue(static_cast<void*>(field.getFieldMap())));
  commands.setActCmd(FieldCommands::kMap);
  field.getEventScript()->setMessageShown(false);
  field.setMode(Field::kModeChoice);
}

// Cmd Main: one selection step of the main menu; Cmd Talk: the talk of the
// main menu, whose event replaces this one.
void cmdCmd(Field& field, const ScriptWords& w) {
  if (w[1] == "Main") {
    field.getFieldCommands()->getCmd(FieldCommands::kMainCmd)->select(-1);
  } else if (w[1] == "Talk") {
    field.talk(true, 0, 0);
  } else {
    askExit(kBadCmd, w[1]);
  }
}

}  // namespace

void registerWindowCommands(ScriptTables& tables) {
  ScriptTable<ScriptCommand>& t = tables.commands;
  t.add("Map", cmdMap);
  t.add("Msg", cmdMsg);
  t.add("LiteMsg", cmdLiteMsg);
  t.add("WaitKey", cmdWaitKey);
  t.add("CmdNonDisp", cmdCmdNonDisp);
  t.add("CmdDisp", cmdCmdDisp);
  t.add("CmdZOrder", cmdCmdZOrder);
  t.add("ClearWindowAll", cmdClearWindowAll);
  t.add("YesNo", cmdYesNo);
  t.add("DivSelect", cmdDivSelect);
  t.add("MemberSelect1", cmdMemberSelect1);
  t.add("ItemSelect1", cmdItemSelect1);
  t.add("SelectJob", cmdSelectJob);
  t.add("Cloak", cmdCloak);
  t.add("InputNumber", cmdInputNumber);
  t.add("InputWord", cmdInputWord);
  t.add("ResetDivSelect", cmdResetDivSelect);
  t.add("AddDivSelect", cmdAddDivSelect);
  t.add("SexDivSelect", cmdSexDivSelect);
  t.add("Select", cmdSelect);
  t.add("Cmd", cmdCmd);
}
