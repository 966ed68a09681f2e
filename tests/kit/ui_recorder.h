// Test support for the editor toolkit: a window class whose procedure writes
// every message it gets to a log as a short readable line ("Command 3
// Clicked", "KeyDown 9", "Paint", ...), closes and quits like an editor
// window, and can be told what to do on a command.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/ui/ui.h"
#include "support/kit_fixture.h"

namespace test {

class UiTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    log.clear();
    onCommand = nullptr;
    kit::ui::WindowClass cls;
    cls.name = "Recorder";
    cls.proc = &UiTest::proc;
    ASSERT_TRUE(kit::ui::registerClass(cls));
  }
  void TearDown() override {
    onCommand = nullptr;
    KitTest::TearDown();
  }

  // A visible top-level window of the recording class.
  kit::ui::Handle makeWindow(const std::string& title, uint32_t style = 0, int w = 400, int h = 300) {
    using namespace kit::ui;
    return createWindow("Recorder", title, style | style::OverlappedWindow | style::Visible, 10, 10, w, h);
  }
  kit::ui::Handle addControl(kit::ui::Handle parent, const char* cls, const std::string& text,
                             uint32_t style, int x, int y, int w, int h, int id) {
    using namespace kit::ui;
    return createWindow(cls, text, style | style::Child | style::Visible, x, y, w, h, parent, id);
  }
  // Runs a message loop until the quit message (posted when a recording
  // window is destroyed).
  void runLoop() {
    kit::ui::Message m;
    while (kit::ui::getMessage(m)) kit::ui::dispatchMessage(m);
  }
  // The log lines that are not Paint, in order.
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    for (const auto& line : log)
      if (line != "Paint") out.push_back(line);
    return out;
  }
  kit::HeadlessToolWindows& tools() { return hb().tools(); }

  // Called on every Command the recording class gets (after logging).
  static inline std::function<void(unsigned id, unsigned code)> onCommand;
  static inline std::vector<std::string> log;

 private:
  static std::string codeName(unsigned code) {
    using namespace kit::ui;
    switch (code) {
      case notify::Clicked: return "Clicked";
      case notify::SelChange: return "SelChange";
      case notify::SetFocus: return "SetFocus";
      case notify::KillFocus: return "KillFocus";
      case notify::Update: return "Update";
      default: return std::to_string(code);
    }
  }

  static kit::ui::Result proc(kit::ui::Handle h, unsigned m, kit::ui::WParam w, kit::ui::LParam l) {
    using namespace kit::ui;
    auto xy = [&] { return std::to_string(pointX(l)) + "," + std::to_string(pointY(l)); };
    switch (m) {
      case msg::Command:
        log.push_back("Command " + std::to_string(loWord(w)) + " " + codeName(hiWord(w)));
        if (onCommand) onCommand(loWord(w), hiWord(w));
        return 0;
      case msg::Paint:
        log.push_back("Paint");
        return 0;
      case msg::KeyDown:
        log.push_back("KeyDown " + std::to_string(w));
        return 0;
      case msg::VScroll:
      case msg::HScroll:
        log.push_back(std::string(m == msg::VScroll ? "VScroll " : "HScroll ") +
                      std::to_string(loWord(w)) + " " + std::to_string(hiWord(w)));
        return 0;
      case msg::LButtonDown: log.push_back("LButtonDown " + xy()); return 0;
      case msg::LButtonUp: log.push_back("LButtonUp " + xy()); return 0;
      case msg::RButtonUp: log.push_back("RButtonUp " + xy()); return 0;
      case msg::Close:
        log.push_back("Close");
        return defaultWindowProc(h, m, w, l);
      case msg::Destroy:
        log.push_back("Destroy");
        postQuitMessage(0);
        return 0;
      case msg::Create:
        return 0;
      default:
        if (m >= 0x0400) log.push_back("User " + std::to_string(m - 0x0400) + " " + std::to_string(w));
        return defaultWindowProc(h, m, w, l);
    }
  }
};

}  // namespace test
