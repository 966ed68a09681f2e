// The worked example of the author's guide (docs/authoring/dungeon.md),
// built from the chapter's own example blocks into a copy of the bundled
// game and played through the real entry function as the chapter tells a
// player to: in at the cave mouth, out over the first floor's edge and in
// again, the chest, the stairs down, the boss fought and gone, its chest,
// the stairs up, the save with the keeper, back to the title, the book
// loaded, the stairs down again: the boss stays away. A block the game
// cannot use as written (a cell off the floor, a count not raised, a flag or
// a battle row that do not match) fails here, and so does any box the
// example raises on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "data/item_box.h"
#include "data/party_pointers.h"
#include "data/pc.h"
#include "data/player_party.h"
#include "field/field.h"
#include "field/field_map.h"
#include "field/map_object.h"
#include "game/entry.h"
#include "game/game_run_fixture.h"
#include "kit/encoding.h"
#include "kit/input.h"

namespace {

namespace fs = std::filesystem;

const fs::path kChapter = fs::path(HAKONIWA_SOURCE_DIR) / "docs" / "authoring" / "dungeon.md";

// A block of the chapter and where it goes, as the comment line before the
// block names it: "<!-- file: PATH... -->" (the whole file, each path),
// "<!-- append: PATH[; raise line N] -->" (added at the end, the count on
// line N raised by one), "<!-- line N of: PATH -->" (line N replaced).
struct ExampleEdit {
  enum Kind { kFile, kAppend, kLine } kind = kFile;
  std::vector<std::string> paths;
  int line = 0;
  std::string text;  // UTF-8, each line ended
};

std::string trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  const size_t b = s.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The edit a comment names, or none (kind left kFile with no path).
ExampleEdit readMarker(const std::string& body) {
  ExampleEdit e;
  if (body.rfind("file:", 0) == 0) {
    e.paths = words(body.substr(5));
  } else if (body.rfind("append:", 0) == 0) {
    e.kind = ExampleEdit::kAppend;
    std::string rest = body.substr(7);
    const size_t semi = rest.find(';');
    if (semi != std::string::npos) {
      const std::vector<std::string> raise = words(rest.substr(semi + 1));
      if (raise.size() == 3 && raise[0] == "raise" && raise[1] == "line") e.line = std::stoi(raise[2]);
      rest = rest.substr(0, semi);
    }
    e.paths = words(rest);
  } else if (body.rfind("line ", 0) == 0 && body.find(" of:") != std::string::npos) {
    e.kind = ExampleEdit::kLine;
    e.line = std::stoi(body.substr(5));
    e.paths = words(body.substr(body.find(" of:") + 4));
  }
  return e;
}

std::vector<ExampleEdit> readExampleEdits(const std::string& markdown) {
  std::vector<ExampleEdit> edits;
  std::istringstream lines(markdown);
  std::string line;
  ExampleEdit pending;
  bool fenced = false;
  size_t indent = 0;
  while (std::getline(lines, line)) {
    const std::string t = trimmed(line);
    if (!fenced && t.rfind("<!--", 0) == 0 && t.size() > 7 && t.substr(t.size() - 3) == "-->") {
      pending = readMarker(trimmed(t.substr(4, t.size() - 7)));
      continue;
    }
    if (t.rfind("```", 0) == 0) {
      if (!fenced) {
        indent = line.find('`');
      } else if (!pending.paths.empty()) {
        edits.push_back(pending);
        pending = ExampleEdit();
      }
      fenced = !fenced;
      continue;
    }
    if (fenced && !pending.paths.empty())
      pending.text += (line.size() >= indent ? line.substr(indent) : std::string()) + "\n";
  }
  return edits;
}

// Line n (from 1) of a text: its start and end (the line end excluded).
std::pair<size_t, size_t> lineSpan(const std::string& text, int n) {
  size_t start = 0;
  for (int i = 1; i < n; ++i) start = text.find('\n', start) + 1;
  return {start, text.find('\n', start)};
}

class DungeonExample : public test::GameRunTest {
 protected:
  // The chapter's blocks written into the bundled game, in CP932.
  void buildTheDungeon() {
    std::ifstream in(kChapter, std::ios::binary);
    ASSERT_TRUE(in) << kChapter;
    std::ostringstream text;
    text << in.rdbuf();
    const std::vector<ExampleEdit> edits = readExampleEdits(text.str());
    ASSERT_FALSE(edits.empty()) << "no example block named in " << kChapter;
    for (const ExampleEdit& e : edits) {
      const std::string bytes = kit::toCp932(e.text);
      for (const std::string& path : e.paths) {
        if (e.kind == ExampleEdit::kFile) {
          dir().write(path, bytes);
          continue;
        }
        std::string file = dir().read(path);
        ASSERT_FALSE(file.empty()) << path;
        if (e.kind == ExampleEdit::kAppend) {
          file += bytes;
          if (e.line > 0) {
            const auto [a, b] = lineSpan(file, e.line);
            file.replace(a, file.find(',', a) - a, std::to_string(std::stoi(file.substr(a, b - a)) + 1));
          }
        } else {
          const auto [a, b] = lineSpan(file, e.line);
          file.replace(a, b - a, bytes.substr(0, bytes.find('\n')));
        }
        dir().write(path, file);
      }
    }
  }

