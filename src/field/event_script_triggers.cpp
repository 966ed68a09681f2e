// The treasure triggers: a treasure's call becomes the whole script of
// searching it — the container's message, the test whether it is still
// unopened, the flip of the object's picture, the content (an item, a
// monster fight or a block of the trigger text file), the marking as opened,
// and the nothing-found message of an opened one.
#include "field/event_script_triggers.h"

#include <algorithm>
#include <array>

#include "battle/monster_party.h"
#include "data/data_names.h"
#include "data/item_list.h"
#include "data/player_party.h"
#include "field/event_script.h"
#include "shell/data_file.h"
#include "shell/text_format.h"
#include "shell/text_replace.h"
#include "shell/text_string.h"

namespace {

struct Container {
  const char* search;
  const char* empty;
  const char* monster;
};

constexpr int kGround = 1;

constexpr std::array<Container, 8> kContainers = {{
    {"If Treasure %d\n"
     "Div 1\n"
     "Msg [PartyName]は　たからばこを　あけた！\n"
     "Div 2\n"
     "Msg [PartyName]は　あしもとを　しらべた。\n"
     "Div -1\n",
     "Msg しかし\n"
     "Msg たからばこは　からっぽだった……。\n",
     "Msg なんと　たからばこは\n"
     "Msg モンスターだった！\n"},
    {"Msg [PartyName]は　あしもとを　しらべた。\n", "Msg しかし　なにも　みつからなかった。\n",
     "Msg いきなり\n"
     "Msg モンスターがおそってきた！\n"},
    {"Msg [PartyName]は　つぼのなかを　しらべた。\n", "Msg しかし　なにも　みつからなかった。\n",
     "Msg なんと　つぼは\n"
     "Msg モンスターだった！\n"},
    {"Msg [PartyName]は　タンスのなかを　しらべた。\n", "Msg しかし　なにも　みつからなかった。\n",
     "Msg なんと　タンスは\n"
     "Msg モンスターだった！\n"},
    {"Msg [PartyName]は　タルのなかを　しらべた。\n", "Msg しかし　なにも　みつからなかった。\n",
     "Msg なんと　タルは\n"
     "Msg モンスターだった！\n"},
    {"Msg [PartyName]は　いどを　のぞきこんだ。\n", "Msg しかし　なにも　みつからなかった。\n",
     "Msg なんと　いどのなかから\n"
     "Msg モンスターがあらわれた！\n"},
    {"Msg [PartyName]は　ほんだなを　しらべた。\n", "Msg かわった　ほんは　ないようだ。\n",
     "Msg なんと　ほんだなから\n"
     "Msg モンスターがあらわれた！\n"},
    {"Msg [PartyName]は　ふくろを　しらべた。\n", "Msg しかし　なにも　みつからなかった。\n",
     "Msg なんと　ふくろのなかから\n"
     "Msg モンスターがあらわれた！\n"},
}};

// The container field holds four bits, but only kinds 0 to 7 have texts.
const Container& container(int kind) {
  const bool known = kind >= 0 && kind < static_cast<int>(kContainers.size());
  return kContainers[static_cast<size_t>(known ? kind : kGround)];
}

constexpr char kNothingHappened[] = "Msg しかし　なにも　おこらなかった！\n";

// The item treasure, cut where the treasure's values go.
constexpr const char* kItemFound[] = {
    "Msg なんと　[ItemName:",
    "]を　みつけた！\n"
    "If ItemSpace\n"
    "Div 1\n"
    "GetItem [TreasureContent]\n"
    "OpenTreasure ",
    "\n"
    "Exit\n"
    "Div 2\n"
    "WaitKey\n"
    "Msg しかし　[PartyName]たちは\n"
    "Msg これいじょうものを　もてない。\n"
    "Label Disitem?\n"
    "Msg なにか　すてますか？\n"
    "YesNo\n"
    "Div 1\n"
    "Label SelectDisitemMember\n"
    "Msg だれが　もちものを　すてますか？\n"
    "Select DisitemMember\n"
    "Div 1\n"
    "Label SelectDisitem\n"
    "Msg なにを　すてますか？\n"
    "Select DisItem\n"
    "Div 1\n"
    "Msg [PartyName]は　[TargetItemName]をすて\n"
    "Msg [ItemName:",
    "]を　てにいれた。\n"
    "GetItem [TreasureContent]\n"
    "OpenTreasure ",
    "\n"
    "Exit\n"
    "Div 2\n"
    "Goto SelectDisitemMember\n"
    "Div 3\n"
    "Msg それを　すてるなんてとんでもない！\n"
    "Goto Disitem?\n"
    "Div -1\n"
    "Div 2\n"
    "Goto Disitem?\n"
    "Div -1\n"
    "Div 2\n"
    "Label abandon\n"
    "Msg [PartyName]は　[ItemName:",
    "]を\n"
    "Msg たからばこに　もどした……。\n"
    // The item left in the chest: the lid closes again over it.
    "FlipHeads ",
    "\n"
    "Exit\n"
    "Div -1\n"
    "Div -1\n"
    "Div 2\n"
    "WaitKey\n",
};

constexpr char kTail[] = "Div -1\nEOF";

// Whether a line ends a block of the trigger text file.
bool endsBlock(const std::string& line) { return line.empty() || line == "EOF"; }

}  // namespace

