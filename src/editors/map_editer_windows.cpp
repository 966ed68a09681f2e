#include "editors/map_editer_windows.h"

#include "shell/message_boxes.h"

void saveEditedMap(FieldMap&, int) {
  errorBox("マップの保存（MainMenuBar::saveAll）はまだ実装してません");
}

void runMapStatusEditer(kit::ui::Instance, FieldMap&) {
  errorBox("マップステータス編集（MapStatusEditer）はまだ実装してません");
}

void runMapObjectKindEditer(kit::ui::Instance, FieldMap&) {
  errorBox("マップオブジェクトの種類の編集（Event_MODListEditer）はまだ実装してません");
}

int runEventEditer(kit::ui::Instance, FieldMap&, MapObject&) {
  errorBox("イベント編集（EventEditer）はまだ実装してません");
  return 1;
}
