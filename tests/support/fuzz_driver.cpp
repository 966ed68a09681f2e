// A plain random-input driver for the fuzz targets in tests/fuzz. Each target
// defines LLVMFuzzerTestOneInput, so it can also be built with libFuzzer
// (clang -fsanitize=fuzzer) for long runs. This driver feeds it random byte
// strings and mutations of its seed inputs; ctest runs it briefly, a person
// can run it longer:
//   build/sanitize/bmp_fuzz --iterations 1000000 --seed 7 [seed files...]
// tools/fuzz_long.sh runs every target so. With --write-seeds DIR the driver
// only writes the target's own seed inputs into DIR (one file each), the
// starting corpus of a libFuzzer run. With --artifact-prefix P an input that
// ends the process with a sanitizer report (with abort_on_error=1 in the
// sanitizer's options, as fuzz_long.sh sets them) or an abort is written to
// P followed by "crash-" and its number, so the finding can be run again.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Optional: a target may offer seed inputs (valid files it knows how to build).
extern "C" __attribute__((weak)) void fuzzSeeds(std::vector<std::string>* seeds);

namespace {

// Bytes that matter to the parsers here: Shift-JIS lead and trail bytes,
// brackets, separators, digits, operators, line ends.
const char kInteresting[] = "[]:,;\n\r\"\\ 0123456789+-*/%()?!=<>&|\x81\x82\x83\x5C\x9F\xE0\xFC\xFF\x00";

std::string randomInput(std::mt19937& rng) {
  std::uniform_int_distribution<int> lenDist(0, 300);
  std::uniform_int_distribution<int> kind(0, 3);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> pick(0, sizeof kInteresting - 2);
  std::string s(static_cast<size_t>(lenDist(rng)), '\0');
  for (char& c : s) c = static_cast<char>(kind(rng) == 0 ? byte(rng) : kInteresting[pick(rng)]);
  return s;
}

std::string mutate(std::string s, std::mt19937& rng) {
  std::uniform_int_distribution<int> byte(0, 255);
  int edits = 1 + static_cast<int>(rng() % 8);
  for (int i = 0; i < edits; ++i) {
    size_t n = s.size();
    switch (rng() % 5) {
      case 0:  // flip a byte
        if (n) s[rng() % n] = static_cast<char>(byte(rng));
        break;
      case 1:  // truncate
        if (n) s.resize(rng() % n);
        break;
      case 2:  // insert a byte
        s.insert(s.begin() + static_cast<long>(n ? rng() % (n + 1) : 0), static_cast<char>(byte(rng)));
        break;
      case 3:  // set a 32-bit field to an extreme value
        if (n >= 4) {
          size_t at = rng() % (n - 3);
          uint32_t v = (rng() & 1) ? 0xFFFFFFFFu : static_cast<uint32_t>(rng());
          std::memcpy(&s[at], &v, 4);
        }
        break;
      case 4:  // duplicate a chunk
        if (n) {
          size_t at = rng() % n, len = 1 + rng() % std::min<size_t>(n - at, 64);
          s.insert(at, s.substr(at, len));
        }
        break;
    }
  }
  return s;
}

// The input under test and where a crash writes it: kept in plain storage,
// so the handler only calls functions that are safe in a signal handler.
const uint8_t* gCurrent = nullptr;
size_t gCurrentSize = 0;
char gCrashPath[4096] = "";
volatile sig_atomic_t gCrashWritten = 0;

void writeCurrentInput() {
  if (gCrashWritten || !gCrashPath[0]) return;
  gCrashWritten = 1;
  const int fd = open(gCrashPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  size_t done = 0;
  while (done < gCurrentSize) {
    const ssize_t n = write(fd, gCurrent + done, gCurrentSize - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  close(fd);
  const char head[] = "\ninput written to ";
  (void)!write(2, head, sizeof head - 1);
  size_t len = 0;
  while (gCrashPath[len]) ++len;
  (void)!write(2, gCrashPath, len);
  (void)!write(2, "\n", 1);
}

void onAbort(int sig) {
  writeCurrentInput();
  std::signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

// AddressSanitizer calls this before it ends the process, also without
// abort_on_error (weak: absent from a build without the sanitizer).
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

int main(int argc, char** argv) {
  long iterations = 10000;
  unsigned seed = 1;
  std::vector<std::string> seeds;
  const char* seedDir = nullptr;
  std::string artifactPrefix;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--write-seeds") && i + 1 < argc) {
      seedDir = argv[++i];
    } else if (!std::strcmp(argv[i], "--iterations") && i + 1 < argc) {
      iterations = std::atol(argv[++i]);
    } else if (!std::strcmp(argv[i], "--artifact-prefix") && i + 1 < argc) {
      artifactPrefix = argv[++i];
    } else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
      seed = static_cast<unsigned>(std::atol(argv[++i]));
    } else {
      std::ifstream in(argv[i], std::ios::binary);
      std::ostringstream s;
      s << in.rdbuf();
      seeds.push_back(s.str());
    }
  }
  if (const char* env = std::getenv("HAKONIWA_FUZZ_ITERATIONS")) iterations = std::atol(env);
  if (fuzzSeeds) fuzzSeeds(&seeds);
  if (seedDir) {
    for (size_t i = 0; i < seeds.size(); ++i) {
      const std::string path = std::string(seedDir) + "/seed-" + std::to_string(i);
      std::ofstream out(path, std::ios::binary);
      out.write(seeds[i].data(), static_cast<std::streamsize>(seeds[i].size()));
      if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
      }
    }
    std::printf("%zu seeds written to %s\n", seeds.size(), seedDir);
    return 0;
  }
  std::mt19937 rng(seed);
  // Every input is numbered, seeds first; a crash's file carries the number.
  long number = 0;
  auto run = [&](const std::string& input) {
    if (!artifactPrefix.empty())
      std::snprintf(gCrashPath, sizeof gCrashPath, "%scrash-%ld", artifactPrefix.c_str(), number);
    gCurrent = reinterpret_cast<const uint8_t*>(input.data());
    gCurrentSize = input.size();
    LLVMFuzzerTestOneInput(gCurrent, gCurrentSize);
    ++number;
  };
  if (!artifactPrefix.empty()) {
    std::signal(SIGABRT, onAbort);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(writeCurrentInput);
  }
  for (const std::string& s : seeds) run(s);
  for (long i = 0; i < iterations; ++i) {
    std::string input = (!seeds.empty() && (rng() & 1)) ? mutate(seeds[rng() % seeds.size()], rng)
                                                        : randomInput(rng);
    run(input);
  }
  std::printf("%ld inputs, no crash\n", iterations + static_cast<long>(seeds.size()));
  return 0;
}
