// PC: one registered character of the party roster. A Character with a job,
// a bag of up to eight items, the tavern flags of its roster entry, and the
// status blocks its base status is rebuilt from whenever something that feeds
// it changes: the growth of its level-ups, the bonuses of items and events,
// and its equipment. It also keeps the short status text the menus show.
#pragma once

#include <string>
#include <string_view>

#include "data/character.h"
#include "data/item_box.h"
#include "data/job.h"
#include "data/job_list.h"
#include "data/meta_status.h"

class Item;

class PC : public Character, public JobChangeMember {
 public:
  // The key doCommand answers: one level up.
  static constexpr char kLevelUpKey[] = "LvUP";
  // The key getObject answers with the bag.
  static constexpr char kItemBoxKey[] = "ItemBox";

  // No job, an empty bag, cleared blocks, side 0 and tag 0.
  PC();

  // --- virtual operations of Character ---------------------------------------
  // Each of these does what Character's does, then refreshes the status text;
  // setLv also has the job compute the next level's experience.
  void setLv(int level) override;
  void setSleep(int value, int turns) override;
  void setParalysis(int value, int turns) override;
  void setPanic(int value, int turns) override;
  void setPoison(int value, int amount) override;
  void setSeal(int actType, bool on) override;
  void setFog(int value) override;
  // The status rebuild: the base block from the bonus and growth blocks and
  // the equipment, then the effective block (pc_status.cpp).
  void calcStatus() override;
  // The battle state put back (Character::reset) and the growth, bonus and
  // both working blocks cleared.
  void reset() override;
  // "LvUP": levelUp, 0. Any other key (letter case counts): -1, nothing done.
  int doCommand(std::string_view key) override;
  // Stores the index; while the battle command is 1 (spell) it is also the
  // skill the battle menu reopens on.
  void setCmdIndex(int index) override;
  int getID() const override { return id_; }
  // "ItemBox": the bag; any other key: null.
  void* getObject(std::string_view key) override;

  // One level more (which refreshes the status text), then the rebuild.
  void levelUp();

  // --- battle actions, level-ups and registration (pc_action.cpp) -------------
  // Stores myIndex, then: a confused member fights by one of its job's
  // confusion scripts (its own action) or, when the job has none, by a plain
  // fight aimed at a random living member; command 6 uses the bag item of
  // slot cmdIndex (its use message and cost line, as for a skill); command 7
  // is equipAndFight (true); anything else is Character::setAct. A bag slot
  // without an item prepares nothing: false with an empty script.
  bool setAct(int myIndex, PlayerParty& party, MonsterParty& monsters) override;
  // Command 7: the bag item of slot cmdIndex is equipped, then the member
  // fights with its own action record; the script is
  // "Msg <name>は　<item>を　てにとった。" and the record's use message.
  void equipAndFight();
  // Whether the member can pay the thing's cost (its formula evaluated with
  // the member's values): HP above it, MP or the given gold at least it; any
  // other cost type: true.
  bool canPay(const Useable& thing, int gold);
  // False from level 99 on; otherwise the experience reaches the job's need
  // for the next level.
  bool checkEXP() override;
  // The growth block gains the growth, the maximum HP and MP the two gains,
  // then the rebuild (which gives attack and defence from strength and
  // agility as every rebuild does).
  void addGrowth(const MetaStatus& growth, int hpUp, int mpUp) override;
  // The growth of the level the member has just reached: the job's growth
  // for that level against the growth block. A stat that stands above the
  // job's curve (after a job change, or a lowered table) gets a growth below
  // 0, which pulls it back onto the curve.
  GrowthBlock levelGrowth();
  // The five stats of the growth block (strength, constitution, dexterity,
  // intelligence, luck).
  GrowthBlock getGrowthBlock() const;
  // A maximum HP or MP gain for the growth of constitution or intelligence:
  // 2 x growth - 2 plus a draw of 0 to 4, at least 0 and at most INT_MAX.
  static int drawMaxGain(int growth);
  // addGrowth with the five stats of a growth block.
  void addLevelGrowth(const GrowthBlock& growth, int hpUp, int mpUp);
  // Tests every entry of the job's learning list at the member's level (one
  // draw each, known or not) and learns the skills that pass and are not yet
  // known; returns how many were learned.
  int learnSkills();
  // Builds a new character in this roster entry: sex, job, name, level 0
  // with the experience that reaches the given level (kept within 1 to 99),
  // everything reset, no condition, an empty bag and no skills, then level
  // by level up to that level with the random growth of each; full HP and
  // MP, at the tavern and deletable. False, with nothing changed, for an entry at the
  // tavern, one that may not be remade, or a job the table lacks.
  bool registerNew(std::string_view name, int level, int jobId, int sex);

  // --- job change and roster services (pc_job_change.cpp) ----------------------
  // After a change of job: level 1, experience 0, the growth block of the
  // level-ups halved (the fixed rates every rebuild gives stay), maximum HP
  // and MP halved with HP and MP cut down to them, then the rebuild.
  void resetForJobChange();
  // Every equipped weapon, armour, shield, helmet and accessory taken off,
  // then the rebuild.
  void unequipJobKinds();
  // The entry may be deleted from the tavern roster: it carries nothing, is
  // on the tavern roster and may be remade.
  bool canDelete() const;
  // The experience still needed for the next level: -1 when the job has no
  // next level, else the next level's total minus the experience (0 or less
  // once it is reached).
  int getNextExpLeft() const;

