// Controls of the editor toolkit driven by scripted steps: what a click, a
// choice, typing and focus changes do to the controls and which
// notifications reach the parent, in which order.
#include <gtest/gtest.h>

#include "kit/input.h"
#include "kit/ui/ui.h"
#include "kit/ui_recorder.h"

namespace {

using namespace kit::ui;
using Lines = std::vector<std::string>;

// The fixture adds nothing to test::UiTest; each test builds its own window and controls.
class UiControls : public test::UiTest {};

// One click on each button in turn shows what each kind does with its mark. A plain check box is
// left unchecked, and the parent must set it. Radio buttons clear only the others of their own
// group. A second click unchecks an automatic check box. Every click still sends Clicked.
TEST_F(UiControls, ButtonKindsOnClick) {
  Handle w = makeWindow("buttons");
  Handle push = addControl(w, "BUTTON", "Push", style::PushButton, 0, 0, 60, 24, 1);
  Handle autoBox = addControl(w, "BUTTON", "Auto", style::AutoCheckBox, 0, 30, 80, 24, 2);
  Handle plainBox = addControl(w, "BUTTON", "Plain", style::CheckBox, 0, 60, 80, 24, 3);
  // Two radio groups: 4 and 5, then 6 (a check box inside the first group is not touched).
  Handle r4 = addControl(w, "BUTTON", "r4", style::AutoRadioButton | style::Group, 100, 0, 60, 16, 4);
  // This check box lies between r4 and r5, so it falls inside their group. It is checked below so
  // the radio clicks can be seen to leave it alone.
  Handle inGroup = addControl(w, "BUTTON", "c", style::AutoCheckBox, 100, 20, 60, 16, 7);
  Handle r5 = addControl(w, "BUTTON", "r5", style::AutoRadioButton, 100, 40, 60, 16, 5);
  // Group starts a new group here, so r6 keeps its mark whatever happens to r4 and r5.
  Handle r6 = addControl(w, "BUTTON", "r6", style::AutoRadioButton | style::Group, 100, 60, 60, 16, 6);
  setChecked(inGroup, true);

  // These steps are queued and run in order once runLoop is called. Each then() check runs at its
  // place in that queue.
  tools().click("buttons", 1);
  tools().click("buttons", 2);
  tools().click("buttons", 3);
  tools().click("buttons", 6);
  tools().click("buttons", 4);
  tools().then([&] {
    EXPECT_TRUE(isChecked(autoBox));
    EXPECT_FALSE(isChecked(plainBox)) << "a plain check box leaves its mark to the parent";
    EXPECT_TRUE(isChecked(r4));
    EXPECT_FALSE(isChecked(r5));
    EXPECT_TRUE(isChecked(r6)) << "another group";
  });
  // Choosing r5 clears r4, the other radio of its group. r6 and the check box inside the group
  // keep their marks.
  tools().click("buttons", 5);
  tools().click("buttons", 2);
  tools().then([&] {
    EXPECT_FALSE(isChecked(r4));
    EXPECT_TRUE(isChecked(r5));
    EXPECT_TRUE(isChecked(r6));
    EXPECT_TRUE(isChecked(inGroup));
    EXPECT_FALSE(isChecked(autoBox));
    EXPECT_FALSE(isChecked(push)) << "a push button has no mark";
  });
  tools().close("buttons");
  runLoop();
  // Each of the seven clicks gives one Clicked, in the order of the clicks, for every kind of
  // button. Close and Destroy come last, from tools().close.
  EXPECT_EQ(events(), (Lines{"Command 1 Clicked", "Command 2 Clicked", "Command 3 Clicked",
                             "Command 6 Clicked", "Command 4 Clicked", "Command 5 Clicked",
                             "Command 2 Clicked", "Close", "Destroy"}));
}

// clickButton acts at once, outside the script, so no runLoop is needed before the checks.
TEST_F(UiControls, ClickMessageActsLikeAClickWithoutMovingTheFocus) {
  Handle w = makeWindow("w");
  Handle edit = addControl(w, "EDIT", "", style::Border, 0, 0, 80, 20, 1);
  Handle radio = addControl(w, "BUTTON", "r", style::AutoRadioButton | style::Group, 0, 30, 60, 16, 2);
  Handle box = addControl(w, "BUTTON", "b", style::AutoCheckBox, 0, 50, 60, 16, 3);
  setFocus(edit);
  // The log is cleared after setFocus, so any focus notices are dropped and only the two clicks
  // remain.
  log.clear();
  clickButton(radio);
  clickButton(box);
  EXPECT_TRUE(isChecked(radio));
  EXPECT_TRUE(isChecked(box));
  EXPECT_EQ(getFocus(), edit);
  EXPECT_EQ(events(), (Lines{"Command 2 Clicked", "Command 3 Clicked"}));
}

// The Sort style does not reorder entries inserted at an index. zeta goes in at 0 and alpha at 1.
// mid at 1 pushes alpha to 2. Index -1 appends, giving index 3. Index 9 is past the end, so the
// call returns -1 and adds nothing, leaving 4 entries.
TEST_F(UiControls, ComboInsertsAtIndexAndNotifiesOnlyAPersonsChoice) {
  Handle w = makeWindow("combo");
  Handle c = addControl(w, "COMBOBOX", "", style::DropDownList | style::Sort | style::VScroll, 0, 0,
                        100, 120, 9);
  EXPECT_EQ(comboInsert(c, 0, "zeta"), 0);
  EXPECT_EQ(comboInsert(c, 1, "alpha"), 1);
  EXPECT_EQ(comboInsert(c, 1, "mid"), 1);
  EXPECT_EQ(comboInsert(c, -1, "end"), 3);
  EXPECT_EQ(comboInsert(c, 9, "far"), -1);
  ASSERT_EQ(comboCount(c), 4);
  EXPECT_EQ((Lines{comboText(c, 0), comboText(c, 1), comboText(c, 2), comboText(c, 3)}),
            (Lines{"zeta", "mid", "alpha", "end"}))
      << "inserting at an index never sorts";

  // A new combo box has no selection.
  EXPECT_EQ(comboSelection(c), -1);
  comboSelect(c, 2);
  EXPECT_EQ(comboSelection(c), 2);
  EXPECT_EQ(getWindowText(c), "alpha");
  // An index outside the list clears the selection to -1 instead of keeping entry 2.
  comboSelect(c, 7);
  EXPECT_EQ(comboSelection(c), -1) << "out of range selects nothing";
  comboSelect(c, 1);
  EXPECT_TRUE(events().empty()) << "setting the selection notifies nobody";

  // A scripted choice moves the selection from 1 to 3 and sends one SelChange. Choosing 3 again
  // changes nothing and sends nothing.
  tools().choose("combo", 9, 3);
  tools().choose("combo", 9, 3);  // the same entry again: no change, no notification
  tools().then([&] { EXPECT_EQ(comboSelection(c), 3); });
  tools().close("combo");
  runLoop();
  EXPECT_EQ(events(), (Lines{"Command 9 SelChange", "Close", "Destroy"}));
}

TEST_F(UiControls, ComboListOpensOnClickAndAClickInItChooses) {
  Handle w = makeWindow("combo");
  Handle c = addControl(w, "COMBOBOX", "", style::DropDownList, 10, 10, 100, 100, 4);
  for (const char* s : {"a", "b", "c"}) comboInsert(c, -1, s);
  tools().click("combo", 4);  // opens the list below the 20-pixel field
  // Entries are 16 pixels high from one pixel below the field: entry 2 at y 10+20+1+32.
  tools().clickAt("combo", 40, 10 + 20 + 1 + 32 + 5);
  tools().then([&] { EXPECT_EQ(comboSelection(c), 2); });
  tools().click("combo", 4);
  tools().clickAt("combo", 300, 200);  // outside: closes the list, chooses nothing
  tools().then([&] { EXPECT_EQ(comboSelection(c), 2); });
  tools().close("combo");
  runLoop();
  EXPECT_EQ(events(), (Lines{"Command 4 SelChange", "Close", "Destroy"}))
      << "the click that closed the list went nowhere else";
}

// Moving the focus sends KillFocus to the old control before SetFocus to the new one. Typed text
// sends one Update per character: two for "ab" and one for "あ". Text set by the program sends
// none. Closing the window takes the focus before Destroy, so getFocus is empty afterwards.
TEST_F(UiControls, FocusMovesKillThenSetAndTypingUpdates) {
  Handle w = makeWindow("edits");
  Handle a = addControl(w, "EDIT", "", style::Border, 0, 0, 100, 20, 1);
  Handle b = addControl(w, "EDIT", "x", style::Border, 0, 30, 100, 20, 2);
  kit::setTextInput(true);
  tools().focus("edits", 1);
  tools().type("ab");
  tools().click("edits", 2);  // clicking another box moves the focus
  tools().then([&] {
    EXPECT_EQ(getWindowText(a), "ab");
    EXPECT_EQ(getFocus(), b);
    setWindowText(b, "set by the program");
  });
  tools().type("あ");
  tools().close("edits");
  runLoop();
  EXPECT_EQ(getFocus(), Handle{});
  EXPECT_EQ(events(), (Lines{"Command 1 SetFocus", "Command 1 Update", "Command 1 Update",
                             "Command 1 KillFocus", "Command 2 SetFocus", "Command 2 Update",
                             "Close", "Command 2 KillFocus", "Destroy"}))
      << "setting text sends nothing; destroying the window takes the focus first";
}

// In the single-line box, Left puts the caret before b, Backspace removes "あ" whole, and typing
// gives "aいb". Only Tab goes on to the window, as the single "KeyDown 9" shows. In the multi-line
// box, "x", Return and "y" make two lines. Up and End put the caret after x, and Delete removes
// the line break whole, giving "xy".
TEST_F(UiControls, EditKeys) {
  Handle w = makeWindow("keys");
  Handle one = addControl(w, "EDIT", "", style::Border, 0, 0, 200, 20, 1);
  Handle many = addControl(w, "EDIT", "", style::Border | style::Multiline, 0, 30, 200, 60, 2);
  kit::setTextInput(true);
  tools().focus("keys", 1);
  tools().type("aあb");
  tools().key(key::Left);
  tools().key(key::Backspace);  // the two-byte character goes whole
  tools().type("い");
  tools().key(key::Return);     // nothing in a single-line box
  tools().key(key::Tab);        // passed to the window
  tools().focus("keys", 2);
  tools().type("x");
  tools().key(key::Return);
  tools().type("y");
  tools().key(key::Up);
  tools().key(key::End);
  tools().key(key::Delete);  // the line break goes whole
  tools().then([&] {
    EXPECT_EQ(getWindowText(one), "aいb");
    EXPECT_EQ(getWindowText(many), "xy");
  });
  tools().close("keys");
  runLoop();
  Lines keys;
  // rfind at position 0 only matches at the start, so this keeps the lines that begin with
  // "KeyDown".
  for (const auto& e : events())
    if (e.rfind("KeyDown", 0) == 0) keys.push_back(e);
  EXPECT_EQ(keys, Lines{"KeyDown 9"});
}

TEST_F(UiControls, TypingNeedsTextInputAndAFocus) {
  Handle w = makeWindow("t");
  addControl(w, "EDIT", "", style::Border, 0, 0, 100, 20, 1);
  // With text input off, the typing step makes runLoop throw ScriptError.
  kit::setTextInput(false);
  tools().focus("t", 1);
  tools().type("a");
  EXPECT_THROW(runLoop(), ScriptError);

  // With no focused control, typing fails in the same way even with text input on.
  setFocus(Handle{});
  kit::setTextInput(true);
  tools().type("a");
  EXPECT_THROW(runLoop(), ScriptError);
}

// Each bad step is queued alone and makes runLoop throw ScriptError. The cases are: a window title
// that is not there, an id that no control has, a hidden control, and control 4, which lies wholly
// under control 5 added after it. The last is a choose step aimed at a button.
TEST_F(UiControls, StepsNamingWhatIsNotThereFail) {
  Handle w = makeWindow("here");
  Handle hidden = addControl(w, "BUTTON", "h", 0, 0, 0, 40, 20, 3);
  showWindow(hidden, show::Hide);
  addControl(w, "BUTTON", "under", 0, 0, 40, 40, 20, 4);
  addControl(w, "BUTTON", "over", 0, 0, 40, 40, 20, 5);
  for (auto queue : std::vector<std::function<void()>>{
           [&] { tools().click("elsewhere", 1); },
           [&] { tools().click("here", 99); },
           [&] { tools().click("here", 3); },
           [&] { tools().click("here", 4); },
           [&] { tools().choose("here", 5, 0); },
       }) {
    queue();
    EXPECT_THROW(runLoop(), ScriptError);
  }
}

TEST_F(UiControls, SecondControlWithTheSameIdIsReachedByItsOrder) {
  Handle w = makeWindow("same");
  Handle first = addControl(w, "BUTTON", "1", style::AutoCheckBox, 0, 0, 40, 20, 6);
  Handle second = addControl(w, "BUTTON", "2", style::AutoCheckBox, 50, 0, 40, 20, 6);
  // The third argument picks among controls that share an id in their order of creation, so 1
  // reaches the second one.
  tools().click("same", 6, 1);
  tools().then([&] {
    EXPECT_FALSE(isChecked(first));
    EXPECT_TRUE(isChecked(second));
  });
  tools().close("same");
  runLoop();
}

}  // namespace
