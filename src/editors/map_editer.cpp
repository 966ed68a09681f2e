/*
 * Routes the map editor's mouse events and turns them into edits of cells. Each handler first lets
 * the saved-state tracker follow the loaded map. It then hands the event to the tool panel when
 * the mouse is inside it, to the map left of the flag page, or to the flag page, in coordinates
 * relative to that part. On the map, holds paint cells in the paint modes, and releases paint or
 * apply the event tool at the cell cellAt finds around the view cursor.
 */
#include "editors/map_editer.h"

#include "editors/flag_launcher.h"
#include "editors/map_editer_windows.h"
#include "editors/map_saved_state.h"
#include "editors/panel_bars.h"
#include "field/field_map.h"
#include "kit/graphics.h"
#include "kit/system.h"

MapEditer::MapEditer(uint8_t* flags, int flagCount, FieldMap* map, kit::ui::Instance instance,
                     int* timeCell)
    : map_(map),
      saved_(std::make_unique<MapSavedState>(map)),
      panel_(std::make_unique<AggregateEditerParts>(map, instance, timeCell, saved_.get())),
      flagPage_(std::make_unique<FlagLauncher>(flags, flagCount)),
      instance_(instance) {
  eventEditer_ = [this](MapObject& object) { return runEventEditer(instance_, *map_, object); };
}

MapEditer::~MapEditer() = default;

// Any button but kLeft reads the right selection cell.
int MapEditer::getSelect(int button) const {
  return button == EditerParts::kLeft ? panel_->getLeft() : panel_->getRight();
}

bool MapEditer::insidePanel() const {
  return mouseX_ > kPanelX && mouseX_ < kPanelX + panel_->getWidth() && mouseY_ > kPanelY &&
         mouseY_ < kPanelY + panel_->getHeight();
}

bool MapEditer::hasUnsavedEdits() { return saved_->anyChanged(); }

void MapEditer::onMouseDown(int button) {
  // A map loaded since the last event is taken as its files hold it, before
  // anything edits it.
  saved_->follow();
  if (insidePanel()) {
    panel_->onMouseDown(mouseX_ - kPanelX, mouseY_ - kPanelY, button);
  } else if (mouseX_ > kFlagPageX) {
    // The flag page gets x from its own left edge but y as is, since Draw places it at the
    // window's top.
    flagPage_->onMouseDown(mouseX_ - kFlagPageX, mouseY_, button);
  }
}

void MapEditer::onMouseUp(int button) {
  saved_->follow();
  if (insidePanel()) {
    panel_->onMouseUp(mouseX_ - kPanelX, mouseY_ - kPanelY, button);
  } else if (mouseX_ <= kFlagPageX) {
    clickMap(button);
  } else {
    flagPage_->onMouseUp(mouseX_ - kFlagPageX, mouseY_, button);
  }
}

void MapEditer::onMouseHold(int button) {
  saved_->follow();
  if (insidePanel()) {
    panel_->onMouseHold(mouseX_ - kPanelX, mouseY_ - kPanelY, button);
  } else if (mouseX_ <= kFlagPageX) {
    dragMap(button);
  } else {
    flagPage_->onMouseHold(mouseX_ - kFlagPageX, mouseY_, button);
  }
}

bool MapEditer::cellAt(int mx, int my, int& x, int& y) const {
  if (!map_) return false;
  // (mx + 16) / 32 - 8 is the view offset: pixels 240 to 271 give 0, and mx 300 gives 316 / 32 - 8
  // = 1, the cell right of the cursor.
  x = cursorX_ + (mx + 16) / kCellPixels - 8;
  y = cursorY_ + (my + 16) / kCellPixels - 8;
  // A wrap-around map folds any offset back onto it, so every pixel names a cell unless the map
  // has no size.
  if (map_->isLoopMap()) {
    x = map_->loopX(x);
    y = map_->loopY(y);
    return map_->getWidth() > 0 && map_->getHeight() > 0;
  }
  return x >= 0 && y >= 0 && x < map_->getWidth() && y < map_->getHeight();
}

void MapEditer::clickMap(int button) {
  int x = 0;
  int y = 0;
  if (!cellAt(mouseX_, mouseY_, x, y)) return;
  if (getMode() == kEvents) {
    clickEvent(x, y, button);
  } else {
    editCell(x, y, button);
  }
}

void MapEditer::dragMap(int button) {
  int x = 0;
  int y = 0;
  // The event tools act on the release only.
  if (getMode() == kEvents || !cellAt(mouseX_, mouseY_, x, y)) return;
  editCell(x, y, button);
}

void MapEditer::editCell(int x, int y, int button) {
  const int value = getSelect(button);
  switch (getMode()) {
    case kTiles:
      map_->setCellKind(x, y, value);
      break;
    case kMask:
      // Value 5 (the mask bar's sixth cell) names no mask image: nothing is painted.
      if (value >= 0 && value < MaskBar::kValues) map_->setMaskValue(x, y, value);
      break;
    case kEncount:
      map_->setEncountIndex(x, y, value);
      break;
    default:
      break;
  }
}

void MapEditer::updateWindowWidth(bool editing) {
  const auto* menu =
      static_cast<const MainMenuBar*>(panel_->getPart(AggregateEditerParts::kMainMenu));
  // The window is widened only while editing with the panel shown; otherwise it is as wide as the
  // map view, kFlagPageX.
  const int want = editing && menu->isPanelShown() ? kit::kScreenWidth : kFlagPageX;
  if (kit::clientWidth() != want) kit::setClientWidth(want);
}
