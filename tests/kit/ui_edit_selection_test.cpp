// Selection and the clipboard in edit controls, as on every desktop: Ctrl+A,
// Shift with the caret keys and a mouse drag select; typing, Backspace and
// Delete replace or remove the selection; Ctrl+C, Ctrl+X and Ctrl+V go
// through the backend's clipboard (UTF-8 there, CP932 in the box); a
// single-line edit takes the first line of a pasted text; typed or pasted
// characters without a CP932 form are refused with a box naming them; Escape
// in a control reaches its window.
#include <gtest/gtest.h>

#include <string>

#include "kit/encoding.h"
#include "kit/input.h"
#include "kit/ui/ui.h"
#include "kit/ui_recorder.h"

namespace {

using namespace kit::ui;
using Lines = std::vector<std::string>;

// UTF-8 text as a desktop's clipboard or input method gives it (plain
// literals are CP932 in this build).
std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

class UiEditSelection : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    kit::setTextInput(true);
    w = makeWindow("sel");
    one = addControl(w, "EDIT", "", style::Border, 10, 10, 300, 20, 1);
    many = addControl(w, "EDIT", "", style::Border | style::Multiline, 10, 40, 300, 100, 2);
  }
  void finish() {
    tools().close("sel");
    runLoop();
  }
  Handle w, one, many;
};

TEST_F(UiEditSelection, KeysSelectAndTypingReplacesTheSelection) {
  struct Case {
    const char* start;
    std::vector<std::pair<int, int>> keys;  // key, mods
    const char* typed;
    const char* result;
  };
  const int shift = keymod::Shift, ctrl = keymod::Ctrl;
  const Case cases[] = {
      {"abc", {{'A', ctrl}}, "z", "z"},
      {"hello", {{key::Left, shift}, {key::Left, shift}}, "P", "helP"},
      {"あいう", {{key::Home, 0}, {key::Right, shift}}, "x", "xいう"},  // a two-byte character whole
      {"abcd", {{key::Home, 0}, {key::End, shift}}, "x", "x"},
      {"abcd", {{'A', ctrl}, {key::Left, 0}}, "_", "_abcd"},   // Left collapses to the start
      {"abcd", {{key::Left, shift}, {key::Backspace, 0}}, "", "abc"},
      {"abcd", {{key::Home, 0}, {key::Right, shift}, {key::Delete, 0}}, "", "bcd"},
  };
  for (const Case& c : cases) {
    tools().then([&] { setWindowText(one, c.start); });
    tools().focus("sel", 1);
    for (auto [k, m] : c.keys) tools().key(k, 1, m);
    if (*c.typed) tools().type(c.typed);
    tools().then([&] { EXPECT_EQ(getWindowText(one), c.result) << kit::toUtf8(c.start); });
  }
  finish();
}

TEST_F(UiEditSelection, ADragSelectsAndCutCopyPasteUseTheClipboard) {
  setWindowText(one, "0123456789");
  // Characters are 8 pixels wide from 2 pixels inside the border (x 13): a
  // drag from the left of "2" to the left of "6" selects "2345".
  tools().drag("sel", 13 + 2 * 8 + 1, 20, 13 + 6 * 8 + 1, 20);
  tools().key('C', 1, keymod::Ctrl);
  tools().then([&] { EXPECT_EQ(tools().clipboardText(), "2345"); });
  tools().key('X', 1, keymod::Ctrl);
  tools().key(key::End);
  tools().key('V', 1, keymod::Ctrl);
  tools().then([&] { EXPECT_EQ(getWindowText(one), "0167892345"); });
  // Shift+Insert pastes too; Shift+Delete cuts.
  tools().key(key::Left, 4, keymod::Shift);
  tools().key(key::Delete, 1, keymod::Shift);
  tools().key(key::Home);
  tools().key(key::Insert, 1, keymod::Shift);
  tools().then([&] { EXPECT_EQ(getWindowText(one), "2345016789"); });
  finish();
  EXPECT_TRUE(hb().boxes().empty());
}

TEST_F(UiEditSelection, PastedTextIsConvertedAndASingleLineEditTakesItsFirstLine) {
  // Line breaks of every desktop, and the control characters an author may
  // paste with a text (DEL, Escape, a bell): of these only Tab is kept.
  tools().setClipboardText(utf8(u8"ひ\x7Fと\x1B\x07\nふ\tた\r\nみ\rよ\x7F"));
  tools().focus("sel", 1);
  tools().key('V', 1, keymod::Ctrl);
  tools().focus("sel", 2);
  tools().key('V', 1, keymod::Ctrl);
  tools().then([&] {
    EXPECT_EQ(getWindowText(one), "ひと");
    EXPECT_EQ(getWindowText(many), "ひと\r\nふ\tた\r\nみ\r\nよ");
  });
  // Copied back, the clipboard holds UTF-8 with a Linux desktop's line breaks.
  tools().key('A', 1, keymod::Ctrl);
  tools().key('C', 1, keymod::Ctrl);
  tools().then([&] { EXPECT_EQ(tools().clipboardText(), utf8(u8"ひと\nふ\tた\nみ\nよ")); });
  finish();
}

TEST_F(UiEditSelection, CharactersWithoutACp932FormAreRefusedWithABoxNamingThem) {
  struct Case {
    std::string text;  // UTF-8
    bool paste;
    const char* named;
  };
  const Case cases[] = {{utf8(u8"a😀b"), false, "U+1F600"},
                        {utf8(u8"한"), false, "U+D55C"},
                        {utf8(u8"x한"), true, "U+D55C"},
                        {utf8(u8"ok😀"), true, "U+1F600"}};
  setWindowText(one, "keep");
  for (const Case& c : cases) {
    tools().focus("sel", 1);
    if (c.paste) {
      tools().then([this, &c] { tools().setClipboardText(c.text); });
      tools().key('V', 1, keymod::Ctrl);
    } else {
      tools().typeUtf8(c.text);
    }
  }
  tools().typeUtf8(utf8(u8"ｱ"));  // half-width katakana has one
  tools().then([&] {
    EXPECT_EQ(getWindowText(one), "keepｱ") << "nothing of a refused text is typed, no '?' either";
  });
  finish();
  ASSERT_EQ(hb().boxes().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(hb().boxes()[i].title, "エラー");
    EXPECT_NE(hb().boxes()[i].text.find(cases[i].named), std::string::npos)
        << kit::toUtf8(hb().boxes()[i].text);
  }
}

TEST_F(UiEditSelection, EscapeInAControlReachesItsWindow) {
  Handle combo = addControl(w, "COMBOBOX", "", style::DropDownList, 10, 150, 100, 100, 3);
  comboInsert(combo, -1, "a");
  Handle button = addControl(w, "BUTTON", "b", 0, 120, 150, 50, 20, 4);
  (void)button;
  for (int id : {1, 2, 3, 4}) {
    tools().focus("sel", id);
    tools().key(key::Escape);
  }
  // An open combo list takes Escape itself: it closes, and the window stays.
  tools().click("sel", 3);
  tools().key(key::Escape);
  tools().clickAt("sel", 40, 178);  // where the open list would show its entry
  tools().then([&] { EXPECT_EQ(comboSelection(combo), -1); });
  finish();
  Lines keys;
  for (const auto& e : events())
    if (e.rfind("KeyDown", 0) == 0) keys.push_back(e);
  EXPECT_EQ(keys, Lines(4, "KeyDown 27"));
}

}  // namespace
