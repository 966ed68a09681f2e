// Field: the scene in which the party walks the current map. One Field lives
// for the whole run once a save book is open. It owns the loaded map, the
// field menus, the running event script and a scratch map object that carries
// the scripts the field writes itself, and it keeps two handlers: the one of
// the current sub-mode (walking, a menu, a running script), which reads the
// player's input, and the event runner, which the frame loop calls once per
// frame and which is either idle or the event-script interpreter. The
// sub-mode is the party's game mode, so the frame loop, the field and the
// battle agree on one number.
//
// The work is split by responsibility: field.cpp (construction, map changes,
// sub-modes, the walking and menu handlers), field_walk.cpp (moving, the work
// after a step, vehicles), field_actions.cpp (talk, search, treasure, doors,
// items, spells), field_draw.cpp, field_events.cpp (start-up and revival
// scripts, wipe-out, warp, save point) and field_interpreter.cpp (starting,
// running and ending scripts). The command families of the script language
// register in the tables of field_script_table.h.
//
// Second names. Several operations the field and the script commands call
// are known by two names; the code has the one on the right:
//   Field::runModeHandler                 Field::runHandler (both exist)
//   PlayerParty::getReturnPoint           PlayerParty::getOutdoorPoint
//   PlayerParty::restoreReturnPoint       PlayerParty::restoreOutdoorPoint
//   PlayerParty::findItemHolder           PlayerParty::findKeyHolder
//   PlayerParty::findDeletablePubPC       PlayerParty::findDeletablePubEntry
//   PlayerParty::findRemakablePC          PlayerParty::findFreeRosterEntry
//   PlayerParty::getDeposit               PlayerParty::getBankGold
//   PlayerParty::addBalance, subBalance   PlayerParty::addBankGold, decBankGold
//   PlayerParty::setRepel, countRepel     PlayerParty::setHolyWalk, stepHolyWalk
//   PlayerParty::isFloorGuard, setFloorGuard
//                                         PlayerParty::isResistBarrier, setResistBarrier
//   PlayerParty::getTimeImage             PlayerParty::getTimePhase
//   PlayerParty::getChurchPrice           PlayerParty::getSettingText
//   PlayerParty::getEscapeRequest         PlayerParty::getEscapeChosen
//   PlayerParty::moveStep                 PlayerParty::moveParty
//   PlayerParty::draw (w, h, outdoors)    PlayerParty::drawParty (w, h, noRaise): the
//                                         same truth value (outdoors: not raised)
//   PlayerParty::ride                     PlayerParty::setRide
//   PlayerParty::setFacing                PlayerParty::setLeaderFacing
//   AggregateCommand::setBlackOut         AggregateCommand::setDrawEnabled
//   MetaCmd::resetPos                     MetaCmd::restoreHomePos
//   Cell::getMapColor                     Cell::getColor
//   Vehicle::getInt2                      Vehicle::getBoardKind
//   TeleportDest::getMapName              TeleportList::getMapName, TeleportDest::getMapName
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "field/event_script.h"
#include "field/field_map.h"
#include "field/field_script_table.h"
#include "field/map_destination.h"
#include "field/map_leave.h"
#include "field/map_object.h"

class DamageSource;
class EncountPattern;
class FieldCommands;
class ItemList;
class MetaCmd;
class PC;
class PlayerParty;
class ScreenEffect;
class SoundEffect;

