// The party's music, checked on the kit's sound log: which piece plays, when
// it starts again and when nothing happens; names that are refused; and the
// colour of the window frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/party_fixture.h"
#include "data/player_party.h"
#include "kit/files.h"
#include "kit/graphics.h"
#include "kit/headless/headless_backend.h"
#include "kit/sound.h"
#include "kit/sound_wav_builder.h"
#include "shell/data_warnings.h"

namespace {

using test::MemberSpec;
using test::utf8;

class PartyMusicTest : public test::PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    const std::string wav = test::pcmWav(8000, 1, 16, test::pcm16(std::vector<int>(800, 100)));
    for (const char* name : {"field.wav", "battle.wav", "town.wav", "cave.wav"}) {
      dir().write(std::string(PlayerParty::kBgmFolder) + name, wav);
    }
  }
  // The plays, stops and deletes since the last call, with the file name of
  // each handle ("play town", "stop field", ...); loads are left out.
  std::string ops() {
    std::string out;
    for (const kit::SoundEvent& e : hb().sounds().events()) {
      if (e.op == kit::SoundOp::Load) {
        names_[e.handle] = e.path.substr(e.path.rfind('/') + 1);
        continue;
      }
      const char* verb = e.op == kit::SoundOp::Play     ? "play"
                         : e.op == kit::SoundOp::Stop   ? "stop"
                         : e.op == kit::SoundOp::Delete ? "delete"
                                                        : nullptr;
      if (!verb) continue;
      if (!out.empty()) out += "; ";
      out += std::string(verb) + " " + names_[e.handle];
      if (e.op == kit::SoundOp::Play &&
          (e.mode != kit::PlayMode::Loop || e.from != kit::PlayFrom::Start)) {
        out += " (not looped from the start)";
      }
    }
    hb().sounds().clear();
    return out;
  }
  // The paths asked for since the last call to ops.
  std::vector<std::string> loads() {
    std::vector<std::string> out;
    for (const kit::SoundEvent& e : hb().sounds().events())
      if (e.op == kit::SoundOp::Load) out.push_back(e.path);
    return out;
  }

 private:
  std::map<int, std::string> names_;
};

TEST_F(PartyMusicTest, FieldMapAndBattlePieces) {
  PlayerParty party;
  party.setFieldBGM("field.wav");
  party.setBattleBGM("battle.wav");
  EXPECT_EQ(ops(), "");
  party.playFieldBGM();
  party.playFieldBGM();  // already playing: nothing
  EXPECT_EQ(ops(), "play field.wav");

  // A map with its own piece, then one without (its handle -1).
  party.loadMapBGM("town.wav");
  party.playFieldBGM();
  EXPECT_EQ(ops(), "stop field.wav; play town.wav");
  party.loadMapBGM("nothere.wav");
  party.playFieldBGM();
  EXPECT_EQ(ops(), "delete town.wav; play field.wav");

  party.playBattleBGM();
  party.playBattleBGM();
  EXPECT_EQ(ops(), "stop field.wav; play battle.wav");

  // The window loses focus and comes back: the piece starts again.
  party.stopBgm();
  party.resumeBgm();
  EXPECT_EQ(ops(), "stop battle.wav; play battle.wav");
  EXPECT_EQ(party.getFieldBGMName(), "field.wav");
  EXPECT_EQ(party.getBattleBGMName(), "battle.wav");

  // A new default field piece replaces the old handle; the field plays it.
  party.setFieldBGM("cave.wav");
  party.playFieldBGM();
  EXPECT_EQ(ops(), "delete field.wav; stop battle.wav; play cave.wav");
  EXPECT_TRUE(hb().boxes().empty());
}

// The party lets go of what it loaded when it goes (a game that builds
// its party anew, as a fuzz run does for every input, would otherwise hold
// more at every turn): its music and the coffin's and carriage's pictures.
TEST_F(PartyMusicTest, APartyGoneLetsGoOfItsMusicAndPictures) {
  const size_t graphs = kit::graphCount();
  {
    PlayerParty party;
    party.setFieldBGM("field.wav");
    party.setBattleBGM("battle.wav");
    party.loadMapBGM("town.wav");
    party.playFieldBGM();
    EXPECT_GT(kit::graphCount(), graphs);
    ops();
  }
  EXPECT_EQ(ops(), "delete field.wav; delete town.wav; delete battle.wav");
  EXPECT_EQ(kit::graphCount(), graphs);
}

TEST_F(PartyMusicTest, NamesThatAreNotOneSafeFileName) {
  PlayerParty party;
  struct Case {
    const char* name;
    bool refused;
  };
  const Case cases[] = {{"", false},
                        {"../save/save0.csv", true},
                        {"sub/field.wav", true},
                        {"sub\\field.wav", true},
                        {"..", true},
                        {"ソ.wav", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(c.name));
    hb().clearBoxes();
    hb().sounds().clear();
    party.setFieldBGM(c.name);
    EXPECT_EQ(party.getFieldBGMName(), c.name);
    party.loadMapBGM(c.name);
    party.playFieldBGM();
    EXPECT_EQ(party.getCurrentBgm(), -1);
    party.loadMapBGM(c.name);  // the map entered again
    if (c.refused) {
      EXPECT_TRUE(loads().empty());
      // Named once, though asked for three times.
      ASSERT_EQ(hb().boxes().size(), 1u);
      EXPECT_EQ(utf8(hb().boxes()[0].text),
                utf8(std::string("GameData/EffectData/BGM/\n曲のファイル名「") + c.name +
                     "」は使えません。"));
    } else {
      // "ソ.wav" is looked for, and named once as a missing piece.
      EXPECT_EQ(hb().boxes().size(), std::string_view(c.name).empty() ? 0u : 1u);
    }
  }
  // "ソ" ends in the byte of a backslash and is still one file name: it is
  // looked for (and is missing).
  hb().sounds().clear();
  party.setBattleBGM("ソ.wav");
  EXPECT_EQ(loads(), std::vector<std::string>{std::string(PlayerParty::kBgmFolder) + "ソ.wav"});
  hb().clearBoxes();
  party.setBattleBGM(std::string(200, 'a') + ".wav");
  EXPECT_EQ(hb().boxes().size(), 1u);
}

