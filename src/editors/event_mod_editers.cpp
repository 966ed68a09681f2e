#include "editors/event_mod_editers.h"

#include <algorithm>

#include "data/data_names.h"
#include "editors/editer_common.h"
#include "editors/map_object_names.h"
#include "field/field_map.h"
#include "field/map_object_data.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"

namespace ui = kit::ui;
namespace names = mapobject_names;
using editer::kButtonStyle;
using editer::kCheckStyle;
using editer::kComboStyle;
using editer::kEditStyle;

namespace {

constexpr char kTitle[] = "MaoObjectData編集";
constexpr int kRowHeight = 26;
constexpr int kControlHeight = 24;
constexpr int kComboHeight = 130;
// The list's name and image boxes keep 31 bytes, the kind window's 63.
constexpr int kListText = 32;
constexpr int kKindText = 64;
// The passability bit of the kind window's "OBJ " box (the four movement
// kinds are bits 0 to 3).
constexpr int kObjBit = 0x40;

// A name and an image name a kind file can hold: no separator in either,
// and the image a plain file name (or none). Shows the box that says why not.
std::string kindTextsProblem(const std::string& name, const std::string& image) {
  for (const auto& [field, text] : {std::pair{"名前", &name}, std::pair{"画像", &image}}) {
    std::string p = editer::cellTextProblem(field, *text);
    if (!p.empty()) return p;
  }
  if (image.empty() || isSafeFileName(image, MetaMapObject::kImageNameMax)) return {};
  return "画像「" + quoteForBox(image) + "」はファイルの名前に使えません。";
}

// The box that says a kind's image does not load (read again to know):
// nothing of that kind shows.
void reportMissingImage(MapObjectData& kind) {
  const std::string image = kind.getImageName();
  if (image.empty() || kind.loadImage(image) == 0) return;
  errorBox("画像「" + std::string(MetaMapObject::kObjectImageFolder) + image +
           "」が読み込めません（ファイルがないか、幅と高さより小さい画像です）。\n"
           "この種類の物は表示されません。");
}

// A text box's text as the kind window stores it (up to 63 bytes), or the
// kind's own text while the box still shows all of it.
std::string keptText(ui::Handle box, const std::string& stored) {
  const std::string shown = ui::getWindowText(box);
  return shown == stored ? stored : FrameWnd::getWindowText(box, kKindText);
}

bool checkKindTexts(const std::string& name, const std::string& image) {
  const std::string p = kindTextsProblem(name, image);
  if (p.empty()) return true;
  errorBox(p);
  return false;
}

}  // namespace

// ---- the list ------------------------------------------------------------------

Event_MODListEditer::Event_MODListEditer(ui::Instance instance, FieldMap* map)
    : FWKZR(instance, kTitle, 0, 0, ui::style::VScroll), instance(instance), map(map) {
  setFont("FixedSys");
  const int columnX[4] = {0, 26, 208, 390};
  addLabel(columnX[0] + 2, 5, "ID");
  addLabel(columnX[1] + 2, 5, "名前");
  addLabel(columnX[2] + 2, 5, "画像");
  rowY = kRowHeight;
  for (int i = 0; i < kRows; ++i) {
    Row& r = rows[static_cast<size_t>(i)];
    r.idLabel = addLabel(columnX[0] + 2, rowY + 5, "");
    r.name = createEdit(columnX[1], rowY, 182, kRowHeight, kNameId + i, "", kEditStyle);
    r.image = createEdit(columnX[2], rowY, 182, kRowHeight, kImageId + i, "", kEditStyle);
    r.edit = createButton(columnX[3], rowY, 26, kRowHeight, kEditId + i, "編", kButtonStyle);
    rowY += kRowHeight;
  }
  fillRows(0);
  setWindowSize(442, rowY + 52);
  setVScrollRange(0, kLastFirst, 1);
}

void Event_MODListEditer::showKind(int row) {
  const Row& r = rows[static_cast<size_t>(row)];
  const int k = first + row;
  getLabel(r.idLabel)->setText(intToStr(k));
  const MapObjectData* kind = k < map->getKindCount() ? map->getKind(k) : nullptr;
  // Setting a box's text tells no one, so no row is applied by a refill.
  ui::setWindowText(r.name, kind ? kind->getName() : std::string());
  ui::setWindowText(r.image, kind ? kind->getImageName() : std::string());
}

