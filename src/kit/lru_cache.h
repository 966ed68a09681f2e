// Values decoded from files (images, sounds), kept by path while the file's
// bytes stay the same: loading a file again costs reading it, not decoding
// it. Bounded by a total size in the value's own units (pixels, samples);
// the least recently used go first. A value larger than one entry may be is
// handed out once from a spare slot and not kept.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/files.h"

namespace kit {

template <class Value>
class LruFileCache {
 public:
  using Decode = bool (*)(std::string_view bytes, Value& out, std::string* error);
  using SizeOf = size_t (*)(const Value& value);

  LruFileCache(Decode decode, SizeOf sizeOf, size_t maxTotal, size_t maxOne)
      : decode_(decode), sizeOf_(sizeOf), maxTotal_(maxTotal), maxOne_(maxOne) {}

  // The value decoded from the file, or null when it cannot be read or
  // decoded. Valid until the next load or clear.
  const Value* load(std::string_view path) {
    if (!readBinaryFile(path, bytes_)) return nullptr;
    ++clock_;
    for (Entry& e : entries_) {
      if (e.path == path && e.bytes == bytes_) {
        e.lastUse = clock_;
        return &e.value;
      }
    }
    Value decoded;
    if (!decode_(bytes_, decoded, nullptr)) return nullptr;
    // The file's old contents are of no more use.
    std::erase_if(entries_, [&](const Entry& e) { return e.path == path; });
    const size_t size = sizeOf_(decoded);
    if (size > maxOne_) {
      spare_ = std::move(decoded);
      return &spare_;
    }
    while (!entries_.empty() && total() + size > maxTotal_) {
      entries_.erase(std::min_element(entries_.begin(), entries_.end(),
                                      [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; }));
    }
    entries_.push_back({std::string(path), bytes_, std::move(decoded), clock_});
    return &entries_.back().value;
  }

  void clear() {
    entries_.clear();
    spare_ = Value();
  }

 private:
  struct Entry {
    std::string path;
    std::string bytes;
    Value value;
    uint64_t lastUse = 0;
  };
  size_t total() const {
    size_t n = 0;
    for (const Entry& e : entries_) n += sizeOf_(e.value);
    return n;
  }

  Decode decode_;
  SizeOf sizeOf_;
  size_t maxTotal_;
  size_t maxOne_;
  std::vector<Entry> entries_;
  std::string bytes_;
  Value spare_;
  uint64_t clock_ = 0;
};

}  // namespace kit
