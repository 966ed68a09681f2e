// The shared effect-script text: the one process-wide text into which the
// field uses of skills and items write their event script (Useable::
// getFieldUseMsg replaces it; getFieldProc, addEof and Item::consume append)
// and from which callers copy it. The builders themselves are the Useable
// operations of effect_scripts.cpp.
#pragma once

#include <string>

// The text; created empty on first use.
std::string& sharedEffectScript();

// Party positions the group revival script draws a chance for (the most
// members that walk outside the carriage).
inline constexpr int kRevivalPositions = 4;
