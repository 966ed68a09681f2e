#include "kit/sdl/sdl_message_box.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "kit/encoding.h"
#include "kit/sdl/sdl_tool_windows.h"
#include "kit/ui/ui_draw.h"

namespace kit {
namespace {

constexpr int kMargin = 20;
constexpr int kLineHeight = 20;
constexpr int kButtonW = 88;
constexpr int kButtonH = 26;
constexpr int kButtonGap = 12;
constexpr int kMinWidth = 240;
constexpr int kTitleBand = 22;
// The longest sleep between looks at the box's events, for what SDL does on
// its own time (a focus change it holds back a moment, say).
constexpr uint32_t kIdleWakeMs = 250;

constexpr Color kBackground = rgb(240, 240, 240);
constexpr Color kOutline = rgb(90, 90, 90);
constexpr Color kTitleBack = rgb(60, 90, 150);

// The ellipsis that ends a cut text ("…").
constexpr std::string_view kCutMark = "\x81\x63";

// Adds the line wrapped at maxWidth; stops once out holds more than maxLines.
void addWrapped(std::vector<std::string>& out, std::string_view line, int maxWidth,
                size_t maxLines) {
  std::string cur;
  int width = 0;
  for (size_t i = 0; i < line.size() && out.size() <= maxLines;) {
    const ui::detail::Char c = ui::detail::charAt(line, i);
    if (width + c.width > maxWidth && !cur.empty()) {
      out.push_back(std::move(cur));
      cur.clear();
      width = 0;
    }
    cur.append(line.substr(i, static_cast<size_t>(c.bytes)));
    width += c.width;
    i += static_cast<size_t>(c.bytes);
  }
  out.push_back(std::move(cur));
}

BoxKey keyOf(const SDL_Keysym& k) {
  switch (k.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return BoxKey::Return;
    case SDLK_SPACE: return BoxKey::Space;
    case SDLK_ESCAPE: return BoxKey::Escape;
    case SDLK_LEFT: return BoxKey::Left;
    case SDLK_RIGHT: return BoxKey::Right;
    case SDLK_UP: return BoxKey::Up;
    case SDLK_DOWN: return BoxKey::Down;
    case SDLK_TAB: return (k.mod & KMOD_SHIFT) ? BoxKey::BackTab : BoxKey::Tab;
    case SDLK_y: return BoxKey::Y;
    case SDLK_n: return BoxKey::N;
    default: return BoxKey::Other;
  }
}


int buttonAt(const BoxLayout& l, int count, int x, int y) {
  for (int i = 0; i < count; ++i) {
    const Rect& r = l.buttons[i];
    if (x >= r.x1 && x < r.x2 && y >= r.y1 && y < r.y2) return i;
  }
  return -1;
}

// The box's window and what shows its pixels; all released by the destructor.
struct BoxWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  ~BoxWindow() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    destroyWindow(window);
  }
  void show(const Surface& s) {
    SDL_UpdateTexture(texture, nullptr, s.px.data(), s.w * 4);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }
};

}  // namespace

BoxButtons boxButtons(BoxKind kind) {
  BoxButtons b;
  switch (kind) {
    case BoxKind::Ok:
      break;
    case BoxKind::OkCancel:
      b.count = 2;
      b.answers[0] = BoxAnswer::Ok;
      b.answers[1] = BoxAnswer::Cancel;
      b.labels[0] = "OK";
      b.labels[1] = "キャンセル";
      // Cancel is the default: the box's questions ("…破棄しますか？") go on
      // to drop something with OK, so a stray Return keeps it.
      b.initial = 1;
      b.escape = BoxAnswer::Cancel;
      break;
    case BoxKind::YesNo:
      b.count = 2;
      b.answers[0] = BoxAnswer::Yes;
      b.answers[1] = BoxAnswer::No;
      // The words the questions themselves use ("いいえ：…"), with the keys
      // that answer them.
      b.labels[0] = "はい(Y)";
      b.labels[1] = "いいえ(N)";
      b.initial = 1;  // No is the default
      b.escape = BoxAnswer::No;
      break;
  }
  return b;
}

