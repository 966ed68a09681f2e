#include "data/job_list.h"

#include <optional>
#include <utility>

#include "data/data_names.h"
#include "data/item_list.h"
#include "data/table_check.h"
#include "data/table_instance.h"
#include "data/table_reader.h"
#include "data/walking_graphs.h"
#include "kit/file_batch.h"
#include "kit/files.h"
#include "shell/data_file.h"
#include "shell/data_warnings.h"
#include "shell/game_terms.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"

namespace {

const std::string kEmpty;

// Job-change condition codes of JCC.csv.
namespace jcc_code {
constexpr int kEnd = -1;       // "未設定": the line holds with the pairs before it
constexpr int kJob = 0;        // "職業指定": the current job is the value
constexpr int kItem = 1;       // "道具消費": the member carries the item; it is spent
constexpr int kMinLevel = 2;   // "LV下限"
constexpr int kMaxLevel = 3;   // "Lv上限"
constexpr int kNewMember = 4;  // "登録限定"
}  // namespace jcc_code

// The bit of a sex value in a sex mask; no bit for a value that has none.
unsigned sexBit(int sex) { return sex >= 0 && sex < 32 ? 1u << sex : 0u; }

// A code cell. A cell that is missing or holds no number (the closing
// marker of a short line) ends the line as -1 does, so a line written with
// fewer than five pairs means what it says.
int codeOf(const std::string& cell) {
  if (cell.empty()) return jcc_code::kEnd;
  const char c = cell[0];
  if (c != '-' && c != '+' && (c < '0' || c > '9')) return jcc_code::kEnd;
  return strToInt(cell);
}

// Judges one condition pair, for an existing member or for one being registered.
class JCCJudge {
 public:
  explicit JCCJudge(const JobChangeMember& member) : member_(&member) {}
  explicit JCCJudge(int newMemberLevel) : newLevel_(newMemberLevel) {}

  bool holds(int code, int value) const {
    const int level = member_ ? member_->memberLevel() : newLevel_;
    switch (code) {
      case jcc_code::kJob:
        return member_ && member_->memberJob() == value;
      case jcc_code::kItem:
        return member_ && member_->memberHasItem(value);
      case jcc_code::kMinLevel:
        return level >= value;
      case jcc_code::kMaxLevel:
        return level <= value;
      case jcc_code::kNewMember:
        return member_ == nullptr;
      default:
        return false;
    }
  }

