// The backend for tests and tools: no window and no device. Time is virtual
// (it moves only with waits and presents), input comes from a script with one
// frame per key-state read, message boxes are recorded and answered from a
// queue, sound operations are logged, and the end of the process becomes a
// kit::FatalExit exception.
#pragma once

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/graphics.h"
#include "kit/headless/headless_audio.h"
#include "kit/headless/headless_tool_windows.h"

namespace kit {

class HeadlessBackend : public Backend {
 public:
  // One frame of scripted input, consumed by one key-state read.
  struct InputFrame {
    std::vector<int> keys;  // scan codes held down
    // The mouse as it is from this frame on; unset parts stay as they were.
    std::optional<int> mouseButtons;
    std::optional<int> mouseX;
    std::optional<int> mouseY;
    // Buttons pressed and released again within this frame (a quick click).
    int mouseClicks = 0;
    std::string text;             // CP932 typed in this frame
    bool failRead = false;        // the key read fails
    bool close = false;           // the window is closed before the read
    std::optional<bool> active;   // the window's focus changes before the read
  };

  struct BoxRecord {
    std::string title;  // CP932
    std::string text;   // CP932
    BoxKind kind;
    BoxAnswer answer;
  };

  HeadlessBackend();
  ~HeadlessBackend() override;

  // --- script -------------------------------------------------------------
  void queueInput(InputFrame frame);
  // Convenience: a frame with these keys held and the mouse unchanged.
  void queueKeys(std::vector<int> keys);
  // n frames with nothing held.
  void queueIdle(int n);
  size_t pendingInput() const { return input_.size(); }
  // Reads of an empty script after which the window counts as closed, so a
  // loop waiting for input that never comes ends (default 100000).
  void setIdleReadLimit(long limit) { idleReadLimit_ = limit; }
  void queueBoxAnswer(BoxAnswer answer);
  void setActive(bool active) { active_ = active; }
  // The game window's close box.
  void requestClose() { mustEnd_ = closeBox_ = true; }

  // --- virtual clock ------------------------------------------------------
  void setTime(uint32_t ms) { now_ = ms; }
  void advance(uint32_t ms) { now_ += ms; }
  // Time a present takes without vsync (default 0) and with it (default 16).
  void setPresentCost(uint32_t noVSync, uint32_t withVSync) {
    presentCost_ = noVSync;
    vsyncCost_ = withVSync;
  }

  // --- a window that moves its own pixels -----------------------------------
  // While on, the backend can move what its window shows, as the X window of
  // the software path can, and keeps the window's picture (shown()) from what
  // each present moves and sends; a present that sends too little leaves it
  // unlike the screen. Off by default: then every present is plain.
  void setMovesShown(bool on) { movesShown_ = on; }
  const Surface& shown() const { return shown_; }
  long movedPresents() const { return movedPresents_; }

  // --- records --------------------------------------------------------------
  const std::vector<BoxRecord>& boxes() const { return boxes_; }
  void clearBoxes() { boxes_.clear(); }
  std::span<const std::string> consoleLines() const { return {console_.data(), consoleCount_}; }
  long presentCount() const { return presents_; }
  long keyReads() const { return keyReads_; }
  int shownClientWidth() const { return clientWidth_; }
  bool isOpen() const { return open_; }
  // Every sound operation, with the virtual time.
  SoundLog& sounds() { return sounds_; }
  // The editor toolkit's windows: the script of steps and what was shown.
  HeadlessToolWindows& tools() { return *tools_; }

  // --- Backend --------------------------------------------------------------
  bool open(int clientWidth) override;
  void close() override;
  void setClientWidth(int width) override { clientWidth_ = width; }
  void pumpEvents() override {}
  bool mustEnd() const override { return mustEnd_; }
  bool withdrawEnd() override {
    if (!closeBox_) return false;
    mustEnd_ = closeBox_ = false;
    return true;
  }
  bool isActive() const override { return active_; }
  void waitUntilActive() override;
  void present(const Surface& screen, int clientWidth) override;
  void presentChanged(const Surface& screen, int clientWidth, std::span<const Rect> changed) override;
  bool canMoveShown() const override { return movesShown_; }
  void presentMoved(const Surface& screen, int clientWidth, const ScreenMove& move,
                    std::span<const Rect> changed) override;
  void setVSync(bool on) override { vsync_ = on; }
  uint32_t ticks() override { return now_; }
  void sleepMs(uint32_t ms) override { now_ += ms; }
  bool readKeys(uint8_t keys[256]) override;
  int mouseButtons() override { return mouseButtons_; }
  int takeMousePresses() override {
    const int pressed = mousePresses_;
    mousePresses_ = 0;
    return pressed;
  }
  void mousePosition(int& x, int& y) override {
    x = mouseX_;
    y = mouseY_;
  }
  void setTextInput(bool on) override { textInput_ = on; }
  std::string takeTextInput() override;
  BoxAnswer showBox(std::string_view title, std::string_view text, BoxKind kind) override;
  // Lines cleared away keep their storage for the next ones, so a console
  // written every step allocates nothing once it has grown.
  void consoleLine(std::string_view utf8) override {
    if (consoleCount_ < console_.size())
      console_[consoleCount_].assign(utf8);
    else
      console_.emplace_back(utf8);
    ++consoleCount_;
  }
  void consoleClear() override { consoleCount_ = 0; }
  void noteSound(const SoundEvent& e) override { sounds_.add(e); }
  ui::ToolWindows* toolWindows() override { return tools_.get(); }
  [[noreturn]] void exitProcess(int code, const std::string& reason) override;

 private:
  // Copies the rectangles of the screen into the window's picture.
  void send(const Surface& screen, std::span<const Rect> rects);

  bool movesShown_ = false;
  Surface shown_{kScreenWidth, kScreenHeight};
  long movedPresents_ = 0;
  std::deque<InputFrame> input_;
  std::deque<BoxAnswer> answers_;
  std::vector<BoxRecord> boxes_;
  std::vector<std::string> console_;
  size_t consoleCount_ = 0;
  SoundLog sounds_;
  std::unique_ptr<HeadlessToolWindows> tools_;
  uint8_t keys_[256] = {};
  int mouseButtons_ = 0;
  int mousePresses_ = 0;
  int mouseX_ = 0;
  int mouseY_ = 0;
  std::string typed_;
  bool textInput_ = false;
  bool mustEnd_ = false;
  bool closeBox_ = false;  // the end came from the close box (not the idle limit)
  bool active_ = true;
  bool open_ = false;
  bool vsync_ = false;
  int clientWidth_ = 512;
  uint32_t now_ = 0;
  uint32_t presentCost_ = 0;
  uint32_t vsyncCost_ = 16;
  long presents_ = 0;
  long keyReads_ = 0;
  long idleReads_ = 0;
  long idleReadLimit_ = 100000;
};

// Installs a fresh headless backend, initialises the kit with it and puts the
// random sources back to their start; returns the backend.
HeadlessBackend& useHeadlessBackend();
// The installed headless backend, or null when another backend is installed.
HeadlessBackend* headlessBackend();

}  // namespace kit