  // --- roster and job --------------------------------------------------------
  void setID(int id) { id_ = id; }
  // 0 male, 1 female, other values a third kind.
  int getSex() const { return sex_; }
  // Stores the sex; a PC with a job loads the same job again, so the images
  // of the new sex are used. When the job has no usable picture for the new
  // sex (said in the job's error box) the PC keeps its sex: false.
  bool setSex(int sex);
  bool isInPub() const { return inPub_; }
  void setInPub(bool on) { inPub_ = on; }
  bool isDeletable() const { return deletable_; }
  void setDeletable(bool on) { deletable_ = on; }
  Job& getJob() { return job_; }
  const Job& getJob() const { return job_; }
  // Loads the job for this PC's sex and level; false (nothing changed, after
  // the job's error box) for a job the table does not have or whose picture
  // for the sex cannot be used.
  bool setJob(int jobId);
  // The PC's sex bit (1 << sex) is in sexMask and the job allows the item
  // type. A sex outside 0 to 30 has no bit and may neither equip nor use.
  bool canEquip(int itemType, int sexMask) const;
  bool canUse(int itemType, int sexMask) const;
  // The job's walking image for a direction and a frame.
  int getGraph(int direction, int frame) const { return job_.getGraph(direction, frame); }

  // --- bag (every change rebuilds the status) --------------------------------
  ItemBox& getItemBox() { return bag_; }
  const ItemBox& getItemBox() const { return bag_; }
  int getItemCount() const { return bag_.getCount(); }
  // Null outside 0 to count - 1.
  const Item* getItem(int slot) const { return bag_.getItem(slot); }
  // -1 when the PC does not carry it.
  int findItem(int itemId) const { return bag_.findItem(itemId); }
  // 0 when added; -1 when the bag holds 8 items or there is no such item. The
  // status is rebuilt either way.
  int addItem(int itemId);
  void delItem(int slot);
  void equip(int slot);
  void unequip(int slot);
  void unequipKind(int kind);
  // These three leave the status as it is.
  bool canRemove(int slot) const { return bag_.canRemove(slot); }
  std::string getItemName(int slot) const { return bag_.getItemName(slot); }
  // The field script of using the slot's item (ItemBox::useItem).
  std::string useItem(int slot) const { return bag_.useItem(slot); }

  // --- status ----------------------------------------------------------------
  MetaStatus& getGrowthStatus() { return growthStatus_; }
  const MetaStatus& getGrowthStatus() const { return growthStatus_; }
  MetaStatus& getBonusStatus() { return bonusStatus_; }
  const MetaStatus& getBonusStatus() const { return bonusStatus_; }
  // The base with the equipment applied, before strength and agility are
  // added (the equipment window shows its attack and defence).
  const MetaStatus& getEquipStatus() const { return equipStatus_; }
  // Character::setHp, then the status text. Returns the HP.
  int setHp(int hp);
  // The first that holds: "しに" (HP 0 or below), "ねる", "まひ", "らん",
  // "マホ" (spells sealed), "マヌ" (fog), "どく"; else the level in two
  // full-width digits (a blank before one digit, the last two of three).
  void setStatusLabel();
  const std::string& getStatusLabel() const { return statusLabel_; }
  // The skill last chosen as a spell in battle.
  int getLastSkill() const { return lastSkill_; }
  // The spell entry last chosen in the field menu.
  int getFieldSkillCursor() const { return fieldSkillCursor_; }
  void setFieldSkillCursor(int cursor) { fieldSkillCursor_ = cursor; }

  // --- JobChangeMember ---------------------------------------------------------
  int memberJob() const override { return job_.getID(); }
  int memberLevel() const override { return getLv(); }
  int memberSex() const override { return sex_; }
  bool memberHasItem(int itemId) const override { return bag_.findItem(itemId) != -1; }

 protected:
  // The status text follows the HP that damage and revive changed.
  void hpChanged() override { setStatusLabel(); }

 private:
  // The equipment of the bag applied to the equipment block (pc_status.cpp).
  void applyEquipment();
  void applyEquipEffects(const Item& item);
  void applyEquipEffect(const Item& item, int i);
  // The sex bit of the item masks; 0 for a sex outside 0 to 30.
  int sexBit() const;
  // The growth of the level just reached at registration: levelGrowth, the
  // MP gain drawn before the HP gain, then addGrowth.
  void growAtRegistration();

  int id_ = 0;
  int sex_ = 0;
  bool inPub_ = false;
  bool deletable_ = false;
  std::string statusLabel_;
  Job job_;
  ItemBox bag_;
  MetaStatus growthStatus_;
  MetaStatus bonusStatus_;
  MetaStatus preEquipStatus_;
  MetaStatus equipStatus_;
  int lastSkill_ = 0;
  int fieldSkillCursor_ = 0;
};
