// DetailStatus: the detailed status page of one character in the field menus
// (name, job, sex, status text, HP and MP, the five abilities, maximum HP and
// MP, attack, defence, experience and the four equipped pieces), followed by
// pages that list the character's battle skills and field skills side by
// side. The decide key leafs on; the last page ends the window.
#pragma once

#include <string_view>

#include "menus/meta_cmd.h"

class PC;

class DetailStatus : public MetaCmd {
 public:
  static constexpr char kBadKey[] = "DetailStatus::setValuableの引数が意味不明です";
  // The size of the window and of its cached image, in cells.
  static constexpr int kCells = 24;

  DetailStatus() = default;

  // "TargetMember": the character is the party member of that index (a
  // number); "TargetPCID": the roster entry of that id (a number). Any other
  // key: the error box, nothing changed. A member index outside the party
  // leaves no character to show (id -1).
  void setValuable(std::string_view key, const WindowValue& value) override;
  // The base's open, 24 x 24 cells, the status page, then both skill lists
  // set up for the character and opened.
  void open() override;
  // The battle-skill list, the field-skill list, then the window.
  void close() override;
  // Decide or check: the next page (-1), or 1 after the last one; cancel -2;
  // otherwise -1.
  int select(int mode) override;
  // The cached page without cursor; on the skill pages both lists over it.
  void Draw(bool active) override;
  // The page, and the two skill lists over it on the skill pages.
  void addCoverAreas(std::vector<kit::Rect>& areas) const override;
  // The three framed panels and their labels.
  void DrawFrame() override;
  // The character's values and equipment.
  void DrawContents() override;

  // Turns to the next page; false (nothing changed, or past the last skill
  // page) when the window is done.
  bool nextPage();
  int getTargetPCID() const { return targetPcId_; }
  int getStatusPage() const { return page_; }
  MetaCmd& battleSkills() { return battleSkills_; }
  MetaCmd& fieldSkills() { return fieldSkills_; }

 private:
  // The shown character; null when the id names no roster entry.
  PC* target() const;
  // The settings of one skill list: its title, place, paging, size and
  // columns, and its kind; both are bound to the character's skill flags,
  // opened and left without a cursor.
  struct SkillListSetup {
    const char* title;
    int titlePos;
    int x;
    bool firstPage;  // the list is put on its first page first
    int pageSize;
    int width;
    int columns;
    int columnX[2];
    const char* kind;
  };
  void setupSkillList(MetaCmd& w, const SkillListSetup& setup);
  void setupBattleSkills();
  void setupFieldSkills();

  int targetPcId_ = -1;
  int page_ = 0;
  MetaCmd battleSkills_;
  MetaCmd fieldSkills_;
};
