/*
 * Builds every game table by asking each for its instance, and drops them all again.
 */
#include "data/data_tables.h"

#include "data/attribute_table.h"
#include "data/condition_tables.h"
#include "data/effect_scripts.h"
#include "data/elements.h"
#include "data/item_list.h"
#include "data/item_type_list.h"
#include "data/job_list.h"
#include "data/skill_list.h"
#include "data/stun.h"

void buildDataTables() {
  // Order matters: ItemList takes item kinds from ItemTypeList, so the types are built before the
  // items.
  AttributeTable::getInstance();
  Elements::getInstance();
  Trans::getInstance();
  Curse::getInstance();
  Barrior::getInstance();
  Stun::getInstance();
  SkillList::getInstance();
  ItemTypeList::getInstance();
  ItemList::getInstance();
  JobList::getInstance();
}

// Runs in the reverse of the build order, then empties the shared script text, which no table
// instance holds.
void resetDataTables() {
  JobList::resetInstance();
  ItemList::resetInstance();
  ItemTypeList::resetInstance();
  SkillList::resetInstance();
  Stun::resetInstance();
  Barrior::resetInstance();
  Curse::resetInstance();
  Trans::resetInstance();
  Elements::resetInstance();
  sharedEffectScript().clear();
}
