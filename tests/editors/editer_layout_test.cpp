// What the editor windows show a person, as drawn: in every window each
// label and control stands inside the window and clear of the others; the
// heads of the job tables stand over their columns, and the numbers of the
// growth table show whole in their boxes. With HAKONIWA_SHOTS naming a
// folder, each window is saved there as drawn.
#include <gtest/gtest.h>

#include <functional>

#include "data/job_list.h"
#include "editors/event_editer.h"
#include "editors/event_mod_editers.h"
#include "editors/job_editer_detail.h"
#include "editors/job_file_editers.h"
#include "editors/job_skill_editer.h"
#include "editors/map_editers_fixture.h"
#include "editors/map_status_editer.h"
#include "kit/ui/ui_types.h"

namespace {

namespace ed = test::editers;
namespace ui = kit::ui;

const std::string kFolder = ed::kJobFolder;

// One thing a window shows: a word of a label or a control, and where.
struct Part {
  std::string what;
  ui::Rect r;
};

bool overlap(const ui::Rect& a, const ui::Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The centre of the label with this text whose top is at y (-1: any), or -1.
int labelCentre(FrameWnd& w, const std::string& text, int y = -1) {
  for (int i = 0; i < w.getLabelCount(); ++i) {
    const TextLabel& l = *w.getLabel(i);
    if (l.getText() == text && (y < 0 || l.getY() == y)) return l.getX() + l.getWidth() / 2;
  }
  return -1;
}

class EditerLayout : public ed::MapEditerTest {
 protected:
  void SetUp() override {
    MapEditerTest::SetUp();
    writeTables(40);
    ed::muraFolder().write(dir(), ed::kMura);
    map = load(100);
    map->parseMapObject(ed::muraFolder().files.at("MapObjectMap.txt"), "MapObjectMap.txt");
  }

  // What a window shows: the words of its visible labels (a run of blanks
  // inside a label shows nothing) and its visible controls, a drop-down box
  // by its closed field.
  static std::vector<Part> shownParts(FrameWnd& w) {
    std::vector<Part> parts;
    for (int i = 0; i < w.getLabelCount(); ++i) {
      const TextLabel& l = *w.getLabel(i);
      if (!l.isVisible()) continue;
      const std::string& t = l.getText();
      int x = l.getX();
      std::string word;
      int wordX = x;
      auto flush = [&] {
        if (!word.empty())
          parts.push_back({test::utf8("label 「" + word + "」"),
                           {wordX, l.getY(), x, l.getY() + l.getHeight()}});
        word.clear();
      };
      for (size_t k = 0; k < t.size();) {
        const auto b = static_cast<unsigned char>(t[k]);
        const size_t n = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC) ? 2 : 1;
        const std::string ch = t.substr(k, n);
        if (ch == " " || ch == "　") {
          flush();
          x += FrameWnd::getTextWidth(ch);
          wordX = x;
        } else {
          word += ch;
          x += FrameWnd::getTextWidth(ch);
        }
        k += n;
      }
      flush();
    }
    for (ui::Handle c : w.getControls()) {
      if (!ui::isWindowVisible(c)) continue;
      ui::Rect r = clientRect(c);
      if (ui::comboCount(c) > 0) r.bottom = r.top + 20;
      parts.push_back({test::utf8("control " + std::to_string(ui::getControlId(c)) + " 「" +
                                  ui::getWindowText(c) + "」"),
                       r});
    }
    return parts;
  }

  // Every part inside the window's client area and clear of every other; the
  // text of each one-line box and the chosen entry of each drop-down box whole
  // (a box's text starts 3 pixels in, a drop-down's arrow is 17 wide).
  void expectTidy(FrameWnd& w, const std::string& name) {
    for (ui::Handle c : w.getControls()) {
      if (!ui::isWindowVisible(c)) continue;
      const ui::Rect r = clientRect(c);
      const int id = ui::getControlId(c);
      if (ui::comboCount(c) > 0) {
        const std::string chosen = ui::comboText(c, ui::comboSelection(c));
        EXPECT_LE(FrameWnd::getTextWidth(chosen) + 20, r.width())
            << name << ": drop-down " << id << " cuts " << test::utf8(chosen);
      } else if (r.height() < 30 && !ui::isChecked(c)) {
        const std::string text = ui::getWindowText(c);
        EXPECT_LE(FrameWnd::getTextWidth(text) + 4, r.width())
            << name << ": control " << id << " cuts " << test::utf8(text);
      }
    }
    const std::vector<Part> parts = shownParts(w);
    const ui::Rect client = ui::getClientRect(w.getHwnd());
    for (size_t i = 0; i < parts.size(); ++i) {
      const ui::Rect& r = parts[i].r;
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
          << name << ": " << parts[i].what << " leaves the window";
      for (size_t j = i + 1; j < parts.size(); ++j)
        EXPECT_FALSE(overlap(r, parts[j].r))
            << name << ": " << parts[i].what << " and " << parts[j].what << " overlap";
    }
  }

  // Opens a window, checks it (and saves its picture) once it shows, closes it.
  template <class Window>
  void look(Window& w, const std::string& name, std::function<void()> more = {}) {
    const std::string title = ui::getWindowText(w.getHwnd());
    if (more) more();
    tools().then([&, name, title] {
      expectTidy(w, name);
      saveWindowShot(title, name);
    });
    tools().close(title);
    w.doModal();
  }

  std::unique_ptr<FieldMap> map;
};

TEST_F(EditerLayout, EveryWindowShowsEachLabelAndControlWhole) {
  // The longest skill name of the bundled game, chosen in the first row;
  // every condition code chosen once; numbers of three characters; a rate of 100.
  std::vector<test::SkillRow> skills(41);
  for (size_t k = 0; k < skills.size(); ++k) {
    skills[k].id = std::to_string(k);
    skills[k].name = k == 5 ? "はねかえしのかべ" : "スキル" + std::to_string(k);
  }
  dir().write(test::kSkillListPath, test::skillListCsv(skills));
  dir().write(kFolder + "/SkillList.csv", "1,←,最大数\nLv,ID,誤差,\\n\n3,5,0,\\n\n");
  dir().write(kFolder + "/JCC.csv", "0,1,1,2,2,10,3,99,4,0,\\n\n");
  dir().write(kFolder + "/GrowthParam.csv",
              "Lv,力,,体,,速,,賢,,運,,\\n\n100,-12,100,-12,100,-12,100,-12,100,-12,100,\\n\n");
  JobList* jobs = JobList::getInstance();
  {
    JobEditer_exp w(nullptr, "せんし", kFolder + "/ExpTable.csv");
    look(w, "job_exp");
  }
  {
    JobEditer_param w(nullptr, "せんし", kFolder + "/GrowthParam.csv");
    look(w, "job_growth");
  }
  {
    JobEditer_skill w(nullptr, 3, jobs);
    look(w, "job_skills");
  }
  {
    JobEditer_Abi w(nullptr, "せんし", kFolder + "/Ability.csv");
    look(w, "job_traits");
  }
  {
    JobEditer_JCC w(nullptr, 3, kFolder + "/JCC.csv", jobs);
    look(w, "job_change");
  }
  {
    JobEditer_detail w(nullptr, 0, jobs);
    look(w, "job_detail");
  }
  {
    Event_MODListEditer w(nullptr, map.get());
    look(w, "kind_list");
  }
  for (int k : {0, 1, 2}) {
    Event_MODEditer w(nullptr, map->getKind(k), k);
    look(w, "kind_" + std::to_string(k));
  }
  for (int o : {0, 2, 3}) {
    EventEditer w(nullptr, map.get(), map->getMapObject(o));
    look(w, "event_" + std::to_string(o));
  }
  {
    MapStatusEditer w(nullptr, map.get());
    look(w, "map_status", [&] {
      tools().then([&] {
        EXPECT_GE(labelCentre(w, "マップID(負は建物の中)"), 0) << "the map id's label whole";
      });
    });
  }
}

TEST_F(EditerLayout, TableHeadsStandOverTheirColumns) {
  auto centre = [](ui::Handle box) {
    const ui::Rect r = clientRect(box);
    return (r.left + r.right) / 2;
  };
  {
    // The experience table: the head k over the boxes of levels ending in k.
    JobEditer_exp w(nullptr, "せんし", kFolder + "/ExpTable.csv");
    tools().then([&] {
      for (int k = 1; k <= 10; ++k)
        EXPECT_NEAR(labelCentre(w, std::to_string(k)), centre(ui::getControl(w.getHwnd(), k - 1)),
                    1)
            << "head " << k;
    });
    tools().close("経験値テーブル編集:せんし");
    w.doModal();
  }
  {
    // The growth table: "Lv" over the level boxes, each value's name over
    // its pair, "固" and "変" over the fixed and variable boxes.
    JobEditer_param w(nullptr, "せんし", kFolder + "/GrowthParam.csv");
    tools().then([&] {
      auto box = [&](int c) { return ui::getControl(w.getHwnd(), c); };
      const int partY = clientRect(box(0)).top - w.getLineHeight() + 1;
      EXPECT_NEAR(labelCentre(w, "Lv"), centre(box(0)), 1);
      const char* names[] = {"力", "体力", "早さ", "賢さ", "運"};
      for (int s = 0; s < 5; ++s) {
        const int fixed = 1 + 2 * s;
        SCOPED_TRACE(s);
        EXPECT_NEAR(labelCentre(w, names[s]),
                    (clientRect(box(fixed)).left + clientRect(box(fixed + 1)).right) / 2, 1);
        int k = 0;
        for (int i = 0; i < w.getLabelCount(); ++i) {
          const TextLabel& l = *w.getLabel(i);
          if (l.getY() != partY || (l.getText() != "固" && l.getText() != "変")) continue;
          if (k / 2 == s) {
            EXPECT_NEAR(l.getX() + l.getWidth() / 2, centre(box(fixed + k % 2)), 1)
                << test::utf8(l.getText());
          }
          ++k;
        }
        EXPECT_EQ(k, 10);
      }
    });
    tools().close("能力上昇値編集:せんし");
    w.doModal();
  }
}

}  // namespace
