// The world a whole battle runs in, for tests: the kinds world (glyph sheets,
// sounds, jobs, a party behind the window pointers) with battle spells and
// items of known strength, monster kinds for every path of a turn (a plain
// fighter, one that only runs away, a tough one with a treasure, a strong
// one), the scripted battle patterns over them, condition tables whose texts
// the tests look for, and a BattleScene over the party and an event script.
// Helpers run the battle frame by frame as the main loop does, with the
// decide key pressed on alternate key reads or with every member's command
// preset, and record every script handed to playback.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_output.h"
#include "battle/battle_scene.h"
#include "battle/monster_party.h"
#include "data/data_tables.h"
#include "field/event_script.h"
#include "menus/battle_commands.h"
#include "menus/kinds_fixture.h"
#include "menus/msg_cmd.h"
#include "shell/screen_effect.h"

namespace test {

// A battle output that keeps what the battle shows as UTF-8 lines instead of
// running frames: each printed text, and "[wait]", "[shake]", "[flash]",
// "[blink n]", "[Hit]", "[Critical]", "[Ready]", "[Spell]" for the rest.
class TranscriptOutput : public BattleOutput {
 public:
  // One entry per line of the text, as the window shows it (an empty line
  // ends what is shown).
  void print(std::string_view text) override {
    while (!text.empty()) {
      const size_t end = std::min(text.find('\n'), text.size());
      if (end == 0) break;
      lines.push_back(utf8(text.substr(0, end)));
      text.remove_prefix(std::min(end + 1, text.size()));
    }
  }
  void waitKey() override { lines.push_back("[wait]"); }
  void shake() override { lines.push_back("[shake]"); }
  void doubleFlash() override { lines.push_back("[flash]"); }
  void blink(int slot) override { lines.push_back("[blink " + std::to_string(slot) + "]"); }
  void playSound(Sound sound) override {
    static const char* const names[] = {"[Hit]", "[Critical]", "[Ready]", "[Spell]"};
    lines.push_back(names[static_cast<int>(sound)]);
  }
  // The printed texts alone.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const std::string& l : lines)
      if (l.empty() || l[0] != '[') out.push_back(l);
    return out;
  }
  std::vector<std::string> lines;
};

class BattleTest : public KindsTest {
 protected:
  // Skills.
  enum BattleSkill { kFire, kBlaze, kHealSpell, kReturnSpell, kSkillCount };
  // Items.
  enum BattleItem { kHerb, kWater, kWing, kTonic, kSword };
  // Monster kinds.
  enum Kind { kSlime, kRunner, kTough, kBrute };
  // Scripted battle patterns.
  enum Pattern { kTwoSlimes, kOneRunner, kSlimeAndTough, kFullHouse, kOneBrute, kTwoGroups };
  static constexpr int kBase = 1000;

  void SetUp() override {
    KindsTest::SetUp();
    writeBattleWorld();
    resetDataTables();
    // A missing scripted key ends a waiting loop instead of spinning on.
    rec().setIdleReadLimit(400);
    useBattleParty(3);
  }
  void TearDown() override {
    scene_.reset();
    script_.reset();
    KindsTest::TearDown();
  }

  // A new party of n members and a new scene over it. Every member has 30
  // HP, 20 MP, strength 12 and agility 8 (attack 12, defence 4), hits
  // surely enough (hit rate 95 %) and carries a herb, a water, a wing and a
  // tonic; member 0 knows every spell.
  void useBattleParty(int n) {
    scene_.reset();
    script_.reset();
    useWorld(n);
    for (int i = 0; i < n; ++i) {
      PC& pc = member(i);
      pc.getBonusStatus().setStr(12);
      pc.getBonusStatus().setDex(8);
      // The first rebuild after a reset has hit rate 0; the second has it.
      pc.calcStatus();
      pc.calcStatus();
      pc.setMaxHp(30);
      pc.setHp(30);
      pc.setMaxMp(20);
      pc.setMp(20);
      for (int id : {kHerb, kWater, kWing, kTonic}) pc.addItem(id);
    }
    for (int id = 0; id < kSkillCount; ++id) member(0).getSkillFlags().setLearned(id, true);
    script_ = std::make_unique<EventScript>(&world());
    scene_ = std::make_unique<BattleScene>(world(), *script_);
    scene_->setScriptObserver([this](const std::string& s) { played_.push_back(s); });
  }
  // From now on the scene shows its messages, waits and effects only in the
  // transcript: no frames run and no key is waited for.
  TranscriptOutput& useTranscript() {
    transcript_.lines.clear();
    scene_->setOutput(&transcript_);
    return transcript_;
  }
  TranscriptOutput& transcript() { return transcript_; }

