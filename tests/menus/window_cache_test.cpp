// The kept pictures of the kana keyboard, party-order, equipment and party
// strip windows: frame after frame, through every kind of change, a window
// drawn through its kept picture shows exactly what its twin drawn anew
// shows, over a background that changes every frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kinds_fixture.h"
#include "menus/equip_cmd.h"
#include "menus/mid_status_cmd.h"
#include "menus/soft_keyboard_cmd.h"
#include "menus/sort_party_cmd.h"
#include "menus/window_cache.h"

namespace {

class KeptPicturesTest : public test::KindsTest {
 protected:
  struct Step {
    const char* what;
    std::function<void()> change;
  };

  // Stripes of colours that differ from frame to frame, so a picture that
  // leans on what lies under it shows.
  static void background(int frame) {
    for (int y = 0; y < kit::kScreenHeight; y += 8) {
      kit::drawBox(0, y, kit::kScreenWidth, y + 8,
                   kit::rgb(37 * frame + y, 90 + 13 * frame, (y * 3 + frame * 71) & 0xFF), true);
    }
  }

  // One frame of the pair on the same background: kept as it is, fresh drawn
  // anew. The screens must be equal.
  void expectSameFrame(MetaCmd& kept, MetaCmd& fresh, const std::string& what) {
    ++frame_;
    background(frame_);
    kept.Draw(true);
    const kit::Surface a = back();
    background(frame_);
    fresh.setDirty();
    fresh.Draw(true);
    const kit::Surface& b = back();
    for (int y = 0; y < a.h; ++y) {
      for (int x = 0; x < a.w; ++x) {
        if (a.at(x, y) != b.at(x, y)) {
          ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is 0x" << std::hex
                        << a.at(x, y) << " kept, 0x" << b.at(x, y) << " drawn anew";
          return;
        }
      }
    }
  }

  // Each step's change made, then three frames: drawn, kept, drawn from the
  // kept picture.
  void run(MetaCmd& kept, MetaCmd& fresh, const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      s.change();
      for (int i = 0; i < 3; ++i) expectSameFrame(kept, fresh, s.what + (" " + std::to_string(i)));
      EXPECT_TRUE(kept.drewFromKeptPicture()) << s.what;
      EXPECT_FALSE(fresh.drewFromKeptPicture()) << s.what;
    }
  }

  // Both windows of a pair get the same.
  template <class W, class F>
  static std::function<void()> both(W& a, W& b, F f) {
    return [&a, &b, f] {
      f(a);
      f(b);
    };
  }

  int frame_ = 0;
};

TEST_F(KeptPicturesTest, KeyboardFollowsTypingAndTheWindowColour) {
  std::string layout;
  for (int i = 0; i < 60; ++i) layout += std::string{'\x82', static_cast<char>(0x9F + i)} + ",";
  dir().write("GameData/System/InputCharacter.csv", layout);
  SoftKeyboardCmd kept, fresh;
  for (SoftKeyboardCmd* w : {&kept, &fresh}) {
    w->setCmd("SoftKeyboard", -1);
    w->setKind("SoftKeyboard");
    w->setValuable("StrLen", 5);
    w->open();
  }
  run(kept, fresh,
      {{"opened", [] {}},
       {"two typed", both(kept, fresh,
                          [](SoftKeyboardCmd& w) {
                            w.setValuable("Str", std::string("がぱ"));
                            w.setValuable("Current", 2);
                          })},
       {"cursor moved", both(kept, fresh, [](SoftKeyboardCmd& w) { w.setCursor(17); })},
       {"hurt colour",
        [this] {
          world().setMode(1);
          member(0).setHp(1);
          world().updateFrameColor();
          ASSERT_EQ(world().getFrameColor(), PlayerParty::kFrameHurt);
        }},
       {"one deleted", both(kept, fresh, [](SoftKeyboardCmd& w) {
          w.setValuable("Str", std::string("が"));
          w.setValuable("Current", 1);
        })}});
}

