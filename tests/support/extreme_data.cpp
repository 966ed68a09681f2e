#include "support/extreme_data.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>

namespace test {

namespace {

// Cells that give a file's shape: in `file`, lines first to last and in each
// the cells from to to (counted from 1; 0 for "to" runs to the line's end).
// A "*" in the file stands for any one folder name.
struct ShapeCells {
  const char* file;
  int first;
  int last;
  int from;
  int to;
};
constexpr ShapeCells kShapeCells[] = {
    {"System/Barrior.csv", 2, 2, 1, 1},
    {"System/stun.csv", 1, 1, 1, 1},
    {"Useable/ItemList.csv", 1, 1, 1, 1},
    {"Useable/SkillList.csv", 1, 1, 1, 1},
    {"Vehicle/Vehicle.csv", 1, 1, 1, 1},
    {"Map/TeleportList.csv", 1, 1, 1, 3},
    {"Map/MOD.csv", 2, 2, 1, 1},
    {"Map/*/MetaMapObject.csv", 2, 2, 1, 1},
    {"Map/*/MetaData.csv", 1, 1, 1, 1},
    {"Map/*/MapParam.csv", 1, 1, 2, 3},    // width and height: the grid files' shape
    {"Map/*/MapParam.csv", 15, 15, 1, 0},  // the forbidden list and its closing -1
    {"MonsterData/MonsterParam.csv", 1, 1, 1, 1},
    {"MonsterData/encountpattern.csv", 1, 1, 1, 1},
    {"MonsterData/EventBattlePattern.csv", 1, 1, 1, 1},
    {"PlayerCharacter/*/SkillList.csv", 1, 1, 1, 1},
    {"System/DefaultSave.csv", 2, 2, 9, 9},  // the roster's size: its lines
};

bool matches(std::string_view pattern, std::string_view file) {
  const size_t star = pattern.find('*');
  if (star == std::string_view::npos) return pattern == file;
  if (file.substr(0, star) != pattern.substr(0, star)) return false;
  const std::string_view tail = pattern.substr(star + 1);
  const std::string_view rest = file.substr(star);
  const size_t slash = rest.find('/');
  return slash != std::string_view::npos && rest.substr(slash) == tail;
}

bool isWholeNumberCell(std::string_view cell) {
  if (!cell.empty() && cell[0] == '-') cell.remove_prefix(1);
  return !cell.empty() &&
         std::all_of(cell.begin(), cell.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The line with its whole-number cells set to value, except the cells (counted
// from 1) in kept; a 0 in kept keeps every cell. A comma never stands as the
// second byte of a Shift-JIS character, so the cells are split on every comma.
std::string extremeLine(const std::string& line, int value, const std::vector<int>& kept) {
  const bool keepAll = std::find(kept.begin(), kept.end(), 0) != kept.end();
  std::string out;
  size_t start = 0;
  for (int cell = 1;; ++cell) {
    const size_t end = std::min(line.find(',', start), line.size());
    const std::string_view text = std::string_view(line).substr(start, end - start);
    const bool keep = keepAll || std::find(kept.begin(), kept.end(), cell) != kept.end();
    out += (!keep && isWholeNumberCell(text)) ? std::to_string(value) : std::string(text);
    if (end == line.size()) break;
    out += ',';
    start = end + 1;
  }
  return out;
}

}  // namespace

std::vector<std::string> tableFiles(const std::filesystem::path& gameData) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(gameData))
    if (e.is_regular_file() && e.path().extension() == ".csv")
      files.push_back(e.path().lexically_relative(gameData).generic_string());
  std::sort(files.begin(), files.end());
  return files;
}

bool setExtremeValues(const std::filesystem::path& gameData, const std::string& file, int value) {
  const std::filesystem::path path = gameData / file;
  const std::string text = readAll(path);
  std::string out;
  size_t start = 0;
  for (int line = 1; start < text.size(); ++line) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::vector<int> kept;
    for (const ShapeCells& s : kShapeCells) {
      if (line < s.first || line > s.last || !matches(s.file, file)) continue;
      if (s.to == 0) kept.push_back(0);
      for (int cell = s.from; cell <= s.to; ++cell) kept.push_back(cell);
    }
    std::string body = text.substr(start, end - start);
    const bool cr = !body.empty() && body.back() == '\r';
    if (cr) body.pop_back();
    out += extremeLine(body, value, kept);
    if (cr) out += '\r';
    if (end < text.size()) out += '\n';
    start = end + 1;
  }
  if (out == text) return false;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << out;
  return true;
}

std::vector<std::string> setExtremeValues(const std::filesystem::path& gameData, int value,
                                          const std::vector<std::string>& keep) {
  std::vector<std::string> changed;
  for (const std::string& file : tableFiles(gameData)) {
    if (std::find(keep.begin(), keep.end(), file) != keep.end()) continue;
    if (setExtremeValues(gameData, file, value)) changed.push_back(file);
  }
  return changed;
}

}  // namespace test
