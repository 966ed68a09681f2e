// The question asked before an end of the program that a person chose (the
// game window's close box, a quit question answered yes), where the program
// holds work that the end would lose.
#pragma once

#include <functional>
#include <string>

namespace kit {

// The check: false keeps the program running. None (empty) by default.
void setEndCheck(std::function<bool()> check);
// An end that a person chose: ends the process as quit does once the end
// check agrees, and returns when it does not (a close box is then taken
// back). A close that cannot be taken back (a quit signal) ends unasked.
void quitByChoice(int code, std::string reason = {});

}  // namespace kit