class Field {
 public:
  // Game modes the field runs in or sets.
  static constexpr int kModeTitle = 0;
  static constexpr int kModeWalk = 1;
  static constexpr int kModeMenu = 2;
  static constexpr int kModeEventEnd = 9;
  static constexpr int kModeScript = 12;
  static constexpr int kModeChoice = 13;
  static constexpr int kModeSetup = 23;
  static constexpr int kModeBattle = 101;
  // Begin types of the scripts the field starts (the condition "BeginType").
  static constexpr int kBeginStep = 0;
  static constexpr int kBeginTalk = 1;
  static constexpr int kBeginSearch = 2;
  static constexpr int kBeginItem = 3;
  static constexpr int kBeginDoor = 4;
  // Movement masks: on foot (also the test for walkable ground), a map
  // object that moves, and passing everywhere.
  static constexpr int kMaskFoot = 1;
  static constexpr int kMaskObject = 0x40;
  static constexpr int kMaskAny = -1;
  // Windows of the field menus the walking handler opens.
  static constexpr int kWorldMapWindow = 42;
  static constexpr int kSetupWindow = 44;
  // The view: 19 x 19 cells of 32 pixels, the view cell at (240, 240).
  static constexpr int kViewRadius = 9;
  static constexpr int kCellPixels = 32;
  // A tile or mask image's kept copy at twice its size, and the copy's size.
  struct Doubled {
    int source = -1;
    int big = -1;
    int w = 0;
    int h = 0;
  };
  // The most dead-ends a talk over a row of counters follows (a wrap-around
  // row of counters would otherwise lead round for ever).
  static constexpr int kMaxTalkDepth = 256;

  static constexpr char kInitEventFolder[] = "GameData/System/InitEvent/";
  static constexpr char kDeadResEventFolder[] = "GameData/System/DeadResEvent/";

  // Texts of the field.
  static constexpr char kUnknownResult[] = "設定していないコマンドが選択されました";
  static constexpr char kUnknownCommand[] = "スクリプトに使おうとした%sは\nなんか命令文じゃないぽいです";
  // What the unknown-word box adds: its answer ends the game, so it asks so.
  static constexpr char kUnknownCommandQuestion[] =
      "\nゲームを終了しますか？（いいえ：この行をとばして続けます）";
  // What the box names for a line that has no command word: an empty line,
  // or a line that starts with a separator (shown within the brackets).
  static constexpr char kEmptyLineWord[] = "空の行";
  static constexpr char kNoWordLine[] = "命令語のない行「%s」";
  static constexpr char kUnknownCondition[] =
      "Ifスクリプトに使おうとした引数%sは\n用意されていない引数です。\nこのままゲームを続行すると"
      "思わぬバグが出るかもしれません。\n終了してもよろしいですか？";
  static constexpr char kMissingLabel[] = "Goto で指定されたラベル【%s】は見つかりませんでした";
  static constexpr char kBadObject[] = "Throwで指定されたマップオブジェクト【%d】はありません";
  static constexpr char kBadEventName[] = "イベント名【%s】はファイル名に使えません";
  static constexpr char kBadDestination[] = "テレポート先【%d】は登録されていません";
  // Where the cells of the stored points come from, as a refused map change names them.
  static constexpr char kReturnPointOrigin[] = "外への戻り先（最後に建物に入ったときの外の場所）";
  static constexpr char kInsidePointOrigin[] = "中への戻り先（最後に建物から出たときの中の場所）";
  static constexpr char kRestartOrigin[] = "復活の場所（最後にセーブした場所）";
  static constexpr char kNobodyThere[] = "Msg そのほうこうには　だれもいない。\nEOF";
  static constexpr char kSearchedText[] = "は　あしもとを　しらべた！";
  static constexpr char kNothingFound[] = "Msg しかし　なにも　みつからなかった！\nEOF";
  static constexpr char kNoKey[] = "Msg あけられるカギを　もっていない！\nEOF";
  static constexpr char kKeyMismatch[] = "WaitKey\nMsg カギが　あわない！\nEOF";
  static constexpr char kNothingHappened[] = "WaitKey\nMsg しかし　なにも　おこらなかった！\nEOF";
  static constexpr char kSpellSealed[] =
      "Msg [UserName]は\nMsg [SkillUseMsg]\nWaitKey\nMsg しかし　じゅもんは　かきけされた！\nEOF";
  static constexpr char kBlockedMove[] =
      "Msg ここままでは\nMsg いどうすることが　できない！\nMsg いれかえを　おこなってください。\nEOF";
  static constexpr char kCannotLeave[] = "ここでは　おりられない！";
  static constexpr char kDeathText[] = "は　しんでしまった！\n";
  static constexpr char kRepelOver[] = "まものよけの　こうかが　きれた！";
  static constexpr char kWipedOut[] = "ぜんめつした。";

