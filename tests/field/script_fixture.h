// The world of the event-script reader tests: the party fixture's tables
// (items 0 やくそう, 1 つるぎ, 2 かぎ; skills 0 いやし, 1 ひのたま) with two
// jobs, a party of three walking members メンバー0 to メンバー2 (PC ids 0 to 2,
// levels 3, 5, 7, jobs せんし, まほうつかい, せんし), one map object whose
// event text a test sets, and the script reading it. Also the expected texts
// kept under tests/field/golden (UTF-8, turned into CP932 here).
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/party_fixture.h"
#include "field/event_script.h"
#include "field/map_object.h"
#include "kit/encoding.h"

namespace test {

// tests/field/golden/<name> as CP932; "" when it cannot be read.
inline std::string golden(const std::string& name) {
  std::ifstream in(std::string(HAKONIWA_SOURCE_DIR) + "/tests/field/golden/" + name,
                   std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return kit::toCp932(bytes.str());
}

class ScriptTest : public PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    JobRow warrior;
    warrior.folder = "Warrior";
    JobRow mage;
    mage.id = "1";
    mage.folder = "Mage";
    mage.name = "まほうつかい";
    dir().write(JobList::kPath, jobListCsv({warrior, mage}));
    writeJobFolder(dir(), "Warrior");
    writeJobFolder(dir(), "Mage");
    party = partyOf({{10, 10, 3}, {10, 10, 5}, {10, 10, 7}});
    for (int id = 0; id < 3; ++id) party->getPC(id)->setJob(id == 1 ? 1 : 0);
    object.setPosition(4, 9);
    script = std::make_unique<EventScript>(party.get());
  }

  // The event text expanded as a start leaves it.
  std::string expand(const std::string& text) {
    object.setEvent(text);
    script->start(&object, 0, 0);
    return script->getText();
  }
  // One line substituted as the reader hands it out.
  std::string sub(const std::string& line) {
    std::string l = line;
    script->substituteLine(l);
    return l;
  }
  // The texts of the boxes shown so far, as UTF-8.
  std::vector<std::string> boxTexts() {
    std::vector<std::string> out;
    for (const auto& b : hb().boxes()) out.push_back(utf8(b.title) + ": " + utf8(b.text));
    return out;
  }

  std::unique_ptr<PlayerParty> party;
  MapObject object;
  std::unique_ptr<EventScript> script;
};

}  // namespace test