 private:
  const JobChangeMember* member_ = nullptr;
  int newLevel_ = 0;
};

struct JCCOutcome {
  bool satisfied = false;
  JobList::JCCItems items = {-1, -1, -1, -1, -1};
};

// What a pair of JCC.csv names that is not there: a job past the job
// table, an item the item table lacks (when it is read), or a code that is
// none of the conditions. Such a pair never holds, nor does its line. ""
// when the pair can hold.
std::string jccPairSlip(int code, int value, int jobCount) {
  switch (code) {
    case jcc_code::kJob:
      if (value >= 0 && value < jobCount) return std::string();
      return formatStr("職業%dはありません（職業は0から%dまで）", value, jobCount - 1);
    case jcc_code::kItem:
      if (!TableInstance<ItemList>::exists() || ItemList::getInstance()->getItem(value))
        return std::string();
      return formatStr("アイテム%dは", value) + ItemList::kPath + "にありません";
    case jcc_code::kMinLevel:
    case jcc_code::kMaxLevel:
    case jcc_code::kNewMember:
      return std::string();
    default:
      return formatStr("条件%dはありません（条件は0から4、-1で終わり）", code);
  }
}

// Names, once for the file's text, the first pair of any line (up to the
// first empty line, as read) that names what is not there, and how many
// more there are: the lines that hold them could never let a member change
// job.
void warnAboutJCCSlips(const std::string& path, const std::string& text, int jobCount) {
  TableLines lines(text);
  std::string first;
  int slips = 0;
  for (int lineNumber = 1;; ++lineNumber) {
    const std::string line = lines.next();
    if (line.empty()) break;
    TableRow row(line, Separators::CommaAndBlank);
    for (int pair = 1; pair <= JobList::kJCCPairs; ++pair) {
      const int code = codeOf(row.text());
      if (code == jcc_code::kEnd) break;
      const std::string slip = jccPairSlip(code, row.number(), jobCount);
      if (slip.empty() || slips++ > 0) continue;
      first = formatStr("%d行目の%d組目の", lineNumber, pair) + slip + "。";
    }
  }
  if (slips == 0) return;
  std::string box = path + "\n" + first;
  if (slips > 1) box += formatStr("ほかに%d個もあります。", slips - 1);
  box += "その条件はそろうことがないので、その行では転職できません。";
  warnAboutFile(path, text, "job change conditions", box);
}

// Tries the lines of the job's JCC.csv in order; the first line that holds
// gives the outcome. Nothing when the job has no folder or the file cannot
// be opened.
std::optional<JCCOutcome> tryJCC(const std::string& folderPath, const JCCJudge& judge,
                                 int jobCount) {
  if (folderPath.empty()) return std::nullopt;
  const std::string path = folderPath + "/JCC.csv";
  std::optional<std::string> text = readTableFile(path);
  if (!text) return std::nullopt;
  warnAboutJCCSlips(path, *text, jobCount);
  TableLines lines(*text);
  JCCOutcome outcome;
  for (;;) {
    const std::string line = lines.next();
    if (line.empty()) break;  // the first empty line ends the file
    TableRow row(line, Separators::CommaAndBlank);
    outcome.items.fill(-1);
    int itemCount = 0;
    bool holds = true;
    for (int pair = 0; pair < JobList::kJCCPairs; ++pair) {
      const int code = codeOf(row.text());
      if (code == jcc_code::kEnd) break;
      const int value = row.number();
      if (code == jcc_code::kItem && itemCount < JobList::kJCCItems) {
        outcome.items[static_cast<size_t>(itemCount++)] = value;
      }
      if (!judge.holds(code, value)) {
        holds = false;
        break;
      }
    }
    if (holds) {
      outcome.satisfied = true;
      return outcome;
    }
  }
  outcome.items.fill(-1);
  return outcome;
}

}  // namespace

JobList* JobList::getInstance() { return TableInstance<JobList>::get(); }

void JobList::resetInstance() { TableInstance<JobList>::reset(); }

void JobList::load() {
  parse(readRequiredTableFile(
      kPath, "JobList::JobList()\nGameData/PlayerCharacter/JobList.csvが開けませんでした。"));
}

void JobList::parse(std::string_view text) {
  jobs_ = {};
  count_ = 0;
  TableLines lines(text);
  lines.next();  // header
  for (int job = 0; job < kMaxJobs; ++job) {
    TableRow row(lines.next(), Separators::CommaAndBlank);
    if (row.text().empty()) break;  // the job id; the row's index is the id
    Entry& e = jobs_[static_cast<size_t>(job)];
    storeFolderName(e, job, row.text());
    e.name = cutText(row.text(), kNameMax);
    e.shortName = cutText(row.text(), kShortNameMax);
    e.retirable = row.number() != 0;
    e.masterLv = row.number();
    e.sex = row.number();
    e.expBase = row.number();
    e.expRate = row.number();
    e.comment = cutText(row.text(), kCommentMax);
    for (int r = 0; r < kItemRows; ++r) {
      const int flags = row.number();
      e.equip[static_cast<size_t>(r)] = (flags & 1) != 0;
      e.use[static_cast<size_t>(r)] = (flags & 2) != 0;
    }
    count_ = job + 1;
  }
  checkTable(text, {.path = kPath,
                    .firstRowLine = 2,
                    .rows = kMaxJobs,
                    .end = TableEnd::EmptyFirstCell,
                    .cells = kCells,
                    // The folder, the names and the comment.
                    .textCells = cellBits({1, 2, 3, 9}),
                    .separators = Separators::CommaAndBlank});
}

namespace {

// The jobs of one kind of problem, for one box under the job table: the
// first named with its line, the others counted.
struct JobProblems {
  int count = 0;
  std::string first;
  std::string names;  // what the box is shown once for

