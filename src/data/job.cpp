#include "data/job.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <utility>

#include "data/basic_info.h"
#include "data/data_names.h"
#include "data/item_type_list.h"
#include "data/job_list.h"
#include "data/table_instance.h"
#include "data/table_reader.h"
#include "kit/random.h"
#include "shell/clamped_math.h"
#include "shell/data_warnings.h"
#include "shell/message_boxes.h"
#include "shell/random_helpers.h"
#include "shell/text_format.h"

namespace {

// Levels a growth computation runs through at most (a level is at most 99).
constexpr int kGrowthLevelBound = 999;

// The cells of an experience table: every line's cells in turn (split at
// commas and blanks); the empty cell after a line's last comma is not one.
// An empty cell (an empty box of the table's window) holds no number.
std::vector<std::optional<int>> expCells(const std::string& text, size_t wanted) {
  std::vector<std::optional<int>> cells;
  size_t lineStart = 0;
  while (lineStart < text.size() && cells.size() < wanted) {
    size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = text.size();
    const std::string_view line(text.data() + lineStart, lineEnd - lineStart);
    size_t cellStart = 0;
    while (cellStart < line.size() && cells.size() < wanted) {
      size_t cellEnd = line.find_first_of(", ", cellStart);
      if (cellEnd == std::string_view::npos) cellEnd = line.size();
      const std::string_view cell = line.substr(cellStart, cellEnd - cellStart);
      cells.push_back(cell.empty() ? std::nullopt : std::optional<int>(strToInt(cell)));
      cellStart = cellEnd + 1;
    }
    lineStart = lineEnd + 1;
  }
  return cells;
}

// Whether a line of a table holds any number (the editors write an unused
// row as empty cells and the line-end marker).
bool holdsNumber(std::string_view line) {
  return line.find_first_of("0123456789") != std::string_view::npos;
}

// A growth table that does not reach the top level as its author meant,
// followed the way getGrowthParam reads it (a row is read once the level
// passes the one before it, up to the level-up to the top level): the rows
// end before the top level, so past the last the stats stop growing and one
// above the sums of the rows read falls back onto them; or a row's level is
// not above the level it starts after, so it goes on to the top level and
// the rows after it are never read. "" for a table that reaches the top
// level.
std::string growthTableSlip(const std::string& text) {
  TableLines lines(text);
  lines.next();
  const std::string first = lines.next();
  if (!holdsNumber(first)) {
    return "2行目から先に行がないので、能力は上がりません（それまでに上がった分のある能力は、"
           "その分下がります）。Lvを" +
           intToStr(Job::kTopLevel) + "にした行を書いてください。";
  }
  int lineNumber = 2;
  int upTo = TableRow(first, Separators::CommaAndBlank).number();
  for (int passed = 0; passed < Job::kTopLevel; ++passed) {
    if (passed != upTo) continue;
    const std::string line = lines.next();
    ++lineNumber;
    if (!holdsNumber(line)) {
      return formatStr("Lv%dまでの行のあと、%d行目から先に行がないので、Lv%dから上は能力が上がりません"
                       "（それまでに上がった分がLv%dまでの行の上限をこえている能力は、上限まで下がり"
                       "ます）。最後の行のLvを%dにしてください。",
                       passed, lineNumber, passed + 1, passed, Job::kTopLevel);
    }
    upTo = TableRow(line, Separators::CommaAndBlank).number();
    if (upTo <= passed) {
      return formatStr("%d行目のLv%dは前の行のLv%dより大きくないので、この行がLv%dからLv%dまで"
                       "続き、あとの行は読みません。",
                       lineNumber, upTo, passed, passed + 1, Job::kTopLevel);
    }
  }
  return std::string();
}

}  // namespace

int expByFormula(int base, int rate, int level) {
  const double c = rate * 0.01 - 2.2;
  const double limit = static_cast<double>(INT_MAX);
  int64_t step = base;
  int64_t total = base;
  for (int i = 1; i <= level - 1; ++i) {
    const double next = static_cast<double>(step) * (2.0 - (i + c) / (i + 0.15));
    step = static_cast<int64_t>(std::clamp(next, -limit, limit));  // truncated toward zero
    total += step;
  }
  return static_cast<int>(std::clamp<int64_t>(total, 0, INT_MAX));
}

