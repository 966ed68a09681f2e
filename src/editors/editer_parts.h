// The parts of the map editor's tool panel. EditerParts is what every part
// (and the flag page) is: a box of a size on the edited map that draws itself
// and answers mouse events at coordinates relative to its own corner.
// AggregateEditerParts is the panel: it owns the parts in panel order, stacks
// the visible ones two pixels apart, routes each mouse event to the part
// under the pointer, shows the palette of the current edit mode, and holds
// the three cells through which the parts and the map editor share the edit
// mode and the left and right button selections.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "kit/ui/ui_types.h"

class FieldMap;
class EventEditerPalette;
class MapSavedState;

class EditerParts {
 public:
  // Mouse buttons as the parts see them.
  static constexpr int kLeft = 1;
  static constexpr int kRight = 2;

  EditerParts() = default;
  virtual ~EditerParts() = default;
  EditerParts(const EditerParts&) = delete;
  EditerParts& operator=(const EditerParts&) = delete;

  // Draws the part with its top-left corner at (x, y) of the screen.
  virtual void Draw(int x, int y) = 0;
  // x, y relative to the part's corner; button 1 left, 2 right.
  virtual void onMouseUp(int x, int y, int button) = 0;
  virtual void onMouseDown(int x, int y, int button);
  virtual void onMouseHold(int x, int y, int button);
  virtual void show() { visible_ = true; }
  virtual void hide() { visible_ = false; }
  // Parts that know the key "time" keep cell as the time-of-day cell.
  virtual void setValuable(std::string_view key, int* cell);
  // The mode bar's previous mode; 0 for every other part.
  virtual int getPrevSelect() const { return 0; }
  virtual int getValue(int index) const;

  void setFieldMap(FieldMap* map) { map_ = map; }
  FieldMap* getFieldMap() const { return map_; }
  void setSize(int w, int h) {
    width_ = w;
    height_ = h;
  }
  void setWidth(int w) { width_ = w; }
  void setHeight(int h) { height_ = h; }
  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  void setVisible(bool on) { visible_ = on; }
  bool isVisible() const { return visible_; }

 private:
  FieldMap* map_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool visible_ = true;
};

class AggregateEditerParts {
 public:
  // Places of the parts in the panel; edit mode m shows part m + kFirstPalette.
  enum Part {
    kModeBar,
    kMainMenu,
    kTilePalette,
    kMaskBar,
    kEncountPalette,
    kEventPalette,
    kSystemPalette,
    kPartCount
  };
  static constexpr int kFirstPalette = kTilePalette;
  static constexpr int kSpacing = 2;

  // Builds the seven parts (the palettes after the tile palette hidden) on
  // the map; timeCell is the game's time of day, saved what the map's files
  // hold (neither owned; saved may be null).
  AggregateEditerParts(FieldMap* map, kit::ui::Instance instance, int* timeCell,
                       MapSavedState* saved = nullptr);
  virtual ~AggregateEditerParts();
  AggregateEditerParts(const AggregateEditerParts&) = delete;
  AggregateEditerParts& operator=(const AggregateEditerParts&) = delete;

  // Each visible part in order at (x, y), the next one its height + 2 lower.
  void Draw(int x, int y);
  // x, y relative to the panel: the event goes to the first visible part whose
  // bottom lies below y, at y minus that part's top (so a press in the gap
  // under a part reaches the next part with y -2 or -1); x is not tested.
  void onMouseDown(int x, int y, int button);
  void onMouseUp(int x, int y, int button);
  void onMouseHold(int x, int y, int button);

  // The largest width, and the heights with 2 between each two, of the
  // visible parts.
  int getWidth() const;
  int getHeight() const;

  int getMode() const { return mode_; }
  int getLeft() const { return left_; }
  int getRight() const { return right_; }
  // Null outside the parts.
  EditerParts* getPart(int index) const;
  EventEditerPalette* getEventPalette() const;

 private:
  enum class Event { Down, Up, Hold };
  void route(Event event, int x, int y, int button);
  // After a press or release on the mode bar: the palette of the mode shows.
  void checkMode(int index);
  void changeMode(int mode);

  // The cells come first: the parts keep pointers to them.
  int mode_ = 0;
  int left_ = 0;
  int right_ = 0;
  int* time_;
  std::vector<std::unique_ptr<EditerParts>> parts_;
};