  using ModeHandler = int (Field::*)();
  using EventRunner = int (Field::*)(bool);
  // Asked before the loaded map is left or read again (the map editor asks
  // about edits no save has written); false calls the move off, which only
  // a walk off the edge can be.
  using LeaveCheck = std::function<bool(MapLeave)>;

  // Builds the members and loads the map for the party's time of day; the
  // party (not owned) must outlive the field, and the party pointers must be
  // set. The party's position is not touched and no sub-mode is set yet.
  Field(PlayerParty* party, std::string mapName);
  virtual ~Field();
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  // --- the scene (field.cpp) ---------------------------------------------------
  // The whole destination of a map change, checked before anything of the
  // move happens: the map (a name that can be a folder, the files every map
  // needs, a size its grids hold) and the cell, wrapped round a looping map
  // as walking wraps, inside a bounded map. When the change cannot be made,
  // one error box names the map and why (for a cell: the cell, the map's size
  // and origin, where the cell came from; a script's line comes with its
  // note) and says that the party stays where it is; no destination. Nothing
  // of the party, the map, the screen or the music changes either way.
  std::optional<MapDestination> checkDestination(std::string_view mapName, int x, int y,
                                                 std::string_view origin = {});
  // The same for teleport destination n of the teleport list, with the cells
  // it gives the vehicles (each on its vehicle's map), or for -1 the return
  // point (the outdoor end of the last crossing). A destination the list
  // does not have is refused in its own box.
  std::optional<MapDestination> checkTeleport(int destination);
  // Loads the destination's map and puts the party on its cell (the
  // vehicles it parks first); with recordCrossing a step between outdoors
  // and a building is remembered (its outdoor or indoor end on the map left
  // is the last cell the party stood on inside that map).
  void changeMap(const MapDestination& destination, bool recordCrossing);
  // checkDestination, then changeMap; false (nothing changed) when refused.
  bool changeMap(std::string_view mapName, int x, int y, bool recordCrossing);
  // The check asked before every later load of a map (none: not asked).
  void setLeaveCheck(LeaveCheck check) { leaveCheck_ = std::move(check); }
  // The check's answer for a leave (true without a check).
  bool mayLeaveMap(MapLeave leave) { return !leaveCheck_ || leaveCheck_(leave); }
  // Sets the game mode and the handler of the sub-mode; 9 (an event ended) is
  // always left within the call.
  void setMode(int mode);
  // Per frame: the objects (unless the map editor is on) and the party's walk.
  void update(bool active);
  // The event runner once; the mode handler once (runHandler is its other name).
  int runEvent(bool stop);
  int runModeHandler();
  int runHandler() { return runModeHandler(); }
  int modeWalk();
  int modeCommand();
  int modeIdle() { return 0; }
  // The choice of an event-script window: pushed on the Div stack, back to
  // mode 12 with the script-wait flag cleared. Returns 0.
  int pushChoice(int value);

  FieldCommands* getFieldCommands() { return commands_.get(); }
  FieldMap* getFieldMap() { return map_.get(); }
  const FieldMap* getFieldMap() const { return map_.get(); }
  EventScript* getEventScript() { return &script_; }
  PlayerParty& getParty() { return *party_; }
  ScreenEffect& getScreen() { return *screen_; }
  SoundEffect& getSound() { return *sound_; }
  ScriptTables& getScriptTables() { return tables_; }
  ModeHandler getModeHandler() const { return modeHandler_; }
  EventRunner getEventRunner() const { return eventRunner_; }
  bool isScriptRunning() const { return eventRunner_ == &Field::interpretScript; }

  // The script holds a scripted battle.
  bool hasEventBattle() const;
  bool isSpellSealed() const;
  bool canTeleport() const;
  // The encounter pattern of the leader's cell.
  const EncountPattern& getEncountPattern() const;
  // Null outside the party.
  PC* getMember(int index) const;
  // An expression argument: evaluated with the placeholders of the script's
  // user (empty or digitless text gives -1).
  int evalArg(std::string_view text);
  // Shows or hides the window that getCmdByName finds.
  void setCmdVisible(std::string_view windowName, bool visible);

