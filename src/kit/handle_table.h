// A table of values named by int handles. A handle carries its slot's
// generation, so once its value is removed it never names a later value in the
// same slot; -1 and unknown numbers name nothing. Handles are never negative.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace kit {

template <class T>
class HandleTable {
 public:
  // -1 when the table is full.
  int add(T value) {
    int index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      if (slots_.size() > static_cast<size_t>(kIndexMask)) return -1;
      index = static_cast<int>(slots_.size());
      slots_.emplace_back();
    }
    Slot& s = slots_[static_cast<size_t>(index)];
    s.gen = (s.gen % kGenMask) + 1;
    s.live = true;
    s.value = std::move(value);
    return (s.gen << kIndexBits) | index;
  }

  T* find(int handle) {
    if (handle < 0) return nullptr;
    size_t index = static_cast<size_t>(handle & kIndexMask);
    if (index >= slots_.size()) return nullptr;
    Slot& s = slots_[index];
    return s.live && s.gen == ((handle >> kIndexBits) & kGenMask) ? &s.value : nullptr;
  }
  const T* find(int handle) const { return const_cast<HandleTable*>(this)->find(handle); }

  // The value stays in its slot (not destroyed) until the slot is reused.
  bool remove(int handle) {
    if (!find(handle)) return false;
    slots_[static_cast<size_t>(handle & kIndexMask)].live = false;
    free_.push_back(handle & kIndexMask);
    return true;
  }

  // Removes every value; handles from before stay dead.
  void clear() {
    free_.clear();
    for (size_t i = slots_.size(); i-- > 0;) {
      slots_[i].live = false;
      free_.push_back(static_cast<int>(i));
    }
  }

  // Calls f(value) for every live value.
  template <class F>
  void forEach(F&& f) {
    for (Slot& s : slots_)
      if (s.live) f(s.value);
  }

  size_t size() const { return slots_.size() - free_.size(); }

 private:
  static constexpr int kIndexBits = 20;
  static constexpr int kIndexMask = (1 << kIndexBits) - 1;
  static constexpr int kGenMask = 0x7FF;

  struct Slot {
    T value{};
    int gen = 0;
    bool live = false;
  };
  std::vector<Slot> slots_;
  std::vector<int> free_;
};

}  // namespace kit
