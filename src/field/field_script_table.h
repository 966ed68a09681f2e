// The command tables of the event-script interpreter: the words of one
// script line, and the tables in which every command family registers its
// handlers by command word. The field holds one set of tables; the
// interpreter offers a line first to the party commands, then to the other
// commands, and "If"/"ElseIf" look their condition word up in the condition
// table. Each family lives in a file of its own and registers itself through
// one function, called from registerScriptFamilies (field_script_families.cpp).
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class Field;

// The first six words of a script line: [0] the command word with its tab
// characters removed, [1] to [5] its arguments; missing words are empty.
class ScriptWords {
 public:
  static constexpr int kCount = 6;

  ScriptWords() = default;
  // Cuts the line as the script tokenizer does: a word ends at a blank, a
  // comma, a NUL or the end of the line; double quotes are dropped; two
  // separators in a row give an empty word; words past the sixth are ignored.
  explicit ScriptWords(std::string_view line);

  // "" outside 0 to 5.
  const std::string& operator[](int i) const;
  const std::string& command() const { return words_[0]; }

 private:
  std::array<std::string, kCount> words_;
};

// A command runs one line; a condition answers the branch selector an "If"
// line pushes (1 true, 2 false, or a further value of its own).
using ScriptCommand = std::function<void(Field&, const ScriptWords&)>;
using ScriptCondition = std::function<int(Field&, const ScriptWords&)>;

// Handlers by exact, case-sensitive word.
template <class Handler>
class ScriptTable {
 public:
  // A word registered again takes the later handler.
  void add(std::string_view word, Handler handler) {
    table_[std::string(word)] = std::move(handler);
  }
  // Null when the word has no handler.
  const Handler* find(std::string_view word) const {
    auto it = table_.find(word);
    return it == table_.end() ? nullptr : &it->second;
  }
  bool has(std::string_view word) const { return find(word) != nullptr; }
  int size() const { return static_cast<int>(table_.size()); }
  // Every word that has a handler, in byte order.
  std::vector<std::string> words() const {
    std::vector<std::string> out;
    out.reserve(table_.size());
    for (const auto& entry : table_) out.push_back(entry.first);
    return out;
  }

 private:
  std::map<std::string, Handler, std::less<>> table_;
};

struct ScriptTables {
  // Tried first for every executed line (the party and status commands).
  ScriptTable<ScriptCommand> party;
  // Every other command word.
  ScriptTable<ScriptCommand> commands;
  // The condition words of "If" and "ElseIf" (the second word of the line).
  ScriptTable<ScriptCondition> conditions;
};

// The commands of the language itself: branches, loops, jumps, the end of an
// event, restarting on another object, variables and the user's action
// record ("Goto", "Label", "Div", "Throw", "SubstituteX", "Switch", "If",
// "ElseIf", "For", "Next", "EventOver", "Init", "Exit", "EOF", "SetDS",
// "SetTarget", "NextEventOn"). field_core_commands.cpp.
void registerCoreCommands(ScriptTables& tables);

// Map changes, time, information, screen effects and sounds ("MoveTo",
// "WarpTo", "ShiftTo", "SetTime", "TeleportTo", "Escape", "RvsDayNight",
// "FloorCheck", "X_Ray", "SpellFlash", "BlackOut", "ClearEffect", "Flash",
// "ChurchSound", "FallDownSound", "Wait"). script_map_commands.cpp.
void registerMapCommands(ScriptTables& tables);

// Walking the party and the event's object, speed, vehicle, view, mask,
// repel and floor protection ("WalkMO", "FaceMO", "FlipHeads", "FlipTails",
// "Walk", "WalkGather", "Face", "Speed", "SpeedBack", "ViewConst",
// "MaskConst", "RideVeh", "HolyWalk", "ResistBarrier").
// script_move_commands.cpp.
void registerMoveCommands(ScriptTables& tables);

// Messages, windows by name and the choice windows ("Map", "Msg",
// "LiteMsg", "WaitKey", "CmdNonDisp", "CmdDisp", "CmdZOrder",
// "ClearWindowAll", "YesNo", "DivSelect", "MemberSelect1", "ItemSelect1",
// "SelectJob", "Cloak", "InputNumber", "InputWord", "ResetDivSelect",
// "AddDivSelect", "Select", "Cmd"). script_window_commands.cpp.
void registerWindowCommands(ScriptTables& tables);

// The shop, tavern, church and job-change commands ("Shop", "ClearShopList",
// "AddShopList", "Pub", "Church", "ChangeJobDiv"). script_facility_commands.cpp.
void registerFacilityCommands(ScriptTables& tables);
// The party, item, flag, battle, save and title commands ("GetItem",
// "AddMember", "EventFlag_ON", "Fight", "Save", "GotoTitle" ...).
// script_party_commands.cpp.
void registerPartyCommands(ScriptTables& tables);
// The party and status commands, into tables.party ("Heal", "Res",
// "ChangeJob", "AddGold", "CheckItem" ...). script_status_commands.cpp.
void registerStatusCommands(ScriptTables& tables);
// The conditions of "If" and "ElseIf". script_conditions.cpp.
void registerConditions(ScriptTables& tables);

// Every family of commands, in one place: the field calls it once when it is
// built. field_script_families.cpp.
void registerScriptFamilies(ScriptTables& tables);
