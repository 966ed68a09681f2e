// MapEditer: the in-game map editor. While the edit flag is set it runs once
// per field frame over the game view: it draws its tool panel, the overlay
// of the current edit mode and the page of event flags right of the view,
// and turns mouse clicks and drags into edits of the loaded map in memory:
// tile kinds, mask values and encounter pattern indexes of cells, and the
// placed objects (put, copy, delete, paste; an object's event is edited in
// the event editor). Saving is the panel's save-all item.
//
// The view shows 19 x 19 cells of 32 pixels around the cursor cell, the cell
// at offset (i, j) with its top-left corner at (240 + 32i, 240 + 32j). On a
// wrap-around map offsets wrap; on a bounded map a cell beyond the edge is
// not edited. Drawing is in map_editer_draw.cpp, the event tools in
// map_editer_events.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "editors/editer_parts.h"
#include "kit/ui/ui_types.h"

class FieldMap;
class FlagLauncher;
class MapObject;
class MapSavedState;

class MapEditer {
 public:
  enum Mode { kTiles, kMask, kEncount, kEvents, kSystem };
  static constexpr int kPanelX = 320;
  static constexpr int kPanelY = 256;
  static constexpr int kMargin = 4;
  static constexpr int kFlagPageX = 512;
  static constexpr int kViewRadius = 9;
  static constexpr int kCellPixels = 32;
  // The objects over one cell that the event tools choose among.
  static constexpr int kMaxObjectsOver = 10;

  // Runs the event editor on an object: 0 applied, 1 discarded, 2 deleted.
  using EventEditerRun = std::function<int(MapObject&)>;

  // flags (count bytes) and timeCell are the game's (not owned); map is the
  // field's loaded map.
  MapEditer(uint8_t* flags, int flagCount, FieldMap* map, kit::ui::Instance instance,
            int* timeCell);
  ~MapEditer();
  MapEditer(const MapEditer&) = delete;
  MapEditer& operator=(const MapEditer&) = delete;

  // The panel's black back, the mode overlay, the panel, the flag page.
  void Draw();
  // One mouse event at the stored mouse position, routed to the panel (inside
  // it), the map (left of x 512) or the flag page; button 1 left, 2 right.
  void onMouseDown(int button);
  void onMouseHold(int button);
  void onMouseUp(int button);

  // The cell the view is centred on, and the mouse, as the frame sets them.
  void setView(int x, int y) {
    cursorX_ = x;
    cursorY_ = y;
  }
  int& getMouseXRef() { return mouseX_; }
  int& getMouseYRef() { return mouseY_; }
  void setMouse(int x, int y) {
    mouseX_ = x;
    mouseY_ = y;
  }

  // The map cell under a pixel of the game view; false for a cell beyond the
  // edge of a bounded map.
  bool cellAt(int mx, int my, int& x, int& y) const;
  // A release on the map: paints the cell under the mouse (tiles, mask,
  // encounter) or applies the event tool. A hold paints, the event tools
  // wait for the release.
  void clickMap(int button);
  void dragMap(int button);
  // The event tool of the left cell on map cell (x, y).
  void clickEvent(int x, int y, int button);
  void putEvent(int x, int y, int button);
  void copyEvent(int x, int y, int button);
  void delEvent(int x, int y, int button);
  MapObject* pickObject(int x, int y, int button);
  void pasteEvent(int x, int y, int button);

  int getMode() const { return panel_->getMode(); }
  // The value of the button's selection cell (left for 1, right otherwise).
  int getSelect(int button) const;
  int getSelectedX() const { return selectedX_; }
  int getSelectedY() const { return selectedY_; }
  int getSelectedEntry() const { return selectedEntry_; }
  AggregateEditerParts& getPanel() { return *panel_; }
  FlagLauncher& getFlagPage() { return *flagPage_; }
  // Replaces the event editor the tools run.
  void setEventEditer(EventEditerRun run) { eventEditer_ = std::move(run); }

  // The window is 812 wide while the editor is on and its flag strip shows,
  // 512 wide otherwise.
  void updateWindowWidth(bool editing);

  // Whether the loaded map has edits that no save has written (checked
  // against the map as loaded or last saved; a map loaded anew has none).
  bool hasUnsavedEdits();
  MapSavedState& getSavedState() { return *saved_; }
  FieldMap* getFieldMap() { return map_; }

 private:
  bool insidePanel() const;
  void editCell(int x, int y, int button);
  // The objects over a cell at any time of day, at most kMaxObjectsOver.
  int objectsOver(int x, int y, std::vector<MapObject*>& out) const;
  void select(int x, int y);
  // A cell's offset from the cursor cell as the view shows it.
  int viewDeltaX(int x) const;
  int viewDeltaY(int y) const;

  void drawPanelBack();
  void drawModeLayer();
  void drawMaskLayer();
  void drawEncountLayer();
  void drawEventLayer();
  // The object framed in three outlines at view pixel (px, py), its id above
  // it and the text, if any, in it.
  void drawObjectFrame(const MapObject& object, uint32_t colour, const char* text = nullptr);
  void drawFrameAt(int px, int py, const MapObject& object, uint32_t colour, const char* text);
  // A one-cell frame and a text on the cell dx, dy left of and above the cursor cell.
  void drawMarker(int dx, int dy, const char* text, uint32_t colour);

  FieldMap* map_;
  // Before the panel: its parts keep a pointer to it.
  std::unique_ptr<MapSavedState> saved_;
  std::unique_ptr<AggregateEditerParts> panel_;
  std::unique_ptr<FlagLauncher> flagPage_;
  kit::ui::Instance instance_;
  int mouseX_ = 0;
  int mouseY_ = 0;
  int cursorX_ = 0;
  int cursorY_ = 0;
  int selectedX_ = 0;
  int selectedY_ = 0;
  int selectedEntry_ = 0;
  EventEditerRun eventEditer_;
};