  void add(int job, const std::string& problem, const std::string& name) {
    names += name + "\n";
    if (count++ == 0) first = formatStr("の%d行目：", job + 2) + problem + "。";
  }
  void warn(const char* othersFormat, const char* closing, const char* kind) const {
    if (count == 0) return;
    std::string box = std::string(JobList::kPath) + "\n" + first;
    if (count > 1) box += formatStr(othersFormat, count - 1);
    box += closing;
    warnAboutFile(JobList::kPath, names, kind, box);
  }
};

}  // namespace

void JobList::reportUnofferedJobs() const {
  // Such a job would leave the register office and the job-change sage
  // without a word. Rows left without a folder are spare; a job without its
  // folder is named for that alone.
  JobProblems folders, pictures, files;
  for (int job = 0; job < count_; ++job) {
    const Entry& e = jobs_[static_cast<size_t>(job)];
    if (e.folder.empty()) continue;
    if (!kit::directoryExists(getFolderPath(job))) {
      folders.add(job, jobLabel(job) + "のフォルダ「" + getFolderPath(job) + "」がありません",
                  e.folder);
      continue;
    }
    for (int sex = 0; sex < kSexes; ++sex) {
      if (!takesSex(job, sex)) continue;
      const std::string problem = pictureProblem(job, sex);
      if (!problem.empty()) pictures.add(job, problem, problem);
    }
    const std::string problem = filesProblem(job);
    if (!problem.empty()) files.add(job, problem, problem);
  }
  folders.warn("ほかに%d個の職業のフォルダもありません。",
               "\nフォルダのない職業には、登録でも転職でも就けません。", "folders");
  pictures.warn("ほかに%d個の画像も使えません。",
                "\n画像の使えない性別では、登録でも転職でも就けません。", "pictures");
  files.warn("ほかに%d個の職業にもファイルがありません。",
             "\nファイルのそろわない職業には、登録でも転職でも就けません。", "job files");
}

std::string JobList::jobLabel(int job) const {
  return "職業" + intToStr(job) + "「" + getName(job) + "」";
}

bool JobList::storeFolderName(Entry& e, int job, std::string_view name) {
  if (!name.empty() && !isSafeFileName(name, kFolderNameMax)) {
    errorBox(std::string(kPath) + "\n職業" + intToStr(job) + "のフォルダ名「" + quoteForBox(name) +
             "」は使えません。");
    return false;
  }
  e.folder = std::string(name);
  return true;
}

const JobList::Entry* JobList::entry(int job) const {
  return job >= 0 && job < kMaxJobs ? &jobs_[static_cast<size_t>(job)] : nullptr;
}

JobList::Entry* JobList::editEntry() {
  return editRow_ >= 0 && editRow_ < kMaxJobs ? &jobs_[static_cast<size_t>(editRow_)] : nullptr;
}

const std::string& JobList::getFolderName(int job) const {
  const Entry* e = entry(job);
  return e ? e->folder : kEmpty;
}

std::string JobList::getFolderPath(int job) const {
  const std::string& folder = getFolderName(job);
  return folder.empty() ? std::string() : std::string(kFolderRoot) + folder;
}

const std::string& JobList::getName(int job) const {
  const Entry* e = entry(job);
  return e ? e->name : kEmpty;
}

const std::string& JobList::getShortName(int job) const {
  const Entry* e = entry(job);
  return e ? e->shortName : kEmpty;
}

bool JobList::isRetirable(int job) const {
  const Entry* e = entry(job);
  return e && e->retirable;
}

int JobList::getSex(int job) const {
  const Entry* e = entry(job);
  return e ? e->sex : 0;
}

bool JobList::isForMale(int job) const { return isSexMale(getSex(job)); }
bool JobList::isForFemale(int job) const { return isSexFemale(getSex(job)); }
bool JobList::isForOther(int job) const { return isSexOther(getSex(job)); }
bool JobList::takesSex(int job, int sex) const {
  return sex >= 0 && sex < kSexes && (static_cast<unsigned>(getSex(job)) & sexBit(sex)) != 0;
}

std::string JobList::getPicturePath(int job, int sex) const {
  return picturePathIn(getFolderPath(job), sex);
}

std::string JobList::pictureProblem(int job, int sex) const {
  const std::string named = jobLabel(job);
  if (getFolderName(job).empty()) return named + "のフォルダ名が空です";
  const std::string problem = WalkingGraphs::sheetProblem(getPicturePath(job, sex));
  return problem.empty() ? problem : named + "の性別" + intToStr(sex) + "の画像" + problem;
}