  // --- walking, steps and vehicles (field_walk.cpp) ------------------------------
  // The leader may step in dir with the movement mask (pushing, boarding and
  // leaving kind-0 vehicles on the way).
  bool canMove(int dir, int mask);
  // The cell beside the carriage back on side 2 (left) or 3 (right) is walkable.
  bool isSideFree(int side);
  // The cell two steps ahead of the leader admits the mask.
  bool canPushTo(int dir, int mask);
  // A map object at (x, y) may step in dir.
  bool canObjectMove(int x, int y, int dir, int mask) const;
  // One step on from a coordinate, wrapped at the map's size.
  int nextX(int x, int dir) const;
  int nextY(int y, int dir) const;
  // 1 when a step-on event of the leader's cell started.
  int checkStepOnEvent();
  // The work after a step, first in every field frame.
  void checkStep();
  // 1 a boarding script started; -1 the party left its vehicle; else 0.
  int checkVehicleStep();
  bool boardByDecide();
  void boardVehicle(int vehicle);
  bool leaveVehicle();
  void blockedMove();
  void stepFloorDamage();
  void stepPoison();
  void stepRepel();
  // One frame of the event object's scripted walk; true when it is over.
  bool stepScriptObject(MapObject* object);

  // --- actions (field_actions.cpp) -------------------------------------------------
  // The objects covering (x, y) that exist now, have the start kind (-1 any)
  // and type (-1 any), and are neither vanished nor hidden by their flags.
  int getObjectsAt(int x, int y, std::vector<MapObject*>& out, int startKind, int type);
  int talk(bool showNobody, int dx, int dy);
  int search(bool showNothing);
  int openTreasure(bool showNothing);
  // A treasure at the leader's cell or in front.
  bool findTreasure(std::vector<MapObject*>& out);
  int openDoor(bool byItem);
  int useItem();
  int useSpell();

  // --- drawing (field_draw.cpp) -------------------------------------------------------
  // mask: the mask value at the leader's cell, -1 for no mask layer.
  void drawMap(int mask);
  void drawLoopMap(int mask);
  void drawBoundedMap(int mask);
  void drawLoopObjects();
  void drawBoundedObjects();
  void drawLoopMask(int mask, int except);
  void drawBoundedMask(int mask, int except);
  // Blocking: 19 frames uncovering and covering the areas around the party.
  void maskTransitionLoop(int oldMask, int newMask);
  void maskTransitionBounded(int oldMask, int newMask);
  void drawDebugInfo();
  int getObjectsInRect(int x1, int x2, int y1, int y2, std::vector<MapObject*>& out,
                       int startKind, int type);

  // --- field-side events (field_events.cpp) -------------------------------------------
  // The start-up script (empty: the party's own); mode 12, or 1 without a file.
  void runInitEvent(std::string_view name);
  // The revival script: 0 started, -1 no such file (mode 1).
  int runDeadResEvent(std::string_view name);
  // A wiped-out party is revived at its restart point: true.
  bool checkAnnihilation(bool withMessage);
  // Teleport destination, -1 the return point.
  void warpTo(int destination);
  void save(std::string_view initEvent, std::string_view deadResEvent, int book);

