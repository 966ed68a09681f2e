// PlayerParty: the one object that holds the game state a save book records
// and everything the running game keeps between frames: the main-loop mode,
// the roster of registered characters and the party's members, gold, the
// bank and the item storage, event and map-object flags, the monster book,
// the current map and position, the time of day and play time, vehicles and
// teleport destinations, music, the keyboard state and the window-frame
// colour. The entry function builds it once and keeps it for the whole run.
//
// The operations are split by responsibility: player_party.cpp (construction,
// money, flags, time, settings), player_party_members.cpp (roster, members
// and the rules over them), player_party_keys.cpp, player_party_music.cpp,
// player_party_walking.cpp (positions, formations, steps and drawing) and
// player_party_book.cpp (the save books).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/pc.h"
#include "data/setting.h"
#include "data/teleport_list.h"
#include "data/vehicle_list.h"
#include "field/locate_point.h"
#include "kit/surface.h"
#include "shell/draw_helpers.h"
#include "shell/inside_settings.h"

class Item;

class PlayerParty {
 public:
  static constexpr int kMaxMembers = 8;
  static constexpr int kMaxOutside = 4;
  static constexpr int kWalkers = 4;
  static constexpr int kFlagCount = 256;
  static constexpr int kDepositCapacity = 256;
  static constexpr int kGoldMax = 99999;
  // Roster entries the tavern looks through for a free or deletable one.
  static constexpr int kPubEntries = 16;
  // The time of day runs 0 to 223; night from 128.
  static constexpr int kDayLength = 224;
  static constexpr int kNightStart = 128;
  // The most monster kinds the monster parameter file may declare.
  static constexpr int kMaxMonsterKinds = 9999;
  // The longest music file name, in bytes.
  static constexpr size_t kMaxBgmName = 128;
  static constexpr char kMonsterParamPath[] = "GameData/MonsterData/MonsterParam.csv";
  static constexpr char kCasketPath[] = "GameData/PlayerCharacter/Casket.bmp";
  static constexpr char kCarriageFrontPath[] = "GameData/PlayerCharacter/CarriageF.bmp";
  static constexpr char kCarriageBackPath[] = "GameData/PlayerCharacter/CarriageB.bmp";
  static constexpr char kBgmFolder[] = "GameData/EffectData/BGM/";
  // The book's cell on line 2, for a box about what it names:
  // "ぼうけんのしょ（新しいゲームではGameData/System/DefaultSave.csv）の2行目の" + cell.
  static std::string bookLineTwoCell(std::string_view cell);
  static constexpr char kPoisonDeathText[] = "は　しんでしまった！";

  // The eight key roles, in the order of the key map.
  enum KeyRole {
    kKeyUp,
    kKeyDown,
    kKeyRight,
    kKeyLeft,
    kKeyDecide,
    kKeyCancel,
    kKeyCheck,
    kKeySetup
  };
  static constexpr int kKeyRoles = 8;
  using KeyMap = std::array<int, kKeyRoles>;
  // Up 200, down 208, right 205, left 203, decide 45 (X), cancel 44 (Z),
  // check 31 (S), setup 57 (Space).
  static constexpr KeyMap kDefaultKeyMap = {200, 208, 205, 203, 45, 44, 31, 57};
  // Escape asks whether to end the program.
  static constexpr int kEscapeKey = 1;

  // Window-frame colours.
  static constexpr kit::Color kFrameWhite = kit::rgb(255, 255, 255);
  static constexpr kit::Color kFrameDead = kit::rgb(255, 119, 99);
  static constexpr kit::Color kFrameHurt = kit::rgb(79, 223, 75);
  static constexpr kit::Color kFrameNight = kit::rgb(63, 191, 255);

  // Save books.
  static constexpr int kBookCount = 3;
  static constexpr char kSaveFolder[] = "GameData/save";
  static constexpr char kDefaultSavePath[] = "GameData/System/DefaultSave.csv";
  // The most roster entries a book may hold.
  static constexpr int kMaxRoster = 256;
  // The longest start and revival event name, in bytes.
  static constexpr size_t kMaxEventName = 64;
  // What load does with a book that cannot be opened or read.
  enum class BookFailure {
    Fatal,     // the fatal box, as the title screen expects
    ErrorBox,  // the same text in an error box; false, the party unchanged
  };

  // The three ways the party is shown and moved on a map.
  enum class Formation { Walking, Carriage, Vehicle };

