/*
 * The map editor's side bars: a tile palette, a mask palette, a mode bar and a main menu bar, all
 * drawn at twice scale from images in GameData/Editer/. The two palettes share SelectionPalette,
 * which keeps a left and a right choice and mirrors each into an int cell the caller owns, so the
 * editor reads the current choices through those cells. The mode bar writes the chosen mode into
 * its own cell the same way. The menu bar runs an item on mouse release: save everything, open the
 * map status window, or show or hide the panel. Each bar loads its graphics in its constructor and
 * deletes them in its destructor.
 */
#include "editors/panel_bars.h"

#include "editors/map_saved_state.h"

#include <string>

#include "editors/map_editer_windows.h"
#include "field/field_map.h"
#include "kit/graphics.h"
#include "kit/system.h"
#include "shell/draw_helpers.h"
#include "shell/message_boxes.h"

namespace {

constexpr char kFolder[] = "GameData/Editer/";

std::string editerPath(std::string_view name) { return std::string(kFolder) + std::string(name); }

// Cuts an image of the editor folder into count tiles; a failure is fatal
// with the text given.
template <size_t N>
void loadTiles(std::string_view name, int across, int down, int w, int h, std::array<int, N>& out,
               std::string_view failure) {
  // A result of -1 means the image could not be loaded or cut; the editor cannot run without these
  // tiles, so the failure is fatal.
  if (kit::loadDivGraph(editerPath(name), static_cast<int>(N), across, down, w, h, out.data()) ==
      -1)
    fatalError(failure);
}

}  // namespace

// ---- SelectionPalette ----------------------------------------------------------

SelectionPalette::SelectionPalette(FieldMap* map, int* leftCell, int* rightCell)
    : leftCell_(leftCell), rightCell_(rightCell) {
  setFieldMap(map);
  *leftCell_ = 0;
  *rightCell_ = 0;
}

// Writes the palette's own choices back into the shared cells, so whatever the cells took while it
// was hidden is replaced.
void SelectionPalette::show() {
  *leftCell_ = left_;
  *rightCell_ = right_;
  EditerParts::show();
}

void SelectionPalette::setLeft(int value) {
  left_ = value;
  *leftCell_ = value;
}

void SelectionPalette::setRight(int value) {
  right_ = value;
  *rightCell_ = value;
}

// Value s sits at column s % columns and row s / columns, 32 pixels apart; with 4 columns, value 6
// lands at (x + 64, y + 32). The right cursor is drawn last, so it lies on top when both pick the
// same cell.
void SelectionPalette::drawCursors(int x, int y, int columns) const {
  const int values[2] = {left_, right_};
  for (size_t i = 0; i < 2; ++i) {
    const int s = values[i];
    drawGraph2x(x + 32 * (s % columns), y + 32 * (s / columns), cursors_[i], true);
  }
}

// ---- ModeSelectBar ---------------------------------------------------------------

ModeSelectBar::ModeSelectBar(FieldMap* map, int* modeCell) : modeCell_(modeCell) {
  setFieldMap(map);
  setSize(128, 16);
  const char* names[kModes] = {"FieldMapEditMode.bmp", "MaskMapEditMode.bmp", "EncMapEditMode.bmp",
                               "EventEditMode.bmp", "SystemEditMode.bmp"};
  for (size_t i = 0; i < icons_.size(); ++i) icons_[i] = kit::loadGraph(editerPath(names[i]));
  cursor_ = kit::loadGraph(editerPath("EditModeCursor.bmp"));
}

ModeSelectBar::~ModeSelectBar() {
  for (int h : icons_) kit::deleteGraph(h);
  kit::deleteGraph(cursor_);
}

void ModeSelectBar::Draw(int x, int y) {
  for (size_t i = 0; i < icons_.size(); ++i)
    drawGraph2x(x + kOffsetX + kIconPitch * static_cast<int>(i), y, icons_[i], true);
  drawGraph2x(x + kOffsetX + kIconPitch * current_, y, cursor_, true);
}

// The icon is (x - kOffsetX) / kIconPitch, and the click counts only within the first 16 pixels of
// that pitch, so a click in the gap between icons does nothing.
void ModeSelectBar::onMouseUp(int x, int, int) {
  if (x < kOffsetX) return;
  const int i = (x - kOffsetX) / kIconPitch;
  if (i < kModes && x < kOffsetX + kIconPitch * i + 16) select(i);
}

void ModeSelectBar::select(int mode) {
  // Out-of-range modes and the current mode are ignored, so prev_ always holds the last mode that
  // differed from the current one.
  if (mode < 0 || mode >= kModes || mode == current_) return;
  prev_ = current_;
  *modeCell_ = mode;
  current_ = mode;
}

// ---- MainMenuBar -------------------------------------------------------------------

MainMenuBar::MainMenuBar(FieldMap* map, kit::ui::Instance instance, MapSavedState* saved)
    : instance_(instance), saved_(saved) {
  setFieldMap(map);
  setSize(128, 16);
  loadTiles("MainMenu.bmp", 3, 1, 8, 8, icons_,
            "GameData/Editer/MainMenu.bmp が読み込めませんでした");
}

