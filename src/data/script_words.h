// What the built-in scripts of usable things ask of the two interpreters that
// run them: the event-script commands, "If" conditions and placeholders that
// a field use writes (run by the field's event interpreter), and the lines
// and placeholders that a battle use writes (played by the battle). The field
// and the battle must understand every word listed here; the tests of the
// builders check that they write no other.
#pragma once

#include <string_view>

namespace script_words {

inline constexpr std::string_view kFieldCommands[] = {
    "Msg",         "WaitKey",    "SpellFlash", "If",         "Div",        "For",
    "Next",        "Heal",       "HealMP",     "Res",        "CurePoison", "CureParalysis",
    "SubstituteX", "AddStr",     "AddCon",     "AddDex",     "AddInt",     "AddLuc",
    "AddMaxHP",    "AddMaxMP",   "Escape",     "TeleportTo", "HolyWalk",   "ResistBarrier",
    "RvsDayNight", "FloorCheck", "X_Ray",      "Map",        "DelItem",    "EOF",
};

inline constexpr std::string_view kFieldConditions[] = {"Live", "Poison", "Paralysis", "FieldID",
                                                        "Expr"};

inline constexpr std::string_view kFieldPlaceholders[] = {
    "[UserName]",           "[UserID]", "[TargetName]", "[TargetIndex]", "[TargetItemID]",
    "[MemberCountOutside]", "[F0]",     "[X0]",         "[WX0]",         "[Where]",
    "[Name:[F0]]",
};

inline constexpr std::string_view kBattleCommands[] = {"Msg", "TakeBackSound", "SpellEffect",
                                                       "AliveMsg", "DelItem"};

inline constexpr std::string_view kBattlePlaceholders[] = {
    "[UserName]", "[TargetName]", "[tarID]", "[ItemName]", "[NoDmgWord]", "[NoDmgMsg]",
};

}  // namespace script_words