  // Reads the vehicle list and the teleport list (each fatal when missing),
  // clears the keys and sets the default key map, reads the number of
  // monster kinds from the first cell of the monster parameter file (fatal
  // "MonsterParamが開けませんでした。" when missing), loads the coffin and the
  // two carriage halves (each fatal when missing) and makes the carriage
  // reachable but not following (carriage level 1). No roster yet.
  PlayerParty();
  virtual ~PlayerParty();
  PlayerParty(const PlayerParty&) = delete;
  PlayerParty& operator=(const PlayerParty&) = delete;

  // --- roster and members (player_party_members.cpp) ---------------------------
  // A new roster of n characters (0 for a negative n) with PC ids 0 to n - 1;
  // the old roster and the members go (member counts 0).
  void allocRoster(int n);
  // Null for an id outside the roster.
  PC* getPC(int pcId) const;
  int getPCCount() const { return static_cast<int>(roster_.size()); }
  // Null outside 0 to memberCount - 1.
  PC* getMember(int index) const;
  // Member slot 0 to 7 becomes roster entry pcId; false (nothing changed)
  // when either is outside its range.
  bool setMember(int slot, int pcId);
  int getMemberCount() const { return memberCount_; }
  int getMemberCountOutside() const { return outsideCount_; }
  // Clamped to 0 to 8, and 0 to 4 (and not above the member count).
  void setMemberCount(int n);
  void setMemberNum(int n);
  // Joins the walking group at its end (or the carriage when four walk);
  // nothing with eight members or an id outside the roster; without the
  // carriage a fifth is dropped again.
  void addMember(int pcId);
  // The members after index move up; nothing with one member left or an
  // index outside the party.
  void deleteMember(int index);
  void swapMembers(int a, int b);
  // Living carriage members are swapped into the first places, at most
  // four; the members outside become those moved (none when none lives).
  void fillOutside();
  // 8 with the carriage, else 4.
  int getMaxMembers() const { return carriageOwned_ ? kMaxMembers : kMaxOutside; }
  // -1 when no member has that PC id.
  int findMember(int pcId) const;
  int getHeroID() const { return heroId_; }
  void setHeroID(int id) { heroId_ = id; }
  const std::string& getHeroName() const { return heroName_; }
  void setHeroName(std::string_view name) { heroName_ = name; }
  // The member whose PC id is the hero's, else the first member (null with
  // no member).
  PC* getHero() const;
  // -1 when the hero is not a member.
  int getHeroIndex() const;
  bool isCarriageFollowing() const { return carriageOwned_ && carriageFollows_; }
  bool isCarriageAvailable() const { return carriageOwned_ && carriageAvailable_; }
  // The members a battle can reach: all when the carriage follows, else those outside.
  int getFollowingMemberCount() const;
  // All when the carriage can be reached on this map, else those outside.
  int getAvailableMemberCount() const;
  // The index of living member number n (from 0); -1 when there are not
  // that many, or n is outside 0 to memberCount - 1.
  int getLivingMemberIndex(int n) const;
  int getLivingCountOutside() const;
  int getLivingFollowingCount() const;
  // Every member a battle can reach is dead or paralysed; the same over the
  // members outside the carriage.
  bool isAllDown() const;
  bool isAllDownOutside() const;
  // The member at index can choose a command and none before it can.
  bool isFirstCommandable(int index) const;
  void calcSpeeds();
  // After a battle: the battle conditions cleared (poison, paralysis and
  // curse stay) and the status text refreshed, for every member.
  void clearConditions();
  void addExpToLiving(int exp);
  // After each step: each member's paralysis wears off by one.
  void stepConditions();
  int countPubWaiting() const;
  // Of roster entries 0 to 15: the first deletable one at the tavern and not
  // a member ("[CanDeletePCID]"); the first deletable one not at the tavern
  // and not a member ("[CanRemakePCID]"). -1 when none.
  int findDeletablePubEntry() const;
  int findFreeRosterEntry() const;
  // The first key in that member's bag that opens the lock; null when none
  // or the member does not exist.
  const Item* findKey(int lockBits, int member) const;
  // The first reachable member carrying such a key; -1 when none.
  int findKeyHolder(int lockBits) const;
  bool hasItem(int itemId) const;
  // Some member carries fewer than 8 items.
  bool canTakeItem() const;
  // A cost of kind 6 (HP), 9 (MP) or 40 (gold), the formula evaluated for
  // the member at that index (member 0 for an index outside the party).
  // canPayCost: HP above the cost, MP or gold at least the cost, any other
  // kind true. payCost takes it.
  bool canPayCost(int kind, std::string_view formula, int member) const;
  void payCost(int kind, std::string_view formula, int member);
  // Escape level -1: true; 0: false; else true when the level margin rule
  // holds, otherwise the escape chance is drawn.
  bool checkEscape(int escapeLevel) const;
  // False while the encounter guard runs and the leader's level is at least
  // level; else true when the vehicle allows encounters and they are on.
  bool canEncounter(int level) const;
  // A member outside the carriage is poisoned; when none is, the poison
  // step count starts again.
  bool isPoisoned();
  // Every fifth step: each living poisoned member outside loses its poison
  // value of HP; a member that dies adds its name, "は　しんでしまった！" and
  // a line end to message. True on a damage step.
  bool stepPoison(std::string& message);
  // After the party was wiped: half the gold, the hero (else member 0) to the
  // front and revived with full HP and MP, battle conditions, paralysis and
  // poison cleared.
  void reviveHero();

