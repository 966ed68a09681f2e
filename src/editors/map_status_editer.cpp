#include "editors/map_status_editer.h"

#include <algorithm>

#include "data/data_names.h"
#include "data/party_pointers.h"
#include "editors/editer_common.h"
#include "editors/map_shape_change.h"
#include "field/field_map.h"
#include "field/map_destination.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"

namespace ui = kit::ui;
using editer::kButtonStyle;
using editer::kEditStyle;

namespace {

constexpr uint32_t kPlainCheckStyle = ui::style::Child | ui::style::Visible | ui::style::CheckBox;
constexpr uint32_t kListStyle = ui::style::Child | ui::style::Visible | ui::style::DropDownList;
constexpr int kEditHeight = 20;
// Edit texts are read as the window always read them: at most 127 bytes.
constexpr int kTextBuffer = 128;
constexpr int kMaxSize = FieldMap::kGridSize;
// A map's cells, and the times of day.
constexpr editer::Range kSizeRange{1, kMaxSize};
constexpr editer::Range kCellRange{0, kMaxSize - 1};
constexpr editer::Range kTimeRange{0, 223};

const char* const kExitTypes[] = {"通常", "落下", "歪み"};
const char* const kCarriageLevels[] = {"使用不可", "アクセス可", "並び替え可"};

// A name that becomes a file or folder name: empty, or one plain component.
std::string fileNameProblem(const std::string& field, const std::string& name) {
  std::string p = editer::cellTextProblem(field, name);
  if (!p.empty() || name.empty() || isSafeFileName(name, FieldMap::kNameMax)) return p;
  return field + "「" + quoteForBox(name) + "」はファイルやフォルダの名前に使えません。";
}

// The fields of the forbidden edit: separated by commas and blanks.
std::vector<std::string> forbiddenFields(const std::string& text) {
  std::vector<std::string> fields;
  std::string field;
  for (char c : text + ",") {
    if (c == ',' || c == ' ') {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  return fields;
}

}  // namespace

MapStatusEditer::MapStatusEditer(ui::Instance instance, FieldMap* map)
    : FWKZR(instance, "マップステータス変更", ui::kDefaultPosition, ui::kDefaultPosition, 0),
      map(map) {
  createTopControls();
  createControls();
  createButtons();
  // Wide enough for every label and box; the y below the buttons and two rows high.
  setWindowSize(kWidth, rowY + 2 * rowHeight);
  // Where the last one was closed; the first of the run where the toolkit puts it.
  if (lastPlace) {
    const ui::Rect r = ui::getWindowRect(getHwnd());
    ui::moveWindow(getHwnd(), lastPlace->left, lastPlace->top, r.width(), r.height(), true);
  }
  shown.take(getControls());
}

int MapStatusEditer::onDestroy(WParam w, LParam l) {
  lastPlace = ui::getWindowRect(getHwnd());
  return FWKZR::onDestroy(w, l);
}

ui::Handle MapStatusEditer::addCheck(int y, int id, const char* label, bool ticked, int x,
                                     int width, uint32_t extraStyle) {
  // Wide enough for its text in the toolkit's font, so no label is cut off.
  width = std::max(width, getTextWidth(label) + 14);
  return createCheckBox(x, y, width, rowHeight, id, label, ticked, kPlainCheckStyle | extraStyle);
}

ui::Handle MapStatusEditer::addEditAt(int x, int y, int width, int id, const std::string& value) {
  return createEdit(x, y, width, kEditHeight, id, value, kEditStyle);
}

std::string MapStatusEditer::text(Handle edit) const {
  return FrameWnd::getWindowText(edit, kTextBuffer);
}

void MapStatusEditer::createTopControls() {
  const FieldMap& m = *map;
  rowY = 0;
  addLabel(10, rowY + 3, "マップ名:" + m.getMapName());
  rowY += rowHeight;
  // Every box stands right of its whole label ("x:256" and "y:256" included).
  // The label says whole what a negative id means, its bracket closed.
  addLabel(10, rowY + 3, "マップID(負は建物の中)");
  mapIdEdit = addEditAt(190, rowY, 44, kMapIdId, intToStr(m.getID()));
  rowY += rowHeight;
  addLabel(10, rowY + 3, formatStr("x:%d", m.getWidth()));
  widthEdit = addEditAt(58, rowY, 44, kWidthId, intToStr(m.getWidth()));
  addLabel(120, rowY + 3, formatStr("y:%d", m.getHeight()));
  heightEdit = addEditAt(168, rowY, 44, kHeightId, intToStr(m.getHeight()));
  rowY += rowHeight + 5;
}

void MapStatusEditer::createControls() {
  const FieldMap& m = *map;
  encountCheck = addCheck(rowY, kEncountId, "敵が出現する", m.isEncount());
  rowY += rowHeight;
  teleportCheck = addCheck(rowY, kTeleportId, "テレポート使用可", m.canTeleport());
  rowY += rowHeight;
  escapeCheck = addCheck(rowY, kEscapeId, "脱出効果使用可", m.canEscape());
  rowY += rowHeight;

  addLabel(10, rowY + 3, "ループ");
  outsideEdit = addEditAt(74, rowY, 44, kOutsideId, intToStr(m.getOutsideKind()));
  exitTypeCombo = createComboBox(153, rowY, 88, 110, kExitTypeId, editer::kComboStyle);
  for (int i = 0; i < 3; ++i) insertComboString(exitTypeCombo, kExitTypes[i], i);
  ui::comboSelect(exitTypeCombo, m.getExitType());
  rowY += rowHeight;
  const LocatePoint& exit = m.getExitPoint();
  exitMapEdit = addEditAt(10, rowY, 132, kExitMapId, exit.getMapName());
  exitXEdit = addEditAt(153, rowY, 44, kExitXId, intToStr(exit.getX()));
  exitYEdit = addEditAt(208, rowY, 44, kExitYId, intToStr(exit.getY()));
  rowY += rowHeight;

  maskUsedCheck = addCheck(rowY, kMaskUsedId, "マスクを使用する", m.isMaskUsed());
  rowY += rowHeight;
  for (int i = 0; i < FieldMap::kMaskImages; ++i) {
    maskNameEdits[static_cast<size_t>(i)] =
        addEditAt(10, rowY, 132, kMaskNameId + i, m.getMaskName(i));
    rowY += rowHeight;
  }

  spellSealedCheck = addCheck(rowY, kSpellSealedId, "呪文使用不可", m.isSpellSealed());
  rowY += rowHeight;
  addLabel(10, rowY + 3, "馬車の扱い");
  carriageCombo = createComboBox(98, rowY, 132, 132, kCarriageId, kListStyle);
  for (int i = 0; i < 3; ++i) insertComboString(carriageCombo, kCarriageLevels[i], i);
  ui::comboSelect(carriageCombo, m.getCarriageLevel());
  rowY += rowHeight;
  vehicleCheck = addCheck(rowY, kVehicleId, "乗物を使えるか", m.getVehicleFlag() != 0);
  rowY += rowHeight;
  addLabel(10, rowY + 3, "フロア名：");
  rowY += rowHeight;
  floorEdit = addEditAt(10, rowY, 308, kFloorId, m.getFloorName());
  rowY += rowHeight;
  coordCheck = addCheck(rowY, kCoordId, "座標表示可能", m.isCoordShown());
  rowY += rowHeight;
  timeFlowCheck = addCheck(rowY, kTimeFlowId, "時間経過する", m.isTimeFlow());
  rowY += rowHeight;
  addLabel(32, rowY + 3, "固定時間:");
  fixedTimeEdit = addEditAt(110, rowY, 66, kFixedTimeId, intToStr(m.getFixedTime()));
  rowY += rowHeight;
  addLabel(32, rowY + 3, "時間別イベントファイルの使用:");
  rowY += rowHeight;
  dayEventCheck = addCheck(rowY, kDayEventId, "昼：", m.hasDayEvent(), 10, 44, ui::style::LeftText);
  nightEventCheck =
      addCheck(rowY, kNightEventId, "夜：", m.hasNightEvent(), 76, 44, ui::style::LeftText);
  rowY += rowHeight;
  addLabel(10, rowY + 3, "BGM :");
  bgmEdit = addEditAt(66, rowY, 198, kBgmId, m.getBGM());
  rowY += rowHeight;
  addLabel(10, rowY + 3, "禁止:");
  std::string forbidden;
  for (int i = 0; i < m.getForbiddenCount(); ++i) {
    if (i) forbidden += ',';
    forbidden += intToStr(m.getForbidden(i));
  }
  forbiddenEdit = addEditAt(66, rowY, 198, kForbiddenId, forbidden);
  rowY += rowHeight;
}

void MapStatusEditer::createButtons() {
  createButton(10, rowY, 60, rowHeight, kOkId, "OK", kButtonStyle);
  createButton(92, rowY, 60, rowHeight, kCancelId, "Cancel", kButtonStyle);
  rowY += rowHeight;
}

int MapStatusEditer::onCommand(WParam w, LParam) {
  const int id = static_cast<int>(ui::loWord(w));
  if (ui::hiWord(w) != ui::notify::Clicked) return 0;
  switch (id) {
    case kOkId:
      if (apply()) ui::destroyWindow(getHwnd());
      break;
    case kCancelId:
      errorBox("キャンセルします");
      ui::destroyWindow(getHwnd());
      break;
    case kEncountId:
    case kTeleportId:
    case kEscapeId:
    case kMaskUsedId:
    case kSpellSealedId:
    case kVehicleId:
    case kCoordId:
    case kTimeFlowId:
    case kDayEventId:
    case kNightEventId: {
      const Handle box = ui::getControl(getHwnd(), id);
      ui::setChecked(box, !ui::isChecked(box));
      break;
    }
    default:
      break;
  }
  return 0;
}

int MapStatusEditer::onClose(WParam w, LParam l) {
  // As Cancel, but only after asking when something was typed or ticked.
  if (shown.differs(getControls()) && !editer::askDropEdits(getHwnd())) return 0;
  return FWKZR::onClose(w, l);
}

editer::Problem MapStatusEditer::problem() const {
  using editer::numberProblem;
  const struct {
    const char* field;
    Handle edit;
    editer::Range range;
  } numbers[] = {
      {"マップID", mapIdEdit, editer::kAnyNumber},   {"x（幅）", widthEdit, kSizeRange},
      {"y（高さ）", heightEdit, kSizeRange},         {"ループ", outsideEdit, editer::kAnyNumber},
      {"出口のx", exitXEdit, kCellRange},           {"出口のy", exitYEdit, kCellRange},
      {"固定時間", fixedTimeEdit, kTimeRange},
  };
  editer::Problem p;
  for (const auto& n : numbers)
    editer::firstProblem(p, n.edit, numberProblem(n.field, text(n.edit), n.range));
  // The whole list is read: no number at its end is cut off.
  editer::firstProblem(p, forbiddenEdit, forbiddenProblem(ui::getWindowText(forbiddenEdit)));
  editer::firstProblem(p, floorEdit, editer::cellTextProblem("フロア名", text(floorEdit)));
  editer::firstProblem(p, bgmEdit, fileNameProblem("BGM", text(bgmEdit)));
  editer::firstProblem(
      p, exitMapEdit,
      fileNameProblem("出口のマップ名", cutText(text(exitMapEdit), LocatePoint::kMaxMapName)));
  for (int i = 0; i < FieldMap::kMaskImages; ++i) {
    const Handle mask = maskNameEdits[static_cast<size_t>(i)];
    editer::firstProblem(p, mask, fileNameProblem(formatStr("マスク%d", i), text(mask)));
  }
  if (!p.empty()) return p;
  // A bounded map's outside kind must be one of its tile kinds, or the map
  // would not load again.
  const int outside = strToInt(text(outsideEdit));
  if (outside >= map->getTileKindCount())
    return {formatStr("ループ（外側のタイル）%dはこのマップのタイルにありません。", outside),
            outsideEdit};
  const MapShape from = shapeOf(*map);
  MapShape to = from;
  to.width = strToInt(text(widthEdit));
  to.height = strToInt(text(heightEdit));
  to.loop = outside < 0;
  const bool resized = to.width != from.width || to.height != from.height;
  if (resized || to.loop != from.loop) {
    // Nothing that stands on the map may be left outside it.
    const std::string left = shapeChangeProblem(*map, to, gParty);
    if (!left.empty()) {
      const std::string change =
          resized ? formatStr("マップの大きさを幅%d、高さ%dにできません。", to.width, to.height)
                  : std::string("マップをループしないマップにできません。");
      return {change + "\n" + left, resized ? widthEdit : outsideEdit};
    }
  }
  return exitProblem(to);
}

editer::Problem MapStatusEditer::exitProblem(const MapShape& shape) const {
  // The exit's cell must lie on its target map, as the game checks when the
  // party walks off; a map that cannot be read (not made yet) is allowed. An
  // exit to this map itself meets it in its new shape.
  const std::string exitMap = cutText(text(exitMapEdit), LocatePoint::kMaxMapName);
  if (exitMap.empty()) return {};
  const PlannedMapShape saved(map->getMapName(), shape);
  MapShape target;
  if (!readMapShape(exitMap, target).empty()) return {};
  const int x = strToInt(text(exitXEdit));
  const int y = strToInt(text(exitYEdit));
  int placedX = x, placedY = y;
  if (placeOnMap(target, placedX, placedY)) return {};
  return {"出口のx、y：" + cellRefusedText(exitMap, target, x, y), exitXEdit};
}

bool MapStatusEditer::apply() {
  const editer::Problem p = problem();
  if (!p.empty()) {
    editer::showProblem(p);  // the window stays, the boxes as typed, to be mended
    return false;
  }
  FieldMap& m = *map;
  m.setID(strToInt(text(mapIdEdit)));
  m.resize(strToInt(text(widthEdit)), strToInt(text(heightEdit)));
  m.setEncount(ui::isChecked(encountCheck));
  m.setCanTeleport(ui::isChecked(teleportCheck));
  m.setCanEscape(ui::isChecked(escapeCheck));
  m.setOutsideKind(strToInt(text(outsideEdit)));
  LocatePoint& exit = m.getExitPoint();
  exit.setMapName(text(exitMapEdit));
  exit.setX(strToInt(text(exitXEdit)));
  exit.setY(strToInt(text(exitYEdit)));
  // A box showing no entry (a value it has none for) keeps the value.
  if (ui::comboSelection(exitTypeCombo) >= 0) m.setExitType(ui::comboSelection(exitTypeCombo));
  m.setMaskUsed(ui::isChecked(maskUsedCheck));
  for (int i = 0; i < FieldMap::kMaskImages; ++i)
    m.setMaskName(i, text(maskNameEdits[static_cast<size_t>(i)]));
  m.setSpellSealed(ui::isChecked(spellSealedCheck));
  if (ui::comboSelection(carriageCombo) >= 0) m.setCarriageLevel(ui::comboSelection(carriageCombo));
  m.setVehicleFlag(ui::isChecked(vehicleCheck) ? 1 : 0);
  m.setFloorName(text(floorEdit));
  m.setCoordShown(ui::isChecked(coordCheck));
  m.setTimeFlow(ui::isChecked(timeFlowCheck));
  m.setFixedTime(strToInt(text(fixedTimeEdit)));
  m.setBGM(text(bgmEdit));
  m.setDayEvent(ui::isChecked(dayEventCheck));
  m.setNightEvent(ui::isChecked(nightEventCheck));
  m.clearForbidden();
  for (int n : parseForbidden(ui::getWindowText(forbiddenEdit))) m.addForbidden(n);
  applied = true;
  return true;
}

std::string MapStatusEditer::forbiddenProblem(const std::string& text) {
  for (const std::string& field : forbiddenFields(text)) {
    if (field.empty()) continue;
    std::string p = editer::numberProblem("禁止", field, editer::kNonNegative);
    if (!p.empty()) return p;
  }
  return {};
}

std::vector<int> MapStatusEditer::parseForbidden(const std::string& text) {
  std::vector<int> out;
  for (const std::string& field : forbiddenFields(text))
    if (!field.empty()) out.push_back(strToInt(field));
  return out;
}
