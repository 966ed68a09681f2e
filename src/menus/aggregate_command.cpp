/*
 * Builds and drives one screen's set of windows. Slots start as plain MetaCmd windows, and
 * changeCmd swaps one for a special type found by name in a fixed table. Draw paints the message
 * window and the slots in layers; through drawNoting it appends each window's cover areas and
 * voicing marks to shared per-frame vectors, with one Drawn entry per window in draw order.
 * hideCoveredMarks reads those vectors, so it runs only after every window of the frame has been
 * drawn.
 */
#include "menus/aggregate_command.h"

#include <string>

#include "data/party_pointers.h"
#include "data/player_party.h"
#include "kit/input.h"
#include "menus/detail_status.h"
#include "menus/equip_cmd.h"
#include "menus/file_data_cmd.h"
#include "menus/lite_msg_cmd.h"
#include "menus/map_cmd.h"
#include "menus/mid_status_cmd.h"
#include "menus/mons_dic_cmd.h"
#include "menus/number_cmd.h"
#include "menus/soft_keyboard_cmd.h"
#include "menus/sort_party_cmd.h"
#include "menus/window_draw.h"
#include "shell/bitmap_font.h"
#include "shell/message_boxes.h"

namespace {

using WindowMaker = std::unique_ptr<MetaCmd> (*)();

// One instantiation per window type gives a plain function pointer, so the table below can be
// constexpr.
template <class Window>
std::unique_ptr<MetaCmd> make() {
  return std::make_unique<Window>();
}

// The special window types by name, compared in this order.
struct WindowType {
  std::string_view name;
  WindowMaker maker;
};
constexpr WindowType kWindowTypes[] = {
    {"Sort", &make<SortPartyCmd>},
    {"Detail", &make<DetailStatus>},
    {"Equip", &make<EquipCmd>},
    {"MidStatus", &make<MidStatusCmd>},
    {"Map", &make<MapCmd>},
    {"LiteMsg", &make<LiteMsgCmd>},
    {"Number", &make<NumberCmd>},
    {"SoftKeyboard", &make<SoftKeyboardCmd>},
    {"FileData", &make<FileDataCmd>},
    {"MD_Contents", &make<MonsDicContentsCmd>},
    {"MD_Page", &make<MonsDicPageCmd>},
};

std::unique_ptr<MetaCmd> makeWindow(std::string_view type) {
  for (const WindowType& t : kWindowTypes) {
    if (t.name == type) return t.maker();
  }
  // An unknown name gives a plain window rather than null, so changeCmd succeeds for any slot in
  // range.
  return std::make_unique<MetaCmd>();
}

}  // namespace

AggregateCommand::AggregateCommand() = default;

AggregateCommand::~AggregateCommand() = default;

void AggregateCommand::setCmdNum(int n) {
  // Clearing first destroys every old window, so pointers taken earlier from getCmd or changeCmd
  // stop being valid.
  windows_.clear();
  for (int i = 0; i < n; ++i) windows_.push_back(std::make_unique<MetaCmd>());
}

MetaCmd* AggregateCommand::changeCmd(int slot, std::string_view type) {
  if (slot < 0 || slot >= getCmdCount()) return nullptr;
  auto& window = windows_[static_cast<size_t>(slot)];
  // Reassigning destroys the old window and any settings made on it, so a caller configures the
  // returned window afterwards.
  window = makeWindow(type);
  return window.get();
}

MetaCmd* AggregateCommand::getCmd(int act) {
  if (act == kMsgAct) return &msg_;
  if (act >= 0 && act < getCmdCount()) return windows_[static_cast<size_t>(act)].get();
  return nullptr;
}

MetaCmd& AggregateCommand::getMetaCmd(std::string_view name) {
  for (auto& window : windows_) {
    if (window->getName() == name) return *window;
  }
  fatalError(std::string(kMissingWindowHead) + std::string(name) + kMissingWindowTail);
}