  // --- money, bank and storage (player_party.cpp) ------------------------------
  int getGold() const { return gold_; }
  // At most 99999; no lower bound.
  void setGold(int gold);
  void addGold(int v);
  void decGold(int v);
  int getBankGold() const { return bankGold_; }
  void addBankGold(int v);
  void decBankGold(int v);
  // False (nothing stored) when 256 items are stored.
  bool addDeposit(int itemId);
  // False for a place outside the storage; else the later items move up.
  bool removeDeposit(int index);
  // -1 for a place outside the storage.
  int getCloakItem(int place) const;
  int getCloakItemCnt() const { return depositCount_; }

  // --- flags, book, time and state ---------------------------------------------
  // Outside 0 to 255: an event flag reads false, a map-object flag true, and
  // setting either is ignored.
  bool getEventFlag(int n) const;
  void setEventFlag(int n, bool on);
  bool getMOFlag(int n) const;
  void setMOFlag(int n, bool on);
  // The 256 event flags themselves (the map editor's flag page).
  uint8_t* getFlagArray() { return eventFlags_.data(); }
  bool hasMonsDic() const { return hasMonsterBook_; }
  void setMonsDic(bool on) { hasMonsterBook_ = on; }
  int getMonsNum() const { return static_cast<int>(defeatCount_.size()); }
  // Defeats of a monster kind; 0 for a kind outside the file's count, and
  // counting one there is ignored.
  int getMonsDic(int monsterId) const;
  void addDefeatCount(int monsterId);
  bool hasAdvNote() const { return advNoteOwned_; }
  void setAdvNote(bool on) { advNoteOwned_ = on; }
  bool hasCarriage() const { return carriageOwned_; }
  void setCarriage(bool on) { carriageOwned_ = on; }
  int getMode() const { return mode_; }
  void setMode(int mode) { mode_ = mode; }
  int getTime() const { return timeOfDay_; }
  void setTime(int time) { timeOfDay_ = time; }
  int& getTimeRef() { return timeOfDay_; }
  bool isDaytime() const { return timeOfDay_ < kNightStart; }
  int getTimePhase() const { return timeOfDay_ / 32; }
  // One tick on, 223 wrapping to 0; returns the new time.
  int advanceTime();
  // Once per frame: the milliseconds since the last tick added to play time.
  void updatePlayTime();
  void setPlayClock(uint32_t ms) { lastTick_ = ms; }
  int getPlayTime() const { return playTime_; }
  void setPlayTime(int ms) { playTime_ = ms; }
  const std::string& getInitEvent() const { return initEvent_; }
  void setInitEvent(std::string_view name) { initEvent_ = name; }
  const std::string& getDeadResEvent() const { return deadResEvent_; }
  void setDeadResEvent(std::string_view name) { deadResEvent_ = name; }
  int getSaveNo() const { return saveNo_; }
  void setSaveNo(int book) { saveNo_ = book; }
  const std::string& getRestartMap() const { return restartMap_; }
  void setRestartMap(std::string_view name) { restartMap_ = name; }
  int getRestartX() const { return restartX_; }
  void setRestartX(int x) { restartX_ = x; }
  int getRestartY() const { return restartY_; }
  void setRestartY(int y) { restartY_ = y; }
  const LocatePoint& getIndoorPoint() const { return indoorPoint_; }
  const LocatePoint& getOutdoorPoint() const { return outdoorPoint_; }
  void setIndoorPoint(std::string_view mapName, int mapId, int x, int y);
  void setOutdoorPoint(std::string_view mapName, int mapId, int x, int y);
  // The crossing points as the save book was loaded or last written.
  void restoreIndoorPoint() { indoorPoint_ = indoorPointLoaded_; }
  void restoreOutdoorPoint() { outdoorPoint_ = outdoorPointLoaded_; }
  // The crossing points of now become the ones a wipe-out restores: called
  // when a book has been written with them.
  void keepCrossingPoints() {
    indoorPointLoaded_ = indoorPoint_;
    outdoorPointLoaded_ = outdoorPoint_;
  }
  const std::string& getMapName() const { return mapName_; }
  int getMapID() const { return mapId_; }
  int getWarpTo() const { return warpTo_; }
  void setWarpTo(int destination) { warpTo_ = destination; }
  int getEscapeChosen() const { return escapeChosen_; }
  void setEscapeChosen(int chosen) { escapeChosen_ = chosen; }
  bool isBlackOut() const { return blackOut_; }
  void setBlackOut(bool on) { blackOut_ = on; }
  bool isVisible() const { return visible_; }
  void setVisible(bool on) { visible_ = on; }
  bool isEditMode() const { return editMode_; }
  void setEditMode(bool on) { editMode_ = on; }
  bool isActive() const { return windowActive_; }
  void setActive(bool on) { windowActive_ = on; }
  bool isDebugInfo() const { return debugOverlay_; }
  void setDebugInfo(bool on) { debugOverlay_ = on; }
  bool isEncountersOff() const { return encountersOff_; }
  void setEncountersOff(bool on) { encountersOff_ = on; }
  bool isScriptWait() const { return scriptWait_; }
  void setScriptWait(bool on) { scriptWait_ = on; }
  // Steps left of a scripted walk.
  int getAutoWalk() const { return scriptSteps_; }
  void setAutoWalk(int steps) { scriptSteps_ = steps; }
  // The held mask value; -1 none.
  int getMaskConst() const { return maskHold_; }
  void setMaskConst(int mask) { maskHold_ = mask; }
  // The map object being pushed; -1 none.
  int getPushedObject() const { return pushedObject_; }
  void setPushedObject(int object) { pushedObject_ = object; }
  // Steps of the encounter guard; a negative count is stored as 0.
  void setHolyWalk(int steps) { holyWalkSteps_ = steps < 0 ? 0 : steps; }
  // Per step: true on the step the guard runs out.
  bool stepHolyWalk();
  bool isResistBarrier() const { return resistBarrier_; }
  void setResistBarrier(bool on) { resistBarrier_ = on; }
  bool isSkipStepEvent() const { return skipStepEvent_; }
  void setSkipStepEvent(bool on) { skipStepEvent_ = on; }
  VehicleList& getVehicleList() { return vehicles_; }
  const VehicleList& getVehicleList() const { return vehicles_; }
  TeleportList& getTeleportList() { return teleports_; }
  const TeleportList& getTeleportList() const { return teleports_; }
  // -1 on foot.
  int getRideIndex() const { return vehicles_.getRideIndex(); }
  void setVehicleChanged(bool changed) { vehicles_.setChanged(changed); }
  // The map window's party marker: each call one step of a 32-call blink,
  // shown for the second 16.
  bool blinkMarker();

