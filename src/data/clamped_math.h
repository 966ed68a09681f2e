// Saturating arithmetic for the character values: a sum that would leave the
// range of int stops at its end instead of wrapping.
#pragma once

#include <climits>

// a + b, saturating at INT_MIN and INT_MAX.
inline int addSaturating(long long a, long long b) {
  const long long s = a + b;
  return s > INT_MAX ? INT_MAX : (s < INT_MIN ? INT_MIN : static_cast<int>(s));
}
