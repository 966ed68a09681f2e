/*
 * Implements the encounter, event and system palettes of the panel, each loading its image sheets
 * at construction and deleting them in its destructor. The encounter palette turns keypad presses
 * into a number, clamps it to the map's encounter patterns and publishes it through
 * SelectionPalette's left or right value. The event palette keeps its tool and copy source in the
 * shared left and right cells, and flips the time-of-day cell before reading the map's objects
 * again. The system palette maps a click to an icon index and runs the matching editor window
 * modally.
 */
#include "editors/panel_palettes.h"

#include <algorithm>

#include "editors/item_editer.h"
#include "editors/job_editer_main.h"
#include "editors/map_editer_windows.h"
#include "editors/map_saved_state.h"
#include "editors/skill_editer.h"
#include "field/field_map.h"
#include "kit/font.h"
#include "kit/graphics.h"
#include "kit/message_box.h"
#include "shell/bitmap_font.h"
#include "shell/draw_helpers.h"
#include "shell/message_boxes.h"

namespace {

constexpr kit::Color kWhite = kit::rgb(255, 255, 255);
constexpr kit::Color kYellow = kit::rgb(255, 255, 0);
constexpr kit::Color kGreen = kit::rgb(0, 160, 0);
constexpr kit::Color kEdge = kit::rgb(0, 0, 0);

template <size_t N>
void loadTiles(const char* path, int across, int down, int w, int h, std::array<int, N>& out,
               std::string_view failure) {
  // kit::loadDivGraph cuts the file into N tiles of w x h pixels, across by down, into out; only a
  // result of -1 counts as failure, and that ends the program through fatalError.
  if (kit::loadDivGraph(path, static_cast<int>(N), across, down, w, h, out.data()) == -1)
    fatalError(failure);
}

template <size_t N>
void deleteAll(const std::array<int, N>& handles) {
  // Used by the destructors, so each handle a palette loaded is deleted once.
  for (int h : handles) kit::deleteGraph(h);
}

}  // namespace

// ---- EncountPatternPalette -------------------------------------------------------

EncountPatternPalette::EncountPatternPalette(FieldMap* map, int* leftCell, int* rightCell)
    : SelectionPalette(map, leftCell, rightCell) {
  // 128 x 112 holds a 16-pixel left column of labels and values beside a keypad whose keys sit in
  // 16-pixel columns 5 to 7 and rows 1 to 4, because every 8-pixel image is drawn at twice its
  // size.
  setSize(128, 112);
  constexpr char kFailure[] = "EncountPatternPalette用のグラフィックの読み込みに失敗しました";
  loadTiles("GameData/Editer/number.bmp", 5, 2, 8, 8, digits_, kFailure);
  loadTiles("GameData/Editer/LRE.bmp", 3, 1, 8, 8, labels_, kFailure);
  loadTiles("GameData/Editer/OnOff.bmp", 1, 2, 24, 8, onOff_, kFailure);
}

EncountPatternPalette::~EncountPatternPalette() {
  deleteAll(digits_);
  deleteAll(labels_);
  deleteAll(onOff_);
}

void EncountPatternPalette::Draw(int x, int y) {
  // The green mark sits in row editing_ of the left column: row 1 (y 16..31) for kEditLeft, row 2
  // for kEditRight.
  drawBox(x, y + 16 * editing_, x + 16, y + 16 * editing_ + 16, kGreen, true);
  for (size_t i = 0; i < labels_.size(); ++i)
    drawGraph2x(x, y + 16 + 16 * static_cast<int>(i), labels_[i], true);
  drawBitmapText(x + 16, y + 16, intToWide(getLeftSelect(), 3), kWhite);
  drawBitmapText(x + 16, y + 32, intToWide(getRightSelect(), 3), kWhite);
  const FieldMap* map = getFieldMap();
  // Image 0 of OnOff shows while the map has encounters on; image 1 shows while they are off or
  // when there is no map.
  drawGraph2x(x + 16, y + 48, onOff_[map && map->isEncount() ? 0 : 1], true);
  // Digit d goes to column 5 + (d - 1) % 3 and row 1 + (d - 1) / 3, so 1 to 3 fill row 1 and 7 to
  // 9 fill row 3, while 0 sits alone below at column 6.
  for (int d = 1; d <= 9; ++d)
    drawGraph2x(x + 16 * (5 + (d - 1) % 3), y + 16 * (1 + (d - 1) / 3),
                digits_[static_cast<size_t>(d)], false);
  drawGraph2x(x + 96, y + 64, digits_[0], false);
}