  // --- per-book settings and internal settings --------------------------------
  Setting& getSetting() { return setting_; }
  const Setting& getSetting() const { return setting_; }
  int getMsgSpeed() const { return setting_.getMsgSpeed(); }
  // Item choice of the speed window.
  void setMsgSpeed(int choice) { setting_.setMsgSpeed(choice); }
  int getFieldMemory() const { return setting_.getFieldMemory(); }
  void setFieldMemory(int memory) { setting_.setFieldMemory(memory); }
  int getBattleMemory() const { return setting_.getBattleMemory(); }
  void setBattleMemory(int memory) { setting_.setBattleMemory(memory); }
  bool isFieldPageKept() const { return setting_.getFieldMemory() >= 1; }
  bool isFieldCursorKept() const { return setting_.getFieldMemory() >= 2; }
  bool keepsBattlePage() const { return setting_.getBattleMemory() >= 1; }
  bool keepsBattleCursor() const { return setting_.getBattleMemory() >= 2; }
  // Book -1: the current book. False when it could not be written.
  bool saveSetting(int book);
  InsideSettings& getInsideSettings() { return insideSettings_; }
  const InsideSettings& getInsideSettings() const { return insideSettings_; }
  // Church price formula 0 to 2 ("" outside).
  std::string getSettingText(int i) const { return insideSettings_.getChurchPrice(i); }
  bool getInsideSecondFlag() const { return insideSettings_.isKeepDefendOnBack(); }
  // The member's first turn flag or the keep-defend setting.
  bool keepsDefendOnBack(int member) const;
  int getBattleInputMode() const { return insideSettings_.getBattleInputMode(); }
  bool isExpShared() const { return insideSettings_.isExpShared(); }

