// The editor toolkit's windows under SDL: each top-level toolkit window is an
// SDL window of its own beside the game's, showing the pixels the toolkit
// renders, marked as dialogs of the game window; the SDL backend hands it the
// events of those windows (mouse, keys with their modifiers, typed text, the
// close box). Cut, copy and paste go through the desktop's clipboard.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>

#include "kit/ui/tool_windows.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace kit {

// The window an event is addressed to, 0 when it has none.
uint32_t windowOf(const SDL_Event& e);

class SdlToolWindows : public ui::ToolWindows {
 public:
  // game: the game's window, which gets the focus back when the last tool
  // window closes.
  explicit SdlToolWindows(SDL_Window* game);
  ~SdlToolWindows() override;
  SdlToolWindows(const SdlToolWindows&) = delete;
  SdlToolWindows& operator=(const SdlToolWindows&) = delete;

  // Takes an event that belongs to a tool window (queued as input); false for
  // the game window's events. While a tool window is open the game waits for
  // it: a key pressed or text typed in the game window (one that had the
  // focus before the tool window took it, or that a person or a window
  // manager gave it meanwhile), a click on it and its getting the focus go
  // to the toolkit as input of window 0, which brings a tool window back to
  // the front with the keyboard. Input for a window already gone is nobody's.
  bool take(const SDL_Event& e);
  // While a message box is up it keeps the keyboard: the tool windows take
  // none back meanwhile.
  void setBoxOpen(bool open) { boxOpen_ = open; }
  // Whether any tool window is open, and whether an SDL window id is one of them.
  bool anyOpen() const { return !windows_.empty(); }
  bool owns(uint32_t sdlWindowId) const { return sdlWindowId && idOfSdlWindow(sdlWindowId) != 0; }
  // The SDL window of a tool window, null when it is not open.
  SDL_Window* sdlWindow(int id) const {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : it->second.window;
  }
  // Called when the last open tool window has closed.
  std::function<void()> onLastClosed;

  int open(std::string_view titleCp932, int x, int y, int w, int h, int owner) override;
  void close(int id) override;
  void setVisible(int id, bool visible) override;
  void place(int id, int x, int y, int w, int h) override;
  void setTitle(int id, std::string_view titleCp932) override;
  void present(int id, const Surface& pixels) override;
  void activate(int id, bool raise) override;
  bool pollInput(ui::InputEvent& out) override;
  bool hasPerson() const override { return true; }
  bool takeStep(ui::Step&) override { return false; }
  void setClipboardText(std::string_view utf8) override;
  std::string clipboardText() override;

 private:
  struct Native {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureW = 0;
    int textureH = 0;
  };
  Native* get(int id);
  int idOfSdlWindow(uint32_t sdlId) const;
  void destroy(Native& n);
  // An event of the game window while a tool window is open; true when taken.
  bool takeFromGame(const SDL_Event& e);

  SDL_Window* game_;
  std::map<int, Native> windows_;
  std::deque<ui::InputEvent> input_;
  int nextId_ = 1;
  int active_ = 0;
  bool boxOpen_ = false;
};

}  // namespace kit