  // --- the interpreter (field_interpreter.cpp) ---------------------------------------
  // What the source of a script text names: a file whose lines are the
  // script's lines, or the one line of a file the script was made from (its
  // boxes then name that line alone).
  enum class ScriptSource { Lines, OneLine };
  // source says where the text comes from, for the boxes its lines raise
  // (empty: a script of the field's own, named after the map).
  void runScriptText(std::string_view text, int beginType, int lineStart,
                     std::string_view source = {}, ScriptSource kind = ScriptSource::Lines);
  void startEvent(MapObject* object, int beginType, int lineStart);
  int idleEvent(bool stop);
  // One interpreter step: -1 when paused or waiting, else 0.
  int interpretScript(bool stop);
  static bool isSkippedLine(std::string_view w0, std::string_view w1, std::vector<int>& divStack);
  static bool isBlockOpener(std::string_view w0);
  bool runPartyCommand(const ScriptWords& words);
  // -1 and the names of the window table find the message window and the
  // slots; any other name is read as a window number (null below -1 or past
  // the slots).
  MetaCmd* getCmdByName(std::string_view name);
  void endEvent(bool messageShown, bool skipStepEvent);
  // The current action record: that of the roster PC last linked as the
  // script's user (null until one is linked, or when the roster no longer
  // holds it).
  DamageSource* getUserSource() const;
  // SetDS: the user's action record becomes the current one.
  void linkUserSource();
  // SetTarget: the current action record set up for roster PC pcId.
  void linkTarget(int pcId);
  // The scratch object that carries the field's own scripts.
  MapObject& getScratch() { return scratch_; }
  // A running event whose object belongs to the map goes on from the same
  // line on the scratch object, a copy of that object: the objects of the
  // map do not outlive a map change or a reload.
  void keepEventOffMap();
  // Waits in the message window for the decide or check key, as its cursor
  // asks. The press that answers is used up: held on, it passes no later
  // wait (the words after it, the end of the event).
  void waitForKey();
  // Reads the map's files for the time of day and shows opened treasures
  // open. Every load reads the map afresh, also of the map the party is
  // on (stairs within one map, a load of a book, a revival, the time set
  // where time stands still): what scripts switched off or on lasts only
  // until then. The leave check is asked first; the load goes on whatever
  // it answers.
  void loadMap(const std::string& mapName);

 private:
  // Opened treasures show their open image.
  void showOpenedTreasures();
  // Movement keys, decide, cancel, check, setup and self-moving vehicles.
  int walkKeys();
  // W, E, R, T, M, N: true when the frame ends there.
  bool developmentKeys();
  // While a step animates, or a kept tap starts the next: keeps the
  // direction of an arrow pressed in this frame, so a tap let go before the
  // step ends still walks one cell; aboard a vehicle that moves by itself,
  // a decide or cancel press is kept as well.
  void keepTapsDuringStep();
  // After a walk off the edge was called off: the arrows down walked there,
  // so held on they walk no more (not in this frame, whose keys were read
  // before the question, nor later) until they are let go of.
  void spendArrowsAfterStaying();
  // The decide key pressed while walking: boarding a vehicle parked here
  // that is boarded so, else the field menu with its click.
  void decidePressed();
  // A step in the direction, or only a turn where the way is shut.
  void stepOrTurn(int dir);
  // The cell in front of the leader moved by (dx, dy); false on a bounded
  // map when it lies outside.
  bool frontCell(int dx, int dy, int& x, int& y) const;
  // Drops the objects without the start kind or type (-1 any) and those
  // their event flags make vanish or keep hidden.
  void keepShown(std::vector<MapObject*>& objects, int startKind, int type) const;
  // The first object of the filter at the leader's cell, else in front.
  MapObject* findHereOrFront(int startKind, int type);
  // A text shown in the message window, waited on, then every window closed.
  void showMessage(std::string_view text);
  // After the objects: a kind-0 vehicle parked at the cell admits, a boarded
  // kind-0 vehicle is left for walkable ground, else the cell kind decides.
  bool vehicleOrCell(int x, int y, int mask);
  // The leader stepped over the edge of a bounded map: the exit script.
  void startMapExit();
  // "<map folder>MapParam.csv の5行目（出口）": where the exit is written.
  std::string exitLinePlace() const;
  // checkDestination for the exit map and cell, its box naming the exit's line.
  bool mayEnterExitMap();
  // The box of a refused map change: what stops it, where the cell came
  // from (when given), and that the party stays.
  void refuseMapChange(const std::string& problem, std::string_view origin);
  // The random-encounter test of the leader's cell.
  bool isEncounter() const;
  // No step ended: the event object's scripted walk, or the objects that
  // decided to step by themselves.
  void checkObjectMoves();
  // One cell of the event object's scripted walk, animated.
  void scriptedStep(MapObject* object);
  // Shared by the two drawers, the two mask drawers and the two transitions.
  void drawField(int mask, bool loop);
  void drawObjects(bool loop);
  void drawMaskLayer(int mask, int except, bool loop);
  void maskTransition(int oldMask, int newMask, bool loop);
  // The mask value of a view cell; false outside a bounded map.
  bool viewMask(long long vx, long long vy, bool loop, int& value) const;
  void drawMaskAt(int offsetX, int offsetY, int value);
  // A tile or mask image at twice its size without transparency. Each image
  // is doubled once and the copy kept (until the map changes): drawing the
  // copy as it is costs a fraction of stretching the original every frame.
  // A copy that would fall wholly outside the view is not drawn: the cells
  // around the view are there for the scroll of a step, and the screen
  // right of the view is never shown with the field (the map editor covers
  // it).
  void drawDoubled(int x, int y, int handle);
  void forgetDoubled();
  // Tells the kit how far the view's picture moved since the last frame
  // drawn, when it moved by a step's scroll (view cell (vx, vy), scroll
  // (sx, sy)).
  void hintScroll(bool loop, int vx, int vy, int sx, int sy);
  // Makes room in a list for every object of the map, so that the lists kept
  // between frames stop growing (and allocating) once the map is entered:
  // which objects a step meets first depends on where the townspeople go.
  void roomForObjects(std::vector<MapObject*>& list) const;
  // Lets go of the copies of images deleted since they were made.
  void forgetDeadDoubled();
  // The start-up or revival file of that name; -1 when it cannot be read.
  int runEventFile(std::string_view folder, std::string_view name);
  // The next line of the script cut into words, and the line itself; "EOF"
  // past the end of the text or when no event runs.
  ScriptWords fetchLine(std::string& line);
  // The line every box of the running script ends with: where its text
  // comes from and its line n; empty when no script runs.
  std::string scriptPlace(int n) const;
  // Where the event object's text comes from.
  std::string describeSource(const MapObject& object) const;

