#include "kit/sdl/sdl_tool_windows.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "kit/encoding.h"
#include "kit/sdl/sdl_x11.h"

namespace kit {
namespace {

// The toolkit's key code of an SDL key, 0 for keys it has no use for.
int toolKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_BACKSPACE: return ui::key::Backspace;
    case SDLK_TAB: return ui::key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return ui::key::Return;
    case SDLK_ESCAPE: return ui::key::Escape;
    case SDLK_SPACE: return ui::key::Space;
    case SDLK_PAGEUP: return ui::key::PageUp;
    case SDLK_PAGEDOWN: return ui::key::PageDown;
    case SDLK_END: return ui::key::End;
    case SDLK_HOME: return ui::key::Home;
    case SDLK_LEFT: return ui::key::Left;
    case SDLK_UP: return ui::key::Up;
    case SDLK_RIGHT: return ui::key::Right;
    case SDLK_DOWN: return ui::key::Down;
    case SDLK_DELETE: return ui::key::Delete;
    case SDLK_INSERT: return ui::key::Insert;
    default: break;
  }
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return ui::key::F1 + (k - SDLK_F1);
  return 0;
}

int keyMods(uint16_t mod) {
  return ((mod & KMOD_SHIFT) ? ui::keymod::Shift : 0) | ((mod & KMOD_CTRL) ? ui::keymod::Ctrl : 0) |
         ((mod & KMOD_ALT) ? ui::keymod::Alt : 0);
}

int buttonBit(uint8_t b) {
  return b == SDL_BUTTON_LEFT ? 1 : b == SDL_BUTTON_RIGHT ? 2 : b == SDL_BUTTON_MIDDLE ? 4 : 0;
}


}  // namespace

// The window an event is addressed to, 0 when it has none.
uint32_t windowOf(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT: return e.window.windowID;
    case SDL_MOUSEMOTION: return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID;
    case SDL_MOUSEWHEEL: return e.wheel.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return e.key.windowID;
    case SDL_TEXTINPUT: return e.text.windowID;
    case SDL_TEXTEDITING: return e.edit.windowID;
    default: return 0;
  }
}

SdlToolWindows::SdlToolWindows(SDL_Window* game) : game_(game) {}

SdlToolWindows::~SdlToolWindows() {
  toolkitState.reset();
  for (auto& [id, n] : windows_) destroy(n);
}

SdlToolWindows::Native* SdlToolWindows::get(int id) {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : &it->second;
}

int SdlToolWindows::idOfSdlWindow(uint32_t sdlId) const {
  for (const auto& [id, n] : windows_)
    if (SDL_GetWindowID(n.window) == sdlId) return id;
  return 0;
}

void SdlToolWindows::destroy(Native& n) {
  if (n.texture) SDL_DestroyTexture(n.texture);
  if (n.renderer) SDL_DestroyRenderer(n.renderer);
  destroyWindow(n.window);
  n = Native{};
}

bool SdlToolWindows::takeFromGame(const SDL_Event& e) {
  if (boxOpen_) return false;
  // The toolkit decides which tool window these bring to the front (window 0
  // names the game's).
  ui::InputEvent in;
  in.window = 0;
  using K = ui::InputEvent::Kind;
  switch (e.type) {
    case SDL_KEYDOWN:
      in.kind = K::KeyDown;
      in.key = toolKey(e.key.keysym.sym);
      in.mods = keyMods(e.key.keysym.mod);
      if (!in.key) return true;
      input_.push_back(std::move(in));
      return true;
    case SDL_TEXTINPUT:
      in.kind = K::Text;
      in.text = e.text.text;
      input_.push_back(std::move(in));
      return true;
    case SDL_MOUSEBUTTONDOWN:
      in.kind = K::MouseDown;
      input_.push_back(std::move(in));
      return false;  // (the game keeps no click made while it waits)
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        in.kind = K::Activated;
        input_.push_back(std::move(in));
      }
      return false;
    default:
      return false;
  }
}

bool SdlToolWindows::take(const SDL_Event& e) {
  uint32_t sdlId = windowOf(e);
  int id = sdlId ? idOfSdlWindow(sdlId) : 0;
  if (!id) {
    if (!sdlId) return false;
    if (game_ && sdlId == SDL_GetWindowID(game_)) return !windows_.empty() && takeFromGame(e);
    // Input for a window already gone (a tool window or a box that closed
    // while it was on its way) is nobody's: above all not the game's.
    return SDL_GetWindowFromID(sdlId) == nullptr;
  }
  ui::InputEvent in;
  in.window = id;
  using K = ui::InputEvent::Kind;
  switch (e.type) {
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        in.kind = K::CloseRequest;
      } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        in.kind = K::Exposed;
      } else if (e.window.event == SDL_WINDOWEVENT_MOVED) {
        // Where its content stands, less a window manager's frame: a window
        // opened anew there has its frame placed there by the manager, so
        // its content comes back to where it was.
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(get(id)->window, &top, &left, &bottom, &right) != 0)
          top = left = 0;
        in.kind = K::Moved;
        in.x = e.window.data1 - left;
        in.y = e.window.data2 - top;
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !boxOpen_) {
        // Given the keyboard by a window manager: the toolkit follows.
        if (id == active_) return true;
        active_ = id;
        in.kind = K::Activated;
      } else {
        return true;
      }
      break;
    case SDL_MOUSEMOTION:
      in.kind = K::MouseMove;
      in.x = e.motion.x;
      in.y = e.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      in.kind = e.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp;
      in.x = e.button.x;
      in.y = e.button.y;
      in.button = buttonBit(e.button.button);
      break;
    case SDL_MOUSEWHEEL:
      in.kind = K::Wheel;
      SDL_GetMouseState(&in.x, &in.y);
      in.wheel = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      if (in.wheel == 0) return true;
      break;
    case SDL_KEYDOWN:
      in.kind = K::KeyDown;
      in.key = toolKey(e.key.keysym.sym);
      in.mods = keyMods(e.key.keysym.mod);
      if (!in.key) return true;
      break;
    case SDL_TEXTINPUT:
      // As the input method gave it: the toolkit refuses what has no CP932 form.
      in.kind = K::Text;
      in.text = e.text.text;
      break;
    default:
      return true;  // key releases, composition: the tool window's, nothing to do
  }
  input_.push_back(std::move(in));
  return true;
}

