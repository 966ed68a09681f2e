// EquipCmd: the equipment window of one party member for one equipment part
// (weapon, armour, shield, helmet, accessory): the member's carried items of
// that part with the equipped one marked, "なにももたない" to hold nothing,
// and beside it the attack and defence the member's equipment gives. Drawn
// every frame at fixed screen places.
#pragma once

#include <string_view>

#include "menus/meta_cmd.h"

class PC;

class EquipCmd : public MetaCmd {
 public:
  static constexpr char kBadKey[] = "EquipCmd::setValue(std::string str,void *obj)";
  // The list item that holds nothing of the part.
  static constexpr int kHoldNothing = 8;

  EquipCmd() = default;

  // "EquipType" (a number 0 to 4): setEquipType, then the cursor on the
  // listed place of the equipped item of the part, or on "なにももたない"
  // when none is equipped. "TargetMember" (a number): the member. Any other
  // key is fatal.
  void setValuable(std::string_view key, const WindowValue& value) override;
  // The member's bag is bound first; cancel -2; decide or check: the chosen
  // item (0 to 7 a bag slot, 8 nothing) or -1 after turning a page; arrows
  // move the cursor (-1).
  int select(int member) override;
  // The frame, the contents and the cursor, every frame (the first two from
  // the kept picture while nothing of them changed).
  void Draw(bool active) override;
  // Its two boxes at their fixed places.
  void addCoverAreas(std::vector<kit::Rect>& areas) const override;
  // The attack and defence box and the list box, at their fixed places, the
  // title and the equipped mark.
  void DrawFrame() override;
  // The equipment's attack and defence, then the list.
  void DrawContents() override;

  // 0 weapon, 1 armour, 2 shield, 3 helmet, 4 accessory: the title, its
  // position, the kind "Equip_W" to "Equip_R" and the part 2 to 6. Any other
  // value changes nothing.
  void setEquipType(int type);
  int getEquipPart() const { return part_; }
  int getTargetMember() const { return member_; }
  void setTargetMember(int member) { member_ = member; }
  // The bound object, like MetaCmd::setObject.
  virtual void setObject(void* object) { MetaCmd::setObject(object); }

 private:
  // The target member; null outside the party.
  PC* target() const;
  // The bag slot of the member's equipped item of the part; -1 when none.
  int equippedSlot() const;

  int member_ = 0;
  int part_ = 2;
};
