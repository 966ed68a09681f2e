// The shop, tavern, church and job-change commands of the event-script
// language: "Shop", "Pub", "Church" and "ChangeJobDiv" open a facility window
// of the field menus named by their second word, and the script waits for
// its answer, which comes back as a branch number; "ClearShopList" and
// "AddShopList" fill the shop's goods. The windows do the facility's work.
#include <string_view>

#include "data/item.h"
#include "data/player_party.h"
#include "field/field.h"
#include "field/field_script_table.h"
#include "field/script_command_args.h"
#include "menus/field_commands.h"
#include "shell/message_boxes.h"

namespace {

using script_args::openChoice;

struct WindowWord {
  std::string_view word;
  int window;
};

// The window a word names, or -1.
template <size_t N>
int windowOf(const WindowWord (&table)[N], std::string_view word) {
  for (const WindowWord& w : table)
    if (w.word == word) return w.window;
  return -1;
}

constexpr WindowWord kShopWindows[] = {
    {"How", FieldCommands::kShopHow},         {"Buy", FieldCommands::kShopList},
    {"BuyWho", FieldCommands::kShopWho},      {"SellWho", FieldCommands::kShopSellWho},
    {"SellWhat", FieldCommands::kShopSell},
};

constexpr WindowWord kPubWindows[] = {
    {"Menu", FieldCommands::kPubMenu},
    {"List", FieldCommands::kPubList},
    {"Dis", FieldCommands::kPubParty},
};

constexpr WindowWord kJobWindows[] = {
    {"Who", FieldCommands::kChangeJobWho},
    {"What", FieldCommands::kJobWhat},
};

// The church menu type "Menu3" passes: the first two entries taken off.
constexpr int kChurchMenuType = 3;

struct ChurchService {
  std::string_view word;
  int service;  // 0: the menu
};
constexpr ChurchService kChurchWords[] = {
    {"Menu3", 0},
    {"CurePoison", 1},
    {"Res", 2},
    {"Discurse", 3},
};

// A word that names none of the command's windows is named in a box and
// opens nothing: with no answer, the interpreter skips the block after it.
void noSuchWindow(const ScriptWords& words) {
  errorBox(words.command() + "で指定されたウィンドウ【" + words[1] + "】はありません");
}

void cmdShop(Field& field, const ScriptWords& words) {
  const int window = windowOf(kShopWindows, words[1]);
  if (window < 0) return noSuchWindow(words);
  // A purchase holds the script until the goods are chosen.
  if (window == FieldCommands::kShopList) field.getParty().setScriptWait(true);
  openChoice(field, window);
  // The member who carries the goods, once chosen, has done the window's
  // part: it goes, rather than stand with its cursor beside the questions
  // after it ("ほかに　なにか", "べつのひとが　もちますか？", which opens it anew).
  if (window == FieldCommands::kShopWho) field.getFieldCommands()->getCmd(window)->setAutoClose(true);
}

void cmdPub(Field& field, const ScriptWords& words) {
  const int window = windowOf(kPubWindows, words[1]);
  if (window < 0) return noSuchWindow(words);
  openChoice(field, window);
  if (window == FieldCommands::kPubList) {
    field.getFieldCommands()->getCmd(window)->setAutoClose(field.evalArg(words[2]) == 0);
  }
}

void cmdChurch(Field& field, const ScriptWords& words) {
  for (const ChurchService& c : kChurchWords) {
    if (c.word != words[1]) continue;
    FieldCommands& commands = *field.getFieldCommands();
    if (c.service == 0) {
      commands.setChurchMenu(kChurchMenuType);
      openChoice(field, FieldCommands::kChurchMenu);
    } else {
      commands.setChurchService(c.service);
      openChoice(field, FieldCommands::kChurchWho);
    }
    return;
  }
  noSuchWindow(words);
}

void cmdChangeJobDiv(Field& field, const ScriptWords& words) {
  const int window = windowOf(kJobWindows, words[1]);
  if (window < 0) return noSuchWindow(words);
  openChoice(field, window);
}

void cmdClearShopList(Field& field, const ScriptWords&) {
  field.getFieldCommands()->clearShopList();
}

// Past eight goods the list stays as it is; an id the item table lacks gets
// the error box.
void cmdAddShopList(Field& field, const ScriptWords& words) {
  if (const Item* item = script_args::itemOrBox(field, words, 1))
    field.getFieldCommands()->addShopList(item->getID());
}

}  // namespace

void registerFacilityCommands(ScriptTables& tables) {
  ScriptTable<ScriptCommand>& t = tables.commands;
  t.add("Shop", cmdShop);
  t.add("ClearShopList", cmdClearShopList);
  t.add("AddShopList", cmdAddShopList);
  t.add("Pub", cmdPub);
  t.add("Church", cmdChurch);
  t.add("ChangeJobDiv", cmdChangeJobDiv);
}
