// The event editor: one placed map object of the edited map — its kind, start
// place and facing, how its event starts, the flags that make it appear and
// vanish, its type's attribute word (a treasure's contents included) and its
// event script. "ok" applies the window to the object, "cancel" (confirmed)
// leaves it as it was, and so do the close box and Escape (asking first, as
// "cancel" does, when anything in the window was changed); "delete"
// (confirmed) asks the opener to remove it. Number boxes that hold no number
// or one the object cannot take (a start outside the map, a flag outside
// 0..255, a chest id outside -1..255, an item the game does not have) are
// refused with a box naming the field, and the window stays. Nothing is
// written to a file here.
//
// Entry point, for the map editor:
//   EventEditer editer(instance, &map, object);
//   switch (editer.messageLoop(true)) { 0 applied, 1 discarded, 2 delete it }
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "editors/editer_common.h"
#include "editors/frame_wnd.h"

class FieldMap;
class MapObject;

class EventEditer : public FWKZR {
 public:
  // Control ids.
  enum : int {
    kDirectionId = 0,
    kKindId = 1,
    kXId = 2,
    kYId = 3,
    kScriptId = 4,
    kRideId = 5,
    kTalkId = 6,
    kFaceId = 7,
    kSearchId = 8,
    kItemId = 10,
    kDayId = 12,
    kNightId = 13,
    kAppearId = 14,
    kAppearFlagId = 15,
    kAppearOnId = 16,
    kVanishId = 17,
    kVanishFlagId = 18,
    kVanishOnId = 19,
    kAttrId = 20,  // to 23
    kDoorId = 24,  // to 31
    kTreasureKindId = 32,
    kContainerId = 33,
    kChestId = 34,
    kContentId = 35,
    kOkId = 36,
    kCancelId = 37,
    kDeleteId = 38,
  };
  // What messageLoop returns.
  enum Result : int { kApplied = 0, kDiscarded = 1, kDeleted = 2 };

  EventEditer(kit::ui::Instance instance, FieldMap* map, MapObject* object);

  // Runs the window with text input on: kApplied after "ok", kDeleted after
  // a confirmed "delete", kDiscarded otherwise.
  int messageLoop(bool show) override;
  int onCommand(WParam wParam, LParam lParam) override;
  int onDestroy(WParam wParam, LParam lParam) override;
  int onLButtonDown(WParam wParam, LParam lParam) override;
  int onClose(WParam wParam, LParam lParam) override;

  // The script box's text for an event text: "\r\n" line breaks, without
  // the frame ("Init" first, "EOF" last) the event text has; nothing for an
  // empty event ("EOF" alone).
  static std::string scriptForBox(std::string_view event);
  // The event text for the script box's text: framed by "Init" and "EOF",
  // "\n" line breaks, and no empty lines (a run of n line breaks becomes
  // (n + 1) / 2 of them).
  static std::string eventFromBox(std::string_view box);

 private:
  void showStart(int ride, int talk, int search, int item);
  void showAttributes(int type, int word);
  void showFlag(Handle check, Handle edit, Handle button);
  // What the object cannot take (naming the field and its box), none when it can.
  editer::Problem problem() const;
  // Applies the window to the object; false (a box, nothing changed) for a
  // number it cannot take or a script the object file could not hold.
  bool apply();

  int rowY = 0;
  int x = 0;
  Handle xEdit, yEdit, directionCombo, kindCombo, scriptBox, rideEdit;
  Handle talkCheck, faceCheck, searchCheck, itemEdit, dayCheck, nightCheck;
  Handle appearCheck, appearEdit, appearButton, vanishCheck, vanishEdit, vanishButton;
  int attrLabel = -1;
  std::array<Handle, 4> attrChecks{};
  std::array<Handle, 8> doorChecks{};
  Handle treasureKindCombo, containerCombo, chestEdit, contentEdit;
  std::array<int, 4> treasureLabels{};
  FieldMap* map;
  int kindCount = 0;
  bool applied = false;
  bool discarded = false;
  bool deleted = false;
  MapObject* object;
  editer::ControlSnapshot shown;
};