namespace {

// Why a data file cannot be read: "" when it can.
std::string unreadable(const std::string& path) {
  if (!kit::fileExists(path)) return "がありません";
  if (kit::fileSize(path) > kDataFileMax) return "は大きすぎるので読み込めません（16MBまで）";
  return std::string();
}

// A missing file as one line: its path, what is wrong and why it is read.
std::string fileLine(const JobList::MissingFile& m) {
  std::string line = m.path + m.reason;
  if (!m.why.empty()) line += "（" + m.why + "）";
  return line;
}

}  // namespace

JobList::MissingFile JobList::missingFile(int job) const {
  std::vector<MissingFile> missing = missingFilesIn(getFolderPath(job), getExpBase(job));
  return missing.empty() ? MissingFile() : std::move(missing.front());
}

std::vector<JobList::MissingFile> JobList::missingFilesIn(const std::string& folderPath,
                                                          int expBase) {
  std::vector<MissingFile> missing;
  if (folderPath.empty()) return missing;
  // The first lines are those of the boxes that reading each file gives
  // when it cannot be opened.
  const auto check = [&](const char* name, const char* opening, std::string why = {}) {
    const std::string path = folderPath + "/" + name;
    std::string reason = unreadable(path);
    if (reason.empty()) return;
    missing.push_back({path, path + opening, std::move(reason), std::move(why)});
  };
  check("SkillList.csv", "が開けませんでした");
  check("GrowthParam.csv", "が\n開けませんでした");
  if (expBase < 1) {
    check("ExpTable.csv", "がみつかりません！",
          "Exp初項「" + intToStr(expBase) + "」が1より小さいので、この表を読みます");
  }
  return missing;
}

std::string JobList::picturePathIn(const std::string& folderPath, int sex) {
  return folderPath + "/" + intToStr(sex) + ".bmp";
}

std::vector<std::string> JobList::memberNeedsIn(const std::string& folderPath, int sexBits,
                                                int expBase) {
  std::vector<std::string> needs;
  for (int sex = 0; sex < kSexes; ++sex) {
    if ((static_cast<unsigned>(sexBits) & sexBit(sex)) == 0) continue;
    std::string problem = WalkingGraphs::sheetProblem(picturePathIn(folderPath, sex));
    if (!problem.empty()) needs.push_back(std::move(problem));
  }
  for (const MissingFile& m : missingFilesIn(folderPath, expBase)) needs.push_back(fileLine(m));
  return needs;
}

std::string JobList::filesProblem(int job) const {
  const MissingFile missing = missingFile(job);
  if (missing.path.empty()) return std::string();
  return jobLabel(job) + "の" + fileLine(missing);
}

std::string JobList::missingFileBox(int job) const {
  const MissingFile missing = missingFile(job);
  if (missing.path.empty()) return std::string();
  std::string box =
      missing.opening + "\n" + kPath + formatStr("の%d行目：", job + 2) + jobLabel(job);
  box += missing.why.empty() ? "はこのファイルを読みます。" : "の" + missing.why + "。";
  return box + "このファイルが読めないので、この職業には就けません。";
}

bool JobList::offersSex(int job, int sex) const {
  if (!takesSex(job, sex)) return false;
  return pictureProblem(job, sex).empty() && filesProblem(job).empty();
}

int JobList::getMasterLv(int job) const {
  const Entry* e = entry(job);
  return e ? e->masterLv : 0;
}

int JobList::getExpBase(int job) const {
  const Entry* e = entry(job);
  return e ? e->expBase : 0;
}

int JobList::getExpRate(int job) const {
  const Entry* e = entry(job);
  return e ? e->expRate : 0;
}

const std::string& JobList::getComment(int job) const {
  const Entry* e = entry(job);
  return e ? e->comment : kEmpty;
}

bool JobList::canEquip(int job, int row) const {
  const Entry* e = entry(job);
  return e && row >= 0 && row < kItemRows && e->equip[static_cast<size_t>(row)];
}

bool JobList::canUse(int job, int row) const {
  const Entry* e = entry(job);
  return e && row >= 0 && row < kItemRows && e->use[static_cast<size_t>(row)];
}

