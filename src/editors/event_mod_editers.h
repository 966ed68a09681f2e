// The map-object kind editors. Event_MODListEditer lists the object kinds of
// the edited map 20 rows at a time; a kind's name and image are typed in
// place and apply while typing, and "編" opens Event_MODEditer on that row's
// kind, which edits every field of it and applies when it closes. Both write
// into the map's kinds in memory only; the save-all writes the kind file.
// Names and image names that a kind file could not hold (a comma, a blank, a
// line end; an image name that is no plain file name) are refused at input;
// so are number boxes that hold no number or one the kind cannot take (a
// width or height outside 1..256, a chest id outside -1..255, an item the
// game does not have). A kind whose image cannot be read (missing, or
// smaller than its width and height) is reported: its objects would not show.
//
// Entry point: Event_MODListEditer list(instance, &map); list.doModal();
#pragma once

#include <array>
#include <string>

#include "editors/editer_common.h"
#include "editors/frame_wnd.h"

class FieldMap;
class MapObjectData;

class Event_MODListEditer : public FWKZR {
 public:
  static constexpr int kRows = 20;
  // The last kind index a first row may show (64 kinds, 20 rows).
  static constexpr int kLastFirst = 44;
  // Row i's controls: name edit kNameId + i, image edit kImageId + i, "編" kEditId + i.
  enum : int { kNameId = 20, kImageId = 40, kEditId = 60 };

  Event_MODListEditer(kit::ui::Instance instance, FieldMap* map);

  int onCommand(WParam wParam, LParam lParam) override;
  int onVScroll(WParam wParam, LParam lParam) override;

  // The kind index the first row shows.
  int getFirst() const { return first; }

 private:
  struct Row {
    int idLabel = -1;
    Handle name;
    Handle image;
    Handle edit;
  };
  void fillRows(int position);
  void applyRow(int row);
  // Says so when the row's kind has an image name but no image loaded.
  void reportImage(int row);
  void showKind(int row);

  kit::ui::Instance instance;
  int rowY = 0;
  int first = 0;
  bool editFocus = false;
  int imageTypedRow = -1;  // the row whose image name is being typed
  FieldMap* map;
  std::array<Row, kRows> rows{};
};

class Event_MODEditer : public FWKZR {
 public:
  // Control ids.
  enum : int {
    kNameId = 1,
    kImageId = 2,
    kWidthId = 3,
    kHeightId = 4,
    kMoveId = 5,  // to 8: "徒歩", "船　", "飛低", "飛高"
    kObjId = 9,
    kHitMaskId = 10,
    kTypeId = 11,
    kRideId = 13,  // to 16
    kTalkId = 17,
    kFaceId = 18,
    kSearchId = 19,
    kItemId = 20,
    kAttrId = 21,  // to 24
    kDoorId = 25,  // to 32
    kTreasureKindId = 33,
    kTreasureIdId = 34,
    kContainerId = 35,
  };

  // Edits kind slot id of a map (its id becomes the index).
  Event_MODEditer(kit::ui::Instance instance, MapObjectData* kind, int id);

  int onCommand(WParam wParam, LParam lParam) override;
  // A name, image name or number the kind could not hold: asks whether to
  // drop the edits (the kind stays as it was) or go back to the window.
  int onClose(WParam wParam, LParam lParam) override;
  // A close applies the window to the kind, unless its edits were dropped:
  // each box changed sets its own value, and what the window shows as the
  // kind has it (or has no box for) stays as it was. An image that does not
  // load then is reported.
  int onDestroy(WParam wParam, LParam lParam) override;
  // What the kind cannot take (naming the field and its box), none when it can.
  editer::Problem problem() const;

  const std::array<std::string, 8>& getDoorNames() const { return doorNames; }

 private:
  // Shows the controls of the type's attribute word: the four attribute
  // boxes (things and persons), the eight door boxes (doors) or the treasure
  // controls (treasures).
  void showAttributes(int type, int word);
  void apply();

  MapObjectData* kind;
  int id;
  int rowY = 0;
  std::array<std::string, 8> doorNames;
  Handle nameEdit, imageEdit, widthEdit, heightEdit, typeCombo, hitMaskEdit, objCheck;
  std::array<Handle, 4> moveChecks{};
  std::array<Handle, 4> rideChecks{};
  Handle talkCheck, faceCheck, searchCheck, itemEdit;
  int attrLabel = -1;
  std::array<Handle, 4> attrChecks{};
  std::array<Handle, 8> doorChecks{};
  Handle treasureKindCombo, treasureIdEdit, containerCombo;
  int kindLabel = -1;
  int idLabel = -1;
  bool discarded = false;
};
