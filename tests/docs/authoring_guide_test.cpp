// The author's guide (docs/authoring/) against the code: every command word
// and If condition the event-script interpreter registers must be named in
// the event-script chapter, and every data file the game opens in one of the
// chapters. "Named" means written as code (`...`) or in a heading, not only
// inside an example block, so a word or file added to the code without its
// place in the guide fails here, by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "field/field_script_table.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = HAKONIWA_SOURCE_DIR;
const fs::path kGuide = kRoot / "docs" / "authoring";

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool isTokenByte(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '%' ||
         c == '<' || c == '>' || c == '-';
}

void addTokens(std::string_view text, std::set<std::string>& out) {
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && !isTokenByte(text[i])) ++i;
    size_t j = i;
    while (j < text.size() && isTokenByte(text[j])) ++j;
    if (j > i) out.insert(std::string(text.substr(i, j - i)));
    i = j;
  }
}

// The tokens a markdown text names: those of its headings and of its inline
// code spans. Fenced example blocks are left out.
std::set<std::string> namedTokens(const std::string& markdown) {
  std::set<std::string> tokens;
  std::istringstream lines(markdown);
  std::string line;
  bool fenced = false;
  while (std::getline(lines, line)) {
    if (line.rfind("```", 0) == 0) {
      fenced = !fenced;
      continue;
    }
    if (fenced) continue;
    if (line.rfind("#", 0) == 0) addTokens(line, tokens);
    // Inline code: a run of n backticks up to the next run of n.
    size_t at = 0;
    while ((at = line.find('`', at)) != std::string::npos) {
      size_t run = at;
      while (run < line.size() && line[run] == '`') ++run;
      const std::string ticks = line.substr(at, run - at);
      const size_t close = line.find(ticks, run);
      if (close == std::string::npos) break;
      addTokens(std::string_view(line).substr(run, close - run), tokens);
      at = close + ticks.size();
    }
  }
  return tokens;
}

std::vector<fs::path> guideFiles() {
  std::vector<fs::path> files;
  if (!fs::is_directory(kGuide)) return files;
  for (const auto& entry : fs::directory_iterator(kGuide)) {
    if (entry.is_regular_file() && entry.path().extension() == ".md") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string missingList(const std::vector<std::string>& missing) {
  std::string out;
  for (const std::string& m : missing) out += "\n  " + m;
  return out;
}

// The contents of a C++ string literal with its escapes worked out.
std::string unescape(std::string_view literal) {
  std::string out;
  for (size_t i = 0; i < literal.size(); ++i) {
    if (literal[i] != '\\' || i + 1 == literal.size()) {
      out += literal[i];
      continue;
    }
    const char c = literal[++i];
    if (c == 'n') {
      out += '\n';
    } else if (c == 't') {
      out += '\t';
    } else if (c == '\\' || c == '"' || c == '\'') {
      out += c;
    } else {
      // Not an escape (a path in a comment written with single backslashes).
      out += '\\';
      out += c;
    }
  }
  return out;
}

// The file names the program's sources spell out in string literals: every
// "<name>.csv", ".txt", ".bmp", ".wav" or ".ogg" of a literal, with its folder
// dropped ("save%d.csv" keeps its number mark). Preprocessor lines are skipped.
std::set<std::string> fileNamesInSources() {
  static const std::regex kLiteral(R"lit("((?:[^"\\]|\\.)*)")lit");
  static const std::regex kName(
      R"((?:^|[^A-Za-z0-9_%])((?:[A-Za-z0-9_]|%d)+\.(?:csv|txt|bmp|wav|ogg))(?![A-Za-z0-9_]))");
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / "src")) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::istringstream lines(readFile(entry.path()));
    std::string line;
    while (std::getline(lines, line)) {
      const size_t first = line.find_first_not_of(" \t");
      if (first != std::string::npos && line[first] == '#') continue;
      for (std::sregex_iterator it(line.begin(), line.end(), kLiteral), end; it != end; ++it) {
        const std::string text = unescape((*it)[1].str());
        for (std::sregex_iterator n(text.begin(), text.end(), kName); n != end; ++n)
          names.insert((*n)[1].str());
      }
    }
  }
  return names;
}

// The tables and texts of the bundled game: every .csv and .txt file under
// GameData/ (the save folder's books are the game's own output).
std::set<std::string> fileNamesInGameData() {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / "GameData")) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".csv" || ext == ".txt"))
      names.insert(entry.path().filename().string());
  }
  return names;
}

