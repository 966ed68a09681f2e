// Random event scripts run through the interpreter of a running game (the
// bundled GameData, the party of a new book, the field on its map). The
// input is read as a program: each line picks a command word of the script
// language and up to five arguments from pools of numbers (small, negative,
// huge), map, window and label names, keywords, placeholders, Shift-JIS text
// and raw bytes; block lines ("Div", "Label", "For", "Next") are mixed in
// and the text may lack its "EOF". The script runs for a bounded number of
// frames with keys from the input, each input on the game as a new book
// starts it, so a finding's input repeats it alone. Message boxes are
// answered No (go on); a fatal box ends the kit and the game is built anew.
// A crash, a hang or a sanitizer report is a fault.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/headless/headless_backend.h"
#include "kit/input.h"
#include "shell/screen_effect.h"
#include "support/script_world.h"

namespace {

// Every command word of the language, and a few that are none.
const char* const kCommands[] = {
    "MoveTo",
    "WarpTo",
    "ShiftTo",
    "SetTime",
    "WalkMO",
    "FaceMO",
    "FlipHeads",
    "FlipTails",
    "Walk",
    "WalkGather",
    "Face",
    "Speed",
    "SpeedBack",
    "NextEventOn",
    "ViewConst",
    "MaskConst",
    "RideVeh",
    "TeleportTo",
    "Escape",
    "RvsDayNight",
    "HolyWalk",
    "ResistBarrier",
    "FloorCheck",
    "X_Ray",
    "Map",
    "GetItem",
    "AddItem",
    "Equip",
    "DelItem",
    "AddMember",
    "DecMember",
    "AddPubList",
    "DecPubList",
    "Msg",
    "LiteMsg",
    "WaitKey",
    "EventFlag_ON",
    "EventFlag_OFF",
    "ThisFlag_ON",
    "ThisFlag_OFF",
    "MOFlag_ON",
    "MOFlag_OFF",
    "OpenTreasure",
    "CloseTreasure",
    "GetCarriage",
    "DropCarriage",
    "GetMonsDic",
    "DropMonsDic",
    "GetAdvNote",
    "DropAdvNote",
    "SpellFlash",
    "BlackOut",
    "ClearEffect",
    "Flash",
    "ChurchSound",
    "FallDownSound",
    "CmdNonDisp",
    "CmdDisp",
    "CmdZOrder",
    "ClearWindowAll",
    "Wait",
    "Goto",
    "Label",
    "Div",
    "YesNo",
    "DivSelect",
    "MemberSelect1",
    "ItemSelect1",
    "SelectJob",
    "Cloak",
    "InputNumber",
    "InputWord",
    "ResetDivSelect",
    "AddDivSelect",
    "SexDivSelect",
    "Select",
    "Throw",
    "Cmd",
    "Shop",
    "ClearShopList",
    "AddShopList",
    "Pub",
    "Church",
    "ChangeJobDiv",
    "SubstituteX",
    "Switch",
    "If",
    "ElseIf",
    "For",
    "Next",
    "EventOver",
    "Init",
    "Exit",
    "SetDS",
    "SetTarget",
    "Heal",
    "HealMP",
    "HealAll",
    "Rest",
    "Res",
    "AddGold",
    "DecGold",
    "DeleteMember",
    "ChangeJob",
    "Invisible",
    "AddTeleport",
    "DelMember",
    "Bogus",
    "",
    "\t\tMsg",
    "EOF",
};
// The screen transitions cost many drawn frames each: they come an eighth
// as often as the other words.
bool isTransition(const std::string& w) {
  return w == "MoveTo" || w == "WarpTo" || w == "TeleportTo" || w == "Escape" ||
         w == "RvsDayNight" || w == "BlackOut" || w == "SpellFlash" || w == "Flash";
}
// The map commands take a map name first.
bool takesMap(const std::string& w) { return w == "MoveTo" || w == "WarpTo" || w == "ShiftTo"; }

const char* const kWords[] = {
    "Msg",       "Gold",      "DetailStatus",  "DivSelect", "YesNo",    "Number", "Word",
    "Map",       "LiteMsg",   "ShopBuy",       "Front",     "Top",      "Back",   "Bottom",
    "Resist",    "DisItem",   "DisitemMember", "Main",      "Talk",     "How",    "Buy",
    "Menu",      "Menu3",     "Who",           "What",      "Expr",     "Equal",  "HasItem",
    "EventFlag", "BeginType", "Live",          "Time",      "Treasure", "MOLoc",  "-1",
};
const char* const kTexts[] = {
    "あいう", "ソ表ー",        "[X0]", "[F0][F1]", "[=1+2]",       "[?3*4]",  "[UserName]",
    "[Gold]", "[InputNumber]", "\x81", "\x83\x5C", "[TargetName]", "ゼ[X1]]",
};

// A little reader of the input bytes; 0 past the end.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
  bool more() const { return at_ < size_; }
  size_t left() const { return size_ - at_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

std::string argument(Bytes& in) {
  const uint8_t b = in.next();
  switch (b % 14) {
    case 0:
    case 1:
      return std::to_string(b % 8);
    case 2:
      return "-" + std::to_string(b % 6);
    case 3:
      return b & 1 ? "9999999" : "-9999999";
    case 4:
      return "";
    case 5:
      return std::to_string(b * 37);
    case 6:
    case 7:
      return kWords[b % (sizeof kWords / sizeof *kWords)];
    case 8:
      return "L" + std::to_string(b % 4);
    case 9:
    case 10:
      return kTexts[b % (sizeof kTexts / sizeof *kTexts)];
    case 11:
      return std::to_string(b % 4) + "0" + std::to_string(b % 10);  // window places
    case 12: {
      std::string raw;
      for (int i = b % 6; i > 0 && in.more(); --i) raw += static_cast<char>(in.next());
      return raw;
    }
    default:
      return std::to_string(b % 3) + "+[X0]*2";
  }
}

std::string script(Bytes& in) {
  // Every label a "Goto" names is there (but "L9"), so most jumps land: a
  // missing one is fatal, and building the game anew costs as much as several
  // inputs.
  std::string text = in.next() % 8 != 0 ? "Label L0\nLabel L1\nLabel L2\nLabel L3\n" : "";
  for (int line = 0; line < 32 && in.more(); ++line) {
    const uint8_t b = in.next();
    std::string words;
    switch (b % 10) {
      case 0:
        words = "Div " + std::string(b & 0x10 ? "-1" : std::to_string(b % 4));
        break;
      case 1:
        words = "Label L" + std::to_string(b % 4);
        break;
      case 2:
        words = b & 0x10 ? "Next" : "For 0," + std::to_string(b % 4) + ",1";
        break;
      default: {
        std::string command = kCommands[in.next() % (sizeof kCommands / sizeof *kCommands)];
        if (isTransition(command) && (b & 0x70) != 0) command = "SubstituteX";
        words = command;
        // A map that does not exist, and a label that does not, are fatal:
        // mostly real ones, so that most runs go on.
        const bool named = takesMap(command) || command == "Goto";
        const int args = std::max(in.next() % 6, named ? 1 : 0);
        for (int i = 0; i < args; ++i) {
          words += i == 0 ? ' ' : ',';
          const uint8_t m = i == 0 && named ? in.next() : 0;
          if (i == 0 && takesMap(command)) {
            words += m % 32 == 31 ? "Nowhere" : (m & 1 ? "Town" : "Field");
          } else if (i == 0 && command == "Goto") {
            words += m % 32 == 31 ? "L9" : "L" + std::to_string(m % 4);
          } else {
            words += argument(in);
          }
        }
      }
    }
    text += words + "\n";
  }
  if (!(in.next() & 1)) text += "EOF\n";
  return text;
}

// The game without its music (decoding it at every map change would take
// most of the time), and with the screen transitions cut to their first and
// last frames (a warp's 124 would).
test::ScriptWorld& world() {
  static test::ScriptWorld* w = [] {
    ScreenEffect::setQuickEffects(true);
    auto* made = new test::ScriptWorld("event-run");
    made->remove("GameData/EffectData/BGM/field.ogg");
    made->remove("GameData/EffectData/BGM/battle.ogg");
    return made;
  }();
  return *w;
}

const int kFrameKeys[] = {0,
                          kit::key::X,
                          kit::key::Z,
                          kit::key::Up,
                          kit::key::Down,
                          kit::key::Left,
                          kit::key::Right,
                          kit::key::S,
                          0,
                          0};

}  // namespace

extern "C" void fuzzSeeds(std::vector<std::string>* seeds) {
  for (const char* s : {
           "\x03\x21\x00Msg\x05\x09\x0a\x00",
           "\x05\x40\x02\x05\x02\x00\x00\x01\x09\x01\x10\x01\x11",
           "\x13\x44\x03\x02\x03\x07\x0b\x01\x01",
       }) {
    seeds->push_back(s);
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  test::ScriptWorld& w = world();
  Bytes in(data, size);
  const std::string text = script(in);
  try {
    // Every input starts from the same game (the new book on its start map,
    // the random sources seeded), so an input that finds a fault finds it
    // again when run alone.
    w.restart();
    // The map is not drawn (the black-out of the scripts), which keeps the
    // frames cheap; a script may lift it.
    w.party().setBlackOut(true);
    // Messages typed at the fastest speed: fewer frames each.
    w.party().setMsgSpeed(0);
    w.start(text);
    for (int frame = 0; frame < 50 && w.field().isScriptRunning() && w.inField(); ++frame) {
      const int key = kFrameKeys[in.next() % (sizeof kFrameKeys / sizeof *kFrameKeys)];
      if (key != 0)
        w.hb().queueKeys({key});
      else
        w.hb().queueIdle(1);
      w.frame();
    }
    // Whatever is left of the script ends; the game walks again.
    if (w.field().isScriptRunning()) w.field().endEvent(false, true);
    if (!w.inField()) w.field().setMode(Field::kModeWalk);
    w.party().setScriptWait(false);
    w.hb().clearBoxes();
  } catch (const kit::FatalExit&) {
    w.rebuild();
  }
  return 0;
}