  // --- keyboard (player_party_keys.cpp) ------------------------------------------
  // Once per frame and in every waiting loop: the keys read again (the
  // previous states kept). A failed read is fatal; Escape asks whether to end
  // the program; otherwise window events are handled and a closed window
  // ends the program. Returns 0.
  int updateKeys();
  // 3 just pressed, 2 held, -1 just released, 0 up (also for a code outside
  // 0 to 255).
  int getKeyState(int code) const;
  int getUpKey() const { return keyMap_[kKeyUp]; }
  int getDownKey() const { return keyMap_[kKeyDown]; }
  int getRightKey() const { return keyMap_[kKeyRight]; }
  int getLeftKey() const { return keyMap_[kKeyLeft]; }
  int getDecideKey() const { return keyMap_[kKeyDecide]; }
  int getCancelKey() const { return keyMap_[kKeyCancel]; }
  int getCheckKey() const { return keyMap_[kKeyCheck]; }
  int getSetupKey() const { return keyMap_[kKeySetup]; }
  void setKeyMap(const KeyMap& codes) { keyMap_ = codes; }

  // --- walking, formations and drawing (player_party_walking.cpp) --------------
  // Directions: 0 up, 1 left, 2 down, 3 right. Walking position 0 is the
  // leader; the carriage has a front (formation point 0) and a back (1).
  // The leader's cell; unless the view is held, the view takes it too.
  int getX() const { return walkerX_[0]; }
  int getY() const { return walkerY_[0]; }
  void setX(int x);
  void setY(int y);
  // The cell of walking position 0 to 3; -1 for any other position.
  int getMemberX(int i) const;
  int getMemberY(int i) const;
  // Ignored for a position outside 0 to 3.
  void setMemberX(int i, int x);
  void setMemberY(int i, int y);
  // Entry 0 to 4 of the walking directions: 0 the leader's step, 1 to 3 the
  // positions behind, 4 the leader's facing. -1 (get) or ignored (set)
  // outside 0 to 4.
  int getDir(int i) const;
  void setDir(int i, int dir);
  int getLeaderDir() const { return walkerDir_[0]; }
  void setLeaderDir(int dir) { walkerDir_[0] = dir; }
  void setLeaderFacing(int dir) { walkerDir_[kWalkers] = dir; }
  // While held, a step moves the members behind the leader one cell on (so
  // they walk into the leader's cell one after another) and leaves the
  // leader's own cell as it is: boarding a vehicle, whose cell the party
  // never leaves. Boarding (setRide) and placing the party end it.
  void holdLeader(bool held) { leaderHeld_ = held; }
  bool isLeaderHeld() const { return leaderHeld_; }
  // The view stays where it is while the party moves (script "ViewConst").
  void setViewConst(bool held) { viewHeld_ = held; }
  bool isViewConst() const { return viewHeld_; }
  int getViewX() const { return viewX_; }
  int getViewY() const { return viewY_; }
  // The pixels the map is drawn shifted by during a step: 0 while the view
  // is held, else minus the step's x (y) times the step's progress.
  int getScrollX() const;
  int getScrollY() const;
  // Position 0 to 3 is not drawn; false (and ignored) outside.
  void setInvisible(int i, bool on);
  bool isInvisible(int i) const;
  // -1 no step, 0 to 3 the direction of the step running, -2 a step has
  // just ended and the field has not yet handled the arrival.
  int getMoveState() const { return moveState_; }
  void setMoveState(int state) { moveState_ = state; }
  // Pixels of the running step, 0 to 31.
  int getStepProgress() const { return stepProgress_; }
  // The walking-animation counter 0 to 31; the sprite frame is it / 16.
  int getWalkFrame() const { return walkCounter_; }
  // 1 on foot, else the boarded vehicle's move type.
  int getMoveType() const { return moveType_; }
  void setMoveType(int type) { moveType_ = type; }
  // The carriage's front (0) and back (1) cells; -1 for any other point.
  int getFormationX(int i) const;
  int getFormationY(int i) const;
  // The cells the two side walkers head for during a step with the
  // carriage (0 and 1); -1 for any other index.
  int getSideTargetX(int i) const;
  int getSideTargetY(int i) const;
  // A vehicle is boarded, has not just changed and moves by itself.
  bool isAutoMove() const { return vehicles_.isAutoMove(); }
  // The boarding kind of the boarded vehicle; -1 on foot.
  int getRideKind() const;
  Formation getFormation() const;

