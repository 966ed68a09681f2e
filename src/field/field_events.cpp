// Field: the events the field starts itself — the start-up script of a game,
// the revival after a wipe-out, the warp to a teleport destination or back
// to the return point, and the save point.
#include "data/data_names.h"
#include "data/player_party.h"
#include "field/field.h"
#include "menus/field_commands.h"
#include "menus/msg_cmd.h"
#include "shell/data_file.h"
#include "shell/data_warnings.h"
#include "shell/message_boxes.h"
#include "shell/screen_effect.h"
#include "shell/text_format.h"

void Field::runInitEvent(std::string_view name) {
  runEventFile(kInitEventFolder, name.empty() ? party_->getInitEvent() : name);
}

int Field::runDeadResEvent(std::string_view name) {
  return runEventFile(kDeadResEventFolder, name.empty() ? party_->getDeadResEvent() : name);
}

namespace {

// The book's cell that names a start-up or revival script, for the box
// about a script that is not there.
std::string eventNameCell(std::string_view folder, std::string_view name) {
  const bool startUp = folder == Field::kInitEventFolder;
  return PlayerParty::bookLineTwoCell(startUp ? "開E（はじまりのイベント）"
                                              : "死E（全滅したあとのイベント）") +
         "が「" + quoteForBox(name) + "」です。";
}

}  // namespace

int Field::runEventFile(std::string_view folder, std::string_view name) {
  // The name comes from the save book or a script: one plain file name only.
  // An empty name (which "Save" and the book accept) names no file.
  std::string text;
  bool tooLarge = false;
  if (name.empty()) {
    // Nothing to read: as a missing file.
  } else if (!isSafeFileName(name, PlayerParty::kMaxEventName)) {
    errorBoxF(kBadEventName, name);
  } else if (const std::string path = std::string(folder) + std::string(name) + ".txt";
             !readDataFile(path, text, &tooLarge)) {
    // A named file that is not there runs nothing, as an empty one: the
    // party simply walks, and the author is told once (a file too large to
    // read has had its box).
    if (!tooLarge) {
      warnAboutFile(path, "", "missing event script",
                    path + "\nがありません。\n" + eventNameCell(folder, name) +
                        "このイベントはおこりません。");
    }
  } else if (text.find_first_not_of(" \t\n") == std::string::npos) {
    warnAboutFile(path, text, "empty event script",
                  path + "\nにはなにも書かれていません。\n" + eventNameCell(folder, name) +
                      "このイベントはおこりません。");
  } else {
    // Every line is kept whole, each with its line end.
    if (text.back() != '\n') text += '\n';
    runScriptText(text, kBeginStep, 0, path);
    setMode(kModeScript);
    return 0;
  }
  setMode(kModeWalk);
  return -1;
}

bool Field::checkAnnihilation(bool withMessage) {
  PlayerParty& p = *party_;
  if (!p.isAllDown()) return false;
  if (withMessage) {
    commands_->setActCmd(AggregateCommand::kMsgAct);
    showMessage(kWipedOut);
  }
  p.reviveHero();
  // The restart point is checked first: one that cannot be reached revives
  // the party where it fell, as it stood (its vehicle, where the vehicles
  // stand, its facing, the crossing points), with one box.
  if (const auto restart =
          checkDestination(p.getRestartMap(), p.getRestartX(), p.getRestartY(), kRestartOrigin)) {
    screen_->blendWipe();
    if (p.getRideIndex() != -1) p.setRide(-1);
    p.getVehicleList().returnHome();
    changeMap(*restart, false);
    p.restoreIndoorPoint();
    p.restoreOutdoorPoint();
    p.setLeaderDir(0);
  }
  p.setMoveState(-1);
  lastRevivalStarted_ = runDeadResEvent("") == 0;
  return true;
}

void Field::warpTo(int destination) {
  PlayerParty& p = *party_;
  // The whole destination is checked first: a warp that cannot be made
  // leaves the party as the battle had it (its cell, its facing, its
  // vehicle, where the vehicles stand), with one box, and the field's music
  // comes back in place of the battle's.
  if (const std::optional<MapDestination> to = checkTeleport(destination)) {
    screen_->blendWipe();
    if (p.getRideIndex() != -1) p.setRide(-1);
    if (destination == -1) p.getVehicleList().returnHome();
    changeMap(*to, destination != -1);
    p.setLeaderDir(2);
  } else {
    p.playFieldBGM();
  }
  p.setMoveState(-1);
  commands_->getMsgCmd().close();
  setMode(kModeWalk);
}

void Field::save(std::string_view initEvent, std::string_view deadResEvent, int book) {
  PlayerParty& p = *party_;
  // A book number that is no book leaves the state alone; the save reports it.
  if (book < 0 || book >= PlayerParty::kBookCount) {
    p.save(book);
    return;
  }
  p.setSaveNo(book);
  p.setRestartMap(p.getMapName());
  p.setRestartX(p.getX());
  p.setRestartY(p.getY());
  p.setInitEvent(initEvent);
  p.setDeadResEvent(deadResEvent);
  // A wipe-out restarts as a load of the book just written would.
  if (p.save(book)) p.keepCrossingPoints();
}