void Event_MODListEditer::fillRows(int position) {
  first = std::clamp(position, 0, kLastFirst);
  for (int i = 0; i < kRows; ++i) showKind(i);
  ui::invalidate(getHwnd(), true);
}

void Event_MODListEditer::applyRow(int row) {
  const Row& r = rows[static_cast<size_t>(row)];
  const int k = first + row;
  MapObjectData* kind = map->getKind(k);
  if (!kind) return;
  const std::string name = FrameWnd::getWindowText(r.name, kListText);
  const std::string image = FrameWnd::getWindowText(r.image, kListText);
  if (!checkKindTexts(name, image)) {
    showKind(row);  // the boxes show the kind as it stays
    return;
  }
  if (map->getKindCount() <= k) {
    map->setKindCount(k + 1);
    // A kind made here is an object of one cell until its window says more:
    // of size 0 its objects would neither show nor be picked.
    if (kind->getWidth() < 1 || kind->getHeight() < 1) kind->setSize(1, 1);
  }
  kind->setId(k);
  kind->setName(name);
  if (image != kind->getImageName() || kind->getGraph(0) == -1) kind->loadImage(image);
}

int Event_MODListEditer::onCommand(WParam w, LParam l) {
  const int id = static_cast<int>(ui::loWord(w));
  const unsigned code = ui::hiWord(w);
  const int row = id % kRows;
  const int column = id / kRows;
  const int k = first + row;
  if (column == kEditId / kRows && code == ui::notify::Clicked) {
    {
      Event_MODEditer editer(instance, map->getKind(k), k);
      editer.doModal();
    }
    if (map->getKindCount() <= k) map->setKindCount(k + 1);
    fillRows(first);
  } else if (column == kNameId / kRows || column == kImageId / kRows) {
    if (code == ui::notify::SetFocus) editFocus = true;
    if (code == ui::notify::KillFocus) {
      editFocus = false;
      // An image name typed in this box: said once the box is left.
      if (imageTypedRow == row) reportImage(row);
      imageTypedRow = -1;
    }
    if (code == ui::notify::Update && editFocus) {
      applyRow(row);
      if (column == kImageId / kRows) imageTypedRow = row;
    }
  }
  return FWKZR::onCommand(w, l);
}

void Event_MODListEditer::reportImage(int row) {
  const int k = first + row;
  if (k < map->getKindCount())
    if (MapObjectData* kind = map->getKind(k)) reportMissingImage(*kind);
}

int Event_MODListEditer::onVScroll(WParam w, LParam l) {
  FWKZR::onVScroll(w, l);
  fillRows(getVScrollPos());
  return 0;
}

// ---- one kind --------------------------------------------------------------------

