// Values decoded from files (images, sounds), kept by path while the file's
// bytes stay the same: loading a file again costs reading it, not decoding
// it. Bounded by a total size in the value's own units (pixels, samples);
// the least recently used go first. A value larger than one entry may be, or
// one from a file too long to keep, is handed out once from a spare slot and
// not kept. Files longer than a bound are not read at all.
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

  // Files longer than maxFileBytes are refused unread, with the box that
  // names them.
  LruFileCache(Decode decode, SizeOf sizeOf, size_t maxTotal, size_t maxOne, long long maxFileBytes)
      : decode_(decode),
        sizeOf_(sizeOf),
        maxTotal_(maxTotal),
        maxOne_(maxOne),
        maxFileBytes_(maxFileBytes) {}

  // The value decoded from the file, or null when it cannot be read or
  // decoded. Valid until the next load or clear.
  const Value* load(std::string_view path) {
    bool tooLarge = false;
    if (!readBinaryFile(path, bytes_, maxFileBytes_, &tooLarge)) {
      if (tooLarge) reportFileTooLarge(path, maxFileBytes_);
      return nullptr;
    }
    return decodeRead(path);
  }
  // The same for a file the caller has read (its bytes are taken).
  const Value* load(std::string_view path, std::string&& bytes) {
    bytes_ = std::move(bytes);
    return decodeRead(path);
  }

  void clear() {
    entries_.clear();
    spare_ = Value();
  }

 private:
  // The read buffer is kept between loads up to this size.
  static constexpr size_t kScratchKept = size_t{1} << 20;
  // File bytes the entries keep: at most this much for one, and in all.
  static constexpr size_t kMaxKeptFile = size_t{8} << 20;
  static constexpr size_t kMaxKeptBytes = size_t{32} << 20;

  const Value* decodeRead(std::string_view path) {
    const Value* value = find(path);
    // The bytes of a large file are not held on to once decoded: the entries
    // keep their own copies.
    if (bytes_.capacity() > kScratchKept) std::string().swap(bytes_);
    return value;
  }

  // The value for the bytes just read: the one kept for them, or decoded.
  const Value* find(std::string_view path) {
    ++clock_;
    for (Entry& e : entries_) {
      if (e.path == path && e.bytes == bytes_) {
        e.lastUse = clock_;
        return &e.value;
      }
    }
    // The last value handed out unkept is of no more use either: it goes
    // before the new one is decoded, so the two are never held together.
    spare_ = Value();
    Value decoded;
    if (!decode_(bytes_, decoded, nullptr)) return nullptr;
    // The file's old contents are of no more use.
    std::erase_if(entries_, [&](const Entry& e) { return e.path == path; });
    const size_t size = sizeOf_(decoded);
    // An entry keeps its file's bytes to know them again: a long file that
    // decodes to little (a picture with a long tail) is not kept either.
    if (size > maxOne_ || bytes_.size() > kMaxKeptFile) {
      spare_ = std::move(decoded);
      return &spare_;
    }
    while (!entries_.empty() &&
           (total() + size > maxTotal_ || keptBytes() + bytes_.size() > kMaxKeptBytes)) {
      entries_.erase(std::min_element(entries_.begin(), entries_.end(),
                                      [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; }));
    }
    entries_.push_back({std::string(path), bytes_, std::move(decoded), clock_});
    return &entries_.back().value;
  }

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
  size_t keptBytes() const {
    size_t n = 0;
    for (const Entry& e : entries_) n += e.bytes.size();
    return n;
  }

  Decode decode_;
  SizeOf sizeOf_;
  size_t maxTotal_;
  size_t maxOne_;
  long long maxFileBytes_;
  std::vector<Entry> entries_;
  std::string bytes_;
  Value spare_;
  uint64_t clock_ = 0;
};

}  // namespace kit
