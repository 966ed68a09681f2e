// StartMethod: how the event of a placed map object starts — by stepping on
// it (per vehicle), by talking to it, by searching it, or by using an item on
// it. Object kinds carry a default one that placed objects copy.
#pragma once

#include <string_view>

#include "shell/text_format.h"

class StartMethod {
 public:
  // Start kinds as the field's object search uses them.
  static constexpr int kAny = -1;
  static constexpr int kRide = 0;
  static constexpr int kTalk = 1;
  static constexpr int kSearch = 2;
  static constexpr int kItem = 3;

  // -1: always; 0: a step-on value; 1: a talk value; 2: a search value;
  // 3: a start item; any other kind: never.
  bool has(int kind) const {
    switch (kind) {
      case kAny:
        return true;
      case kRide:
        return ride_ != 0;
      case kTalk:
        return talk_ != 0;
      case kSearch:
        return search_ != 0;
      case kItem:
        return item_ != -1;
      default:
        return false;
    }
  }
  // Talk value bit 1: the object turns toward the one who talks to it.
  bool isFaceChange() const { return (talk_ & 2) != 0; }

  // Step-on bits: bit 0 on foot, bit (vehicle index + 1) aboard that vehicle.
  int getRide() const { return ride_; }
  int getTalk() const { return talk_; }
  int getSearch() const { return search_; }
  // The item whose use on the object starts its event, -1 for none.
  int getItem() const { return item_; }

  void setRide(int v) { ride_ = v; }
  void setTalk(int v) { talk_ = v; }
  void setSearch(int v) { search_ = v; }
  void setItem(int v) { item_ = v; }
  // The file readers' forms: the field's atoi.
  void setRide(std::string_view text) { ride_ = strToInt(text); }
  void setTalk(std::string_view text) { talk_ = strToInt(text); }
  void setSearch(std::string_view text) { search_ = strToInt(text); }
  void setItem(std::string_view text) { item_ = strToInt(text); }

  void copy(const StartMethod& other) { *this = other; }

  bool operator==(const StartMethod&) const = default;

 private:
  int ride_ = 0;
  int talk_ = 0;
  int search_ = 0;
  int item_ = -1;
};