TEST_F(KeptPicturesTest, PartyStripFollowsTheMembers) {
  useWorld(5);
  MidStatusCmd kept, fresh;
  for (MidStatusCmd* w : {&kept, &fresh}) {
    w->setCmd("MidStatus", -1);
    w->setKind("MidStatus");
    w->setPos(64, 96);
    w->setHeight(12);
    w->setColumn(-1);
    w->setColumnX(1, 0);
  }
  run(kept, fresh,
      {{"five members", [] {}},
       {"HP falls", [this] { member(0).setHp(3); }},
       {"renamed", [this] { member(4).setName("トルネコ"); }},
       {"MP and its maximum", [this] {
          member(2).setMaxMp(40);
          member(2).setMp(12);
        }},
       {"one walker fewer", [this] { world().setMemberNum(3); }},
       {"a party of six", [this] { useWorld(6); }}});
}

TEST_F(KeptPicturesTest, PartyOrderFollowsEachPick) {
  SortPartyCmd kept, fresh;
  for (SortPartyCmd* w : {&kept, &fresh}) {
    w->setCmd("SortParty", -1);
    w->setKind("SortParty");
    w->setPos(96, 160);
    w->setWidth(8);
    w->setColumn(1);
    w->setColumnX(2, 0);
    w->setObject(&world());
    w->setCursorMode(0);
    w->open();
  }
  auto pick = [](int place, int member) {
    return [place, member](SortPartyCmd& w) {
      w.setValuable("Changed", std::pair<int, int>(place, member));
      w.setEnable(member, false);
      w.setValuable("ChangeCntInc", 0);
    };
  };
  run(kept, fresh,
      {{"opened", [] {}},
       {"first pick", both(kept, fresh, pick(0, 2))},
       {"second pick", both(kept, fresh, pick(1, 0))},
       {"a placed member renamed", [this] { member(0).setName("ゆうき"); }},
       {"taken back", both(kept, fresh, [](SortPartyCmd& w) {
          w.setValuable("ChangeCntDec", 0);
          w.setEnable(0, true);
        })}});
}

TEST_F(KeptPicturesTest, EquipmentFollowsTheBagAndThePart) {
  PC& pc = member(0);
  for (int id : {kHerb, kSword, kLongSword, kArmour}) pc.addItem(id);
  EquipCmd kept, fresh;
  for (EquipCmd* w : {&kept, &fresh}) {
    w->setPos(288, 32);
    w->setCmd("Equip", -1);
    w->setColumn(1);
    w->setColumnX(2, 0);
    w->setKind("Equip");
    w->open();
    w->setValuable("TargetMember", 0);
    w->setValuable("EquipType", 0);
    w->select(0);
  }
  run(kept, fresh,
      {{"weapons", [] {}},
       {"a sword worn", [&pc] { pc.equip(2); }},
       {"armour", both(kept, fresh, [](EquipCmd& w) { w.setValuable("EquipType", 1); })},
       {"armour worn", [&pc] { pc.equip(3); }},
       {"a helmet joins the bag", [&pc] { pc.addItem(kHelmet); }},
       {"helmets", both(kept, fresh, [](EquipCmd& w) { w.setValuable("EquipType", 3); })}});
}

// A picture drawn with transparency straight onto what lies under it cannot
// be kept: it is drawn every frame and follows the background.
TEST_F(KeptPicturesTest, APictureThatShowsWhatLiesUnderItIsDrawnEveryFrame) {
  const int sprite = kit::makeGraph(4, 4);
  kit::setDrawTarget(sprite);
  kit::drawBox(1, 1, 3, 3, kit::rgb(200, 10, 10), true);  // a black border all round
  kit::setDrawTarget(kit::kBackBuffer);
  WindowCache cache;
  for (int frame = 0; frame < 4; ++frame) {
    background(frame);
    cache.look().add(7);
    cache.draw([&] {
      kit::drawBox(10, 10, 20, 20, kit::rgb(0, 0, 0), true);
      kit::drawGraph(100, 100, sprite, true);
    });
    EXPECT_FALSE(cache.lastDrawWasKept()) << frame;
    const kit::Surface& s = back();
    EXPECT_EQ(s.at(100, 100), s.at(99, 100)) << "the background shows through, frame " << frame;
    EXPECT_EQ(s.at(101, 101), kit::rgb(200, 10, 10)) << frame;
  }
  kit::deleteGraph(sprite);
}

}  // namespace