int SdlToolWindows::open(std::string_view titleCp932, int x, int y, int w, int h, int owner) {
  Native n;
  std::string title = toUtf8(titleCp932);
  n.window = SDL_CreateWindow(title.c_str(), x, y, std::max(w, 1), std::max(h, 1), SDL_WINDOW_HIDDEN);
  if (!n.window) return 0;
  n.renderer = SDL_CreateRenderer(n.window, -1, SDL_RENDERER_SOFTWARE);
  if (!n.renderer) {
    destroy(n);
    return 0;
  }
  // A dialog of the window that opened it, or of the game window (under X11
  // its WM_TRANSIENT_FOR): a window manager keeps it above that window, also
  // one started after the game.
  const Native* opener = get(owner);
  if (SDL_Window* below = opener ? opener->window : game_) SDL_SetWindowModalFor(n.window, below);
  int id = nextId_++;
  windows_[id] = n;
  return id;
}

void SdlToolWindows::close(int id) {
  Native* n = get(id);
  if (!n) return;
  destroy(*n);
  windows_.erase(id);
  if (active_ == id) active_ = 0;
  // The game window was active before the editors opened: give it the focus back.
  // Raising asks a window manager for it; setting the input focus also
  // works where none runs (otherwise the game, told it lost the focus to the
  // editor window, would wait for a focus that never comes back).
  if (windows_.empty() && game_) {
    SDL_RaiseWindow(game_);
    SDL_SetWindowInputFocus(game_);
  }
  if (windows_.empty() && onLastClosed) onLastClosed();
}

void SdlToolWindows::setVisible(int id, bool visible) {
  Native* n = get(id);
  if (!n) return;
  if (visible) {
    SDL_ShowWindow(n->window);
    SDL_RaiseWindow(n->window);
  } else {
    SDL_HideWindow(n->window);
  }
}

void SdlToolWindows::activate(int id, bool raise) {
  SDL_Window* target = game_;
  if (id) {
    Native* n = get(id);
    if (!n) return;
    target = n->window;
  }
  active_ = id;
  if (!target || boxOpen_ || !(SDL_GetWindowFlags(target) & SDL_WINDOW_SHOWN)) return;
  // Raising asks a window manager for the focus; setting the input focus
  // also works where none runs, where nothing else would move it (a window
  // closed with the focus leaves it nowhere). A window clicked is given the
  // focus without being raised, so it covers no other.
  if (raise) SDL_RaiseWindow(target);
  giveInputFocus(target);
}

void SdlToolWindows::place(int id, int x, int y, int w, int h) {
  Native* n = get(id);
  if (!n) return;
  SDL_SetWindowPosition(n->window, x, y);
  SDL_SetWindowSize(n->window, std::max(w, 1), std::max(h, 1));
}

void SdlToolWindows::setTitle(int id, std::string_view titleCp932) {
  if (Native* n = get(id)) SDL_SetWindowTitle(n->window, toUtf8(titleCp932).c_str());
}

void SdlToolWindows::present(int id, const Surface& pixels) {
  Native* n = get(id);
  if (!n || pixels.w <= 0 || pixels.h <= 0) return;
  if (!n->texture || n->textureW != pixels.w || n->textureH != pixels.h) {
    if (n->texture) SDL_DestroyTexture(n->texture);
    n->texture = SDL_CreateTexture(n->renderer, SDL_PIXELFORMAT_RGB888,
                                   SDL_TEXTUREACCESS_STREAMING, pixels.w, pixels.h);
    if (!n->texture) return;
    n->textureW = pixels.w;
    n->textureH = pixels.h;
  }
  SDL_UpdateTexture(n->texture, nullptr, pixels.px.data(), pixels.w * 4);
  SDL_RenderClear(n->renderer);
  SDL_RenderCopy(n->renderer, n->texture, nullptr, nullptr);
  SDL_RenderPresent(n->renderer);
}

void SdlToolWindows::setClipboardText(std::string_view utf8) {
  SDL_SetClipboardText(std::string(utf8).c_str());
}

std::string SdlToolWindows::clipboardText() {
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

bool SdlToolWindows::pollInput(ui::InputEvent& out) {
  if (input_.empty()) return false;
  out = std::move(input_.front());
  input_.pop_front();
  return true;
}

}  // namespace kit