  // setViewConst (hold), the leader to (x, y), then gatherMembers.
  void placeAt(int x, int y, bool hold);
  // The leader's facing becomes its step direction; positions 1 to 3 and
  // both carriage halves stand on the leader's cell facing that way, and
  // positions 1, 2, 3 wait 1, 2, 3 steps before they follow.
  void gatherMembers();
  // Enters a map: with record set, a crossing between an outdoor map (id 0
  // or more) and a building (negative id) stores its two ends as the
  // outdoor and indoor points. Then the map is stored, the party placed at
  // (x, y) with the view following and the members gathered, and the
  // vehicle list enters the map, which leaves the party on foot (so the
  // movement kind and the formation are those of walking again).
  void setLocation(std::string_view mapName, int mapId, int x, int y, bool record);
  void setLocation(const LocatePoint& point, bool record);
  // Vehicle 0 or more boards it; -1 parks the boarded one at the leader's
  // cell facing the leader's step direction and gathers the members. The
  // movement kind follows, then the formation (setCarriageLevel(-1)).
  void setRide(int vehicle);
  // Unless level is -1: the carriage follows on this map from level 2 and
  // can be reached from level 1. Then the formation is chosen: the vehicle's
  // when one is boarded, else the carriage's when it is owned and follows,
  // else walking.
  void setCarriageLevel(int level);
  // Every vehicle to the parked cell teleport destination gives for its slot,
  // facing down. A destination the list does not have, or a slot it does not
  // have, leaves the vehicle where it is.
  void placeVehicles(int teleport);
  // Starts a one-cell step in dir (nothing while a step has just ended, or
  // for a direction outside 0 to 3): the chain of directions shifts back,
  // the leader steps in dir (and faces it when setFacing), the side targets
  // are set beside the carriage front (side1, side2: may the side walkers
  // step aside) and the vehicle list's changed flag is cleared.
  void startMove(int dir, bool side1, bool side2, bool setFacing);
  // Once per frame: the walking animation advances by the frame step and a
  // running step by the frame step times the speed; at 32 pixels the step
  // has ended (move state -2).
  void updateStep();
  // Ends a step through the current formation's rules; cells wrap at the
  // map's width and height (no wrapping for a size of 0 or less). Then the
  // step-event skip flag is cleared and paralysis wears off by one.
  void moveParty(int mapWidth, int mapHeight);
  // Ends a step as walking does, whatever the formation, without wrapping
  // (the step off the map's edge).
  void stepForward();
  // Draws the party through the current formation, relative to the view
  // (sprites raised by 8 pixels unless noRaise). Nothing for a map size of 0.
  // Each thing of the party is drawn once, at drawnOffsetX / drawnOffsetY.
  void drawParty(int mapWidth, int mapHeight, bool noRaise);
  // The view offset at which the party draws a thing of cell x (y) on a map
  // that wraps round at mapWidth (mapHeight) cells: the place of that cell
  // nearest the view cell, so that on a map smaller than the view too the
  // leader stands at the view and its followers next to it; a cell half a
  // map away stands behind the leader's facing.
  int drawnOffsetX(int x, int mapWidth) const;
  int drawnOffsetY(int y, int mapHeight) const;
  // The sprite of walking position p facing dir: living member number p when
  // it walks, else the coffin. A negative p is fatal; -1 for a direction
  // outside 0 to 3.
  int getGraphP(int p, int dir) const;
  // The boarded vehicle's sprite for the leader's step direction; -1 on foot.
  int getVehicleGraph() const;

