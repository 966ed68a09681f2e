// JobList: the job table of GameData/PlayerCharacter/JobList.csv (at most 23
// jobs, each with its folder, names, mastery level, sex bits, experience
// terms, comment and the equip and use permission of every item type), the
// edit-row setters of the job editor, and the job-change checks that read
// each job's JCC.csv.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// What a job-change check needs to know of a party member. The party member
// implements it; the names keep clear of the member's own accessors.
class JobChangeMember {
 public:
  virtual ~JobChangeMember() = default;
  // The member's current job id.
  virtual int memberJob() const = 0;
  virtual int memberLevel() const = 0;
  // 0 male, 1 female, 2 the third choice.
  virtual int memberSex() const = 0;
  // The member carries an item with this id.
  virtual bool memberHasItem(int itemId) const = 0;
};

class JobList {
 public:
  static constexpr int kMaxJobs = 23;
  // Cells of a row: the id, nine cells of the job, one per item-type row.
  static constexpr int kCells = 10 + 64;
  static constexpr int kItemRows = 64;
  static constexpr int kJCCItems = 5;
  static constexpr int kJCCPairs = 5;
  // Sexes a job's sex bits name: bit 0 a man, bit 1 a woman, bit 2 the third.
  static constexpr int kSexes = 3;
  static constexpr char kPath[] = "GameData/PlayerCharacter/JobList.csv";
  static constexpr char kFolderRoot[] = "GameData/PlayerCharacter/";
  // Field widths in bytes; longer texts are cut (a longer folder name is refused).
  static constexpr size_t kFolderNameMax = 16;
  static constexpr size_t kNameMax = 14;
  static constexpr size_t kShortNameMax = 2;
  static constexpr size_t kCommentMax = 40;

  using JCCItems = std::array<int, kJCCItems>;

  // The process-wide table, read on first use; a missing file is fatal
  // ("JobList::JobList()\nGameData/PlayerCharacter/JobList.csvが開けませんでした。").
  static JobList* getInstance();
  static void resetInstance();
  void load();
  // Line 1 is the header. Then for jobs 0 to 22, one line each (cells
  // separated by commas and blanks): the job id (an empty one ends the table;
  // the row's index is the job id), folder name, name, short name, retirable
  // (non-zero is true), master level, sex bits, experience base, experience
  // rate, comment, then 64 cells whose bit 0 allows equipping and bit 1 using
  // the item type of that row. A folder name that cannot be a path component
  // is refused with an error box and left empty; an empty folder has no files.
  void parse(std::string_view text);

  int getCount() const { return count_; }
  // Every row is a job, as the table reads once the job editor has written
  // all its rows: a job filled into a spare row can be taken at once, not
  // only after the next start (the spare rows have no folder and no sex, so
  // nothing offers them).
  void countEveryRow() { count_ = kMaxJobs; }

  // Per job (0 to 22; any other index reads as an empty job).
  const std::string& getFolderName(int job) const;
  // "GameData/PlayerCharacter/" + folder name; "" when the folder is empty.
  std::string getFolderPath(int job) const;
  const std::string& getName(int job) const;
  const std::string& getShortName(int job) const;
  bool isRetirable(int job) const;
  int getSex(int job) const;
  bool isForMale(int job) const;
  bool isForFemale(int job) const;
  bool isForOther(int job) const;
  // Whether the job's sex bits take a character of the sex (0 a man, 1 a
  // woman, 2 the third sex); false for a job or a sex that is none.
  bool takesSex(int job, int sex) const;
  // The walking picture of a member of the sex in the job:
  // "<folder path>/<sex>.bmp".
  std::string getPicturePath(int job, int sex) const;
  // Why that picture cannot be used (the job has no folder, the file is
  // missing, not an image or too small), naming the job and the file; ""
  // when it can.
  std::string pictureProblem(int job, int sex) const;
  // A file of the job's folder that a member of the job needs and that is
  // not there: SkillList.csv (read when a member takes the job),
  // GrowthParam.csv (read at every level-up) and, when the experience base
  // is below 1, ExpTable.csv. The first one missing (or too large to be
  // read), in that order; an empty path when every one can be read (or the
  // job has no folder name, which the picture check names).
  struct MissingFile {
    std::string path;
    // The first line of the box for this file: the path and that it could
    // not be opened.
    std::string opening;
    // What is wrong with it: "がありません", or that it is too large to read.
    std::string reason;
    // Why the job reads the file, when not always: "" or
    // "Exp初項「0」が1より小さいので、この表を読みます".
    std::string why;
  };
  MissingFile missingFile(int job) const;
  // Every such file of the folder at folderPath, for a row whose experience
  // base is expBase, in the order above: missingFile gives the first of them
  // for a row of the table, and the job editor asks it of a row as typed
  // before it keeps the row.
  static std::vector<MissingFile> missingFilesIn(const std::string& folderPath, int expBase);
  // "<folderPath>/<sex>.bmp": the walking picture of a member of the sex.
  static std::string picturePathIn(const std::string& folderPath, int sex);
  // What a member of a job would not find in the folder at folderPath, for
  // a row with these sex bits and this experience base, one line each: the
  // picture of each sex the bits take that cannot be used, then each file
  // missingFilesIn gives (with why it is read, when not always). Empty when
  // a member finds everything. The job editor asks it of a row as typed.
  static std::vector<std::string> memberNeedsIn(const std::string& folderPath, int sexBits,
                                                int expBase);
  // The same as one line naming the job and the file (and why it is read);
  // "" when nothing is missing.
  std::string filesProblem(int job) const;
  // The box of a member refused the job for a missing file: the file's
  // opening line, then the line of the job table and the reason.
  std::string missingFileBox(int job) const;
  // The sex is offered for the job: its sex bits take it, its picture can
  // be used and its folder has the files a member of it needs. Where the
  // jobs and sexes are offered a job without them is left out, so that no
  // member is ever put into a job it cannot be drawn in or that reads a
  // file that is not there.
  bool offersSex(int job, int sex) const;
  int getMasterLv(int job) const;
  int getExpBase(int job) const;
  int getExpRate(int job) const;
  const std::string& getComment(int job) const;
  // Item-type row 0 to 63; false for any other row.
  bool canEquip(int job, int row) const;
  bool canUse(int job, int row) const;
  // equip + 2 x use, the cell value of the file.
  int getItemFlags(int job, int row) const;
  // The result of the last job-change check for the job.
  bool isChangeable(int job) const;