  // Book 0 beside the cave mouth, its hero raised as the chapter's tip
  // says, so the boss falls to a few attacks.
  void writeTheBook() {
    writeBookOn("Field", 0, 6, 13, {}, 0);
    std::string book = dir().read(bookPath(0));
    const std::string hero = "\nゆうしゃ,1,0,15,4,15,4,4,4,3,2,3,";
    const size_t at = book.find(hero);
    ASSERT_NE(at, std::string::npos);
    book.replace(at, hero.size(), "\nゆうしゃ,30,0,300,50,300,50,120,120,120,60,60,");
    dir().write(bookPath(0), book);
  }

  static const MapObject* object(int id) { return gameField()->getFieldMap()->getMapObject(id); }
  // Whether the object is there as the player meets it: drawn, blocking,
  // starting its event (its appear and disappear flags taken into account).
  static bool present(int id) {
    const MapObject* o = object(id);
    std::vector<MapObject*> there;
    gameField()->getObjectsAt(o->getX(), o->getY(), there, -1, -1);
    return std::find(there.begin(), there.end(), o) != there.end();
  }
  static bool shownOpen(int id) { return object(id)->getAnimCounter() / 16 == 1; }

  // What the player does while walking: a key, or a look at the game.
  struct Action {
    int key = 0;
    std::function<void()> look;
  };
  std::vector<Action> plan_;