  // --- save books (player_party_book.cpp) ----------------------------------------
  // "GameData/save/save<book>.csv".
  static std::string bookPath(int book);
  // Reads book 0 to 2 into the party, then its settings file. A book that
  // cannot be opened, or that holds anything out of place (a count, id, slot
  // or direction out of range, a job without folder or image, a missing line
  // or cell), stops the program with the fatal box "おきのどくですが ぼうけんの
  // しょ<N+1>は ひらけませんでした" (the title menu's number) and the reason (file,
  // line, what is wrong; also on the console); with BookFailure::ErrorBox
  // the same text is an error box, the result false and the party unchanged.
  bool load(int book, BookFailure onFailure = BookFailure::Fatal);
  // Reads a new game into the party as book 0 to 2: the text of the template
  // System/DefaultSave.csv (the title writes the book's slot only once the
  // new book is named), then the book's settings file. A template out of
  // place is refused as load refuses a book, the reason naming the template.
  bool loadTemplate(int book, std::string_view text, BookFailure onFailure);
  // Why load would refuse book 0 to 2 as it is on disk now, or why a new
  // book made from the template would be refused: the reason the title's box
  // gives (the file, the line, what is wrong); "" when it would be taken, and
  // for a slot without a book or a file that cannot be read at all.
  std::string savedBookProblem(int book) const;
  std::string templateProblem() const;
  // Writes the whole game state to book 0 to 2 safely (a temporary file
  // renamed over the old book). False with an error box, the old book kept,
  // when the book number is out of range, a text cannot be stored in a book,
  // or the file cannot be written.
  bool save(int book) const;

  // --- music and the window frame (player_party_music.cpp) ----------------------
  // Each stores the name and replaces its handle by the piece loaded from
  // "GameData/EffectData/BGM/<name>" with its loop point. An empty name
  // loads nothing; a name that is not a single safe file name is refused
  // with an error box and loads nothing. A piece that is not there loads
  // nothing either, named once with the book's cell that names it (one that
  // is there but cannot be read is named by the sound loader).
  void setFieldBGM(std::string_view name);
  void setBattleBGM(std::string_view name);
  // The same for the map's piece; its name is not kept (a missing one is
  // named by the map's own box).
  void loadMapBGM(std::string_view name);
  const std::string& getFieldBGMName() const { return fieldBgmName_; }
  const std::string& getBattleBGMName() const { return battleBgmName_; }
  // The map's piece, else the default field piece; the default battle piece
  // (a scripted battle's would come first). Nothing happens when it is the
  // one playing; otherwise the playing one stops and it loops from its start.
  void playFieldBGM();
  void playBattleBGM();
  void stopBgm();
  // The playing piece again, looped, from its beginning.
  void resumeBgm();
  // The sound handle of the piece playing now; -1 none.
  int getCurrentBgm() const { return currentBgm_; }
  // Once per frame: white on the title; else the colour of a dead member
  // outside the carriage, of a badly hurt one, of the night on the field,
  // or white.
  void updateFrameColor();
  kit::Color getFrameColor() const { return frameColour_; }

 private:
  using CharaTable = CharaGraphTable;
  // Walking and drawing of the party on the map, chosen by the carriage level.
  using MoveHandler = void (PlayerParty::*)(int mapWidth, int mapHeight);
  using DrawHandler = void (PlayerParty::*)(int mapWidth, int mapHeight, bool noRaise);

  // One book's content, read and checked before the party takes it.
  struct BookData;

  void readMonsterKindCount();
  // Walking (player_party_walking.cpp).
  void moveWalking(int mapWidth, int mapHeight);
  void moveCarriage(int mapWidth, int mapHeight);
  void moveVehicle(int mapWidth, int mapHeight);
  void drawWalking(int mapWidth, int mapHeight, bool noRaise);
  void drawCarriage(int mapWidth, int mapHeight, bool noRaise);
  void drawVehicle(int mapWidth, int mapHeight, bool noRaise);
  // Positions 3 to 1 each take the cell of the one ahead (the walking rule).
  void shiftFollowers();
  // The leader one cell on in its step direction, wrapped at the map's size
  // (not for a size of 0 or less); the view follows unless it is held.
  void stepLeader(int mapWidth, int mapHeight);
  // The chain's end of every step: the step-event skip cleared, paralysis
  // wears off.
  void endStep();
  // Book (player_party_book.cpp).
  // A whole book text read and checked against the tables and lists the
  // party has; throws a description of the first fault.
  BookData readBook(std::string_view text) const;
  // readBook's refusal as load gives it after the source; "" when the text reads.
  std::string bookProblem(std::string_view text, std::string_view source) const;
  // load's work on a book's text (nothing: it could not be opened); source
  // names the file in the reason.
  bool takeBook(int book, const std::optional<std::string>& text, std::string_view source,
                BookFailure onFailure);
  void applyBook(const BookData& book);
  std::string bookText() const;
  // The first text of the state that cannot stand in a book cell, described;
  // "" when none.
  std::string unsavableText() const;
  static void loadPartyGraph(const char* path, CharaTable& table, std::string_view failText);
  // Replaces a music handle by the piece of that name (see setFieldBGM). A
  // piece that is not there is named once, with missingText after the
  // path, unless missingText is empty.
  static void replaceBgm(int& handle, std::string_view name, std::string_view missingText = {});
  void playBgm(int wanted);
  bool isMember(const PC* pc) const;
  // The highest level among the first count members.
  int highestLevel(int count) const;
  // The first of the first count members for which test holds; -1 when none.
  template <class Test>
  int findMemberIndex(int count, Test test) const;