void EncountPatternPalette::onMouseUp(int x, int y, int button) {
  if (x <= 64) {
    if (y >= 16 && y < 32) {
      startInput(kEditLeft);
    } else if (y >= 32 && y < 48) {
      startInput(kEditRight);
    } else if (y >= 48 && y < 64) {
      if (FieldMap* map = getFieldMap()) map->setEncount(button == kLeft);
    }
  } else if (x <= 128) {
    // A key at column x / 16 and row y / 16 gives x / 16 + 3 (y / 16) - 7: x 100, y 40 is column
    // 6, row 2, so 6 + 6 - 7 = 5, the key drawn for 5.
    if (y > 16 && y <= 64) {
      // Edge pixels of the keypad's last row give 10 to 12, which are no digits.
      const int digit = x / 16 + 3 * (y / 16) - 7;
      if (digit >= 0 && digit <= 9) pressDigit(digit);
    } else if (y > 64 && y <= 80 && x / 16 == 6) {
      pressZero();
    }
  }
}

void EncountPatternPalette::startInput(int which) {
  // Any value other than kEditRight edits the left value; count_ 0 makes the next key start a
  // fresh number instead of appending to the old one.
  editing_ = which == kEditRight ? kEditRight : kEditLeft;
  count_ = 0;
}

void EncountPatternPalette::pressDigit(int digit) {
  // A new number starts after startInput or once kMaxDigits keys are typed: keys 1, 2, 3 give 123,
  // and a fourth key 4 gives 4.
  if (count_ == 0 || count_ >= kMaxDigits) {
    count_ = 0;
    typed_ = 0;
  }
  typed_ = typed_ * 10 + digit;
  ++count_;
  // Every key publishes at once, so the shared cell follows the typing, passing through the clamp
  // of setLeft or setRight.
  publish();
}

void EncountPatternPalette::pressZero() {
  if (count_ == 0 || count_ >= kMaxDigits) {
    count_ = 0;
    typed_ = 0;
  }
  typed_ *= 10;
  // Leading zeros do not count as digits.
  if (typed_ == 0) count_ = -1;
  // After a leading zero count_ ends at 0, so the next key begins a new number: 0 then 5 gives 5,
  // while 5 then 0 gives 50.
  ++count_;
  publish();
}

void EncountPatternPalette::publish() {
  if (editing_ == kEditLeft)
    setLeft(typed_);
  else
    setRight(typed_);
}

int EncountPatternPalette::limit(int value) const {
  const FieldMap* map = getFieldMap();
  const int count = map ? map->getEncountPatternCount() : 0;
  // With 7 patterns a typed 123 becomes 6; with none, every value becomes 0 because the upper
  // bound is raised to 0.
  return std::clamp(value, 0, std::max(count - 1, 0));
}

// Overriding both setters makes the keypad and setByButton alike go through the clamp.
void EncountPatternPalette::setLeft(int value) { SelectionPalette::setLeft(limit(value)); }

void EncountPatternPalette::setRight(int value) { SelectionPalette::setRight(limit(value)); }

// ---- EventEditerPalette ------------------------------------------------------------

EventEditerPalette::EventEditerPalette(FieldMap* map, int* leftCell, int* rightCell,
                                       kit::ui::Instance instance, MapSavedState* saved)
    : instance_(instance), leftCell_(leftCell), rightCell_(rightCell), saved_(saved) {
  // This palette derives from EditerParts rather than SelectionPalette, so it holds the shared
  // cell pointers itself and writes the tool and the copy source there directly.
  setFieldMap(map);
  setSize(128, 96);
  loadTiles("GameData/Editer/EventEditerButtons.bmp", 2, 1, 8, 8, buttons_,
            "GameData/Editer/EventEditerButtons.bmpのグラフィックの読み込みに失敗しました");
}

EventEditerPalette::~EventEditerPalette() { deleteAll(buttons_); }

void EventEditerPalette::Draw(int x, int y) {
  drawGraph2x(x + 16, y + 16, buttons_[tileChoice_ ? 0 : 1], true);
  // Time values at or above kNight (128) read as night; with no time cell handed over, the label
  // shows day.
  const bool night = time_ && *time_ >= kNight;
  kit::drawText(x + 32, y + 16, night ? "夜" : "昼", kWhite, kEdge);
  kit::drawText(x + 80, y + 16, "MOD", kWhite, kEdge);
  struct Label {
    int tool, x, y;
    const char* text;
  };
  const Label labels[] = {{kPut, 32, 48, "Put"},
                          {kCopy, 80, 48, "Copy"},
                          {kDel, 32, 64, "Del"},
                          {kPaste, 80, 64, "Paste"}};
  for (const Label& l : labels)
    kit::drawText(x + l.x, y + l.y, l.text, l.tool == tool_ ? kYellow : kWhite, kEdge);
}

