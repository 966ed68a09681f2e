#include "field/field_script_table.h"

#include <algorithm>

#include "shell/text_string.h"

ScriptWords::ScriptWords(std::string_view line) {
  String reader(line);
  for (std::string& word : words_) word = reader.getToken();
  // Indentation: tabs before (or inside) the command word do not count.
  std::string& command = words_[0];
  command.erase(std::remove(command.begin(), command.end(), '\t'), command.end());
}

const std::string& ScriptWords::operator[](int i) const {
  static const std::string kEmpty;
  return i >= 0 && i < kCount ? words_[static_cast<size_t>(i)] : kEmpty;
}
