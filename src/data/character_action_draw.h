// The bounded form of "draw uniformly until the drawn index qualifies" that
// battle target and encounter choices use: the draws are made as the rules
// say, but a choice that can never succeed makes no draw at all, and a
// pathological random stream cannot keep it going for ever.
#pragma once

#include "shell/random_helpers.h"

// Uniform draws beyond which a choice gives up and takes the first index
// that qualifies.
inline constexpr int kMaxQualifyingDraws = 1000;

// Draws i = randomTo(count - 1) until ok(i) and returns it; -1, without a
// draw, when no index from 0 to count - 1 qualifies.
template <class Ok>
int drawUntil(int count, Ok ok) {
  int first = -1;
  for (int i = 0; i < count && first == -1; ++i)
    if (ok(i)) first = i;
  if (first == -1) return -1;
  for (int n = 0; n < kMaxQualifyingDraws; ++n) {
    const int i = randomTo(count - 1);
    if (ok(i)) return i;
  }
  return first;
}