void EventEditerPalette::onMouseUp(int x, int y, int) {
  // The hit areas follow the drawn labels: the day/night button at x 17..31 of row 1, MOD at x
  // 81..111, and the four tools in 32-pixel spans from x 32 and x 80 on rows 3 and 4.
  if (y >= 16 && y < 32) {
    if (x > 16 && x < 32) {
      toggleTime();
    } else if (x > 80 && x < 112) {
      if (FieldMap* map = getFieldMap()) runMapObjectKindEditer(instance_, *map);
    }
  } else if (y >= 48 && y < 64) {
    if (x >= 32 && x < 64) setTool(kPut);
    if (x >= 80 && x < 112) setTool(kCopy);
  } else if (y >= 64 && y < 80) {
    if (x >= 32 && x < 64) setTool(kDel);
    if (x >= 80 && x < 112) setTool(kPaste);
  }
}

void EventEditerPalette::toggleTime() {
  // Without a time cell there is nothing to flip, so the click does nothing; the question is asked
  // only when a saved state reports unsaved object edits.
  if (!time_) return;
  FieldMap* map = getFieldMap();
  if (map && saved_ && saved_->objectsChanged() &&
      !kit::askYesNo("確認",
                "保存していないイベント（物）の編集があります。\n"
                "昼と夜を切り替えると、その編集は失われます。切り替えますか？"))
    return;
  *time_ = *time_ < kNight ? kNight : 0;
  // The time is written before the reload because reloadMapObject is handed *time_ to pick the day
  // or night objects; takeObjects then runs on the saved state with the objects just read.
  if (!map) return;
  map->reloadMapObject(map->getMapName(), *time_);
  if (saved_) saved_->takeObjects();
}

// Other palettes write the same shared cells while they show, so showing this one puts its tool
// and copy source back first.
void EventEditerPalette::show() {
  *leftCell_ = tool_;
  *rightCell_ = copySource_;
  EditerParts::show();
}

void EventEditerPalette::setValuable(std::string_view key, int* cell) {
  if (key == "time") time_ = cell;
}

// The field and the shared cell change together, so getTool and the left cell agree.
void EventEditerPalette::setTool(int tool) {
  tool_ = tool;
  *leftCell_ = tool;
}

void EventEditerPalette::setCopySource(int index) {
  copySource_ = index;
  *rightCell_ = index;
}

// ---- SystemEditPalette ---------------------------------------------------------------

SystemEditPalette::SystemEditPalette(FieldMap* map, int*, int*, kit::ui::Instance instance)
    : instance_(instance) {
  // The two cell pointers are ignored: this palette publishes no selection.
  setFieldMap(map);
  setSize(128, 64);
  // Six 16 x 16 icons from a 3 x 2 sheet, drawn at 32 pixels to fill the cells.
  loadTiles("GameData/Editer/SystemEditIcon.bmp", 3, 2, 16, 16, icons_,
            "GameData/Editer/SystemEditIcon.bmpのグラフィックの読み込みに失敗しました");
}

SystemEditPalette::~SystemEditPalette() { deleteAll(icons_); }

void SystemEditPalette::Draw(int x, int y) {
  for (int i = 0; i < kColumns * kRows; ++i)
    drawGraph2x(x + kCell * (i % kColumns), y + kCell * (i / kColumns),
                icons_[static_cast<size_t>(i)], true);
}

void SystemEditPalette::onMouseUp(int x, int y, int) {
  // x 70, y 10 gives 2 + 3 * 0 = 2, the job editor; x 10, y 40 gives 0 + 3 * 1 = 3, the item
  // editor.
  const int index = x / kCell + kColumns * (y / kCell);
  switch (index) {
    case 0:
      errorBox("キャラクタ編集はまだ実装してません");
      break;
    case 1:
      errorBox("モンスターの編集はまだ実装してません");
      break;
    case 2: {
      // Each editor lives only inside its case: doModal returns when its window closes, and the
      // editor is destroyed at the break.
      JobEditer_main editor(instance_);
      editor.doModal();
      break;
    }
    case 3: {
      ItemEditer editor(instance_);
      editor.doModal();
      break;
    }
    case 4: {
      SkillEditer_main editor(instance_);
      editor.doModal();
      break;
    }
    default:
      // Any other index, such as 5, shows its number in the box.
      errorBox(index);
      break;
  }
}