std::string containerSearchMessage(int kind, int treasureIndex) {
  return formatStr(container(kind).search, treasureIndex);
}

std::string containerEmptyMessage(int kind) { return container(kind).empty; }

std::string containerMonsterMessage(int kind) { return container(kind).monster; }

TrgEventBlocks readTrgEventBlocks(String& reader) {
  TrgEventBlocks out;
  out.count = strToInt(reader.getLine());
  // Blocks up to the last one that holds a line: an empty line at the end
  // of the file starts no block.
  size_t written = 0;
  while (!reader.isEnd()) {
    std::string block;
    for (;;) {
      const std::string& line = reader.getLine();
      if (endsBlock(line)) break;
      block += line + "\n";
    }
    if (!block.empty()) written = out.blocks.size() + 1;
    out.blocks.push_back(std::move(block));
  }
  out.blocks.resize(written);
  return out;
}

std::string TrgEventBlocks::describe() const {
  if (!read) return "（ファイルがありません）";
  return formatStr("（数は%d、ブロックは%d個）", count, static_cast<int>(blocks.size()));
}

TrgEventBlocks readTrgEventFile() {
  std::string file;
  if (!readDataFile(EventScript::kTrgEventPath, file)) {
    TrgEventBlocks none;
    none.read = false;
    return none;
  }
  String reader(file);
  reader.getLine();
  return readTrgEventBlocks(reader);
}

bool readTrgEventBlock(std::string& out, String& reader, int block) {
  const TrgEventBlocks file = readTrgEventBlocks(reader);
  if (!file.has(block)) {
    out += kNothingHappened;
    return false;
  }
  out += file.blocks[static_cast<size_t>(block)];
  return true;
}

bool EventScript::parseTrigger(std::string_view keyword) {
  std::string args;
  if (parseMacro(args, keyword) < 1) return false;
  String fields(args);
  for (std::string& arg : triggerArgs_) arg = cutText(fields.getToken(), kTriggerArgMax);
  return true;
}

void EventScript::expandTriggers() {
  expandTrgItem();
  expandTrgMonster();
  expandTrgText();
}

