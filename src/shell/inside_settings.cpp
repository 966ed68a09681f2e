#include "shell/inside_settings.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "shell/data_warnings.h"
#include "shell/message_boxes.h"
#include "shell/shared_values.h"
#include "shell/text_format.h"
#include "shell/text_string.h"

namespace {

// What a box calls each setting, by its place in the file (from 1).
constexpr const char* kSettingNames[] = {
    "戦闘の入力方式",   "ぼうぎょを残す設定", "フレームの進め方", "経験値を分ける設定",
    "にげる成功率",     "にげるときのレベル差", "確率の分母",       "教会の値段",
    "会心の一撃の設定", "まひの強さの初期値"};
constexpr int kSettingCount = static_cast<int>(std::size(kSettingNames));

enum Setting {
  kBattleInput = 1,
  kKeepDefend,
  kPacing,
  kExpShared,
  kEscapeChance,
  kEscapeMargin,
  kDenSetting,
  kPrices,
  kCriticalSureHit,
  kParalysis,
};

// The base a file that gives none (or one below 1, with which no chance
// could be told from another) is read with: the bundled game's.
constexpr int kDefaultDen = 1000;

bool isFlagWord(std::string_view cell) {
  for (std::string_view w : {"TRUE", "true", "t", "FALSE", "false", "f"}) {
    if (cell == w) return true;
  }
  return false;
}

// Reads the settings in order through one String, as the file has always
// been read (a value, then the rest of its line dropped), and keeps what the
// author got wrong for one box: a value that is no number, a base below 1,
// a line that holds only its value (its line end ends the value, so the
// line skip drops the next line), and the settings the file ends before.
class SettingsReader {
 public:
  explicit SettingsReader(String& s) : s_(s) {}

  int number(Setting setting, bool dropRest = true) {
    const std::optional<std::string> value = cell(setting, dropRest);
    if (!value) return 0;
    const int v = strToInt(*value);
    if (!isWholeNumber(*value)) notNumber(setting, *value, formatStr("%dとして読みます。", v));
    return v;
  }

  bool flag(Setting setting) {
    const std::optional<std::string> value = cell(setting, true);
    if (!value) return false;
    const bool on = isFlagWord(*value) ? (*value)[0] == 'T' || (*value)[0] == 't'
                                       : strToInt(*value) != 0;
    if (!isFlagWord(*value) && !isWholeNumber(*value)) {
      notNumber(setting, *value, formatStr("%dとして読みます。", on ? 1 : 0), "は1か0で書きます。");
    }
    return on;
  }

  int den() {
    const std::optional<std::string> value = cell(kDenSetting, true);
    if (!value) return kDefaultDen;
    const int v = strToInt(*value);
    const int read = v >= 1 ? v : kDefaultDen;
    if (!isWholeNumber(*value)) {
      notNumber(kDenSetting, *value, formatStr("%dとして読みます。", read));
    } else if (v < 1) {
      slips_.push_back(formatStr("%d行目の確率の分母%dは1より小さくできません。", line_, v) +
                       formatStr("%dとして読みます。", kDefaultDen));
    }
    return read;
  }

  // The whole line of a setting; "" past the end of the file.
  std::string line(Setting setting) {
    if (ended(setting)) return {};
    line_ = lineAtCursor();
    return s_.getLine();
  }

  void warn() const {
    std::vector<std::string> slips = slips_;
    if (missingFrom_ == 1) {
      slips.push_back("設定がひとつもありません（ファイルが空です）。");
    } else if (missingFrom_ > 1) {
      slips.push_back(std::string(kSettingNames[missingFrom_ - 1]) +
                      formatStr("から後ろの設定がありません（%d行目で終わっています）。", line_));
    }
    if (missingFrom_ > 0) {
      slips.back() += "ない設定は0として読みます（確率の分母は" + intToStr(kDefaultDen) +
                      "、まひの強さは15、教会の値段はもとのまま）。";
    }
    if (slips.empty()) return;
    std::string box = kInsideSettingsPath;
    for (const std::string& slip : slips) box += "\n" + slip;
    warnAboutFile(kInsideSettingsPath, s_.text(), "settings", box);
  }

 private:
  bool ended(Setting setting) {
    if (!s_.isEnd()) return false;
    if (missingFrom_ == 0) missingFrom_ = setting;
    return true;
  }

  int lineAtCursor() const {
    const std::string& text = s_.text();
    const size_t end = std::min<size_t>(s_.cursor(), text.size());
    int line = 1;
    for (size_t i = 0; i < end; ++i) line += text[i] == '\n' ? 1 : 0;
    return line;
  }

  // The value cell of a setting, or nothing when the file has ended before
  // it; then the rest of its line is dropped when dropRest.
  std::optional<std::string> cell(Setting setting, bool dropRest) {
    if (ended(setting)) return std::nullopt;
    line_ = lineAtCursor();
    std::string value = s_.getToken();
    if (dropRest) {
      const uint32_t at = s_.cursor();
      if (at < s_.length() && s_.text()[at - 1] == '\n') {
        slips_.push_back(formatStr("%d行目は値のあとに「,説明」がないので、", line_) +
                         formatStr("%d行目を読みとばします（後ろの設定は1行ずつずれます）。",
                                   line_ + 1));
      }
      s_.getLine();
    }
    return value;
  }

  void notNumber(Setting setting, std::string_view value, const std::string& readAs,
                 std::string_view why = "は数ではありません。") {
    const std::string name = kSettingNames[setting - 1];
    if (value.find_first_not_of(" \t") == std::string_view::npos) {
      slips_.push_back(formatStr("%d行目に", line_) + name + "の値がありません。" + readAs);
    } else {
      slips_.push_back(formatStr("%d行目の", line_) + name + "「" + quoteForBox(value, 40) + "」" +
                       std::string(why) + readAs);
    }
  }

  String& s_;
  std::vector<std::string> slips_;
  int line_ = 0;         // the line of the setting read last
  int missingFrom_ = 0;  // the first setting the file ended before
};

static_assert(kSettingCount == kParalysis);

}  // namespace

std::string InsideSettings::getChurchPrice(int index) const {
  if (index < 0 || index >= kChurchPriceCount) return {};
  return churchPrice_[static_cast<size_t>(index)];
}

void InsideSettings::setChurchPrice(int index, std::string_view formula) {
  if (index < 0 || index >= kChurchPriceCount) return;
  churchPrice_[static_cast<size_t>(index)] = formula;
}

void readInsideSettings(InsideSettings& settings) {
  std::optional<String> file = String::fromFile(kInsideSettingsPath);
  if (!file) fatalError(std::string(kInsideSettingsPath) + "が開けませんでした。");
  SettingsReader read(*file);
  settings.setBattleInputMode(read.number(kBattleInput));
  settings.setKeepDefendOnBack(read.flag(kKeepDefend));
  setPacingSetting(read.number(kPacing));
  settings.setExpShared(read.flag(kExpShared));
  settings.setEscapeChance(read.number(kEscapeChance));
  settings.setEscapeLevelMargin(read.number(kEscapeMargin));
  setDen(read.den());

  // The whole line is the three prices; no skip after it.
  String prices(read.line(kPrices));
  for (int i = 0; i < InsideSettings::kChurchPriceCount; ++i) {
    const std::string& price = prices.getToken();
    if (!price.empty()) settings.setChurchPrice(i, price);
  }

  setCriticalSureHit(read.flag(kCriticalSureHit));
  const int paralysis = read.number(kParalysis, false);
  setParalysisDefault(paralysis == 0 ? 15 : paralysis);
  read.warn();
}
