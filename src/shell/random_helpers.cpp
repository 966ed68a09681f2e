#include "shell/random_helpers.h"

#include "kit/random.h"
#include "shell/clamped_math.h"

namespace {

// randomTo over the full range of a difference of two ints.
long long randomToWide(long long n) {
  if (n < 0) return -1;
  return kit::crtRand() % (n + 1);
}

}  // namespace

int randomTo(int n) { return static_cast<int>(randomToWide(n)); }

int randomBetween(int upper, int lower) {
  return clampToInt(lower + randomToWide(static_cast<long long>(upper) - lower));
}

bool checkChance(int num, int den) { return randomToWide(static_cast<long long>(den) - 1) < num; }

int countChance(int num, int den, int max) {
  if (max <= 1) return max;
  int n = 1;
  while (n < max && checkChance(num, den)) ++n;
  return n;
}

int ratio(int count, const int* weights) {
  if (count <= 0 || !weights) return -1;
  long long sum = 0;
  for (int i = 0; i < count; ++i) sum += weights[i];
  if (sum <= 0) return -1;
  long long r = kit::crtRand() % sum;
  for (int i = 0; i < count; ++i) {
    r -= weights[i];
    if (r < 0) return i;
  }
  return count - 1;  // not reached: the weights add up to more than r
}

int ratio(std::span<const int> weights) {
  return ratio(static_cast<int>(weights.size()), weights.data());
}