  std::unique_ptr<FieldMap> map_;
  EventScript script_;
  std::unique_ptr<FieldCommands> commands_;
  PlayerParty* party_;
  ItemList* items_;
  MapObject scratch_;
  // Where the text on the scratch object comes from.
  std::string scratchSource_;
  ScriptSource scratchKind_ = ScriptSource::Lines;
  // The roster PC whose action record is the current one; -1 none.
  int userSourcePC_ = -1;
  ScreenEffect* screen_;
  SoundEffect* sound_;
  ScriptTables tables_;
  LeaveCheck leaveCheck_;
  EventRunner eventRunner_ = &Field::idleEvent;
  ModeHandler modeHandler_ = &Field::modeIdle;
  // The event object whose scripted walk is in progress (null when none).
  MapObject* walkingObject_ = nullptr;
  int walkingDir_ = -1;
  // Arrows tapped during the step in progress, oldest first; each walks one
  // cell once the step before it ends.
  static constexpr int kMaxTaps = 3;
  std::array<int, kMaxTaps> tapDirs_{};
  int tapCount_ = 0;
  // The key read in which a walk off the edge was called off: that frame
  // walks no more.
  uint32_t stayedRead_ = UINT32_MAX;
  // The last cell inside a bounded map the party walked off (its exit
  // script runs): the place left, for the crossing the exit records.
  std::optional<LocatePoint> edgeLeft_;
  // Decide and cancel pressed during a step of a vehicle that moves by
  // itself: they act once the step ends, as if pressed then.
  bool keptDecide_ = false;
  bool keptCancel_ = false;
  // Whether the last wipe-out found a revival script to start.
  bool lastRevivalStarted_ = false;
  // Doubled tile and mask images by the handle of their original, sorted.
  static constexpr size_t kMaxDoubled = 256;
  std::vector<Doubled> doubled_;
  // The map drawn last, and where its first pixel stood on the screen.
  const FieldMap* drawnMap_ = nullptr;
  long long drawnX_ = 0;
  long long drawnY_ = 0;
  // The objects drawn this frame (kept to draw without allocating).
  std::vector<MapObject*> drawList_;
  // The objects on the cells a step looks at (ahead, beside, beyond a pushed
  // object, underfoot), kept between steps so that walking allocates nothing.
  std::vector<MapObject*> aheadFound_, sideFound_, pushFound_, stepFound_;
  // What the debug overlay last wrote: place, speed and time, and the map.
  struct DebugShown {
    int x, y, speed, time;
    bool operator==(const DebugShown&) const = default;
  };
  std::optional<DebugShown> debugShown_;
  std::string debugMap_;
  std::string debugLine_;  // the overlay's line being printed
};