// A piece the kit refuses (three channels) as a map's music, the map entered
// again and again and a book that names it loaded: one box in all.
TEST_F(PartyMusicTest, ARefusedPieceIsNamedOnce) {
  dir().write(std::string(PlayerParty::kBgmFolder) + "three.wav",
              test::pcmWav(8000, 3, 16, test::pcm16({0, 0, 0})));
  PlayerParty party;
  party.setFieldBGM("field.wav");
  for (int entry = 0; entry < 3; ++entry) {
    party.loadMapBGM("three.wav");
    party.playFieldBGM();
    party.loadMapBGM("town.wav");
    party.playFieldBGM();
  }
  party.setFieldBGM("three.wav");
  party.setBattleBGM("three.wav");
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(utf8(hb().boxes()[0].text),
            utf8(std::string(PlayerParty::kBgmFolder) +
                 "three.wav\nはチャンネルが多すぎるので読み込みません（2チャンネルまで）。"));
}

// A piece the book names, missing, empty or no sound: none plays, and one
// box, once, says why (the loader names a file it cannot read; the party
// names a missing one with the book's cell). A map's missing piece is named
// by the map's own box.
TEST_F(PartyMusicTest, APieceMissingEmptyOrNoSoundIsHeardAsNoneAndNamedOnce) {
  const std::string book = "ぼうけんのしょ（新しいゲームではGameData/System/DefaultSave.csv）の2行目の";
  const std::string unreadable =
      "\nは読めない形式なので読み込みません（WAVの8・16ビットPCMとOgg Vorbisまで）。";
  const struct {
    const char* piece;  // field, battle or map
    const char* state;
    std::optional<std::string> file;
    std::string box;  // after the path
  } rows[] = {
      {"field", "missing", std::nullopt,
       "\nがありません。\n" + book + "FieldBGM（フィールドの曲）が「x.wav」です。曲のないマップでは、曲が流れません。"},
      {"field", "empty", "", unreadable},
      {"field", "no sound", "RIFF....WAVEjunk", unreadable},
      {"battle", "missing", std::nullopt,
       "\nがありません。\n" + book + "BattleBGM（せんとうの曲）が「x.wav」です。せんとうでは曲が流れません。"},
      {"battle", "empty", "", unreadable},
      {"map", "missing", std::nullopt, ""},
      {"map", "empty", "", unreadable},
  };
  const std::string path = std::string(PlayerParty::kBgmFolder) + "x.wav";
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.piece) + ", " + row.state);
    if (row.file) {
      dir().write(path, *row.file);
    } else {
      std::filesystem::remove(dir().path() / path);
    }
    hb().clearBoxes();
    forgetFileWarnings();
    kit::forgetNotices();
    PlayerParty party;
    for (int load = 0; load < 2; ++load) {
      const std::string_view piece = row.piece;
      if (piece == "field") party.setFieldBGM("x.wav");
      if (piece == "battle") party.setBattleBGM("x.wav");
      if (piece == "map") party.loadMapBGM("x.wav");
      piece == "battle" ? party.playBattleBGM() : party.playFieldBGM();
      EXPECT_EQ(party.getCurrentBgm(), -1);
    }
    std::vector<std::string> boxes;
    for (const auto& b : hb().boxes()) boxes.push_back(utf8(b.text));
    EXPECT_EQ(boxes, row.box.empty() ? std::vector<std::string>{}
                                     : std::vector<std::string>{utf8(path + row.box)});
  }
}

TEST_F(PartyMusicTest, FrameColour) {
  const kit::Color white = kit::rgb(255, 255, 255);
  const kit::Color dead = kit::rgb(255, 119, 99);
  const kit::Color hurt = kit::rgb(79, 223, 75);
  const kit::Color night = kit::rgb(63, 191, 255);
  struct Case {
    const char* what;
    int mode;
    int time;
    std::vector<MemberSpec> members;
    kit::Color colour;
  };
  const std::vector<Case> cases = {
      {"the title, a member dead", 0, 200, {{0}, {10}}, white},
      {"a dead member", 1, 0, {{10}, {0}}, dead},
      {"a dead one wins over a hurt one before it", 1, 200, {{1, 8}, {0}}, dead},
      {"hurt: 1 of 8", 1, 0, {{10}, {1, 8}}, hurt},
      {"not hurt: 1 of 7 (7 / 4 = 1)", 1, 0, {{1, 7}}, white},
      {"hurt at night", 1, 200, {{1, 8}}, hurt},
      {"dead in the carriage does not count", 2, 0, {{10}, {10}, {10}, {10}, {0}}, white},
      {"night on the field", 23, 128, {{10}}, night},
      {"the last day tick", 1, 127, {{10}}, white},
      {"night in battle", 101, 200, {{10}}, white},
      {"night just before the battle modes", 100, 200, {{10}}, night},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto party = partyOf(c.members);
    party->setMode(c.mode);
    party->setTime(c.time);
    party->updateFrameColor();
    EXPECT_EQ(party->getFrameColor(), c.colour);
  }
}

}  // namespace