BoxKeyEffect boxKeyEffect(BoxKind kind, int focus, BoxKey key) {
  const BoxButtons b = boxButtons(kind);
  focus = std::clamp(focus, 0, b.count - 1);
  BoxKeyEffect e;
  e.focus = focus;
  auto answer = [&](BoxAnswer a) {
    e.answered = true;
    e.answer = a;
  };
  switch (key) {
    case BoxKey::Return:
    case BoxKey::Space: answer(b.answers[focus]); break;
    case BoxKey::Escape: answer(b.escape); break;
    case BoxKey::Y:
      if (kind == BoxKind::YesNo) answer(BoxAnswer::Yes);
      break;
    case BoxKey::N:
      if (kind == BoxKind::YesNo) answer(BoxAnswer::No);
      break;
    case BoxKey::Left:
    case BoxKey::Up:
    case BoxKey::BackTab: e.focus = (focus + b.count - 1) % b.count; break;
    case BoxKey::Right:
    case BoxKey::Down:
    case BoxKey::Tab: e.focus = (focus + 1) % b.count; break;
    case BoxKey::Other: break;
  }
  return e;
}

BoxLayout layoutBox(std::string_view text, BoxKind kind, bool titleBand, int roomW, int roomH) {
  BoxLayout l;
  l.titleHeight = titleBand ? kTitleBand : 0;
  // The box's height less its lines, and the most lines that leave it
  // within roomH (one at least).
  const int rest = l.titleHeight + kMargin + kMargin + kButtonH + kMargin - 4;
  const size_t maxLines = static_cast<size_t>(std::max(1, (roomH - rest) / kLineHeight));
  const int wrapWidth = std::clamp(roomW - 2 * kMargin, 2 * 16, BoxLayout::kMaxTextWidth);
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  size_t start = 0;
  while (l.lines.size() <= maxLines) {
    size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    addWrapped(l.lines, line, wrapWidth, maxLines);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (l.lines.size() > maxLines) {
    l.lines.resize(maxLines);
    // The last line shown makes room for the mark, a whole character at a time.
    std::string& last = l.lines.back();
    const int markW = ui::detail::widthOf(kCutMark);
    size_t keep = 0;
    for (int w = 0; keep < last.size();) {
      const ui::detail::Char c = ui::detail::charAt(last, keep);
      if (w + c.width + markW > wrapWidth) break;
      w += c.width;
      keep += static_cast<size_t>(c.bytes);
    }
    last.resize(keep);
    last += kCutMark;
  }
  int textW = 0;
  for (const std::string& s : l.lines) textW = std::max(textW, ui::detail::widthOf(s));
  const int count = boxButtons(kind).count;
  const int buttonsW = count * kButtonW + (count - 1) * kButtonGap;
  l.w = std::max({kMinWidth, textW + 2 * kMargin, buttonsW + 2 * kMargin});
  l.lineHeight = kLineHeight;
  l.textX = kMargin;
  l.textY = l.titleHeight + kMargin;
  const int buttonsY = l.textY + static_cast<int>(l.lines.size()) * kLineHeight + kMargin;
  l.h = buttonsY + kButtonH + kMargin - 4;
  int x = (l.w - buttonsW) / 2;
  for (int i = 0; i < count; ++i) {
    l.buttons[i] = {x, buttonsY, x + kButtonW, buttonsY + kButtonH};
    x += kButtonW + kButtonGap;
  }
  return l;
}

void drawBox(Surface& out, const BoxLayout& l, std::string_view title, BoxKind kind, int focus,
             int pressed) {
  using ui::detail::Canvas;
  out = Surface(l.w, l.h);
  Canvas c(out, ui::Rect{0, 0, l.w, l.h});
  c.fill({0, 0, l.w, l.h}, kBackground);
  if (l.titleHeight > 0) {
    c.fill({0, 0, l.w, l.titleHeight}, kTitleBack);
    c.text(8, (l.titleHeight - 16) / 2, title, ui::detail::kWhite);
  }
  c.frame({0, 0, l.w, l.h}, kOutline);
  for (size_t i = 0; i < l.lines.size(); ++i)
    c.text(l.textX, l.textY + static_cast<int>(i) * l.lineHeight, l.lines[i], ui::detail::kBlack);
  const BoxButtons b = boxButtons(kind);
  for (int i = 0; i < b.count; ++i) {
    const Rect& r = l.buttons[i];
    const ui::Rect ur{r.x1, r.y1, r.x2, r.y2};
    c.fill(ur, i == pressed ? ui::detail::kFacePressed : ui::detail::kFace);
    c.frame(ur, ui::detail::kEdge);
    if (i == focus) {
      c.frame(ur, ui::detail::kFocusEdge);
      c.frame({ur.left + 1, ur.top + 1, ur.right - 1, ur.bottom - 1}, ui::detail::kFocusEdge);
    }
    const std::string_view label = b.labels[i];
    c.text(r.x1 + (kButtonW - ui::detail::widthOf(label)) / 2, r.y1 + (kButtonH - 16) / 2, label,
           ui::detail::kBlack);
  }
}

Point placeBox(const Rect& owner, int w, int h, const Rect& usable) {
  int x = owner.x1 + (owner.x2 - owner.x1 - w) / 2;
  int y = owner.y1 + (owner.y2 - owner.y1 - h) / 2;
  x = std::max(std::min(x, usable.x2 - w), usable.x1);
  y = std::max(std::min(y, usable.y2 - h), usable.y1);
  return {x, y};
}

BoxAnswer runSdlBox(SDL_Window* owner, std::string_view title, std::string_view text, BoxKind kind,
                    KeysToRelease& held, const std::function<void(const SDL_Event&)>& other) {
  const BoxButtons buttons = boxButtons(kind);
  SDL_Window* hadFocus = SDL_GetKeyboardFocus();
  if (!hadFocus) hadFocus = owner;

  // Where it goes: over the owner, or the middle of the first display.
  const int display = owner ? std::max(SDL_GetWindowDisplayIndex(owner), 0) : 0;
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0)
    SDL_GetDisplayBounds(display, &usable);
  Rect ownerRect{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
  int frameTop = 0, frameLeft = 0, frameBottom = 0, frameRight = 0;
  if (owner) {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(owner, &x, &y);
    SDL_GetWindowSize(owner, &w, &h);
    ownerRect = {x, y, x + w, y + h};
    // The box's frame will be like the owner's (none without a window manager).
    if (SDL_GetWindowBordersSize(owner, &frameTop, &frameLeft, &frameBottom, &frameRight) != 0)
      frameTop = frameLeft = frameBottom = frameRight = 0;
  }
  const bool framed = frameTop > 0;
  // The usable area less the frame, so the frame too lies on the display.
  const Rect inner{usable.x + frameLeft, usable.y + frameTop, usable.x + usable.w - frameRight,
                   usable.y + usable.h - frameBottom};
  BoxLayout layout = layoutBox(text, kind, !framed, inner.x2 - inner.x1, inner.y2 - inner.y1);
  const Point at = placeBox(ownerRect, layout.w, layout.h, inner);

  BoxWindow box;
  const std::string utf8Title = toUtf8(title);
  box.window = SDL_CreateWindow(utf8Title.c_str(), at.x, at.y, layout.w, layout.h,
                                SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_UTILITY);
  if (box.window) box.renderer = SDL_CreateRenderer(box.window, -1, SDL_RENDERER_SOFTWARE);
  if (box.renderer)
    box.texture = SDL_CreateTexture(box.renderer, SDL_PIXELFORMAT_RGB888,
                                    SDL_TEXTUREACCESS_STREAMING, layout.w, layout.h);
  if (!box.texture) {
    std::fprintf(stderr, "message box: %s\n", SDL_GetError());
    return buttons.escape;
  }
  if (owner) SDL_SetWindowModalFor(box.window, owner);
  SDL_SetWindowResizable(box.window, SDL_FALSE);

  int focus = buttons.initial;
  int pressed = -1;
  Surface pixels;
  drawBox(pixels, layout, title, kind, focus, pressed);
  // Presses made before the box showed are not answers to it.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
  // A key still held from before (the one that asked the question) comes
  // again as a new press, or as repeats, once the box has the focus: it
  // answers nothing until it has been let go of. Keys held in other programs
  // were never the game's and hold nothing up.
  held.addHeld();
  held.dropReleased(box.window);
  SDL_ShowWindow(box.window);
  SDL_SetWindowPosition(box.window, at.x, at.y);
  SDL_RaiseWindow(box.window);
  SDL_SetWindowInputFocus(box.window);
  box.show(pixels);

  const uint32_t boxId = SDL_GetWindowID(box.window);
  bool answered = false;
  BoxAnswer answer = buttons.escape;
  while (!answered) {
    SDL_Event e;
    // (A key let go of while another program had the keyboard sent no
    // release here.)
    held.dropReleased(box.window);
    if (!SDL_PollEvent(&e)) {
      waitForWindowEvents(box.window, kIdleWakeMs);
      continue;
    }
    const uint32_t id = windowOf(e);
    const bool mine = id == boxId;
    bool redraw = false;
    switch (e.type) {
      case SDL_KEYDOWN: {
        if (e.key.repeat || held.contains(e.key.keysym.scancode)) break;
        const BoxKeyEffect k = boxKeyEffect(kind, focus, keyOf(e.key.keysym));
        if (k.answered) {
          answered = true;
          answer = k.answer;
        } else if (k.focus != focus) {
          focus = k.focus;
          redraw = true;
        }
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (!mine) {
          // A click on another of the game's windows: the box comes to the front again.
          SDL_RaiseWindow(box.window);
          SDL_SetWindowInputFocus(box.window);
        } else if (e.button.button == SDL_BUTTON_LEFT) {
          pressed = buttonAt(layout, buttons.count, e.button.x, e.button.y);
          if (pressed >= 0) focus = pressed;
          redraw = true;
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (mine && e.button.button == SDL_BUTTON_LEFT && pressed >= 0) {
          if (buttonAt(layout, buttons.count, e.button.x, e.button.y) == pressed) {
            answered = true;
            answer = buttons.answers[pressed];
          }
          pressed = -1;
          redraw = true;
        }
        break;
      case SDL_WINDOWEVENT:
        if (mine) {
          if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            answered = true;
            answer = buttons.escape;
          } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            redraw = true;
          }
        } else {
          other(e);
        }
        break;
      case SDL_KEYUP:
        if (held.contains(e.key.keysym.scancode)) held.dropReleased(box.window);
        break;
      case SDL_MOUSEMOTION:
      case SDL_MOUSEWHEEL:
      case SDL_TEXTINPUT:
      case SDL_TEXTEDITING:
        break;  // the box is modal: no other window takes input meanwhile
      default:
        other(e);
        break;
    }
    if (redraw && !answered) {
      drawBox(pixels, layout, title, kind, focus, pressed);
      box.show(pixels);
    }
  }
  // The key that answered, and any other still down, is no press in the
  // game until it has been let go of.
  held.addHeld();
  held.dropReleased(box.window);
  SDL_HideWindow(box.window);
  if (hadFocus) {
    SDL_RaiseWindow(hadFocus);
    SDL_SetWindowInputFocus(hadFocus);
  }
  return answer;
}

}  // namespace kit
