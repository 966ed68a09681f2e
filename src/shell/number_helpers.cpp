#include "shell/number_helpers.h"

#include <climits>
#include <cstdint>

int getSign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

int getDigit(int value, int n) {
  for (int i = 0; i < n && value != 0; ++i) value /= 10;
  return value % 10;
}

int powInt(int base, int n) {
  // Square-and-multiply in unsigned arithmetic: the same bits as n wrapping
  // multiplications, without the loop or the signed overflow.
  uint32_t result = 1;
  uint32_t b = static_cast<uint32_t>(base);
  for (int e = n; e > 0; e >>= 1) {
    if (e & 1) result *= b;
    b *= b;
  }
  return static_cast<int>(result);
}

int divCeil(int a, int b) {
  if (b == 0) return 0;
  if (a == INT_MIN && b == -1) return INT_MAX;
  return a / b + (a % b != 0 ? 1 : 0);
}

int wrapIndex(int i, int n) {
  if (n == 0) return 0;
  return static_cast<int>((static_cast<long long>(i) + n) % n);
}