// A name with a "%d" (a book number) is named by any token that has digits,
// "N" or "<...>" in its place: "save0.csv", "save<N>.csv".
bool isNamed(const std::string& name, const std::set<std::string>& tokens) {
  if (tokens.count(name)) return true;
  const size_t mark = name.find("%d");
  if (mark == std::string::npos) return false;
  const std::string pattern = name.substr(0, mark) + "([0-9]+|N|<[A-Za-z]+>)" +
                              std::regex_replace(name.substr(mark + 2), std::regex(R"(\.)"), R"(\.)");
  const std::regex re(pattern);
  return std::any_of(tokens.begin(), tokens.end(),
                     [&](const std::string& t) { return std::regex_match(t, re); });
}

TEST(AuthoringGuide, NamesEveryCommandWordAndIfCondition) {
  const fs::path chapter = kGuide / "event-scripts.md";
  ASSERT_TRUE(fs::is_regular_file(chapter)) << chapter;
  const std::set<std::string> tokens = namedTokens(readFile(chapter));

  ScriptTables tables;
  registerScriptFamilies(tables);
  std::vector<std::string> missing;
  for (const auto* table : {&tables.party, &tables.commands}) {
    for (const std::string& word : table->words())
      if (!tokens.count(word)) missing.push_back("command " + word);
  }
  for (const std::string& word : tables.conditions.words())
    if (!tokens.count(word)) missing.push_back("If condition " + word);
  // The tables are what the interpreter dispatches on: they hold its words.
  ASSERT_TRUE(tables.commands.has("Msg") && tables.party.has("Heal") &&
              tables.conditions.has("EventFlag"));
  EXPECT_TRUE(missing.empty()) << "docs/authoring/event-scripts.md names no heading or code word "
                                  "for these words of the interpreter:"
                               << missingList(missing);
}

TEST(AuthoringGuide, NamesEveryDataFileTheGameOpens) {
  const std::vector<fs::path> chapters = guideFiles();
  ASSERT_FALSE(chapters.empty()) << kGuide;
  std::set<std::string> tokens;
  for (const fs::path& chapter : chapters) {
    const std::set<std::string> t = namedTokens(readFile(chapter));
    tokens.insert(t.begin(), t.end());
  }

  const std::set<std::string> fromSources = fileNamesInSources();
  const std::set<std::string> fromGameData = fileNamesInGameData();
  // Both lists must really have been read: a few names each must hold.
  for (const char* known : {"MapParam.csv", "DaytimeEvent.txt", "save%d.csv", "Click.wav"})
    ASSERT_TRUE(fromSources.count(known)) << known << " not found in the sources' literals";
  for (const char* known : {"Start.txt", "TrgEvent.txt", "MonsterParam.csv"})
    ASSERT_TRUE(fromGameData.count(known)) << known << " not found under GameData";

  std::vector<std::string> missing;
  for (const std::string& name : fromSources)
    if (!isNamed(name, tokens)) missing.push_back(name + " (opened by the program)");
  for (const std::string& name : fromGameData)
    if (!fromSources.count(name) && !isNamed(name, tokens))
      missing.push_back(name + " (in the bundled GameData)");
  EXPECT_TRUE(missing.empty()) << "docs/authoring/*.md names no heading or code word for these "
                                  "files:"
                               << missingList(missing);
}

// The reader of the guide's names: code spans and headings count, example
// blocks do not, and a "%d" name takes a number or a placeholder.
TEST(AuthoringGuide, NamedTokensReadCodeAndHeadingsOnly) {
  const std::set<std::string> t = namedTokens(
      "# Heading Word\nplain Msg text, `Walk 0 1` and ``X_Ray``.\n```\nFlash\n```\n`unclosed\n");
  EXPECT_TRUE(t.count("Heading") && t.count("Walk") && t.count("X_Ray"));
  EXPECT_FALSE(t.count("Msg") || t.count("Flash") || t.count("unclosed"));
  EXPECT_TRUE(isNamed("save%d.csv", {"save<N>.csv"}));
  EXPECT_TRUE(isNamed("save%d.csv", {"save2.csv"}));
  EXPECT_FALSE(isNamed("save%d.csv", {"save.csv", "xsave1.csv"}));
}

}  // namespace
