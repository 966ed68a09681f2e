#include "kit/end_check.h"

#include <utility>

#include "kit/system.h"

namespace kit {
namespace {

std::function<bool()>& endCheck() {
  static std::function<bool()> check;
  return check;
}

}  // namespace

void setEndCheck(std::function<bool()> check) { endCheck() = std::move(check); }

void quitByChoice(int code, std::string reason) {
  Backend* b = backend();
  if (b && endCheck()) {
    if (b->mustEnd() && !b->withdrawEnd()) quit(code, std::move(reason));
    // A copy: the check may set another one while it runs.
    const std::function<bool()> check = endCheck();
    if (!check()) return;
  }
  quit(code, std::move(reason));
}

}  // namespace kit