namespace {

// The common head of a treasure: the search message, the unopened test and
// the flip of the object's picture. A lid that opens on a battle that cannot
// start would stay lifted over a chest that was never opened, so it is left
// closed then (the Fight's own box says why).
std::string treasureOpening(int kind, const std::string& object, const std::string& index,
                            bool lidOpens = true) {
  return "Init\n" + containerSearchMessage(kind, strToInt(index)) + "If Treasure " + index +
         "\nDiv 1\n" + (lidOpens ? "FlipTails " + object + "\n" : std::string()) + "WaitKey\n";
}

// Whether the scripted battle a monster treasure names can start; a row that
// is no plain number is left to the Fight line to judge.
bool fightCanStart(const std::string& row) {
  const int n = strToInt(row);
  if (intToStr(n) != row) return true;
  std::string why;
  return n >= 0 && MonsterParty::canMakeEvent(n, why);
}

// The common end: the treasure marked opened, and for an opened one the
// nothing-found message.
std::string treasureClosing(int kind, const std::string& index) {
  return "OpenTreasure " + index + "\nDiv 2\nWaitKey\n" + containerEmptyMessage(kind) + kTail;
}

// A treasure whose index names no flag (-1, or past the flags the party
// keeps) can record no opening: it is found empty, as an opened one, and no
// flag is asked for (which would be a box at each search).
bool hasNoFlag(const std::string& index) {
  const int n = strToInt(index);
  return n < 0 || n >= PlayerParty::kFlagCount;
}

std::string treasureWithoutFlag(int kind) {
  // The box's message for an opened one is the ground's.
  const int search = kind == 0 ? kGround : kind;
  return "Init\n" + containerSearchMessage(search, -1) + containerEmptyMessage(kind) + "EOF";
}

// A block that leaves the script ("Exit") before the chest is marked opened
// (its gold put back, say) leaves it unopened: its lid, lifted when the
// search began, closes again before it goes.
std::string closeLidOnExit(const std::string& block, const std::string& object) {
  std::string out;
  size_t pos = 0;
  while (pos < block.size()) {
    const size_t end = std::min(block.find('\n', pos), block.size());
    const std::string_view line(block.data() + pos, end - pos);
    const std::string_view word = line.substr(0, line.find_first_of(" ,"));
    if (word == "Exit") out += "FlipHeads " + object + "\n";
    out.append(line);
    out += '\n';
    pos = end + 1;
  }
  return out;
}

}  // namespace

void EventScript::expandTrgItem() {
  if (!parseTrigger("TrgItem")) return;
  // An item the table lacks cannot be given: the treasure is found empty and
  // keeps its flag off (its object file's box names it), rather than opening
  // for good on nothing.
  if (hasNoFlag(triggerArgs_[1]) || !ItemList::getInstance()->getItem(strToInt(triggerArgs_[2]))) {
    replaceFirst(text_, "[TrgItem]", treasureWithoutFlag(strToInt(triggerArgs_[3])));
    return;
  }
  const std::string& index = triggerArgs_[1];
  const std::string& content = triggerArgs_[2];
  const int kind = strToInt(triggerArgs_[3]);
  std::string out = treasureOpening(kind, triggerArgs_[0], index);
  out += kItemFound[0] + content + kItemFound[1] + index + kItemFound[2] + content;
  out += kItemFound[3] + index + kItemFound[4] + content + kItemFound[5] + triggerArgs_[0];
  out += kItemFound[6];
  out += containerEmptyMessage(kind) + kTail;
  replaceFirst(text_, "[TrgItem]", out);
}

void EventScript::expandTrgMonster() {
  if (!parseTrigger("TrgMonster")) return;
  const int kind = strToInt(triggerArgs_[3]);
  if (hasNoFlag(triggerArgs_[1])) {
    replaceFirst(text_, "[TrgMonster]", treasureWithoutFlag(kind));
    return;
  }
  std::string out = treasureOpening(kind, triggerArgs_[0], triggerArgs_[1],
                                    fightCanStart(triggerArgs_[2]));
  out += containerMonsterMessage(kind) + "Fight " + triggerArgs_[2] + "\n";
  out += treasureClosing(kind, triggerArgs_[1]);
  replaceFirst(text_, "[TrgMonster]", out);
}

void EventScript::expandTrgText() {
  if (!parseTrigger("TrgText")) return;
  const int kind = strToInt(triggerArgs_[3]);
  if (hasNoFlag(triggerArgs_[1])) {
    replaceFirst(text_, "[TrgText]", treasureWithoutFlag(kind));
    return;
  }
  // A block the file lacks (the file missing or empty included) gives
  // nothing: the treasure is found empty and keeps its flag off (its object
  // file's box names it), so that it gives the block once the file has it,
  // rather than opening for good on nothing.
  const TrgEventBlocks file = readTrgEventFile();
  const int block = strToInt(triggerArgs_[2]);
  if (!file.has(block)) {
    replaceFirst(text_, "[TrgText]", treasureWithoutFlag(kind));
    return;
  }
  std::string out = treasureOpening(kind, triggerArgs_[0], triggerArgs_[1]);
  out += closeLidOnExit(file.blocks[static_cast<size_t>(block)], triggerArgs_[0]);
  out += treasureClosing(kind, triggerArgs_[1]);
  replaceFirst(text_, "[TrgText]", out);
}