int firstLevelRisenAtOnce(std::span<const int> needs) {
  int before = 0;
  for (size_t i = 0; i < needs.size() && i + 1 < static_cast<size_t>(Job::kTopLevel); ++i) {
    const int need = needs[i];
    if (need == -1 || need > BasicInfo::kExpLimit) return 0;
    if (need <= before) return static_cast<int>(i) + 1;
    before = need;
  }
  return 0;
}

namespace {

// The job table as it is now, when it is loaded and has the job.
const JobList* tableWith(int job) {
  if (!TableInstance<JobList>::exists()) return nullptr;
  const JobList* list = JobList::getInstance();
  return job >= 0 && job < list->getCount() ? list : nullptr;
}

}  // namespace

// The names are the table's, so that a job renamed in the job editor shows at
// once; those read at loading stand in when the table is gone.
std::string Job::getName() const {
  const JobList* list = tableWith(id_);
  return list ? list->getName(id_) : name_;
}

std::string Job::getShortName() const {
  const JobList* list = tableWith(id_);
  return list ? list->getShortName(id_) : shortName_;
}

bool Job::load(int jobId, int imageNumber, int level) {
  const JobList* list = JobList::getInstance();
  if (jobId < 0 || jobId >= list->getCount()) {
    errorBox(std::string(JobList::kPath) + "\n職業" + intToStr(jobId) + "はありません。");
    return false;
  }
  // The picture comes first: a job the member cannot be drawn in is refused
  // before anything of the member changes, and the game goes on.
  WalkingGraphs graphs;
  const std::string image = list->getPicturePath(jobId, imageNumber);
  std::string problem = list->pictureProblem(jobId, imageNumber);
  if (problem.empty() && !graphs.load(image)) problem = image;
  if (!problem.empty()) {
    errorBox(std::string(kPictureFailed) + "\n" + problem);
    return false;
  }
  // So are the files a member of the job reads, now or at a level-up.
  const std::string missingFile = list->missingFileBox(jobId);
  if (!missingFile.empty()) {
    errorBox(missingFile);
    return false;
  }
  graphs_ = std::move(graphs);
  id_ = jobId;
  folderPath_ = std::string(JobList::kFolderRoot) + list->getFolderName(jobId);
  name_ = list->getName(jobId);
  shortName_ = list->getShortName(jobId);
  retirable_ = list->isRetirable(jobId);
  for (int row = 0; row < JobList::kItemRows; ++row) {
    equip_[static_cast<size_t>(row)] = list->canEquip(jobId, row);
    use_[static_cast<size_t>(row)] = list->canUse(jobId, row);
  }

  loadTraits();
  loadLearnSkills();
  rememberedLevel_ = 0;
  setExpLevel(level);
  loadPanicActs();
  return true;
}

void Job::loadTraits() {
  traits_.clear();
  const std::optional<std::string> text = readTableFile(folderPath_ + "/Ability.csv");
  if (!text) return;
  TableLines lines(*text);
  for (int i = 0; i < kMaxTraits; ++i) {
    const std::string line = lines.next();
    if (line.empty()) break;
    TableRow row(line, Separators::CommaAndBlank);
    Trait trait;
    trait.value = row.number();
    trait.text = cutText(row.text(), kTraitTextMax);
    traits_.push_back(std::move(trait));
  }
}

void Job::loadLearnSkills() {
  const std::string path = folderPath_ + "/SkillList.csv";
  const std::optional<std::string> text = readTableFile(path);
  if (!text) fatalError(path + "が開けませんでした");
  learnSkills_.load(*text, path);
}

void Job::loadPanicActs() {
  panicActs_ = {};
  panicCount_ = -1;
  const std::optional<std::string> text = readTableFile(folderPath_ + "/PanicActList.csv");
  if (!text) return;
  TableLines lines(*text);
  panicCount_ = kMaxPanicActs;
  for (int i = 0; i < kMaxPanicActs; ++i) {
    const std::string line = lines.next();
    if (line.empty()) {
      panicCount_ = i;
      break;
    }
    TableRow row(line, Separators::Comma);
    std::string& act = panicActs_[static_cast<size_t>(i)];
    for (std::string cell = row.text(); !cell.empty(); cell = row.text()) act += cell + "\n";
  }
}

std::string Job::getPanicAct() const {
  if (panicCount_ <= 0) return std::string();
  const int drawn = std::clamp(kit::kitRandom(panicCount_ - 1), 0, panicCount_ - 1);
  return panicActs_[static_cast<size_t>(drawn)];
}

int Job::getAbilityValue(int i) const {
  return i >= 0 && i < getAbilityCount() ? traits_[static_cast<size_t>(i)].value : 0;
}