Event_MODEditer::Event_MODEditer(ui::Instance instance, MapObjectData* kind, int id)
    : FWKZR(instance, kTitle, 50, 50, 0), kind(kind), id(id), doorNames(names::readDoorNames()) {
  setFont("FixedSys");
  kind->setId(id);
  const StartMethod& start = kind->getStartMethod();
  auto row = [](int r) { return 8 + kRowHeight * (r - 1); };
  auto label = [&](int x, int r, const std::string& text) { return addLabel(x, row(r) + 3, text); };
  auto check = [&](int x, int r, int w, int cid, const char* text, bool ticked) {
    return createCheckBox(x, row(r), w, kControlHeight, cid, text, ticked, kCheckStyle);
  };
  auto edit = [&](int x, int r, int w, int cid, const std::string& text) {
    return createEdit(x, row(r), w, kControlHeight, cid, text, kEditStyle);
  };

  label(26, 1, formatStr("MOD_ID:%d", id));
  label(26, 2, "名前:");
  nameEdit = edit(68, 2, 130, kNameId, kind->getName());  // clear of its label
  // A slot without a kind yet (size 0) offers the smallest size an object has.
  label(26, 3, "幅:");
  widthEdit = edit(52, 3, 26, kWidthId, intToStr(std::max(kind->getWidth(), 1)));
  label(104, 3, "高:");
  heightEdit = edit(130, 3, 26, kHeightId, intToStr(std::max(kind->getHeight(), 1)));
  label(26, 4, "種別");
  typeCombo = createComboBox(78, row(4), 78, kComboHeight, kTypeId, kComboStyle);
  for (int t = 0; t < 4; ++t)
    insertComboString(typeCombo, names::kTypes[static_cast<size_t>(t)], t);
  ui::comboSelect(typeCombo, kind->getType());
  label(260, 4, "画像");
  imageEdit = edit(312, 4, 182, kImageId, kind->getImageName());

  label(26, 5, "*************進入可*************");
  label(390, 5, "当り判定:");
  for (int k = 0; k < 4; ++k)
    moveChecks[static_cast<size_t>(k)] =
        check(26 + 52 * k, 6, 52, kMoveId + k, names::kMoves[static_cast<size_t>(k)],
              kind->canEnter(1 << k));
  objCheck = check(234, 6, 52, kObjId, "OBJ ", kind->canEnter(kObjBit));
  // Wide enough for every mask ("-2147483648").
  hitMaskEdit = edit(390, 6, 96, kHitMaskId, intToStr(kind->getHitMask()));

  label(26, 7, "****************** 開始方法 ******************");
  label(26, 8, "乗る:");
  for (int k = 0; k < 4; ++k)
    rideChecks[static_cast<size_t>(k)] =
        check(78 + 78 * k, 8, 78, kRideId + k, names::kMoves[static_cast<size_t>(k)],
              (start.getRide() >> k) & 1);
  talkCheck = check(26, 9, 52, kTalkId, "話す", start.getTalk() != 0);
  faceCheck = check(78, 9, 130, kFaceId, "向き変更", (start.getTalk() & 2) != 0);
  searchCheck = check(208, 9, 78, kSearchId, "調べる", start.getSearch() != 0);
  label(286, 9, "道具:");
  itemEdit = edit(338, 9, 52, kItemId, intToStr(start.getItem()));

  label(26, 10, "******************          ******************");
  attrLabel = label(182, 10, "");
  for (int k = 0; k < 4; ++k)
    attrChecks[static_cast<size_t>(k)] = check(k % 2 ? 156 : 26, 11 + k / 2, 104, kAttrId + k,
                                               names::kAttributes[static_cast<size_t>(k)], false);
  for (int k = 0; k < 8; ++k)
    doorChecks[static_cast<size_t>(k)] =
        check(26 + 39 * k, 11, 39, kDoorId + k, doorNames[static_cast<size_t>(k)].c_str(), false);
  kindLabel = label(26, 11, "種類：");
  containerCombo = createComboBox(78, row(11), 65, kComboHeight, kContainerId, kComboStyle);
  for (int k = 0; k < 8; ++k)
    insertComboString(containerCombo, names::kContainers[static_cast<size_t>(k)], k);
  treasureKindCombo = createComboBox(156, row(11), 65, kComboHeight, kTreasureKindId, kComboStyle);
  for (int k = 0; k < 4; ++k)
    insertComboString(treasureKindCombo, names::kTreasureKinds[static_cast<size_t>(k)], k);
  idLabel = label(26, 12, "宝ID：");
  treasureIdEdit = edit(104, 12, 52, kTreasureIdId, "");
  rowY = row(13);

  showAttributes(kind->getType(), kind->getAttr());
  setWindowSize(520, rowY + 52);
}

void Event_MODEditer::showAttributes(int type, int word) {
  const bool person = type == MapObjectData::kThing || type == MapObjectData::kPerson;
  const bool door = type == MapObjectData::kDoor;
  const bool treasure = type == MapObjectData::kTreasure;
  editer::showBitChecks(attrChecks, person, word);
  editer::showBitChecks(doorChecks, door, word);
  for (Handle h : {treasureKindCombo, treasureIdEdit, containerCombo})
    ui::showWindow(h, treasure ? ui::show::Show : ui::show::Hide);
  getLabel(kindLabel)->setVisible(treasure);
  getLabel(idLabel)->setVisible(treasure);
  if (treasure) {
    ui::comboSelect(treasureKindCombo, names::treasureKind(word));
    ui::setWindowText(treasureIdEdit, intToStr(names::treasureIndex(word)));
    ui::comboSelect(containerCombo, names::treasureBox(word));
  }
  getLabel(attrLabel)->setText("属性：" + names::typeName(type));
  ui::invalidate(getHwnd(), true);
}