  BattleScene& scene() { return *scene_; }
  EventScript& eventScript() { return *script_; }
  MonsterParty& monsters() { return scene_->getMonsterParty(); }
  BattleCommands& commands() { return scene_->getBattleCommands(); }
  MsgCmd& msg() { return commands().getMsgCmd(); }
  Monster& monster(int slot) { return *monsters().getMonster(slot); }
  // The scripts handed to playback so far, as CP932.
  const std::vector<std::string>& played() const { return played_; }
  void clearPlayed() { played_.clear(); }

  // A scripted battle of the pattern started as mode 101 starts one, up to
  // the appearance text (not yet typed).
  void startEvent(int pattern, bool spellsSealed = false, bool teleportAllowed = false) {
    script_->setEventBattleId(pattern);
    scene_->startEventBattle(spellsSealed, teleportAllowed);
  }
  // A scripted battle ready for turns: started, the message window current,
  // and every combatant's agility 0, so the turn order is the table order
  // and setActor picks whose turn it is.
  void readyBattle(int pattern) {
    startEvent(pattern);
    commands().showMsg();
    // The appearance text is typed out as the start frame types it.
    scene_->Draw();
    msg().open();
    for (int i = 0; i < scene_->getCombatantCount(); ++i)
      scene_->getCombatant(i)->getEffStatus().setDex(0);
    scene_->sortOrder();
  }
  void setActor(int number) { scene_->setActorIndex(number); }

  // Plays a script (CP932) as the actor's turn would, with decide presses
  // queued for its key waits.
  void play(const std::string& script, int presses = 0) {
    queuePresses(presses);
    scene_->playScript(script);
  }
  // n presses of the decide key, each one key read down and one up.
  void queuePresses(int n) {
    for (int i = 0; i < n; ++i) {
      rec().queueKeys({kDecide});
      rec().queueKeys({});
    }
  }
  // The message window's three lines, UTF-8, without the empty ones.
  std::vector<std::string> shownLines() {
    std::vector<std::string> out;
    for (int i = 0; i < MsgCmd::kLines; ++i)
      if (!msg().getLine(i).empty()) out.push_back(utf8(msg().getLine(i)));
    return out;
  }
  // The recorded boxes' texts, UTF-8.
  std::vector<std::string> boxTexts() {
    std::vector<std::string> out;
    for (const auto& b : rec().boxes()) out.push_back(utf8(b.text));
    return out;
  }
  // How many times the bundled sound file was played.
  int plays(std::string_view file) {
    return static_cast<int>(playTimes(soundHandle(file)).size());
  }
  // The play mode of the last play of a sound file.
  kit::PlayMode lastPlayMode(std::string_view file) {
    kit::PlayMode mode = kit::PlayMode::Background;
    const int handle = soundHandle(file);
    for (const kit::SoundEvent& e : rec().sounds().events())
      if (e.op == kit::SoundOp::Play && e.handle == handle) mode = e.mode;
    return mode;
  }

  // --- running the battle as the main loop does -------------------------------------
  // Called in mode 111 instead of the menus: sets each member's command.
  std::function<void()> presetCommands;
  // A member's command for the round: battle command, skill id or bag slot,
  // target.
  void order(int i, int cmd, int index, int target) {
    member(i).setBattleCmd(cmd);
    member(i).setCmdIndex(index);
    member(i).setTarget(target);
  }
  static bool isBattlePhase(int mode) {
    return (mode >= 107 && mode <= 134 && mode != BattleScene::kWarpOut) ||
           mode == BattleScene::kStart;
  }
  // Frames of the main loop from the party's mode on, until the mode leaves
  // the battle (or maxFrames pass): mode 101 starts the pending scripted
  // battle; each phase frame reads the keys, clears, draws, runs the phase
  // and presents. Returns the mode reached.
  int runFrames(int maxFrames = 2000) {
    for (int f = 0; f < maxFrames; ++f) {
      const int mode = world().getMode();
      if (!isBattlePhase(mode)) return mode;
      world().updateKeys();
      kit::clearDrawTarget();
      if (mode == BattleScene::kStart) {
        scene_->startEventBattle(false, false);
        scene_->announce();
        continue;
      }
      if (mode == BattleScene::kInputCommand && presetCommands) {
        presetCommands();
        commands().showMsg();
        scene_->setMode(BattleScene::kMonsterSelect);
        continue;
      }
      scene_->Draw();
      scene_->runPhase();
      ScreenEffect::getInstance().present();
    }
    return world().getMode();
  }
  // The decide key on every other key read, for as many reads as given.
  void autoDecide(int reads) {
    for (int i = 0; i < reads / 2; ++i) {
      rec().queueKeys({kDecide});
      rec().queueKeys({});
    }
  }

