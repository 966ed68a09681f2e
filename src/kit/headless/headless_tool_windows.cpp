/*
 * Records the editor toolkit's windows without showing any, and feeds them a script of steps. Each
 * scripting method builds one ui::Step and appends it to steps_, and takeStep hands steps out
 * front first, so they run in the order they were queued. The ToolWindows overrides keep three
 * pieces of state: windows_ by id (closed ones stay, marked), stacking_ (shown windows back to
 * front, with the game's as 0) and active_. Each of them goes through live(), so ids that are
 * unknown or closed are ignored.
 */
#include "kit/headless/headless_tool_windows.h"

namespace kit {

namespace {
// Only kind and title are set here; every other field keeps ui::Step's defaults until the caller
// fills the ones its kind uses.
ui::Step makeStep(ui::Step::Kind kind, std::string title = {}) {
  ui::Step s;
  s.kind = kind;
  s.title = std::move(title);
  return s;
}
}  // namespace

void HeadlessToolWindows::click(std::string title, int id, int nth) {
  ui::Step s = makeStep(ui::Step::Kind::Click, std::move(title));
  s.id = id;
  s.nth = nth;
  queueStep(std::move(s));
}

void HeadlessToolWindows::click(ui::Handle window, int id) {
  ui::Step s = makeStep(ui::Step::Kind::Click);
  s.window = window;
  s.id = id;
  queueStep(std::move(s));
}

void HeadlessToolWindows::clickAt(std::string title, int x, int y, int button) {
  ui::Step s = makeStep(ui::Step::Kind::ClickAt, std::move(title));
  s.x = x;
  s.y = y;
  s.button = button;
  queueStep(std::move(s));
}

void HeadlessToolWindows::clickAt(ui::Handle window, int x, int y) {
  ui::Step s = makeStep(ui::Step::Kind::ClickAt);
  s.window = window;
  s.x = x;
  s.y = y;
  queueStep(std::move(s));
}

void HeadlessToolWindows::type(std::string text) {
  ui::Step s = makeStep(ui::Step::Kind::Type);
  s.text = std::move(text);
  queueStep(std::move(s));
}

void HeadlessToolWindows::typeUtf8(std::string text) {
  ui::Step s = makeStep(ui::Step::Kind::TypeUtf8);
  s.text = std::move(text);
  queueStep(std::move(s));
}

// The repeat count travels in index, the same field choose uses for the list entry.
void HeadlessToolWindows::key(int keyCode, int times, int mods) {
  ui::Step s = makeStep(ui::Step::Kind::Key);
  s.key = keyCode;
  s.index = times;
  s.mods = mods;
  queueStep(std::move(s));
}

void HeadlessToolWindows::keyIn(ui::Handle window, int keyCode) {
  ui::Step s = makeStep(ui::Step::Kind::Key);
  s.window = window;
  s.key = keyCode;
  queueStep(std::move(s));
}

void HeadlessToolWindows::drag(std::string title, int x, int y, int x2, int y2) {
  ui::Step s = makeStep(ui::Step::Kind::Drag, std::move(title));
  s.x = x;
  s.y = y;
  s.x2 = x2;
  s.y2 = y2;
  queueStep(std::move(s));
}

void HeadlessToolWindows::focus(std::string title, int id, int nth) {
  ui::Step s = makeStep(ui::Step::Kind::Focus, std::move(title));
  s.id = id;
  s.nth = nth;
  queueStep(std::move(s));
}

void HeadlessToolWindows::choose(std::string title, int id, int index, int nth) {
  ui::Step s = makeStep(ui::Step::Kind::Choose, std::move(title));
  s.id = id;
  s.index = index;
  s.nth = nth;
  queueStep(std::move(s));
}

void HeadlessToolWindows::scroll(std::string title, ui::Bar bar, int code, int pos) {
  ui::Step s = makeStep(ui::Step::Kind::Scroll, std::move(title));
  s.bar = bar;
  s.code = code;
  s.pos = pos;
  queueStep(std::move(s));
}

void HeadlessToolWindows::close(std::string title) {
  queueStep(makeStep(ui::Step::Kind::Close, std::move(title)));
}

void HeadlessToolWindows::move(std::string title, int x, int y) {
  ui::Step s = makeStep(ui::Step::Kind::Move, std::move(title));
  s.x = x;
  s.y = y;
  queueStep(std::move(s));
}

void HeadlessToolWindows::activate(std::string title) {
  queueStep(makeStep(ui::Step::Kind::Activate, std::move(title)));
}

void HeadlessToolWindows::activate(ui::Handle window) {
  ui::Step s = makeStep(ui::Step::Kind::Activate);
  s.window = window;
  queueStep(std::move(s));
}

void HeadlessToolWindows::clickGame() { queueStep(makeStep(ui::Step::Kind::ClickGame)); }

void HeadlessToolWindows::keyInGame(int keyCode) {
  ui::Step s = makeStep(ui::Step::Kind::KeyInGame);
  s.key = keyCode;
  queueStep(std::move(s));
}

void HeadlessToolWindows::then(std::function<void()> check) {
  ui::Step s = makeStep(ui::Step::Kind::Call);
  s.call = std::move(check);
  queueStep(std::move(s));
}

// The map is ordered by id and ids only grow, so walking it backwards meets the newest window
// first. With two open windows titled the same, ids 2 and 5, this returns 5; closed windows are
// skipped.
const HeadlessToolWindows::Shown* HeadlessToolWindows::find(std::string_view title) const {
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
    if (!it->second.closed && it->second.title == title) return &it->second;
  return nullptr;
}

// Null both for an id never opened and for one already closed, so calls made after close change
// nothing.
HeadlessToolWindows::Shown* HeadlessToolWindows::live(int id) {
  auto it = windows_.find(id);
  return it == windows_.end() || it->second.closed ? nullptr : &it->second;
}

// Ids start at 1 and are never reused, since closed windows stay in the map; 0 stays free for the
// game's window. A new window is hidden, outside the stacking order and not active until
// setVisible or activate is called.
int HeadlessToolWindows::open(std::string_view titleCp932, int x, int y, int w, int h, int owner) {
  int id = nextId_++;
  Shown& s = windows_[id];
  s.title = std::string(titleCp932);
  s.owner = owner;
  s.x = x;
  s.y = y;
  s.w = w;
  s.h = h;
  return id;
}

// The stacking and focus cleanup runs even when the id is not live, and then finds nothing to
// change, so a repeated close leaves things as they are.
void HeadlessToolWindows::close(int id) {
  if (Shown* s = live(id)) {
    s->closed = true;
    s->visible = false;
  }
  std::erase(stacking_, id);
  // Gone with the focus: where no other window is given it, nothing has it.
  if (active_ == id) active_ = -1;
}

// Erasing first keeps each id in stacking_ at most once; the back of the vector is the front of
// the screen.
void HeadlessToolWindows::toFront(int id) {
  std::erase(stacking_, id);
  stacking_.push_back(id);
}

// The game's window (0) can always take the keyboard; any other must be open and shown, or the
// call is ignored and active_ keeps its value.
void HeadlessToolWindows::activate(int id, bool raise) {
  Shown* s = live(id);
  if (id != 0 && !(s && s->visible)) return;
  active_ = id;
  if (raise) toFront(id);
}

// Neither 0 nor -1 is an id open() gives, so both find no entry and give an empty title.
std::string HeadlessToolWindows::activeTitle() const {
  auto it = windows_.find(active_);
  return it == windows_.end() ? std::string() : it->second.title;
}

// With only the game's window shown, the back is 0, which names no map entry, so the title is
// empty.
std::string HeadlessToolWindows::frontTitle() const {
  auto it = windows_.find(stacking_.back());
  return it == windows_.end() ? std::string() : it->second.title;
}

// A closed or unknown id changes nothing, not even the stacking order.
void HeadlessToolWindows::setVisible(int id, bool visible) {
  Shown* s = live(id);
  if (!s) return;
  s->visible = visible;
  // Shown, a window comes to the front (as a mapped window does).
  if (visible)
    toFront(id);
  else
    std::erase(stacking_, id);
}

void HeadlessToolWindows::place(int id, int x, int y, int w, int h) {
  if (Shown* s = live(id)) {
    s->x = x;
    s->y = y;
    s->w = w;
    s->h = h;
  }
}

void HeadlessToolWindows::setTitle(int id, std::string_view titleCp932) {
  if (Shown* s = live(id)) s->title = std::string(titleCp932);
}

// The pixels are copied whole on every present, so pixels holds the latest content and presents
// counts how many came.
void HeadlessToolWindows::present(int id, const Surface& pixels) {
  if (Shown* s = live(id)) {
    ++s->presents;
    s->pixels = pixels;
  }
}

// On an empty script out is left untouched, and false tells the message loop that no step is left.
bool HeadlessToolWindows::takeStep(ui::Step& out) {
  if (steps_.empty()) return false;
  out = std::move(steps_.front());
  steps_.pop_front();
  return true;
}

}  // namespace kit