MainMenuBar::~MainMenuBar() {
  for (int h : icons_) kit::deleteGraph(h);
}

void MainMenuBar::Draw(int x, int y) {
  for (size_t i = 0; i < icons_.size(); ++i)
    drawGraph2x(x + kOffsetX + kItemPitch * static_cast<int>(i), y, icons_[i], true);
}

void MainMenuBar::onMouseUp(int x, int, int) {
  if (x < kOffsetX) return;
  const int i = (x - kOffsetX) / kItemPitch;
  if (i < kItems && x < kOffsetX + kItemPitch * i + 16) runItem(i);
}

// Only the key "time" is kept; any other key is ignored.
void MainMenuBar::setValuable(std::string_view key, int* cell) {
  if (key == "time") time_ = cell;
}

void MainMenuBar::runItem(int item) {
  switch (item) {
    case kSaveAll:
      saveAll();
      break;
    case kMapStatus:
      openMapStatus();
      break;
    case kTogglePanel:
      togglePanel();
      break;
    default:
      break;
  }
}

void MainMenuBar::saveAll() {
  FieldMap* map = getFieldMap();
  // Without a "time" cell the save uses time 0. The saved state takes the map only after the save
  // succeeds.
  if (map && saveEditedMap(*map, time_ ? *time_ : 0) && saved_) saved_->takeAll();
}

void MainMenuBar::openMapStatus() {
  if (FieldMap* map = getFieldMap()) runMapStatusEditer(instance_, *map);
}

void MainMenuBar::togglePanel() {
  panelShown_ = !panelShown_;
  // With the panel shown the client area is the full screen width; hidden, it narrows to 512.
  kit::setClientWidth(panelShown_ ? kit::kScreenWidth : 512);
}

// ---- PaletteBar ----------------------------------------------------------------------

PaletteBar::PaletteBar(FieldMap* map, int* leftCell, int* rightCell)
    : SelectionPalette(map, leftCell, rightCell) {
  setSize(128, 128);
  cursors_[0] = kit::loadGraph(editerPath("cursorL.bmp"));
  cursors_[1] = kit::loadGraph(editerPath("cursorR.bmp"));
}

PaletteBar::~PaletteBar() {
  for (int h : cursors_) kit::deleteGraph(h);
}

void PaletteBar::Draw(int x, int y) {
  const FieldMap* map = getFieldMap();
  if (!map) return;
  const int count = map->getTileKindCount();
  for (int c = 0; c < kColumns * kRows; ++c) {
    // Cells past the map's last tile kind show kind 0's image.
    const Cell* kind = map->getTileKind(c < count ? c : 0);
    if (kind)
      drawGraph2x(x + kCell * (c % kColumns), y + kCell * (c / kColumns), kind->getGraph(0), true);
  }
  drawCursors(x, y, kColumns);
}

void PaletteBar::onMouseUp(int x, int y, int button) {
  if (x < 0) return;
  // The cell is column x / kCell plus kColumns for each row of y / kCell; select drops a negative
  // index.
  select(x / kCell + kColumns * (y / kCell), button);
}

void PaletteBar::select(int index, int button) {
  if (index < 0 || !getFieldMap()) return;
  const int count = getFieldMap()->getTileKindCount();
  // Any index at or past the kind count becomes the count itself: with 10 kinds, cell 15 selects
  // 10.
  setByButton(index < count ? index : count, button);
}

// ---- MaskBar -----------------------------------------------------------------------------

MaskBar::MaskBar(FieldMap* map, int* leftCell, int* rightCell)
    : SelectionPalette(map, leftCell, rightCell) {
  setSize(96, 64);
  cursors_[0] = kit::loadGraph(editerPath("cursorL.bmp"));
  cursors_[1] = kit::loadGraph(editerPath("cursorR.bmp"));
  for (size_t v = 0; v < images_.size(); ++v)
    images_[v] = kit::loadGraph(editerPath("Mask/" + std::to_string(v) + ".bmp"));
}

MaskBar::~MaskBar() {
  for (int h : cursors_) kit::deleteGraph(h);
  for (int h : images_) kit::deleteGraph(h);
}

void MaskBar::Draw(int x, int y) {
  const FieldMap* map = getFieldMap();
  if (!map) return;
  // The sixth cell (value 5) names no image of the map and stays empty.
  for (int c = 0; c < kColumns * kRows; ++c)
    drawGraph2x(x + kCell * (c % kColumns), y + kCell * (c / kColumns), map->getMaskGraph(c), true);
  drawCursors(x, y, kColumns);
}

void MaskBar::onMouseUp(int x, int y, int button) {
  if (x < 0) return;
  select(x / kCell + kColumns * (y / kCell), button);
}

void MaskBar::select(int index, int button) {
  if (index < 0) return;
  // Indexes above 4 all select 5, the empty cell.
  setByButton(index > 4 ? 5 : index, button);
}

int MaskBar::getImage(int value) const {
  // Values outside 0..kValues-1 have no image and give -1.
  return (value >= 0 && value < kValues) ? images_[static_cast<size_t>(value)] : -1;
}