  // Editing: the setters write the edit row (0 to 22; other rows are not
  // written). Texts are cut to their widths; a folder name that cannot be a
  // path component is refused with an error box (an empty one is taken).
  void setEditRow(int job) { editRow_ = job; }
  int getEditRow() const { return editRow_; }
  void setFolderName(std::string_view name);
  void setName(std::string_view name);
  void setShortName(std::string_view name);
  void setRetirable(bool retirable);
  void setSex(int sexBits);
  void setMasterLv(int level);
  void setExpBase(int base);
  void setExpRate(int rate);
  void setComment(std::string_view comment);
  void setItemFlags(int row, bool equip, bool use);

  // Sets the changeable flag of every job for an existing member: false when
  // the job's JCC.csv cannot be opened or the job does not offer the
  // member's sex (its sex bits lack it, or its picture cannot be used) or
  // its folder lacks a file a member needs; else true when a line of the
  // file holds for the member. A job whose folder is not there, a picture of
  // a sex a job takes that cannot be used, and a missing file of a job are
  // named in an error box (once for the same folders, pictures or files).
  void checkJCC(const JobChangeMember& member);
  // The same for a member about to be registered, of the given level: a sex
  // mask above 0 must share a bit with the job's sex bits, 0 takes every job
  // whose sex bits are not -1, a negative mask every job; of the sexes so
  // taken, one at least must have a picture that can be used, and the
  // job's folder must have the files a member needs; job and item
  // conditions fail and "registration only" holds.
  void checkJCCForNew(int sexMask, int level);
  // The items that changing the member into the job spends: the item
  // conditions of the first line of the job's JCC.csv that holds (no sex
  // test; the job's changeable flag is set by the result), -1 where there is
  // none; five -1 when no line holds or the file cannot be opened.
  JCCItems getJCCItems(const JobChangeMember& member, int job);
  // The number of jobs whose changeable flag is set, exceptJob not counted.
  int countChangeable(int exceptJob) const;

 private:
  struct Entry {
    std::string folder;
    std::string name;
    std::string shortName;
    bool retirable = false;
    int sex = 0;
    int masterLv = 0;
    int expBase = 0;
    int expRate = 0;
    std::string comment;
    std::array<bool, kItemRows> equip{};
    std::array<bool, kItemRows> use{};
    bool changeable = false;
  };
  const Entry* entry(int job) const;
  Entry* editEntry();
  // Refuses an unsafe folder name with an error box; true when stored.
  bool storeFolderName(Entry& e, int job, std::string_view name);
  // Error boxes naming the jobs whose folder is not there, then the
  // pictures of the sexes each job takes that cannot be used, then the jobs
  // without the files a member reads (jobs without their folder are named
  // for that alone); each box once for the same jobs and files. Asked
  // whenever the jobs open to a member are worked out.
  void reportUnofferedJobs() const;
  // "職業N「name」", as the boxes name a job.
  std::string jobLabel(int job) const;
  // Some sex of the mask (every sex for a mask of 0 or below) that the job
  // takes has a picture that can be used, or the job takes none of them.
  bool offersSomeSex(int job, int sexMask) const;

  std::array<Entry, kMaxJobs> jobs_;
  int count_ = 0;
  JCCItems jccItems_ = {-1, -1, -1, -1, -1};
  int editRow_ = 0;
};
