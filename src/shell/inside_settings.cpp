#include "shell/inside_settings.h"

#include "shell/message_boxes.h"
#include "shell/shared_values.h"
#include "shell/text_string.h"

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
  if (!file) fatalError("readInsideSettings \nGameData/System/InsideSettings.csvが開けませんでした");
  String& s = *file;

  // A value, then the rest of its line (the comment) is read and dropped.
  auto intThenSkip = [&s] {
    const int v = s.getInt();
    s.getLine();
    return v;
  };
  auto boolThenSkip = [&s] {
    const bool v = s.getBool();
    s.getLine();
    return v;
  };
  settings.setBattleInputMode(intThenSkip());
  settings.setKeepDefendOnBack(boolThenSkip());
  setPacingSetting(intThenSkip());
  settings.setExpShared(boolThenSkip());
  settings.setEscapeChance(intThenSkip());
  settings.setEscapeLevelMargin(intThenSkip());
  setDen(intThenSkip());

  // The whole line is the three prices; no skip after it.
  String prices(s.getLine());
  for (int i = 0; i < InsideSettings::kChurchPriceCount; ++i) {
    const std::string& price = prices.getToken();
    if (!price.empty()) settings.setChurchPrice(i, price);
  }

  setCriticalSureHit(boolThenSkip());
  const int paralysis = s.getInt();
  setParalysisDefault(paralysis == 0 ? 15 : paralysis);
}
