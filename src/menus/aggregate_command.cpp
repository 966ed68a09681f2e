#include "menus/aggregate_command.h"

#include <string>

#include "data/party_pointers.h"
#include "data/player_party.h"
#include "menus/lite_msg_cmd.h"
#include "shell/message_boxes.h"

namespace {

using WindowMaker = std::unique_ptr<MetaCmd> (*)();

template <class Window>
std::unique_ptr<MetaCmd> make() {
  return std::make_unique<Window>();
}

// The special window types by name, compared in this order. A type whose
// maker is still null names a window class not written yet: until it is,
// that slot gets a plain window, which has none of the special behaviour.
struct WindowType {
  std::string_view name;
  WindowMaker maker;
};
constexpr WindowType kWindowTypes[] = {
    {"Sort", nullptr},       // SortPartyCmd: party order
    {"Detail", nullptr},     // DetailStatus: status pages
    {"Equip", nullptr},      // EquipCmd: equipment
    {"MidStatus", nullptr},  // MidStatusCmd: party strip
    {"Map", nullptr},        // MapCmd: world map
    {"LiteMsg", &make<LiteMsgCmd>},
    {"Number", nullptr},        // NumberCmd: number entry
    {"SoftKeyboard", nullptr},  // SoftKeyboardCmd: kana keyboard
    {"FileData", nullptr},      // FileDataCmd: one save book
    {"MD_Contents", nullptr},   // MonsDicContentsCmd: monster book contents
    {"MD_Page", nullptr},       // MonsDicPageCmd: monster book page
};

std::unique_ptr<MetaCmd> makeWindow(std::string_view type) {
  for (const WindowType& t : kWindowTypes) {
    if (t.name == type) return t.maker ? t.maker() : std::make_unique<MetaCmd>();
  }
  return std::make_unique<MetaCmd>();
}

}  // namespace

AggregateCommand::AggregateCommand() = default;

AggregateCommand::~AggregateCommand() = default;

void AggregateCommand::setCmdNum(int n) {
  windows_.clear();
  for (int i = 0; i < n; ++i) windows_.push_back(std::make_unique<MetaCmd>());
}

MetaCmd* AggregateCommand::changeCmd(int slot, std::string_view type) {
  if (slot < 0 || slot >= getCmdCount()) return nullptr;
  auto& window = windows_[static_cast<size_t>(slot)];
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
  if (msg_.isVisible() && msg_.getZOrder() == 0) msg_.DrawMsg(-1);
  for (int i = 0; i < getCmdCount(); ++i) {
    MetaCmd& window = *windows_[static_cast<size_t>(i)];
    if (i != act_ && window.isVisible()) window.Draw(false);
  }
  if (msg_.isVisible() && msg_.getZOrder() != 0) msg_.DrawMsg(-1);
  if (act_ >= 0 && act_ < getCmdCount()) windows_[static_cast<size_t>(act_)]->Draw(true);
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