  // Current map and position.
  std::string mapName_;
  int mapId_ = 0;
  std::array<int, kWalkers> walkerX_{};
  std::array<int, kWalkers> walkerY_{};
  int carriageFrontX_ = 0;
  int carriageBackX_ = 0;
  int carriageFrontY_ = 0;
  int carriageBackY_ = 0;
  std::array<int, kWalkers> sideTargetX_{};
  std::array<int, kWalkers> sideTargetY_{};
  LocatePoint indoorPoint_;
  LocatePoint outdoorPoint_;
  int viewX_ = 0;
  int viewY_ = 0;
  int timeOfDay_ = 0;

  // Roster and members: the members point into the roster.
  std::vector<std::unique_ptr<PC>> roster_;
  std::array<PC*, kMaxMembers> members_{};
  int outsideCount_ = 0;
  int memberCount_ = 0;

  // Walking chain.
  std::array<int, kWalkers + 1> walkerDir_ = {2, 0, 0, 0, 0};
  std::array<int, kWalkers> followDelay_{};
  std::array<bool, kWalkers> invisible_{};

  // Keyboard.
  std::array<uint8_t, 256> keyNow_{};
  std::array<uint8_t, 256> keyPrev_{};

  int escapeChosen_ = 0;
  int gold_ = 0;
  uint32_t lastTick_ = 0;
  int playTime_ = 0;
  std::string initEvent_;
  std::string deadResEvent_;
  int saveNo_ = 0;
  LocatePoint indoorPointLoaded_;
  LocatePoint outdoorPointLoaded_;
  std::string heroName_;
  int heroId_ = 0;
  std::string restartMap_;
  int restartX_ = 0;
  int restartY_ = 0;
  VehicleList vehicles_;
  int bankGold_ = 0;
  std::array<int, kDepositCapacity> deposit_{};
  int depositCount_ = 0;
  TeleportList teleports_;
  std::array<uint8_t, kFlagCount> eventFlags_{};
  std::array<uint8_t, kFlagCount> objectFlags_{};
  bool hasMonsterBook_ = false;
  // One entry per monster kind of the monster parameter file.
  std::vector<int> defeatCount_;
  bool advNoteOwned_ = false;
  bool carriageOwned_ = false;
  bool carriageFollows_ = false;
  bool carriageAvailable_ = false;
  CharaTable carriageFrontGraph_;
  CharaTable carriageBackGraph_;
  int stepProgress_ = 0;
  int moveState_ = -1;
  int pushedObject_ = -1;
  int scriptSteps_ = 0;
  bool viewHeld_ = false;
  bool leaderHeld_ = false;
  int maskHold_ = -1;
  bool scriptWait_ = false;
  bool windowActive_ = true;
  CharaTable casketGraph_;
  int poisonCounter_ = -1;
  bool resistBarrier_ = false;
  int holyWalkSteps_ = 0;

  // Music: sound handles, -1 none.
  int currentBgm_ = -1;
  std::string fieldBgmName_;
  int fieldBgm_ = -1;
  int mapBgm_ = -1;
  std::string battleBgmName_;
  int battleBgm_ = -1;
  // A scripted battle's piece; nothing loads it yet.
  int eventBattleBgm_ = -1;

  KeyMap keyMap_ = kDefaultKeyMap;
  InsideSettings insideSettings_;
  Setting setting_;
  int mode_ = 0;
  int warpTo_ = 0;
  int markerCounter_ = 0;
  bool blackOut_ = false;
  kit::Color frameColour_ = kFrameWhite;
  int walkCounter_ = 0;
  bool visible_ = true;
  bool skipStepEvent_ = false;
  int moveType_ = 1;
  DrawHandler drawHandler_ = nullptr;
  MoveHandler moveHandler_ = nullptr;
  bool encountersOff_ = false;
  bool editMode_ = false;
  bool debugOverlay_ = true;
};
