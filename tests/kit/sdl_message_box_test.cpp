// The SDL backend's message box without a display: what each key does in
// each kind of box, where the box goes over its owner and on the display,
// and how its text is laid out.
#include <gtest/gtest.h>

#include <string>

#include "kit/sdl/sdl_message_box.h"
#include "kit/ui/ui_draw.h"
#include "support/kit_fixture.h"

namespace {

using kit::BoxAnswer;
using kit::BoxKey;
using kit::BoxKind;

TEST(SdlMessageBox, KeysAnswerOrMoveBetweenTheButtons) {
  struct Case {
    BoxKind kind;
    int focus;
    BoxKey key;
    bool answered;
    BoxAnswer answer;  // when answered
    int newFocus;      // when not
  };
  const int yes = 0, no = 1;
  const Case cases[] = {
      // Yes/No opens on No: Return and Space answer the focused button.
      {BoxKind::YesNo, no, BoxKey::Return, true, BoxAnswer::No, 0},
      {BoxKind::YesNo, yes, BoxKey::Return, true, BoxAnswer::Yes, 0},
      {BoxKind::YesNo, yes, BoxKey::Space, true, BoxAnswer::Yes, 0},
      // Escape is No wherever the focus is; Y and N answer directly.
      {BoxKind::YesNo, yes, BoxKey::Escape, true, BoxAnswer::No, 0},
      {BoxKind::YesNo, no, BoxKey::Y, true, BoxAnswer::Yes, 0},
      {BoxKind::YesNo, yes, BoxKey::N, true, BoxAnswer::No, 0},
      // Arrows and Tab move, round the ends.
      {BoxKind::YesNo, no, BoxKey::Left, false, BoxAnswer::Ok, yes},
      {BoxKind::YesNo, no, BoxKey::Up, false, BoxAnswer::Ok, yes},
      {BoxKind::YesNo, yes, BoxKey::Right, false, BoxAnswer::Ok, no},
      {BoxKind::YesNo, no, BoxKey::Tab, false, BoxAnswer::Ok, yes},
      {BoxKind::YesNo, yes, BoxKey::BackTab, false, BoxAnswer::Ok, no},
      {BoxKind::YesNo, no, BoxKey::Other, false, BoxAnswer::Ok, no},
      // One button: Escape too is OK; Y and N mean nothing there.
      {BoxKind::Ok, 0, BoxKey::Escape, true, BoxAnswer::Ok, 0},
      {BoxKind::Ok, 0, BoxKey::Return, true, BoxAnswer::Ok, 0},
      {BoxKind::Ok, 0, BoxKey::Y, false, BoxAnswer::Ok, 0},
      {BoxKind::Ok, 0, BoxKey::Tab, false, BoxAnswer::Ok, 0},
      // OK/Cancel: Escape cancels, Return takes the focused one.
      {BoxKind::OkCancel, 0, BoxKey::Escape, true, BoxAnswer::Cancel, 0},
      {BoxKind::OkCancel, 1, BoxKey::Return, true, BoxAnswer::Cancel, 0},
      {BoxKind::OkCancel, 0, BoxKey::N, false, BoxAnswer::Ok, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " focus " << c.focus
                                    << " key " << static_cast<int>(c.key));
    const kit::BoxKeyEffect e = kit::boxKeyEffect(c.kind, c.focus, c.key);
    EXPECT_EQ(e.answered, c.answered);
    if (c.answered) {
      EXPECT_EQ(e.answer, c.answer);
    } else {
      EXPECT_EQ(e.focus, c.newFocus);
    }
  }
  // A stray Return on a box as it opens changes nothing: the questions that
  // go on to drop edits ("…破棄しますか？") keep them.
  const std::pair<BoxKind, BoxAnswer> returnAtOpening[] = {
      {BoxKind::Ok, BoxAnswer::Ok}, {BoxKind::YesNo, BoxAnswer::No}, {BoxKind::OkCancel, BoxAnswer::Cancel}};
  for (const auto& [kind, answer] : returnAtOpening) {
    const kit::BoxKeyEffect e = kit::boxKeyEffect(kind, kit::boxButtons(kind).initial, BoxKey::Return);
    EXPECT_TRUE(e.answered && e.answer == answer) << "kind " << static_cast<int>(kind);
  }
}

TEST(SdlMessageBox, PlacedOverItsOwnerAndWhollyOnTheDisplay) {
  struct Case {
    kit::Rect owner;
    int w, h;
    kit::Rect usable;
    kit::Point at;
  };
  const Case cases[] = {
      // Centred over the owner.
      {{100, 50, 912, 530}, 240, 100, {0, 0, 1920, 1080}, {386, 240}},
      // An owner past the right and bottom edges: the box moves back on.
      {{1500, 900, 2312, 1380}, 240, 100, {0, 0, 1920, 1080}, {1680, 980}},
      // Past the left and top edges, on a display that does not start at 0.
      {{-700, -400, 112, 80}, 240, 100, {0, 30, 1920, 1080}, {0, 30}},
      {{2000, 0, 2812, 480}, 240, 100, {1920, 0, 3200, 1024}, {2286, 190}},
      // Larger than the display: its top-left corner stays on it.
      {{0, 0, 800, 600}, 900, 700, {0, 0, 800, 600}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.owner.x1 << "," << c.owner.y1);
    const kit::Point p = kit::placeBox(c.owner, c.w, c.h, c.usable);
    EXPECT_EQ(p.x, c.at.x);
    EXPECT_EQ(p.y, c.at.y);
  }
}

TEST(SdlMessageBox, LongLinesWrapAndEveryLineAndButtonFitsTheBox) {
  const std::string longLine(100, 'a');
  // A two-byte character never splits between lines.
  std::string wide;
  for (int i = 0; i < 60; ++i) wide += "\x82\xa0";  // あ
  const std::string text = "first\r\n" + longLine + "\n" + wide + "\n";
  for (bool band : {false, true}) {
    const kit::BoxLayout l = kit::layoutBox(text, BoxKind::YesNo, band);
    ASSERT_EQ(l.lines.size(), 1u + 2u + 2u);  // a final line end adds no line
    EXPECT_EQ(l.lines[0], "first");
    EXPECT_EQ(l.lines[1] + l.lines[2], longLine);
    EXPECT_EQ(l.lines[3] + l.lines[4], wide);
    EXPECT_EQ(l.lines[3].size() % 2, 0u);
    for (const std::string& s : l.lines) EXPECT_LE(l.textX + kit::ui::detail::widthOf(s), l.w);
    EXPECT_LE(l.w, kit::BoxLayout::kMaxTextWidth + 2 * l.textX);
    EXPECT_EQ(l.textY, l.titleHeight + 20);
    EXPECT_EQ(l.titleHeight > 0, band);
    const int textBottom = l.textY + static_cast<int>(l.lines.size()) * l.lineHeight;
    for (int i = 0; i < 2; ++i) {
      EXPECT_GE(l.buttons[i].y1, textBottom);
      EXPECT_LE(l.buttons[i].y2, l.h);
      EXPECT_GE(l.buttons[i].x1, 0);
      EXPECT_LE(l.buttons[i].x2, l.w);
    }
    EXPECT_LE(l.buttons[0].x2, l.buttons[1].x1);
  }
  // A short text still gets a box wide enough for its buttons, and every
  // button's label (the Japanese words, wider than "Yes" and "No") inside it.
  for (BoxKind kind : {BoxKind::Ok, BoxKind::OkCancel, BoxKind::YesNo}) {
    const kit::BoxLayout small = kit::layoutBox("", kind, false);
    const kit::BoxButtons b = kit::boxButtons(kind);
    for (int i = 0; i < b.count; ++i) {
      SCOPED_TRACE(test::utf8(b.labels[i]));
      EXPECT_GE(small.buttons[i].x1, 0);
      EXPECT_LE(small.buttons[i].x2, small.w);
      EXPECT_LE(kit::ui::detail::widthOf(b.labels[i]) + 8,
                small.buttons[i].x2 - small.buttons[i].x1);
    }
  }
}

// However long the text, the box stays within the room it is given (the
// display less the frame) with its buttons below the text; what does not fit
// is cut at a character, and the last line shown says so with "…".
TEST(SdlMessageBox, AnyTextFitsTheRoomWithItsButtons) {
  std::string lines;
  for (int i = 1; i <= 80; ++i) lines += "line " + std::to_string(i) + "\n";
  std::string wide;
  for (int i = 0; i < 100000; ++i) wide += "\x82\xa0";  // あ
  const std::string cut = "\x81\x63";                  // …
  struct Case {
    const char* name;
    std::string text;
    int roomW, roomH;
  };
  const Case cases[] = {
      {"80 lines", lines, 1280, 1024},
      {"200000 characters", std::string(200000, 'a'), 1280, 1024},
      {"100000 wide characters", wide, 1024, 768},
      {"a small display", lines, 320, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool band : {false, true}) {
      const kit::BoxLayout l = kit::layoutBox(c.text, BoxKind::YesNo, band, c.roomW, c.roomH);
      EXPECT_LE(l.h, c.roomH);
      EXPECT_LE(l.w, c.roomW);
      ASSERT_FALSE(l.lines.empty());
      const std::string& last = l.lines.back();
      ASSERT_GE(last.size(), cut.size());
      EXPECT_EQ(last.substr(last.size() - cut.size()), cut);
      const int textBottom = l.textY + static_cast<int>(l.lines.size()) * l.lineHeight;
      for (const std::string& s : l.lines) EXPECT_LE(l.textX + kit::ui::detail::widthOf(s), l.w);
      for (int i = 0; i < 2; ++i) {
        EXPECT_GE(l.buttons[i].y1, textBottom);
        EXPECT_LE(l.buttons[i].y2, l.h);
      }
    }
  }
  // The first lines are kept as they are; a two-byte character is never split.
  const kit::BoxLayout l = kit::layoutBox(lines, BoxKind::Ok, false, 1280, 1024);
  EXPECT_EQ(l.lines[0], "line 1");
  EXPECT_EQ(l.lines[l.lines.size() - 2], "line " + std::to_string(l.lines.size() - 1));
  const kit::BoxLayout w = kit::layoutBox(wide, BoxKind::Ok, false, 1024, 768);
  for (const std::string& s : w.lines) EXPECT_EQ(s.size() % 2, 0u);
  // A text that fits is not cut.
  const kit::BoxLayout whole = kit::layoutBox("one\ntwo", BoxKind::Ok, false, 1280, 1024);
  ASSERT_EQ(whole.lines.size(), 2u);
  EXPECT_EQ(whole.lines[1], "two");
}

}  // namespace
