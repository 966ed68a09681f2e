/*
 * Keeps three process-wide generators: a CrtRandom behind crtSrand and crtRand, and two splitmix64
 * streams, seeded 1 and 2 until reseeded, behind the kit and cosmetic draws. Each stream has its
 * own state, so drawing from one never shifts another.
 */
#include "kit/random.h"

namespace kit {
namespace {

// splitmix64: small, fast and good enough for game draws.
class SplitMix {
 public:
  explicit SplitMix(uint64_t s) : state_(s) {}
  void seed(uint64_t s) { state_ = s; }
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in 0..n without modulo bias (Lemire's multiply-shift with rejection).
  int upTo(int n) {
    // Returns 0 for n of 0 or less without drawing, so the stream does not advance.
    if (n <= 0) return 0;
    uint64_t range = static_cast<uint64_t>(n) + 1;
    for (;;) {
      uint64_t x = next() >> 32;
      uint64_t m = x * range;
      uint32_t low = static_cast<uint32_t>(m);
      // Rejects low products below 2^32 mod range, the surplus values that would favour some
      // results. For n = 2 the range is 3 and 2^32 mod 3 is 1, so only a low of 0 is redrawn.
      if (low >= (0x100000000ull % range)) return static_cast<int>(m >> 32);
    }
  }

 private:
  uint64_t state_;
};

CrtRandom gCrt;
SplitMix gKit(1);
SplitMix gCosmetic(2);

}  // namespace

void crtSrand(uint32_t seed) { gCrt.seed(seed); }
int crtRand() { return gCrt.next(); }

void seedKitRandom(uint64_t seed) { gKit.seed(seed); }
int kitRandom(int n) { return gKit.upTo(n); }

void seedCosmeticRandom(uint64_t seed) { gCosmetic.seed(seed); }
int cosmeticRandom(int n) { return gCosmetic.upTo(n); }

}  // namespace kit
