// Random sources. Game logic draws only from these, so a seeded run repeats
// to the byte whatever backend draws the screen.
#pragma once

#include <cstdint>

namespace kit {

// The C runtime generator as the Windows C library implements it (linear
// congruential, values 0 to 32767). Starts as if seeded with 1.
class CrtRandom {
 public:
  void seed(uint32_t s) { state_ = s; }
  int next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }
  uint32_t state() const { return state_; }

 private:
  uint32_t state_ = 1;
};

// The process-wide C runtime generator behind crtRand.
void crtSrand(uint32_t seed);
int crtRand();  // 0..32767

// The kit's own draw of a whole number from 0 to n inclusive (0 when n <= 0).
void seedKitRandom(uint64_t seed);
int kitRandom(int n);

// A separate stream for cosmetic draws (screen shake offsets and the like),
// so that they never shift the game's numbers.
void seedCosmeticRandom(uint64_t seed);
int cosmeticRandom(int n);

}  // namespace kit