std::string Job::getAbilityText(int i) const {
  return i >= 0 && i < getAbilityCount() ? traits_[static_cast<size_t>(i)].text : std::string();
}

bool Job::permitted(int itemType, const std::array<bool, 64>& byRow) const {
  const int row = itemTypeRow(itemType);
  if (row >= 0) return byRow[static_cast<size_t>(row)];
  const int job = reservedJobOfType(itemType);
  return job >= 0 && job == id_;
}

bool Job::canEquip(int itemType) const { return permitted(itemType, equip_); }

bool Job::canUse(int itemType) const { return permitted(itemType, use_); }

void Job::setExpLevel(int level) {
  if (level <= 0) {
    nextExp_ = 0;
    rememberedLevel_ = 0;
    return;
  }
  if (level >= kTopLevel) {
    nextExp_ = -1;
    rememberedLevel_ = 0;
    return;
  }
  if (level == rememberedLevel_ || id_ < 0) return;
  rememberedLevel_ = level;
  const JobList* list = JobList::getInstance();
  const int base = list->getExpBase(id_);
  nextExp_ = base < 1 ? expFromTable(level) : expByFormula(base, list->getExpRate(id_), level);
}

int Job::expFromTable(int level) const {
  const std::string path = folderPath_ + "/ExpTable.csv";
  const std::optional<std::string> text = readTableFile(path);
  if (!text) {
    // The table is read because the job list's experience base is below 1:
    // the box also names that cell.
    fatalError(path + "がみつかりません！\n" + JobList::kPath + " " + intToStr(id_ + 2) +
               "行目: Exp初項「" + intToStr(JobList::getInstance()->getExpBase(id_)) +
               "」が1より小さいので、この表を読みます");
  }
  const std::vector<std::optional<int>> cells = expCells(*text, static_cast<size_t>(level));
  for (int position = 1; position <= level; ++position) {
    const size_t at = static_cast<size_t>(position - 1);
    // The table stopped without its -1, at its end or at an empty cell: it
    // ends there as at a -1. Read as needs of 0, the levels past it would
    // each be met at once.
    const bool missing = at >= cells.size();
    if (missing || !cells[at]) {
      const std::string where =
          missing ? "、-1がないまま終わっています。" : formatStr("、Lv%dの欄が空です。", position);
      warnAboutFile(path, *text, "exp table end",
                    path + formatStr("\n%d個の数のあと", position - 1) + where +
                        formatStr("レベル%dからは、-1で終えたときと同じく、つぎのレベルはありません。",
                                  position));
      return -1;
    }
    const int cell = *cells[at];
    if (cell == -1) return -1;
    if (position == level) return cell;
  }
  return 0;
}

GrowthBlock Job::getGrowthParam(int level, const GrowthBlock& current) {
  const std::string path = folderPath_ + "/GrowthParam.csv";
  const std::optional<std::string> text = readTableFile(path);
  if (!text) fatalError(path + "が\n開けませんでした");
  const std::string slip = growthTableSlip(*text);
  if (!slip.empty()) warnAboutFile(path, *text, "growth rows", path + "\n" + slip);
  TableLines lines(*text);
  lines.next();  // "Lv,力,,体,,速,,賢,,運,,"
  int switchAt = 0;
  std::array<int64_t, kGrowthStatCount> fixed{}, variable{}, low{}, high{};
  auto readRow = [&] {
    TableRow row(lines.next(), Separators::CommaAndBlank);
    switchAt = row.number();
    for (int s = 0; s < kGrowthStatCount; ++s) {
      fixed[static_cast<size_t>(s)] = row.number();
      variable[static_cast<size_t>(s)] = row.number();
    }
  };
  readRow();
  const int levels = std::min(level, kGrowthLevelBound);
  for (int i = 0; i < levels; ++i) {
    if (i == switchAt) readRow();
    for (size_t s = 0; s < kGrowthStatCount; ++s) {
      low[s] += fixed[s];
      high[s] += fixed[s] + variable[s];
    }
  }
  for (size_t s = 0; s < kGrowthStatCount; ++s) {
    const int drawn = randomTo(clampToInt(variable[s]));
    int64_t grown = fixed[s] + drawn;
    if (current[s] + grown > high[s]) {
      grown = high[s] - current[s];
    } else if (low[s] > current[s] + grown) {
      grown = fixed[s] + variable[s];
    }
    growth_[s] = clampToInt(grown);
  }
  return growth_;
}