int Event_MODEditer::onCommand(WParam w, LParam l) {
  if (static_cast<int>(ui::loWord(w)) == kTypeId && ui::hiWord(w) == ui::notify::SelChange)
    showAttributes(ui::comboSelection(typeCombo), 0);
  return FWKZR::onCommand(w, l);
}

editer::Problem Event_MODEditer::problem() const {
  editer::Problem p;
  // The name and the image each checked alone, to name the box at fault.
  editer::firstProblem(p, nameEdit,
                       kindTextsProblem(FrameWnd::getWindowText(nameEdit, kKindText), ""));
  editer::firstProblem(p, imageEdit,
                       kindTextsProblem("", FrameWnd::getWindowText(imageEdit, kKindText)));
  auto number = [&](const char* field, Handle box, editer::Range range, const char* note = "") {
    editer::firstProblem(p, box, editer::numberProblem(field, ui::getWindowText(box), range, note));
  };
  // An object is 1 to 256 cells wide and high (its image is cut to that size).
  constexpr editer::Range kSize{1, FieldMap::kGridSize};
  number("幅", widthEdit, kSize);
  number("高", heightEdit, kSize);
  number("当り判定", hitMaskEdit, editer::kAnyNumber);
  number("道具", itemEdit, editer::itemIdRange(-1), "（-1は道具なし）");
  if (ui::comboSelection(typeCombo) == MapObjectData::kTreasure)
    number("宝ID", treasureIdEdit, {-1, 255}, "（-1は宝箱IDなし）");
  return p;
}

int Event_MODEditer::onClose(WParam w, LParam l) {
  const editer::Problem p = problem();
  if (!p.empty()) {
    if (!editer::askDiscard(getHwnd(), p)) return 0;
    discarded = true;
  }
  return FWKZR::onClose(w, l);
}

int Event_MODEditer::onDestroy(WParam w, LParam l) {
  if (!discarded) {
    apply();
    reportMissingImage(*kind);
  }
  return FWKZR::onDestroy(w, l);
}

void Event_MODEditer::apply() {
  // What the window shows as the kind had it is kept as read, bits and
  // values it has no box for too, so that a window left unchanged changes
  // nothing.
  const std::string image = keptText(imageEdit, kind->getImageName());
  // Bits the boxes do not show stay as they were (entry bits -1 admit every
  // movement, and stay -1 while every box is ticked).
  int enter = editer::tickedBits(moveChecks, kind->getEnterMask());
  enter = ui::isChecked(objCheck) ? enter | kObjBit : enter & ~kObjBit;
  const int width = editer::controlInt(widthEdit);
  const int height = editer::controlInt(heightEdit);
  const int oldType = kind->getType();
  const int type = ui::comboSelection(typeCombo) >= 0 ? ui::comboSelection(typeCombo) : oldType;

  // A type changed starts from an empty word, as its boxes were cleared.
  const int oldWord = type == oldType ? kind->getAttr() : 0;
  int attr = 0;
  if (type == MapObjectData::kThing || type == MapObjectData::kPerson) {
    attr = editer::tickedBits(attrChecks, oldWord);
  } else if (type == MapObjectData::kDoor) {
    attr = editer::tickedBits(doorChecks, oldWord);
  } else if (type == MapObjectData::kTreasure) {
    // The window has no box for the content: a treasure kind keeps its own.
    attr = names::withTreasureFields(oldWord, ui::comboSelection(treasureKindCombo),
                                     editer::controlInt(treasureIdEdit),
                                     ui::comboSelection(containerCombo));
  }

  const StartMethod& old = kind->getStartMethod();
  StartMethod start;
  // Step-on bits past the four boxes (more vehicles) stay as they were.
  start.setRide(editer::tickedBits(rideChecks, old.getRide()));
  start.setTalk(names::talkValue(old.getTalk(), ui::isChecked(talkCheck), ui::isChecked(faceCheck)));
  start.setSearch(editer::tickedValue(old.getSearch(), ui::isChecked(searchCheck)));
  start.setItem(editer::controlInt(itemEdit));
  const int hitMask = editer::controlInt(hitMaskEdit);
  const std::string name = keptText(nameEdit, kind->getName());
  kind->set(id, image, enter, width, height, type, attr, start, hitMask, name);
}
