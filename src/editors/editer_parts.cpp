/*
 * Gives the tool panel its mouse routing and its mode switching. The base part's optional handlers
 * do nothing and it reports no value (-1). The aggregate builds its parts in the order of its Part
 * enum, so that each index names the right part, and hands each part pointers to its own mode and
 * selection cells. route finds the visible part under the pointer by summing heights. After a
 * press or release on the mode bar, changeMode hides the palette of the old mode and shows the one
 * for the mode the bar wrote into mode_.
 */
#include "editors/editer_parts.h"

#include <algorithm>

#include "editors/panel_palettes.h"

void EditerParts::onMouseDown(int, int, int) {}

void EditerParts::onMouseHold(int, int, int) {}

void EditerParts::setValuable(std::string_view, int*) {}

int EditerParts::getValue(int) const { return -1; }

AggregateEditerParts::AggregateEditerParts(FieldMap* map, kit::ui::Instance instance, int* timeCell,
                                           MapSavedState* saved)
    : time_(timeCell) {
  // The push order must follow the Part enum: getPart, changeMode and getEventPalette index parts_
  // by it.
  parts_.push_back(std::make_unique<ModeSelectBar>(map, &mode_));
  parts_.push_back(std::make_unique<MainMenuBar>(map, instance, saved));
  // parts_.back() is the main menu just added; it is the only part given the time cell here.
  parts_.back()->setValuable("time", time_);
  parts_.push_back(std::make_unique<PaletteBar>(map, &left_, &right_));
  parts_.push_back(std::make_unique<MaskBar>(map, &left_, &right_));
  parts_.push_back(std::make_unique<EncountPatternPalette>(map, &left_, &right_));
  parts_.push_back(std::make_unique<EventEditerPalette>(map, &left_, &right_, instance, saved));
  parts_.push_back(std::make_unique<SystemEditPalette>(map, &left_, &right_, instance));
  // Hides every part from the mask bar on, leaving the mode bar, the main menu and the tile
  // palette visible.
  for (int i = kMaskBar; i < kPartCount; ++i) parts_[static_cast<size_t>(i)]->hide();
  // The palettes' constructors wrote 0 into the cells; the tile palette's
  // values are the ones that count at first.
  parts_[kTilePalette]->show();
}

AggregateEditerParts::~AggregateEditerParts() = default;

void AggregateEditerParts::Draw(int x, int y) {
  // A hidden part takes no room, so the parts below it move up.
  for (const auto& part : parts_) {
    if (!part->isVisible()) continue;
    part->Draw(x, y);
    y += part->getHeight() + kSpacing;
  }
}

// top is the y of the current part's corner in panel coordinates. For example, with a 20-high mode
// bar and a 30-high menu, y = 21 misses the bar, top becomes 22, and the menu gets y = -1. A y at
// or below every part reaches no part, and a negative y goes to the first visible part.
void AggregateEditerParts::route(Event event, int x, int y, int button) {
  int top = 0;
  for (size_t i = 0; i < parts_.size(); ++i) {
    EditerParts& part = *parts_[i];
    if (!part.isVisible()) continue;
    if (y < top + part.getHeight()) {
      switch (event) {
        case Event::Down:
          part.onMouseDown(x, y - top, button);
          // Only presses and releases can change the mode; a hold never calls checkMode.
          checkMode(static_cast<int>(i));
          break;
        case Event::Up:
          part.onMouseUp(x, y - top, button);
          checkMode(static_cast<int>(i));
          break;
        case Event::Hold:
          part.onMouseHold(x, y - top, button);
          break;
      }
      return;
    }
    top += part.getHeight() + kSpacing;
  }
}

void AggregateEditerParts::onMouseDown(int x, int y, int button) {
  route(Event::Down, x, y, button);
}

void AggregateEditerParts::onMouseUp(int x, int y, int button) { route(Event::Up, x, y, button); }

void AggregateEditerParts::onMouseHold(int x, int y, int button) {
  route(Event::Hold, x, y, button);
}

void AggregateEditerParts::checkMode(int index) {
  // mode_ is the cell the mode bar was built with, so it holds the mode the bar has just set.
  if (index == kModeBar) changeMode(mode_);
}

void AggregateEditerParts::changeMode(int mode) {
  // Nothing changes while the bar's previous mode equals the current one, so repeated clicks on
  // the same mode do nothing.
  const int prev = parts_[kModeBar]->getPrevSelect();
  if (mode == prev) return;
  // getPart returns null when a mode maps past the last part, so such a mode hides or shows
  // nothing.
  if (EditerParts* old = getPart(prev + kFirstPalette)) old->hide();
  if (EditerParts* now = getPart(mode + kFirstPalette)) now->show();
  // The event palette gets the time cell again each time it is shown.
  if (mode + kFirstPalette == kEventPalette) parts_[kEventPalette]->setValuable("time", time_);
}

int AggregateEditerParts::getWidth() const {
  int w = 0;
  // 0 when no part is visible.
  for (const auto& part : parts_)
    if (part->isVisible()) w = std::max(w, part->getWidth());
  return w;
}

int AggregateEditerParts::getHeight() const {
  int h = 0;
  bool first = true;
  for (const auto& part : parts_) {
    if (!part->isVisible()) continue;
    // Spacing goes only between visible parts: heights 20 and 30 give 52.
    h += part->getHeight() + (first ? 0 : kSpacing);
    first = false;
  }
  return h;
}

EditerParts* AggregateEditerParts::getPart(int index) const {
  if (index < 0 || index >= static_cast<int>(parts_.size())) return nullptr;
  return parts_[static_cast<size_t>(index)].get();
}

EventEditerPalette* AggregateEditerParts::getEventPalette() const {
  // The cast relies on the constructor placing an EventEditerPalette at kEventPalette.
  return static_cast<EventEditerPalette*>(parts_[kEventPalette].get());
}
