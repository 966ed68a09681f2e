// A data check of the bundled game's scripted walks: every event that walks
// the party ("Walk", "WalkGather") is followed from each cell the party can
// start it from (beside a person it talks to, on a thing it steps on), and
// every step must land on a cell the party may enter; an event that walks its
// own object ("WalkMO") must keep that object on cells objects may enter and
// out of the party's cell.
// Scripted steps are taken whatever lies ahead, so the data must fit: a walk
// that only fits one side leaves the party standing in a wall.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "field/field_map.h"
#include "field/map_object.h"
#include "field/start_method.h"
#include "kit/files.h"
#include "shell/text_format.h"
#include "shell/text_string.h"
#include "support/kit_fixture.h"

namespace {

using test::utf8;

constexpr int kFoot = 1;     // the party on foot
constexpr int kWalker = 64;  // a map object walking
constexpr int kDx[] = {0, -1, 0, 1};  // directions 0 up, 1 left, 2 down, 3 right
constexpr int kDy[] = {-1, 0, 1, 0};

struct Walk {
  bool party;  // the party, else the event's own object
  int dir;
  int steps;
};

// The walks of an event in script order (the bundled walking events do not branch).
std::vector<Walk> walksOf(const std::string& event) {
  std::vector<Walk> out;
  String lines{event};
  while (!lines.isEnd()) {
    String words{lines.getLine()};
    const std::string word = words.getToken();
    if (word == "EOF") break;
    if (word != "Walk" && word != "WalkGather" && word != "WalkMO") continue;
    const int dir = words.getInt();
    const int steps = words.getInt();
    out.push_back({word != "WalkMO", dir, steps < 1 ? 1 : steps});
  }
  return out;
}

class BundledScriptedWalks : public test::KitTest {
 protected:
  void SetUp() override {
    test::KitTest::SetUp();
    kit::setFileRoot(HAKONIWA_SOURCE_DIR);  // read only: nothing here writes
  }
  void TearDown() override {
    for (const auto& box : hb().boxes()) ADD_FAILURE() << utf8(box.title) << ": " << utf8(box.text);
    test::KitTest::TearDown();
  }
};

TEST_F(BundledScriptedWalks, EveryWalkEndsOnOpenGroundFromEveryStartingSide) {
  int followed = 0;
  for (const char* name : {"Town", "Field", "Cave", "Tower"}) {
    for (int time : {40, 200}) {
      FieldMap map;
      map.setMapData(name, time);
      const bool wraps = map.isLoopMap();
      auto inside = [&](int& x, int& y) {
        if (wraps) {
          x = map.loopX(x);
          y = map.loopY(y);
          return true;
        }
        return x >= 0 && x < map.getWidth() && y >= 0 && y < map.getHeight();
      };
      for (int i = 0; i < map.getMapObjectCount(); ++i) {
        MapObject& o = *map.getMapObject(i);
        if (o.getId() == -1) continue;
        const std::vector<Walk> walks = walksOf(o.getEvent());
        if (walks.empty()) continue;
        // Where the party stands when the event starts.
        std::vector<std::pair<int, int>> starts;
        if (o.hasStart(StartMethod::kRide)) starts.emplace_back(o.getX(), o.getY());
        if (o.hasStart(StartMethod::kTalk) || o.hasStart(StartMethod::kSearch)) {
          for (int d = 0; d < 4; ++d) {
            int x = o.getX() + kDx[d], y = o.getY() + kDy[d];
            if (inside(x, y) && map.canEnter(x, y, time, kFoot)) starts.emplace_back(x, y);
          }
        }
        ASSERT_FALSE(starts.empty()) << name << " object " << i;
        for (const auto& [sx, sy] : starts) {
          SCOPED_TRACE(std::string(name) + " object " + std::to_string(i) + " started from " +
                       std::to_string(sx) + "," + std::to_string(sy) + " at time " +
                       std::to_string(time));
          int px = sx, py = sy, ox = o.getX(), oy = o.getY();
          for (const Walk& w : walks) {
            ASSERT_TRUE(w.dir >= 0 && w.dir < 4);
            for (int s = 0; s < w.steps; ++s) {
              int& x = w.party ? px : ox;
              int& y = w.party ? py : oy;
              int nx = x + kDx[w.dir], ny = y + kDy[w.dir];
              ASSERT_TRUE(inside(nx, ny)) << "off the map";
              // The walking object leaves its own cell free; the party's cell
              // holds no map object. Neither walks into the other's cell: the
              // one drawn later would stand over the other.
              const bool other = w.party ? (nx == ox && ny == oy) : (nx == px && ny == py);
              ASSERT_TRUE(!other && map.canEnter(nx, ny, time, w.party ? kFoot : kWalker))
                  << "step " << s + 1 << " into " << nx << "," << ny;
              if (!w.party) o.setPosition(nx, ny);
              x = nx;
              y = ny;
            }
          }
          o.setPosition(o.getInitX(), o.getInitY());
          ++followed;
        }
      }
    }
  }
  EXPECT_GT(followed, 0);
}

}  // namespace
