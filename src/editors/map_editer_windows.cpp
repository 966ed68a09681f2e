#include "editors/map_editer_windows.h"

#include <string>

#include "editors/event_editer.h"
#include "editors/event_mod_editers.h"
#include "editors/map_editer.h"
#include "editors/map_saved_state.h"
#include "editors/map_writers.h"
#include "kit/message_box.h"

namespace {

constexpr char kAskTitle[] = "確認";
constexpr char kUnsaved[] = "保存していないマップの編集があります。\n";
constexpr char kLost[] = "（保存していない編集は失われます）";
// A save that keeps failing before a move that cannot be called off is
// tried this often; then the edits are let go, and the person told so.
constexpr int kSaveTries = 3;

// What the leave does, as the questions say it ("…ます", "…ますか？").
std::string actOf(MapLeave leave) {
  switch (leave) {
    case MapLeave::Reload:
      return "マップを読み直し";
    case MapLeave::Title:
      return "タイトルに戻り";
    case MapLeave::End:
      return "ゲームを終了し";
    case MapLeave::Move:
    case MapLeave::WalkOff:
      break;
  }
  return "マップを移動し";
}

// Writes every file of the map; true when all were written (a failure has
// shown its box).
bool saveEverything(MapEditer& editer, const FieldMap& map) {
  if (!map_writers::writeAll(map)) return false;
  editer.getSavedState().takeAll();
  return true;
}

}  // namespace

// The time of day does not choose the file: the objects go back into the file
// they were loaded from.
bool saveEditedMap(FieldMap& map, int) {
  return map_writers::saveAll(map) == map_writers::SaveResult::Saved;
}

void runMapStatusEditer(kit::ui::Instance instance, FieldMap& map) {
  map_writers::openMapStatus(instance, map);
}

void runMapObjectKindEditer(kit::ui::Instance instance, FieldMap& map) {
  Event_MODListEditer editer(instance, &map);
  editer.doModal();
}

int runEventEditer(kit::ui::Instance instance, FieldMap& map, MapObject& object) {
  EventEditer editer(instance, &map, &object);
  return editer.messageLoop(true);
}

bool askBeforeLeavingMap(MapEditer& editer, MapLeave leave) {
  const FieldMap* map = editer.getFieldMap();
  if (!map || !editer.hasUnsavedEdits()) return true;
  const std::string act = actOf(leave);
  if (leave == MapLeave::WalkOff || leave == MapLeave::End) {
    // The close box's question first: yes goes on without the edits; no
    // offers to save them first, and no again stays.
    if (kit::askYesNo(kAskTitle, kUnsaved + act + "ますか？" + kLost)) {
      editer.getSavedState().giveUp();
      return true;
    }
    const char* stay = leave == MapLeave::End ? "ゲームを続けます" : "移動しません";
    if (!kit::askYesNo(kAskTitle,
                       "すべて保存してから" + act + "ますか？\n（いいえ：" + stay + "）"))
      return false;
    return saveEverything(editer, *map);
  }
  // A script's move goes on whatever is answered: give the edits up, or
  // (the default) save them first.
  for (int i = 0; i < kSaveTries; ++i) {
    if (kit::askYesNo(kAskTitle, kUnsaved + act + "ます。保存していない編集を捨てますか？\n" +
                                     "（いいえ：すべて保存してから" + act + "ます）")) {
      editer.getSavedState().giveUp();
      return true;
    }
    if (saveEverything(editer, *map)) return true;
  }
  kit::showOkBox(kAskTitle, "マップの編集を保存できませんでした。\n" + std::string(kLost));
  editer.getSavedState().giveUp();
  return true;
}
