// The random draws every chance in the game rests on. They use the C runtime
// compatible generator of the kit (kit::crtRand, 0 to 32767), which the game
// never seeds, so every run draws the same numbers as on Windows.
#pragma once

#include <span>

// rand % (n + 1): a number 0..n; -1 (without a draw) when n < 0.
int randomTo(int n);
// lower + randomTo(upper - lower): a number lower..upper. The first argument
// is the upper bound; lower - 1 (without a draw) when upper < lower.
int randomBetween(int upper, int lower);
// randomTo(den - 1) < num: true with probability num/den (always true for
// den 0 and num >= 0, since randomTo(-1) is -1).
bool checkChance(int num, int den);
// 1 plus the number of consecutive successful checkChance(num, den) draws, at
// most max; max itself, without a draw, when max <= 1.
int countChance(int num, int den, int max);
// A weighted random index: index i with probability weights[i] / sum. -1
// (without a draw) when there are no weights or their sum is not positive.
int ratio(std::span<const int> weights);
int ratio(int count, const int* weights);
// ratio with the first count of the weights given as arguments.
template <class... W>
int ratioArgs(int count, W... weights) {
  const int list[] = {static_cast<int>(weights)..., 0};
  int n = count < static_cast<int>(sizeof...(W)) ? count : static_cast<int>(sizeof...(W));
  return ratio(n, list);
}
