/*
 * Checks that a LocatePoint cuts its map name to at most 67 bytes, stopping before any character
 * that would cross that limit, and keeps its map ID unchanged.
 */
#include "field/locate_point.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LocatePoint, KeepsAtMost67BytesWithoutSplittingACharacter) {
  struct Case {
    std::string name;
    size_t kept;
  } cases[] = {
      {"Town", 4},
      {std::string(67, 'a'), 67},
      {std::string(80, 'a'), 67},
      {std::string(66, 'a') + "町", 66},  // the character would end at byte 68
      {std::string(65, 'a') + "町", 67},
  };
  for (const Case& c : cases) {
    LocatePoint p(c.name, -3, 4, 5);
    // The stored name is always a prefix of the given one, so an 80-byte name comes back as its
    // first 67 bytes.
    EXPECT_EQ(p.getMapName(), c.name.substr(0, c.kept));
    EXPECT_EQ(p.getMapID(), -3);
  }
}

}  // namespace