  void walk(std::string_view arrows) {
    for (char c : arrows) {
      const int key = c == 'U' ? kit::key::Up : c == 'D' ? kit::key::Down : c == 'L' ? kit::key::Left : kit::key::Right;
      plan_.push_back({key, nullptr});
    }
  }
  void press(int key) { plan_.push_back({key, nullptr}); }
  void look(std::function<void()> f) { plan_.push_back({0, std::move(f)}); }
  void expectAt(const std::string& map, int x, int y, const char* what) {
    look([map, x, y, what] {
      EXPECT_EQ(gParty->getMapName(), map) << what;
      EXPECT_EQ(gParty->getX(), x) << what;
      EXPECT_EQ(gParty->getY(), y) << what;
    });
  }
};

TEST_F(DungeonExample, PlaysAsTheChapterTells) {
  buildTheDungeon();
  writeTheBook();
  constexpr int kBossBeaten = 4, kFirstChest = 8, kSecondChest = 9;
  constexpr int kBoss = 1, kBossChest = 2;  // ids on the second floor
  bool sawTitle = false;

  expectAt("Field", 6, 13, "the book's place");
  walk("U");
  expectAt("Dungeon1", 5, 8, "in by the cave mouth");
  walk("DD");
  expectAt("Field", 6, 13, "out over the bottom edge");
  walk("U");
  expectAt("Dungeon1", 5, 8, "in again");
  walk("UUUUULLLU");
  press(kit::key::S);
  look([] {
    EXPECT_TRUE(gParty->getMOFlag(kFirstChest));
    EXPECT_EQ(gParty->getMember(0)->getItemBox().getItemID(gParty->getMember(0)->getItemCount() - 1), 1)
        << "じょうやくそう";
  });
  walk("RRRRRRRU");
  expectAt("Dungeon2", 9, 6, "down the stairs");
  look([] { EXPECT_TRUE(present(kBoss)); EXPECT_FALSE(present(kBossChest)); });
  walk("LLLLUUU");
  press(kit::key::S);  // the boss's words and its battle
  look([] {
    EXPECT_TRUE(gParty->getEventFlag(kBossBeaten));
    EXPECT_FALSE(present(kBoss));
    EXPECT_TRUE(present(kBossChest));
  });
  walk("UUU");  // through the gap, to the chest behind it
  press(kit::key::S);
  look([] { EXPECT_TRUE(gParty->getMOFlag(kSecondChest)); });
  walk("DDRRRRDDD");
  expectAt("Dungeon1", 9, 3, "up the stairs");
  walk("LLLLLLDDD");
  press(kit::key::S);  // the keeper: saved, then back to the title
  look([this, &sawTitle] {
    EXPECT_TRUE(sawTitle) << "the keeper's いいえ goes back to the title";
    const std::string book = dir().read(bookPath(0));
    const size_t flags = book.find("E,v,e,n,t,F,l,a,g,\n");
    ASSERT_NE(flags, std::string::npos);
    EXPECT_EQ(book.substr(flags + 19 + 2 * kBossBeaten, 1), "1") << "the boss's flag in the book";
  });
  expectAt("Dungeon1", 3, 5, "the book loaded where it was saved");
  walk("RRRRRRUUU");
  expectAt("Dungeon2", 9, 6, "down the stairs after the load");
  look([] {
    EXPECT_TRUE(gParty->getEventFlag(kBossBeaten));
    EXPECT_FALSE(present(kBoss)) << "the boss stays away";
    EXPECT_TRUE(present(kBossChest));
    EXPECT_TRUE(shownOpen(kBossChest));
  });

  rec().setIdleReadLimit(100000);
  queuePresses({kDecide, kDecide, kDecide});  // title, adventure, book 0
  size_t next = 0;
  int choices = 0, lastMode = -1;
  bool noDue = false;
  long reads = 0;
  rec().onKeyRead = [&] {
    if (!gParty) return;
    const int mode = gParty->getMode();
    sawTitle = sawTitle || mode == Field::kModeTitle;
    if (mode == Field::kModeChoice && lastMode != mode) noDue = ++choices == 2;
    lastMode = mode;
    if (rec().pendingInput() != 0) return;
    if (++reads > 200000 || next == plan_.size()) {
      if (next < plan_.size()) ADD_FAILURE() << "stuck before step " << next << " of the play";
      queueClose();
      return;
    }
    Field* field = gameField();
    if (!field || mode != Field::kModeWalk) {
      // A move or a wait of a script has nothing to answer.
      if (field && mode == Field::kModeScript && !field->getEventScript()->isMessageShown()) return;
      // Words, the battle, the title and its book list: the decide key. The
      // keeper's second question (play on?) is answered いいえ.
      if (mode == Field::kModeChoice && noDue) {
        noDue = false;
        queuePress(kit::key::Down);
      }
      queuePress(kDecide);
      rec().queueIdle(2);
      return;
    }
    if (gParty->getMoveState() != -1) return;
    const Action& a = plan_[next++];
    if (a.look) {
      a.look();
      return;
    }
    queuePress(a.key);
    rec().queueIdle(4);
  };
  run();
  EXPECT_EQ(next, plan_.size());
  for (const auto& box : rec().boxes()) ADD_FAILURE() << "box: " << kit::toUtf8(box.text);
}

// The reader of the chapter's blocks: the comment names the files, the
// fenced text under it (indented in a list or not) is the content, and a
// block without a comment is left alone.
TEST(DungeonExampleBlocks, CommentsNameTheBlocks) {
  const std::vector<ExampleEdit> e = readExampleEdits(
      "<!-- file: A/x.csv B/x.csv -->\n```\n1,\\n\n```\n```\nnot named\n```\n"
      "  <!-- append: C/y.txt; raise line 2 -->\n  ```\n  EOF\n  ```\n"
      "<!-- line 13 of: D/z.txt -->\n```\n000\n```\n<!-- a note -->\n```\nplain\n```\n");
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].kind, ExampleEdit::kFile);
  EXPECT_EQ(e[0].paths, (std::vector<std::string>{"A/x.csv", "B/x.csv"}));
  EXPECT_EQ(e[0].text, "1,\\n\n");
  EXPECT_EQ(e[1].kind, ExampleEdit::kAppend);
  EXPECT_EQ(e[1].paths, std::vector<std::string>{"C/y.txt"});
  EXPECT_EQ(e[1].line, 2);
  EXPECT_EQ(e[1].text, "EOF\n");
  EXPECT_EQ(e[2].kind, ExampleEdit::kLine);
  EXPECT_EQ(e[2].line, 13);
  EXPECT_EQ(e[2].text, "000\n");
}

}  // namespace
