// The palettes of the encounter, event and system edit modes of the map
// editor's panel: the encounter palette with its keypad for the pattern
// index of each button and the map's encounter switch; the event palette
// with its tools (Put, Copy, Del, Paste), the day and night view and the
// object-kind editor; the system palette that opens the game's editor
// windows.
#pragma once

#include <array>

#include "editors/panel_bars.h"

class EncountPatternPalette : public SelectionPalette {
 public:
  static constexpr int kDigits = 10;
  // Which value the keypad edits.
  static constexpr int kEditLeft = 1;
  static constexpr int kEditRight = 2;
  // Digits a value holds; the next key starts a new value.
  static constexpr int kMaxDigits = 3;

  // A failed image load is fatal.
  EncountPatternPalette(FieldMap* map, int* leftCell, int* rightCell);
  ~EncountPatternPalette() override;

  void Draw(int x, int y) override;
  // Left column: the L and R rows choose the edited value, the third row
  // switches the map's encounters on (left button) or off. Keypad: digits.
  void onMouseUp(int x, int y, int button) override;
  // Starts editing the left (1) or right (2) value: the next digit begins anew.
  void startInput(int which);
  // The value is kept below the number of encounter patterns (0 when there
  // are none), so a painted cell always names a pattern.
  void setLeft(int value) override;
  void setRight(int value) override;
  int getEditing() const { return editing_; }

 private:
  void pressDigit(int digit);
  void pressZero();
  void publish();
  int limit(int value) const;

  std::array<int, kDigits> digits_;
  std::array<int, 3> labels_;
  std::array<int, 2> onOff_;
  int editing_ = kEditLeft;
  int count_ = 0;
  // The number being typed; the published value is this, limited.
  int typed_ = 0;
};

class EventEditerPalette : public EditerParts {
 public:
  enum Tool { kPut, kCopy, kDel, kPaste };
  static constexpr int kNight = 128;

  // A failed image load is fatal. saved (may be null) tells whether object
  // edits are unsaved.
  EventEditerPalette(FieldMap* map, int* leftCell, int* rightCell, kit::ui::Instance instance,
                     MapSavedState* saved = nullptr);
  ~EventEditerPalette() override;

  void Draw(int x, int y) override;
  // The day/night button, the object-kind editor, the four tools.
  void onMouseUp(int x, int y, int button) override;
  void onMouseHold(int, int, int) override {}
  // Writes the tool and the copy source into the shared cells again, then shows.
  void show() override;
  // "time": the time-of-day cell (handed over when the event mode is entered).
  void setValuable(std::string_view key, int* cell) override;

  // The tool goes to the left cell, the copy source (an object index, -1
  // none) to the right one.
  void setTool(int tool);
  void setCopySource(int index);
  int getTool() const { return tool_; }
  int getCopySource() const { return copySource_; }
  // Day becomes night (time 128) and night day (time 0); the map's objects
  // are read again for that time. Unsaved object edits would be dropped by
  // that: the person is asked first, and No leaves everything as it is.
  void toggleTime();

 private:
  kit::ui::Instance instance_;
  int* leftCell_;
  int* rightCell_;
  MapSavedState* saved_;
  int tool_ = kPut;
  int copySource_ = -1;
  std::array<int, 2> buttons_;
  // No operation sets it: the second button image shows.
  bool tileChoice_ = false;
  int* time_ = nullptr;
};

class SystemEditPalette : public EditerParts {
 public:
  static constexpr int kColumns = 3;
  static constexpr int kRows = 2;
  static constexpr int kCell = 32;

  // A failed image load is fatal.
  SystemEditPalette(FieldMap* map, int* leftCell, int* rightCell, kit::ui::Instance instance);
  ~SystemEditPalette() override;

  void Draw(int x, int y) override;
  // Icon x / 32 + 3 (y / 32): 2 jobs, 3 items, 4 skills open their editor
  // window modally; 0 and 1 say they are not there yet; any other shows its
  // number in an error box.
  void onMouseUp(int x, int y, int button) override;
  void onMouseHold(int, int, int) override {}

 private:
  kit::ui::Instance instance_;
  std::array<int, kColumns * kRows> icons_;
};