 private:
  void writeBattleWorld() {
    std::vector<SkillRow> skills(kSkillCount + 1);
    const char* names[] = {"メラ", "ギラ", "ホイミ", "ルーラ", "よび"};
    for (size_t i = 0; i < skills.size(); ++i) {
      SkillRow& r = skills[i];
      r.id = std::to_string(i);
      r.name = names[i];
      r.cost = "2";
      r.flags = "1";
      r.success = "[den]";
    }
    skills[kFire].param1 = "12";
    skills[kBlaze].param1 = "8";
    skills[kBlaze].target = "1";
    skills[kHealSpell].effect = "heal";
    skills[kHealSpell].target = "3";
    skills[kHealSpell].param1 = "30";
    skills[kReturnSpell].effect = "tele";
    skills[kReturnSpell].target = "7";
    skills[kReturnSpell].cost = "0";
    skills[kReturnSpell].param1 = "2";
    dir().write(kSkillListPath, skillListCsv(skills));

    std::vector<ItemRow> items(5);
    const char* itemNames[] = {"やくそう", "せいすい", "キメラのつばさ", "ちからのみず", "はやぶさのけん"};
    for (size_t i = 0; i < items.size(); ++i) {
      items[i].id = std::to_string(i);
      items[i].name = itemNames[i];
      items[i].param1 = "30";
    }
    // The water heals every member and is used up 999 times in 1000, with
    // the built-in message.
    items[kWater].target = "5";
    items[kWater].vanishRate = "999";
    items[kWing].effect = "tele";
    items[kWing].target = "7";
    items[kWing].param1 = "1";
    items[kWing].param2 = "1";
    items[kTonic].vanishRate = "0";
    items[kTonic].noDiscard = "1";
    // A weapon: not usable in battle, no effect. Nobody carries it unless a
    // test gives it.
    items[kSword].type = "2";
    items[kSword].flags = "0";
    items[kSword].effect = "none";
    items[kSword].target = "0";
    dir().write(kItemListPath, itemListCsv(items));

    std::vector<MonsterRow> rows = {monsterRow(kSlime, "スライム"), monsterRow(kRunner, "にげるこ"),
                                    monsterRow(kTough, "かたいの", "M"),
                                    monsterRow(kBrute, "あばれもの", "M")};
    rows[kSlime].hp = "20";
    rows[kSlime].agi = "0";
    rows[kRunner].actions[0] = "-2";
    rows[kRunner].agi = "0";
    rows[kTough].hp = "500";
    rows[kTough].def = "200";
    rows[kTough].exp = "50";
    rows[kTough].gold = "20";
    rows[kTough].treasure = std::to_string(kHerb);
    rows[kTough].rate = "1000";
    rows[kTough].agi = "0";
    rows[kBrute].hp = "200";
    rows[kBrute].atk = "80";
    rows[kBrute].agi = "0";
    writeMonsterTable(dir(), rows);
    dir().write(MonsterParty::kEventPatternPath,
                eventPatternCsv({{kSlime, 2},
                                 {kRunner, 1},
                                 {kSlime, 1, kTough, 1},
                                 {kSlime, 4, kRunner, 4},
                                 {kBrute, 1},
                                 {kSlime, 2, kRunner, 1}}));

    // The warrior (job 0: members 0 and 2) learns the fire spell at level 2
    // and the heal spell at level 3.
    dir().write(std::string(JobList::kFolderRoot) + "Warrior/SkillList.csv",
                learnSkillCsv({{2, kFire, 0}, {3, kHealSpell, 0}}));
    dir().write(kStunPath,
                "1,ID,かかった,すでに,うごけない,値\n0,しびれた！,すでに,[UserName]は　うごけない！,0,\\n\n");
    dir().write(kTransPath, transCsv({{"Msg へんしん\\n", "Msg [UserName]は　もとにもどった\\n", "0", "0", "1"}}));
    dir().write(kCursePath, curseCsv({{"Msg のろい\\n", "", "-[den]", "Msg のろいが　からだを　しばる！\\n",
                                       "", ""},
                                      {"Msg のろい\\n", "", "[den]", "Msg のろいの　ちから！\\n", "", ""}}));
    dir().write(kBarriorPath,
                barriorCsv(2, {{"0", "Msg かべ\\n", "Msg [TargetName]の　かべが　ふせいだ！\\n",
                                "Msg こうげきが　はねかえった！\\n", "Msg かべが　きえた\\n", "attack",
                                "[den]", "[den]", ""},
                               {"1", "Msg まく\\n", "Msg まくが　よわめた！\\n", "", "Msg まくが　きえた\\n",
                                "spell", "[den]/2", "0", ""}}));
  }

  std::unique_ptr<EventScript> script_;
  std::unique_ptr<BattleScene> scene_;
  std::vector<std::string> played_;
  TranscriptOutput transcript_;
};

}  // namespace test
