// The bars and the two picture palettes of the map editor's panel: the mode
// bar (five edit modes), the main menu bar (save all, map status, flag strip
// on or off), the tile palette and the mask bar. The palettes publish the
// value chosen for each mouse button through the panel's shared left and
// right cells. Images come from GameData/Editer/ and are drawn at twice
// their size; the parts delete them when they go.
#pragma once

#include <array>

#include "editors/editer_parts.h"

// What the palettes with a left and a right selection share: the own values
// and the shared cells, written together. Button 1 selects into the left
// value, any other button into the right one.
class SelectionPalette : public EditerParts {
 public:
  SelectionPalette(FieldMap* map, int* leftCell, int* rightCell);
  // Writes both selections into the shared cells again, then shows the part.
  void show() override;
  void onMouseHold(int, int, int) override {}

  virtual void setLeft(int value);
  virtual void setRight(int value);
  int getLeftSelect() const { return left_; }
  int getRightSelect() const { return right_; }

 protected:
  void setByButton(int value, int button) {
    if (button == kLeft)
      setLeft(value);
    else
      setRight(value);
  }
  // Draws the two selection cursors at cells of 32 pixels in rows of columns.
  void drawCursors(int x, int y, int columns) const;

  std::array<int, 2> cursors_ = {-1, -1};

 private:
  int left_ = 0;
  int right_ = 0;
  int* leftCell_;
  int* rightCell_;
};

class ModeSelectBar : public EditerParts {
 public:
  static constexpr int kModes = 5;
  static constexpr int kOffsetX = 16;
  static constexpr int kGap = 8;
  static constexpr int kIconPitch = 24;

  ModeSelectBar(FieldMap* map, int* modeCell);
  ~ModeSelectBar() override;

  void Draw(int x, int y) override;
  // A release on icon i selects mode i; one in a gap or beside the icons does nothing.
  void onMouseUp(int x, int y, int button) override;
  void onMouseHold(int, int, int) override {}
  int getPrevSelect() const override { return prev_; }

  // A mode other than the current one: the current one becomes the previous
  // one, and the mode cell and the current mode take it.
  void select(int mode);
  int getCurrent() const { return current_; }

 private:
  std::array<int, kModes> icons_;
  int current_ = 0;
  int cursor_;
  int prev_ = 0;
  int* modeCell_;
};

class MainMenuBar : public EditerParts {
 public:
  static constexpr int kItems = 3;
  static constexpr int kOffsetX = 10;
  static constexpr int kGap = 16;
  static constexpr int kItemPitch = 32;
  enum Item { kSaveAll, kMapStatus, kTogglePanel };

  // A failed image load is fatal. saved (may be null) learns of each save.
  MainMenuBar(FieldMap* map, kit::ui::Instance instance, MapSavedState* saved = nullptr);
  ~MainMenuBar() override;

  void Draw(int x, int y) override;
  void onMouseUp(int x, int y, int button) override;
  void onMouseHold(int, int, int) override {}
  // "time": the time-of-day cell, which picks the day or night object file.
  void setValuable(std::string_view key, int* cell) override;

  void runItem(int item);
  // Confirms and writes the map's folder.
  void saveAll();
  // The map status editor, modally.
  void openMapStatus();
  // Shows or hides the flag strip right of the game view: the window is
  // 812 wide while the strip shows and 512 wide while it does not.
  void togglePanel();
  // Whether the flag strip shows while the editor is on (at first it does).
  bool isPanelShown() const { return panelShown_; }

 private:
  std::array<int, kItems> icons_;
  int* time_ = nullptr;
  kit::ui::Instance instance_;
  MapSavedState* saved_;
  bool panelShown_ = true;
};

// Tile kinds of the map, 4 x 4 cells of 32 pixels.
class PaletteBar : public SelectionPalette {
 public:
  static constexpr int kColumns = 4;
  static constexpr int kRows = 4;
  static constexpr int kCell = 32;

  PaletteBar(FieldMap* map, int* leftCell, int* rightCell);
  ~PaletteBar() override;

  void Draw(int x, int y) override;
  void onMouseUp(int x, int y, int button) override;
  // An index at or above the map's tile-kind count becomes the count (a
  // value that paints nothing).
  void select(int index, int button);
};

// Mask values 0 to 4 of the map (and a sixth cell, value 5, that paints
// nothing), 3 x 2 cells of 32 pixels.
class MaskBar : public SelectionPalette {
 public:
  static constexpr int kColumns = 3;
  static constexpr int kRows = 2;
  static constexpr int kCell = 32;
  static constexpr int kValues = 5;

  MaskBar(FieldMap* map, int* leftCell, int* rightCell);
  ~MaskBar() override;

  void Draw(int x, int y) override;
  // x is not compared with the bar's width: a release right of it still selects.
  void onMouseUp(int x, int y, int button) override;
  // Values above 4 become 5.
  void select(int index, int button);
  // The bar's own image of a mask value (-1 outside 0..4).
  int getImage(int value) const;

 private:
  std::array<int, kValues> images_;
};
