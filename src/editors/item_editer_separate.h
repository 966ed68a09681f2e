// The single-item editor: every field of one loaded item, with "前" and "次"
// to step through the table (wrapping at both ends) and "終了". The fields
// are applied to the item before another is shown and when the window goes;
// nothing is written to a file. Its use row shows what the item does when
// used (the effect's kind), when it may be used, its target kind and its
// element, all from the item; the effect's values are the item table's.
#pragma once

#include <array>

#include "editors/editer_common.h"
#include "editors/frame_wnd.h"

class AttributeTable;
class Elements;
class Item;
class ItemList;

class ItemEditerSeparate : public FWKZR {
 public:
  enum : int {
    kNameId = 1,
    kTypeId = 2,
    kEffectKindId = 20,  // + 4 k; its three texts 21 + 4 k to 23 + 4 k
    kNextId = 32,
    kEndId = 33,
    kPrevId = 34,
    // Controls the window only reads back.
    kSellId = 40,
    kBuyId,
    kNoDiscardId,
    kElementId,
    kUseEffectId,
    kTimingId,
    kTargetId,
    kVanishId,
    kUseSexId,  // three ids: male, female, the third kind
    kEquipValueId = kUseSexId + 3,
    kCurseId,
    kEquipSexId,  // three ids
  };

  ItemEditerSeparate(kit::ui::Instance instance, int itemIndex);

  int onCommand(WParam wParam, LParam lParam) override;
  // While a box holds what the item cannot take, asks whether to drop the
  // window's edits (OK: the item stays as it was) or go back (Cancel).
  int onClose(WParam wParam, LParam lParam) override;
  int onDestroy(WParam wParam, LParam lParam) override;

  // The index of the item shown.
  int getItemIndex() const { return index; }

 private:
  void showItem(int n);
  void apply();
  // What the item cannot take (naming the field and its box), none when all can.
  editer::Problem problem() const;

  Item* item = nullptr;
  int index = -1;
  ItemList* items;
  int idLabel = -1;
  Handle name;
  Handle type;
  Handle equipValue;
  std::array<Handle, 3> equipSex{};
  std::array<Handle, 3> useSex{};
  Handle vanishRate;
  Handle curse;
  Handle noDiscard;
  Handle sellPrice;
  Handle buyPrice;
  Handle element;
  Handle useEffect;
  Handle timing;
  Handle target;
  struct Effect {
    Handle kind;
    std::array<Handle, 3> args{};
  };
  std::array<Effect, 3> effects{};
  std::array<Handle, 3> buttons{};
  Elements* elements;
  AttributeTable* attributes;
};
