/*
 * Runs the dialog that edits one map object. The constructor lays out every control in fixed rows,
 * fills them from the object (or from defaults when there is none) and records a snapshot, so a
 * close can tell whether anything changed. showAttributes shows the person, door or treasure group
 * that fits the type and hides the rest; choosing another kind refills the start and attribute
 * boxes from that kind's defaults. On ok, problem checks the typed numbers and apply writes
 * everything back into the object. messageLoop turns the flags that ok, delete, cancel and close
 * set into a result code.
 */
#include "editors/event_editer.h"

#include "data/data_names.h"
#include "editors/editer_common.h"
#include "editors/map_object_names.h"
#include "field/field_map.h"
#include "field/map_object.h"
#include "kit/input.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"
#include "shell/text_replace.h"

namespace ui = kit::ui;
namespace names = mapobject_names;
using editer::kButtonStyle;
using editer::kCheckStyle;
using editer::kComboStyle;
using editer::kEditStyle;

namespace {

constexpr int kRowHeight = 26;
constexpr int kControlHeight = 24;
constexpr int kComboHeight = 130;
// Without the auto style a click does not tick the box by itself; onCommand flips it and then
// shows or hides the flag's edit box and button.
constexpr uint32_t kPlainCheckStyle = ui::style::Child | ui::style::Visible | ui::style::CheckBox;
constexpr uint32_t kScriptStyle = kEditStyle | ui::style::Multiline | ui::style::VScroll |
                                  ui::style::HScroll | ui::style::AutoVScroll |
                                  ui::style::AutoHScroll;
// The flag buttons hold their state in their own text: apply and the toggle compare the caption
// with kOnText.
constexpr char kOnText[] = "がオンの時";
constexpr char kOffText[] = "がオフの時";
// The game's event flags, treasure flags (a chest id) and the content ids a
// treasure word holds.
constexpr editer::Range kFlagRange{0, 255};
constexpr editer::Range kChestRange{-1, 255};
// The treasure content field is 9 bits wide; apply writes it into bits 12 to 20 of the word.
constexpr int kLastContent = 0x1FF;
// The step-on bits; -1 (every bit) lets the event start on foot and on every vehicle.
constexpr editer::Range kRideRange{-1, editer::kNoLimit};

// The index of the object's kind among the map's kinds; -1 when none of them.
int kindIndexOf(const FieldMap& map, const MapObject& o) {
  // Matches by pointer, so only a kind object the map itself holds is found.
  for (int i = 0; i < map.getKindCount(); ++i)
    if (map.getKind(i) == o.getMOD()) return i;
  return -1;
}

// True when a line "EOF" stands before the text's last line: the object file
// would end the event there and read the rest as further objects.
bool hasInnerEof(std::string_view event) {
  // Only lines ended by '\n' are tested, so a closing "EOF" as the last line passes:
  // "Init\nEOF\nX" gives true, "Init\nA\nEOF" false.
  size_t start = 0;
  while (start < event.size()) {
    size_t end = event.find('\n', start);
    if (end == std::string_view::npos) return false;
    if (event.substr(start, end - start) == "EOF") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

// The multiline box needs CR LF line ends; the Init header and EOF trailer are removed. For
// example, "Init\nA\nEOF" becomes "Init\r\nA\r\nEOF", then "A\r\nEOF", then "A".
std::string EventEditer::scriptForBox(std::string_view event) {
  std::string text(event);
  replaceAll(text, "\n", "\r\n");
  replaceAll(text, "Init\r\nEOF", "");
  replaceAll(text, "Init\r\n", "");
  replaceAll(text, "\r\nEOF", "");
  // An empty event as the object file gives it: nothing to show either.
  if (text == "EOF") text.clear();
  return text;
}

std::string EventEditer::eventFromBox(std::string_view box) {
  // Adds back the header and trailer that scriptForBox removed. An empty box gives "Init\n\nEOF",
  // which the blank-line replace folds into "Init\nEOF", and that shows as an empty box again.
  std::string text = "Init\n" + std::string(box) + "\nEOF";
  replaceAll(text, "\r\n", "\n");
  replaceAll(text, "\n\n", "\n");
  return text;
}

EventEditer::EventEditer(ui::Instance instance, FieldMap* map, MapObject* object)
    : FWKZR(instance, "イベント編集", 0, 0, 0),
      map(map),
      kindCount(map ? map->getKindCount() : 0),
      object(object) {
  // The +3 lowers the label text so that it lines up with the 24-high controls in the same 26-high
  // row.
  auto label = [&](int lx, int y, const std::string& text) { return addLabel(lx, y + 3, text); };
  auto edit = [&](int ex, int y, int w, int id) {
    return createEdit(ex, y, w, kControlHeight, id, "", kEditStyle);
  };
  auto check = [&](int cx, int y, int w, int id, const char* text, uint32_t style) {
    return createCheckBox(cx, y, w, kControlHeight, id, text, false, style);
  };
  auto combo = [&](int cx, int y, int w, int id, const auto& entries) {
    Handle c = createComboBox(cx, y, w, kComboHeight, id, kComboStyle);
    int i = 0;
    for (const auto& e : entries) insertComboString(c, e, i++);
    return c;
  };

  rowY = 0;
  label(10, rowY, "EventID:");
  label(192, rowY, object ? intToStr(object->getId()) : std::string());
  kindCombo = createComboBox(270, rowY, 234, kComboHeight, kKindId, kComboStyle);
  // List entry i is kind i of the map, so a selection index can be passed straight to getKind.
  for (int i = 0; i < kindCount; ++i) insertComboString(kindCombo, map->getKind(i)->getName(), i);
  rowY += kRowHeight;
  label(10, rowY, "座標：");
  xEdit = edit(62, rowY, 52, kXId);
  yEdit = edit(124, rowY, 52, kYId);
  label(186, rowY, "向き：");
  directionCombo = combo(238, rowY, 52, kDirectionId, names::kDirections);
  rowY += kRowHeight;
  label(26, rowY, "***** イベント起動方法 *****");
  rowY += kRowHeight;
  label(26, rowY, "乗る");
  rideEdit = edit(65, rowY, 39, kRideId);
  talkCheck = check(130, rowY, 52, kTalkId, "話す", kCheckStyle);
  faceCheck = check(182, rowY, 130, kFaceId, "向き変更", kCheckStyle);
  rowY += kRowHeight;
  searchCheck = check(26, rowY, 78, kSearchId, "調べる", kCheckStyle);
  label(114, rowY, "道具");
  itemEdit = edit(166, rowY, 52, kItemId);
  rowY += kRowHeight;
  label(26, rowY, "******** Flag設定 ********");
  rowY += kRowHeight;
  dayCheck = check(26, rowY, 78, kDayId, "昼", kCheckStyle);
  nightCheck = check(156, rowY, 78, kNightId, "夜", kCheckStyle);
  rowY += kRowHeight;
  appearCheck = check(26, rowY, 78, kAppearId, "出現", kPlainCheckStyle);
  appearEdit = edit(104, rowY, 52, kAppearFlagId);
  appearButton = createButton(156, rowY, 104, kControlHeight, kAppearOnId, kOffText, kButtonStyle);
  rowY += kRowHeight;
  vanishCheck = check(26, rowY, 78, kVanishId, "消滅", kPlainCheckStyle);
  vanishEdit = edit(104, rowY, 52, kVanishFlagId);
  vanishButton = createButton(156, rowY, 104, kControlHeight, kVanishOnId, kOffText, kButtonStyle);
  rowY += kRowHeight;
  attrLabel = label(26, rowY, "");
  rowY += kRowHeight;
  // Two columns of two rows: k % 2 picks the column and k / 2 the row, so boxes 0 and 1 share the
  // first row.
  for (int k = 0; k < 4; ++k)
    attrChecks[static_cast<size_t>(k)] =
        check(k % 2 ? 156 : 26, rowY + kRowHeight * (k / 2), 104, kAttrId + k,
              names::kAttributes[static_cast<size_t>(k)], kCheckStyle);
  const std::array<std::string, 8> doorNames = names::readDoorNames();
  // The door row, the first attribute row and the treasure controls all sit on the same rows;
  // showAttributes keeps just one group visible.
  for (int k = 0; k < 8; ++k)
    doorChecks[static_cast<size_t>(k)] = check(
        26 + 65 * k, rowY, 52, kDoorId + k, doorNames[static_cast<size_t>(k)].c_str(), kCheckStyle);
  treasureLabels[0] = label(26, rowY, "種類：");
  treasureKindCombo = combo(78, rowY, 78, kTreasureKindId, names::kTreasureKinds);
  treasureLabels[1] = label(182, rowY, "分類：");
  containerCombo = combo(234, rowY, 78, kContainerId, names::kContainers);
  // The box stands clear of its whole label.
  treasureLabels[2] = label(26, rowY + kRowHeight, "宝箱ID：");
  chestEdit = edit(94, rowY + kRowHeight, 78, kChestId);
  treasureLabels[3] = label(182, rowY + kRowHeight, "中身：");
  contentEdit = edit(234, rowY + kRowHeight, 78, kContentId);
  // Two rows are kept for the attribute area, the most that any of the groups uses.
  rowY += 2 * kRowHeight;
  label(10, rowY, "イベント内容：");
  rowY += kRowHeight;
  scriptBox = createEdit(10, rowY, 572, 208, kScriptId, "", kScriptStyle);
  rowY += 208 + kRowHeight;
  createButton(10, rowY, 78, kRowHeight, kOkId, "ok", kButtonStyle);
  createButton(114, rowY, 78, kRowHeight, kCancelId, "cancel", kButtonStyle);
  createButton(218, rowY, 78, kRowHeight, kDeleteId, "delete", kButtonStyle);
  setWindowSize(644, 650);

  // With no object, type -1 fits no group, so showAttributes hides them all.
  int type = -1;
  int word = 0;
  if (object) {
    const int kind = kindIndexOf(*map, *object);
    // An object without a kind gets the first; one whose kind the list
    // lacks shows none and keeps its own.
    ui::comboSelect(kindCombo, object->getMOD() ? kind : 0);
    ui::setWindowText(xEdit, intToStr(object->getInitX()));
    ui::setWindowText(yEdit, intToStr(object->getInitY()));
    ui::comboSelect(directionCombo, object->getInitDir());
    const StartMethod& s = object->getStartMethod();
    showStart(s.getRide(), s.getTalk(), s.getSearch(), s.getItem());
    ui::setChecked(dayCheck, object->isAppearDay());
    ui::setChecked(nightCheck, object->isAppearNight());
    // -1 stands for no flag; any other value ticks the box, and the number is shown even while the
    // box is hidden.
    ui::setChecked(appearCheck, object->getAppearFlag() != -1);
    ui::setWindowText(appearEdit, intToStr(object->getAppearFlag()));
    ui::setWindowText(appearButton, object->isAppearOn() ? kOnText : kOffText);
    ui::setChecked(vanishCheck, object->getDisappearFlag() != -1);
    ui::setWindowText(vanishEdit, intToStr(object->getDisappearFlag()));
    ui::setWindowText(vanishButton, object->isDisappearOn() ? kOnText : kOffText);
    ui::setWindowText(scriptBox, scriptForBox(object->getEvent()));
    type = object->getType();
    word = object->getAttr();
  } else {
    ui::comboSelect(kindCombo, 0);
  }
  // Runs after the boxes are set, so each flag's edit box and button show only when its box is
  // ticked.
  showFlag(appearCheck, appearEdit, appearButton);
  showFlag(vanishCheck, vanishEdit, vanishButton);
  showAttributes(type, word);
  // Taken last, once every control shows its first value, so the snapshot holds the state that
  // onClose compares with.
  shown.take(getControls());
}

void EventEditer::showStart(int ride, int talk, int search, int item) {
  ui::setWindowText(rideEdit, intToStr(ride));
  // Any nonzero talk value ticks talk; bit 1 ticks the facing box. Talk 1 ticks only talk, while 2
  // or 3 tick both.
  ui::setChecked(talkCheck, talk != 0);
  ui::setChecked(faceCheck, (talk & 2) != 0);
  ui::setChecked(searchCheck, search != 0);
  ui::setWindowText(itemEdit, intToStr(item));
}

void EventEditer::showFlag(Handle check, Handle edit, Handle button) {
  const int command = ui::isChecked(check) ? ui::show::Show : ui::show::Hide;
  ui::showWindow(edit, command);
  ui::showWindow(button, command);
}

void EventEditer::showAttributes(int type, int word) {
  // Things and persons share the attribute boxes.
  const bool person = type == MapObjectData::kThing || type == MapObjectData::kPerson;
  const bool door = type == MapObjectData::kDoor;
  const bool treasure = type == MapObjectData::kTreasure;
  editer::showBitChecks(attrChecks, person, word);
  editer::showBitChecks(doorChecks, door, word);
  for (Handle h : {treasureKindCombo, containerCombo, chestEdit, contentEdit})
    ui::showWindow(h, treasure ? ui::show::Show : ui::show::Hide);
  // Labels are not controls with handles, so they are hidden through the window's label list.
  for (int index : treasureLabels) getLabel(index)->setVisible(treasure);
  if (treasure) {
    ui::comboSelect(treasureKindCombo, names::treasureKind(word));
    ui::comboSelect(containerCombo, names::treasureBox(word));
    ui::setWindowText(chestEdit, intToStr(names::treasureIndex(word)));
    ui::setWindowText(contentEdit, intToStr(names::treasureContent(word)));
  }
  getLabel(attrLabel)->setText("************ 属性:" + names::typeName(type) + " ************");
  // The labels are changed through the window, so it is repainted for the changes to appear.
  ui::invalidate(getHwnd(), true);
}

int EventEditer::messageLoop(bool show) {
  kit::setTextInput(true);
  FrameWnd::messageLoop(show);
  kit::setTextInput(false);
  // onDestroy sets discarded on every close, so applied and then deleted are tested before it to
  // keep ok and delete from reading as a discard. With no flag set the result is kApplied.
  if (applied) return kApplied;
  if (deleted) return kDeleted;
  if (discarded) return kDiscarded;
  return kApplied;
}

int EventEditer::onCommand(WParam w, LParam l) {
  const int id = static_cast<int>(ui::loWord(w));
  const unsigned code = ui::hiWord(w);
  if (id == kKindId && code == ui::notify::SelChange) {
    // A new kind resets the start boxes and the attribute word to that kind's defaults; the object
    // is only changed in apply.
    const MapObjectData* kind = map->getKind(ui::comboSelection(kindCombo));
    if (kind) {
      const StartMethod& s = kind->getStartMethod();
      showStart(s.getRide(), s.getTalk(), s.getSearch(), s.getItem());
      showAttributes(kind->getType(), kind->getAttr());
    }
    return FWKZR::onCommand(w, l);
  }
  // Only clicks are handled below; every other notification goes straight to the base.
  if (code != ui::notify::Clicked) return FWKZR::onCommand(w, l);
  switch (id) {
    case kAppearId:
    case kVanishId: {
      const bool appear = id == kAppearId;
      const Handle box = appear ? appearCheck : vanishCheck;
      // The plain check style does not toggle itself, so the tick is flipped here.
      ui::setChecked(box, !ui::isChecked(box));
      showFlag(box, appear ? appearEdit : vanishEdit, appear ? appearButton : vanishButton);
      break;
    }
    case kAppearOnId:
    case kVanishOnId: {
      const Handle button = id == kAppearOnId ? appearButton : vanishButton;
      ui::setWindowText(button, ui::getWindowText(button) == kOnText ? kOffText : kOnText);
      break;
    }
    case kOkId:
      // When apply fails it has already shown the problem, and the window stays open.
      if (apply()) {
        applied = true;
        ui::destroyWindow(getHwnd());
      }
      break;
    case kCancelId:
      // Cancel asks every time, whether or not anything changed; onClose asks only on a change.
      if (ui::messageBox(getHwnd(), "編集の結果を破棄しますか？", "確認", ui::box::OkCancel) ==
          ui::answer::Ok) {
        discarded = true;
        ui::destroyWindow(getHwnd());
      }
      break;
    case kDeleteId:
      if (ui::messageBox(getHwnd(), "このイベントを削除しますか？", "確認", ui::box::YesNo) ==
          ui::answer::Yes) {
        deleted = true;
        ui::destroyWindow(getHwnd());
      }
      break;
    default:
      break;
  }
  return FWKZR::onCommand(w, l);
}

int EventEditer::onDestroy(WParam w, LParam l) {
  // Set however the window goes away; messageLoop gives applied and deleted priority over it.
  discarded = true;
  return FWKZR::onDestroy(w, l);
}

// Left clicks on the window itself stop here; the base handler never sees them.
int EventEditer::onLButtonDown(WParam, LParam) { return 0; }

int EventEditer::onClose(WParam w, LParam l) {
  // As "cancel": the object stays as it was, after asking when something changed.
  if (shown.differs(getControls()) && !editer::askDropEdits(getHwnd())) return 0;
  discarded = true;
  return FWKZR::onClose(w, l);
}

editer::Problem EventEditer::problem() const {
  using editer::numberProblem;
  // A map 20 tiles wide lets x run from 0 to 19; with no map the coordinates are bounded only by
  // that fallback.
  const int width = map ? map->getWidth() : editer::kNoLimit;
  const int height = map ? map->getHeight() : editer::kNoLimit;
  editer::Problem p;
  auto number = [&](const char* field, Handle box, editer::Range range, const char* note = "") {
    editer::firstProblem(p, box, numberProblem(field, ui::getWindowText(box), range, note));
  };
  number("座標のx", xEdit, {0, width - 1});
  number("座標のy", yEdit, {0, height - 1});
  number("乗る", rideEdit, kRideRange, "（-1は徒歩とすべての乗物）");
  number("道具", itemEdit, editer::itemIdRange(-1), "（-1は道具なし）");
  // An unticked flag is stored as -1 whatever its box holds, so its text is not checked.
  if (ui::isChecked(appearCheck)) number("出現のフラグ", appearEdit, kFlagRange);
  if (ui::isChecked(vanishCheck)) number("消滅のフラグ", vanishEdit, kFlagRange);
  // The treasure boxes count while they show: the type of the kind chosen.
  const MapObjectData* kind = map ? map->getKind(ui::comboSelection(kindCombo)) : nullptr;
  // The chosen kind's type comes first, then the object's own type; -1 skips the treasure checks.
  const int type = kind ? kind->getType() : object ? object->getType() : -1;
  if (type == MapObjectData::kTreasure) {
    number("宝箱ID", chestEdit, kChestRange, "（-1は宝箱IDなし）");
    // An item treasure's content is an item of the game.
    const bool item = ui::comboSelection(treasureKindCombo) == 0;
    number("中身", contentEdit,
           item ? editer::itemIdRange(0, kLastContent) : editer::Range{0, kLastContent});
  }
  return p;
}

bool EventEditer::apply() {
  const editer::Problem p = problem();
  if (!p.empty()) {
    editer::showProblem(p);  // the window stays, to be mended
    return false;
  }
  // The whole script: nothing of what was typed is cut off.
  const std::string event = eventFromBox(ui::getWindowText(scriptBox));
  // Runs after the number checks, so a number problem is reported first.
  if (hasInnerEof(event)) {
    editer::showProblem(
        {"イベント内容の途中に「EOF」だけの行は書けません。\n（マップのファイルでイベントの終わりに"
         "なります）",
         scriptBox});
    return false;
  }
  // With no object every check has passed but there is nothing to write into.
  if (!object) return true;
  MapObject& o = *object;
  // The start place is where the object stands while the map is edited, too.
  const int startX = editer::controlInt(xEdit);
  const int startY = editer::controlInt(yEdit);
  o.setInitX(startX);
  o.setInitY(startY);
  // The current position moves too, so the object stands on its new start while the map is edited.
  o.setPosition(startX, startY);
  const int direction = ui::comboSelection(directionCombo);
  // -1 (nothing chosen) leaves both directions as they were.
  if (direction >= 0) {
    o.setInitDir(direction);
    o.setDir(direction);
  }
  // No kind chosen (a map without kinds, a kind the list lacks): the object keeps its own.
  const MapObjectData* const oldKind = o.getMOD();
  // Read before setMOD, which copies the new kind's start method and attribute word into the
  // object and would overwrite these.
  const StartMethod ownStart = o.getStartMethod();
  const int ownWord = o.getAttr();
  const int kind = ui::comboSelection(kindCombo);
  // -1 or an index past the list keeps the old kind, which makes sameKind true.
  if (kind >= 0 && kind < kindCount) o.setMOD(map->getKind(kind));
  // The boxes show the object's own start and attribute word, or the
  // defaults of a kind chosen anew (which setMOD has just copied). What they
  // show as it was is kept as it was: a talk value of 2, a search value of
  // 2, bits past the boxes.
  const bool sameKind = o.getMOD() == oldKind;
  // The baseline the check boxes are compared against: the object's own values when the kind
  // stays, the new kind's defaults otherwise.
  const StartMethod old = sameKind ? ownStart : o.getStartMethod();
  StartMethod start;
  start.setRide(editer::controlInt(rideEdit));
  start.setTalk(names::talkValue(old.getTalk(), ui::isChecked(talkCheck), ui::isChecked(faceCheck)));
  // A search value kept ticked keeps its value (2 stays 2); a new tick gives 1 and no tick gives
  // 0.
  start.setSearch(editer::tickedValue(old.getSearch(), ui::isChecked(searchCheck)));
  start.setItem(editer::controlInt(itemEdit));
  o.setStartMethod(start);
  o.setAppearDay(ui::isChecked(dayCheck));
  o.setAppearNight(ui::isChecked(nightCheck));
  const bool appear = ui::isChecked(appearCheck);
  // An unticked flag is stored as -1, the value the constructor reads as no flag.
  o.setAppearFlag(appear ? editer::controlInt(appearEdit) : -1);
  o.setAppearOn(ui::getWindowText(appearButton) == kOnText);
  const bool vanish = ui::isChecked(vanishCheck);
  o.setDisappearFlag(vanish ? editer::controlInt(vanishEdit) : -1);
  o.setDisappearOn(ui::getWindowText(vanishButton) == kOnText);

  int word = sameKind ? ownWord : o.getAttr();
  // The type is read after setMOD, so a newly chosen kind decides which boxes give the word.
  switch (o.getType()) {
    case MapObjectData::kThing:
    case MapObjectData::kPerson:
      // Only the low bits the boxes stand for change; higher bits keep their old values.
      word = editer::tickedBits(attrChecks, word);
      break;
    case MapObjectData::kDoor:
      word = editer::tickedBits(doorChecks, word);
      break;
    case MapObjectData::kTreasure:
      // Each field replaced in place; bit 2 and the bits above 24 stay.
      word = names::withTreasureFields(word, ui::comboSelection(treasureKindCombo),
                                       editer::controlInt(chestEdit),
                                       ui::comboSelection(containerCombo));
      // Clears bits 12 to 20 and writes the content there: content 5 becomes 0x5000, and the mask
      // keeps it inside the 9-bit field.
      word = (word & ~(0x1FF << 12)) | (editer::controlInt(contentEdit) & 0x1FF) << 12;
      break;
    default:
      break;
  }
  o.setAttr(word);
  // The script is written last, once it has passed both checks.
  o.setEvent(event);
  return true;
}