void AggregateCommand::setActCmd(int act) {
  prevAct_ = act_;
  act_ = act;
  actDrawn_ = false;
  if (act == kNoAct) {
    gParty->setVisible(true);
    return;
  }
  gParty->setVisible(false);
  if (act == kMsgAct) {
    msg_.setVisible(true);
  } else if (act >= 0 && act < getCmdCount()) {
    MetaCmd& window = *windows_[static_cast<size_t>(act)];
    window.open();
    window.setVisible(true);
  }
}

void AggregateCommand::Draw() {
  if (!drawOn_ || act_ == kNoAct) return;
  drawn_.clear();
  covers_.clear();
  marks_.clear();
  if (msg_.isVisible() && msg_.getZOrder() == 0) drawNoting(msg_, [this] { msg_.DrawMsg(-1); });
  for (int i = 0; i < getCmdCount(); ++i) {
    MetaCmd& window = *windows_[static_cast<size_t>(i)];
    // The current slot is skipped here and drawn last, active and on top of the rest.
    if (i != act_ && window.isVisible()) drawNoting(window, [&window] { window.Draw(false); });
  }
  if (msg_.isVisible() && msg_.getZOrder() != 0) drawNoting(msg_, [this] { msg_.DrawMsg(-1); });
  if (act_ >= 0 && act_ < getCmdCount()) {
    MetaCmd& window = *windows_[static_cast<size_t>(act_)];
    drawNoting(window, [&window] { window.Draw(true); });
    // Only the first draw after setActCmd stamps the key update; later frames keep that stamp.
    if (!actDrawn_) {
      actDrawn_ = true;
      actDrawnAt_ = kit::keyReadCount();
    }
  }
  hideCoveredMarks();
}

template <class DrawWindow>
void AggregateCommand::drawNoting(const MetaCmd& window, DrawWindow&& draw) {
  Drawn d{covers_.size(), 0, marks_.size(), 0};
  {
    // Scoped to the draw call, so only marks made while this window draws fall in its range of
    // marks_.
    VoicingMarkRecord record(marks_);
    draw();
  }
  window.addCoverAreas(covers_);
  d.coversEnd = covers_.size();
  d.marksEnd = marks_.size();
  drawn_.push_back(d);
}

void AggregateCommand::hideCoveredMarks() {
  // Strict overlap: rectangles that only share an edge, such as c.x2 == r.x1, do not count as a
  // hit.
  const auto hitsLater = [this](size_t after, const kit::Rect& r) {
    for (size_t k = after; k < covers_.size(); ++k) {
      const kit::Rect& c = covers_[k];
      if (c.x1 < r.x2 && r.x1 < c.x2 && c.y1 < r.y2 && r.y1 < c.y2) return true;
    }
    return false;
  };
  // drawn_ is in draw order, so the covers from d.coversEnd on belong to windows drawn later.
  for (const Drawn& d : drawn_) {
    for (size_t m = d.marksBegin; m < d.marksEnd; ++m) {
      const kit::Rect& mark = marks_[m];
      // The character cell lies directly below its mark with the same height: a mark from y 100 to
      // 108 gives a character from 108 to 116.
      const kit::Rect character{mark.x1, mark.y2, mark.x2, mark.y2 + (mark.y2 - mark.y1)};
      if (!hitsLater(d.coversEnd, character) || hitsLater(d.coversEnd, mark)) continue;
      // Only a mark inside its own window, whose inside is black.
      bool inside = false;
      for (size_t k = d.coversBegin; k < d.coversEnd && !inside; ++k) inside = covers_[k].contains(mark);
      if (inside) window::fillBlack(mark.x1, mark.y1, mark.x2, mark.y2);
    }
  }
}

bool AggregateCommand::isActNewThisUpdate() const {
  return actDrawn_ && act_ >= 0 && actDrawnAt_ == kit::keyReadCount();
}

int AggregateCommand::runActCmd() { return 0; }

void AggregateCommand::closeActCmd() {
  MetaCmd* window = getCmd(act_);
  if (window && window->isAutoClose()) window->close();
}

void AggregateCommand::closeAll() {
  for (auto& window : windows_) window->close();
  msg_.close();
}

void AggregateCommand::setCmdVisible(int act, bool visible) {
  if (MetaCmd* window = getCmd(act)) window->setVisible(visible);
}