int JobList::getItemFlags(int job, int row) const {
  return (canEquip(job, row) ? 1 : 0) + (canUse(job, row) ? 2 : 0);
}

bool JobList::isChangeable(int job) const {
  const Entry* e = entry(job);
  return e && e->changeable;
}

void JobList::setFolderName(std::string_view name) {
  if (Entry* e = editEntry()) storeFolderName(*e, editRow_, name);
}

void JobList::setName(std::string_view name) {
  if (Entry* e = editEntry()) e->name = cutText(name, kNameMax);
}

void JobList::setShortName(std::string_view name) {
  if (Entry* e = editEntry()) e->shortName = cutText(name, kShortNameMax);
}

void JobList::setRetirable(bool retirable) {
  if (Entry* e = editEntry()) e->retirable = retirable;
}

void JobList::setSex(int sexBits) {
  if (Entry* e = editEntry()) e->sex = sexBits;
}

void JobList::setMasterLv(int level) {
  if (Entry* e = editEntry()) e->masterLv = level;
}

void JobList::setExpBase(int base) {
  if (Entry* e = editEntry()) e->expBase = base;
}

void JobList::setExpRate(int rate) {
  if (Entry* e = editEntry()) e->expRate = rate;
}

void JobList::setComment(std::string_view comment) {
  if (Entry* e = editEntry()) e->comment = cutText(comment, kCommentMax);
}

void JobList::setItemFlags(int row, bool equip, bool use) {
  Entry* e = editEntry();
  if (!e || row < 0 || row >= kItemRows) return;
  e->equip[static_cast<size_t>(row)] = equip;
  e->use[static_cast<size_t>(row)] = use;
}

void JobList::checkJCC(const JobChangeMember& member) {
  const JCCJudge judge(member);
  const unsigned bit = sexBit(member.memberSex());
  for (int job = 0; job < count_; ++job) {
    Entry& e = jobs_[static_cast<size_t>(job)];
    e.changeable = false;
    if ((static_cast<unsigned>(e.sex) & bit) == 0) continue;
    if (!pictureProblem(job, member.memberSex()).empty() || !filesProblem(job).empty()) continue;
    const std::optional<JCCOutcome> outcome = tryJCC(getFolderPath(job), judge, count_);
    e.changeable = outcome && outcome->satisfied;
  }
  reportUnofferedJobs();
}

void JobList::checkJCCForNew(int sexMask, int level) {
  const JCCJudge judge(level);
  for (int job = 0; job < count_; ++job) {
    Entry& e = jobs_[static_cast<size_t>(job)];
    e.changeable = false;
    const bool considered = sexMask > 0    ? (e.sex & sexMask) != 0
                            : sexMask == 0 ? e.sex != -1
                                           : true;
    if (!considered || !offersSomeSex(job, sexMask) || !filesProblem(job).empty()) continue;
    const std::optional<JCCOutcome> outcome = tryJCC(getFolderPath(job), judge, count_);
    e.changeable = outcome && outcome->satisfied;
  }
  reportUnofferedJobs();
}

bool JobList::offersSomeSex(int job, int sexMask) const {
  bool taken = false;
  for (int sex = 0; sex < kSexes; ++sex) {
    if (!takesSex(job, sex) || (sexMask > 0 && (sexMask & static_cast<int>(sexBit(sex))) == 0))
      continue;
    if (pictureProblem(job, sex).empty()) return true;
    taken = true;
  }
  // A job that takes none of these sexes is judged by the mask alone.
  return !taken;
}

JobList::JCCItems JobList::getJCCItems(const JobChangeMember& member, int job) {
  jccItems_.fill(-1);
  if (job < 0 || job >= count_) return jccItems_;
  const std::optional<JCCOutcome> outcome = tryJCC(getFolderPath(job), JCCJudge(member), count_);
  if (!outcome) return jccItems_;
  jobs_[static_cast<size_t>(job)].changeable = outcome->satisfied;
  jccItems_ = outcome->items;
  return jccItems_;
}

int JobList::countChangeable(int exceptJob) const {
  int n = 0;
  for (int job = 0; job < count_; ++job) {
    if (job != exceptJob && jobs_[static_cast<size_t>(job)].changeable) ++n;
  }
  return n;
}
