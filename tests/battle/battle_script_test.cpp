// The battle-action script played line by line: how a line splits into
// words, the If/Div branches and the skipper, the end at an empty line,
// unknown words, and the commands one by one (messages, sounds, screen
// effects, HP and MP with the spoils pools, members leaving, reflection,
// items, parameters, conditions, curses, barriers, the warp out) with the
// lines that name something outside their table.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <string>
#include <vector>

#include "battle/battle_scene.h"
#include "battle_fixture.h"
#include "data/character.h"
#include "data/condition_tables.h"
#include "data/item.h"
#include "data/player_party.h"
#include "shell/shared_values.h"

namespace {

using test::utf8;
using Lines = std::vector<std::string>;

// CP932 texts as UTF-8, for comparing with what the tests read back.
Lines u(const Lines& texts) { return test::utf8All(texts); }

// Party of three (combatants 0-2), two slimes of 20 HP (combatants 3, 4),
// the message window open, member 0 the actor.
class BattleScriptTest : public test::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    readyBattle(kTwoSlimes);
    msg().open();
    rec().clearBoxes();
  }
  // A script's lines shown in a freshly opened message window.
  Lines shows(const std::string& script, int presses = 0) {
    msg().open();
    play(script, presses);
    return shownLines();
  }
  Character& c(int n) { return *scene().getCombatant(n); }
};

TEST_F(BattleScriptTest, ALineSplitsIntoFiveWordsAtBlanksAndCommas) {
  struct Case {
    const char* line;
    BattleScene::Words words;
  };
  const Case cases[] = {
      {"Msg あ　い", {"Msg", "あ　い", "", "", ""}},  // the full-width blank is no separator
      {"Msg a b", {"Msg", "a", "b", "", ""}},
      {"AliveMsg  5", {"AliveMsg", "", "5", "", ""}},  // two blanks: an empty word
      {"\tMsg x", {"Msg", "x", "", "", ""}},           // tabs leave the first word
      {"Msg\tx \ty", {"Msgx", "\ty", "", "", ""}},     // ... and only the first
      {" Msg x", {"", "Msg", "x", "", ""}},
      {"A,\"b c\",d e f g", {"A", "b", "c", "d", "e"}},  // quotes dropped, never grouping
      {"ソ表 ー[", {"ソ表", "ー[", "", "", ""}},          // trail bytes 5C and 5B stay put
  };
  for (const Case& k : cases) {
    EXPECT_EQ(BattleScene::splitWords(k.line), k.words) << utf8(k.line);
  }
}

TEST_F(BattleScriptTest, MessagesPrintOneWordAndPlaybackEndsAtTheFirstEmptyLine) {
  EXPECT_EQ(shows("Msg あ　い\nMsg う え\n"), u({"あ　い", "う"}));
  EXPECT_EQ(shows("Msg a\n\nMsg b\n"), u({"a"}));
  EXPECT_EQ(shows("Msg last"), u({"last"}));  // the end of the text ends the last line
  EXPECT_TRUE(rec().boxes().empty());
}

TEST_F(BattleScriptTest, AnUnknownWordIsReportedAndPlaybackGoesOn) {
  EXPECT_EQ(shows("Foo 1\n Msg x\n\tMsg ok\n"), u({"ok"}));
  // A line indented with a blank has an empty first word.
  EXPECT_EQ(boxTexts(), u({"Foo：スクリプト不明", "：スクリプト不明"}));
  EXPECT_EQ(utf8(rec().boxes()[0].title), utf8("エラー"));
}

TEST_F(BattleScriptTest, IfCtTakesTheBranchOfTheCombatantsSide) {
  const std::string block = "Msg まえ\nDiv 1\nMsg A\nDiv 2\nMsg B\nDiv -1\n";
  struct Case {
    const char* ifLine;
    Lines shown;
    int boxes;
  };
  const Case cases[] = {
      {"If CT 0\n", {"A"}, 0},              // a member
      {"If CT 3\n", {"B"}, 0},              // a monster
      {"If XX 0\n", {"まえ", "A", "B"}, 0},  // no selector: every line runs
      {"If CT 9\n", {}, 1},                 // no such combatant: no branch
  };
  for (const Case& k : cases) {
    rec().clearBoxes();
    EXPECT_EQ(shows(k.ifLine + block), u(k.shown)) << k.ifLine;
    EXPECT_TRUE(scene().getDivStack().empty()) << k.ifLine;
    EXPECT_EQ(static_cast<int>(rec().boxes().size()), k.boxes) << k.ifLine;
  }
}

TEST_F(BattleScriptTest, ABlockInsideABranchNotTakenIsSkippedWhole) {
  const std::string script =
      "If CT %d\nDiv 1\nIf CT 0\nDiv 1\nMsg X\nDiv -1\nMsg Y\nDiv 2\nMsg B\nDiv -1\n";
  auto withActor = [&](int n) { return formatStr(script, n); };
  EXPECT_EQ(shows(withActor(3)), u({"B"}));
  EXPECT_EQ(shows(withActor(0)), u({"X", "Y"}));
  EXPECT_TRUE(scene().getDivStack().empty());
  // Every block opener of the event-script language is skipped with its own
  // block, "ElseIf" too: its "Div 1" must not open the outer block's branch.
  for (const char* opener : {"If CT 0", "ElseIf CT 0", "Switch 1", "FightDiv 1", "Cmd YesNo"}) {
    const std::string nested = formatStr(
        "If CT 0\nDiv 2\n%s\nDiv 1\nMsg A\nDiv -1\nMsg B\nDiv -1\nMsg C\n", opener);
    EXPECT_EQ(shows(nested), u({"C"})) << opener;
    EXPECT_TRUE(scene().getDivStack().empty()) << opener;
  }
  // A "Div" whose number reads as the top reopens the block, whatever the
  // top: here the -1 of a branch that has ended.
  EXPECT_EQ(shows("If CT 0\nDiv 1\nMsg A\nDiv 2\nMsg B\nDiv -1.0\nMsg C\nDiv -1\n"), u({"A", "C"}));
  // The stack is emptied at the start of every playback.
  play("If CT 0\n");
  EXPECT_EQ(scene().getDivStack(), std::vector<int>{1});
  play("Msg z\n");
  EXPECT_TRUE(scene().getDivStack().empty());
}

TEST_F(BattleScriptTest, DamageFeedsThePoolsByItsFlagsOnlyWhenItFellsAMonster) {
  struct Case {
    const char* flags;
    int exp, gold;
  };
  // A slime yields 2 experience and 3 gold.
  const Case cases[] = {{"", 2, 3}, {" 0", 0, 0}, {" 1", 2, 0}, {" 2", 0, 3}, {" -1", 2, 3}};
  for (const Case& k : cases) {
    readyBattle(kTwoSlimes);
    const int defeats = world().getMonsDic(kSlime);
    play(std::string("Damage 3 30") + k.flags + "\n");
    EXPECT_EQ(c(3).getHp(), 0) << k.flags;
    EXPECT_EQ(monsters().getExp(), k.exp) << k.flags;
    EXPECT_EQ(monsters().getGold(), k.gold) << k.flags;
    EXPECT_EQ(world().getMonsDic(kSlime), defeats + 1) << k.flags;
    // Hitting the fallen monster again gives nothing.
    play(std::string("Damage 3 30") + k.flags + "\n");
    EXPECT_EQ(monsters().getExp(), k.exp) << k.flags;
    EXPECT_EQ(monsters().getGold(), k.gold) << k.flags;
    EXPECT_EQ(world().getMonsDic(kSlime), defeats + 1) << k.flags;
  }
  // A survivor gives nothing; the screen was redrawn without the fallen one.
  play("Damage 4 5\n");
  EXPECT_EQ(c(4).getHp(), 15);
  EXPECT_EQ(monsters().getExp(), 2);
  const Monster& fallen = monster(0);
  EXPECT_NE(back().at(fallen.getX() + 4, fallen.getY() - 4) & 0xFFFFFF,
            test::monsterColour(kSlime) & 0xFFFFFF);
}

TEST_F(BattleScriptTest, HpAndMpCommands) {
  member(2).setHp(0);
  member(1).setHp(5);
  setActor(1);
  play("HealHP -1 10\nHealHP 2 10\nHealMP -1 5\nMpDamage 2 3\nDecMP 0 25\n");
  EXPECT_EQ(member(1).getHp(), 15);  // "-1" is the actor
  EXPECT_EQ(member(2).getHp(), 0);   // the fallen are not healed
  EXPECT_EQ(member(1).getMp(), 20);  // at most the maximum
  EXPECT_EQ(member(2).getMp(), 17);  // MP falls for the fallen too
  EXPECT_EQ(member(0).getMp(), 0);
  // DecHP fells without spoils or a defeat count.
  const int defeats = world().getMonsDic(kSlime);
  play("DecHP 3 100\n");
  EXPECT_EQ(c(3).getHp(), 0);
  EXPECT_EQ(monsters().getExp(), 0);
  EXPECT_EQ(world().getMonsDic(kSlime), defeats);
  // Res revives the fallen only.
  play("Res 2 7\nRes 1 7\n");
  EXPECT_EQ(member(2).getHp(), 7);
  EXPECT_EQ(member(1).getHp(), 15);
}

// At every message and key wait of a script, whether the status strip on
// the screen shows the party as it is at that moment.
class StatusCheckOutput : public test::TranscriptOutput {
 public:
  explicit StatusCheckOutput(std::function<bool()> upToDate) : upToDate_(std::move(upToDate)) {}
  void print(std::string_view text) override {
    TranscriptOutput::print(text);
    check();
  }
  void waitKey() override {
    TranscriptOutput::waitKey();
    check();
  }
  int checks = 0;
  // The transcript line at which the strip showed old values.
  std::vector<std::string> stale;

 private:
  void check() {
    ++checks;
    if (!upToDate_()) stale.push_back(lines.empty() ? std::string() : lines.back());
  }
  std::function<bool()> upToDate_;
};

TEST_F(BattleScriptTest, TheStatusStripShowsEachLinesChangeBeforeTheNextMessage) {
  // The strip on the back buffer against a strip of the same set-up drawn
  // afresh from the party.
  const MetaCmd& shown = commands().getMetaCmd("BSL");
  auto upToDate = [&] {
    const int x = shown.getX(), y = shown.getY();
    const int w = 16 * shown.getWidth(), h = 16 * shown.getHeight();
    const kit::Surface onScreen = grab(back(), x, y, w, h);
    MetaCmd fresh;
    fresh.setCmd("BSL", -1);
    fresh.setKind("BSL");
    fresh.setPos(64, 32);
    fresh.setHeight(8);
    fresh.setColumn(-1);
    fresh.setColumnX(1, 0);
    fresh.setObject(&world());
    fresh.open();
    const int scratch = kit::makeGraph(812, 480);
    kit::setDrawTarget(scratch);
    fresh.Draw(false);
    kit::setDrawTarget(kit::kBackBuffer);
    const bool same = samePixels(grab(*kit::graphSurface(scratch), x, y, w, h), onScreen);
    fresh.releaseBuffer();
    kit::deleteGraph(scratch);
    return same;
  };
  struct Case {
    const char* name;
    const char* script;
  };
  // Each as the turn writes it: the message, then the change, then more
  // messages or the key wait that ends the page.
  const Case cases[] = {
      {"damage", "Msg ゆうは　７のダメージをうけた！\nDamage 0 7\nDeadMsg 0 1 ゆうは　しんでしまった！\nWaitKey\n"},
      {"a fall", "Msg ゆうは　３０のダメージをうけた！\nDamage 0 30\nDeadMsg 0 1 ゆうは　しんでしまった！\nWaitKey\n"},
      {"magic points", "MpDamage 1 5\nMsg ＭＰが　へった\nWaitKey\n"},
      {"healing", "HealHP 2 4\nMsg かいふくした\nWaitKey\n"},
      {"a condition", "Poison 2 1 0\nMsg どくに　おかされた\nWaitKey\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    readyBattle(kTwoSlimes);
    member(2).setHp(20);
    commands().redrawStatus();
    scene().Draw();
    ASSERT_TRUE(upToDate());
    StatusCheckOutput out(upToDate);
    scene().setOutput(&out);
    play(c.script);
    scene().setOutput(nullptr);
    EXPECT_GE(out.checks, 2);
    EXPECT_EQ(out.stale, std::vector<std::string>{});
  }
}

TEST_F(BattleScriptTest, DeadMsgTellsADefeatOnceForEachNumber) {
  c(3).setHp(0);
  EXPECT_EQ(shows("DeadMsg 3 1 いち\nDeadMsg 3 1 に\nDeadMsg 3 2 さん\nDeadMsg 4 1 よん\n"),
            u({"いち", "さん"}));
  EXPECT_EQ(shows("AliveMsg 3 しんだ\nAliveMsg 4 いきてる\nAliveMsg  5\n"),
            u({"いきてる", "5"}));  // an empty number word reads combatant 0
}

TEST_F(BattleScriptTest, AnExiledMemberLeavesOnceTheScriptHasPlayed) {
  PC* second = &member(1);
  PC* third = &member(2);
  // The lines after the exile name the combatants of the table they were
  // written for; the exiled member takes no further part.
  play("Exile 1\nDamage 1 5\nDamage 2 5\nDamage 3 5\n");
  EXPECT_EQ(second->getHp(), 30);
  EXPECT_EQ(third->getHp(), 25);
  EXPECT_EQ(world().getMemberCount(), 2);
  ASSERT_EQ(scene().getCombatantCount(), 4);
  EXPECT_EQ(scene().getCombatant(1), third);
  EXPECT_EQ(c(2).getHp(), 15);  // the first slime, now number 2
  // A monster is felled with its spoils, once.
  play("Exile 2 2\nExile 2 2\n");
  EXPECT_EQ(c(2).getHp(), 0);
  EXPECT_EQ(monsters().getGold(), 3);
}

TEST_F(BattleScriptTest, AnExileKeepsEveryRemainingCombatantsTurn) {
  // Turn order 0 1 2 3 4 (agility 0 everywhere); member 2 acts and exiles
  // members 0 and 2: member 1 and the slimes keep their numbers' turns.
  setActor(2);
  play("Exile 0\nExile 2\n");
  ASSERT_EQ(scene().getCombatantCount(), 3);
  std::vector<Character*> next;
  while (scene().nextActor()) next.push_back(scene().getCombatant(scene().getActor()));
  EXPECT_EQ(next, (std::vector<Character*>{&monster(0), &monster(1)}));
  // A party of one keeps its member.
  useBattleParty(1);
  readyBattle(kTwoSlimes);
  play("Exile 0\n");
  EXPECT_EQ(world().getMemberCount(), 1);
  EXPECT_EQ(scene().getCombatantCount(), 3);
}

TEST_F(BattleScriptTest, EscapeWarpsOutButTheLinesAfterItStillRun) {
  world().setMode(BattleScene::kAction);
  EXPECT_EQ(shows("Escape -1\nMsg まだ\n"), u({"まだ"}));
  EXPECT_EQ(world().getMode(), BattleScene::kWarpOut);
  EXPECT_EQ(world().getWarpTo(), -1);
  play("Escape 1+1\n");  // read by the macro expander, then as a plain number
  EXPECT_EQ(world().getWarpTo(), 1);
}

TEST_F(BattleScriptTest, ThePoolsAndTheGold) {
  world().setGold(10);
  play("AddGold 99999\nAddGold 99999\nAddExp 3+4\nDecGold 25\n");
  EXPECT_EQ(monsters().getGold(), 99999);
  EXPECT_EQ(monsters().getExp(), 7);
  EXPECT_EQ(world().getGold(), -15);
}

TEST_F(BattleScriptTest, SoundsAndScreenEffects) {
  struct Case {
    const char* script;
    const char* sound;  // played once, or null
    long presents;
  };
  const Case cases[] = {
      {"HitSound 3\n", "Hit.wav", 0},
      {"CriticalSound 0\n", "Critical.wav", 0},
      {"TakeBackSound\n", "Ready.wav", 0},
      {"SpellEffect\n", "Spell.wav", 4},
      {"DamageAction 0\n", nullptr, 11},  // a member: the screen shakes
      {"DamageAction 3\n", nullptr, 8},   // a monster blinks
      {"DamageAction 1+2\n", nullptr, 8},  // the number is an expression: 3, a monster
      {"Blink 1\n", nullptr, 8},
  };
  for (const Case& k : cases) {
    const int before = k.sound ? plays(k.sound) : 0;
    const long presents = rec().presentCount();
    play(k.script);
    if (k.sound) {
      EXPECT_EQ(plays(k.sound), before + 1) << k.script;
    }
    EXPECT_EQ(rec().presentCount() - presents, k.presents) << k.script;
  }
  // Nothing for a fallen combatant.
  c(3).setHp(0);
  const int hits = plays("Hit.wav");
  const long presents = rec().presentCount();
  play("HitSound 3\nCriticalSound 3\nDamageAction 3\n");
  EXPECT_EQ(plays("Hit.wav"), hits);
  EXPECT_EQ(rec().presentCount(), presents);
  // WaitKey waits through idle key reads for a press, then clicks.
  const int clicks = plays("Click.wav");
  rec().queueIdle(3);
  rec().queueKeys({kDecide});
  play("WaitKey\n");
  EXPECT_EQ(plays("Click.wav"), clicks + 1);
  EXPECT_EQ(rec().pendingInput(), 0u);
  EXPECT_TRUE(rec().boxes().empty());
}

TEST_F(BattleScriptTest, ParameterChangesAndTheirRestore) {
  // Member 0: attack 12, agility 8, hit rate 950.
  play("AtkDown 0 5 3\nDexUp 0 2 4\nTaUp 0 50 1\n");
  EXPECT_EQ(member(0).getEffStatus().getAtk(), 7);
  EXPECT_EQ(member(0).getEffStatus().getDex(), 10);
  EXPECT_EQ(member(0).getEffStatus().getTa(), 1000);
  EXPECT_EQ(member(0).getCounters().getBuffTurn(Character::kBuffAtk), 3);
  EXPECT_EQ(member(0).getCounters().getBuffTurn(Character::kBuffDex), 4);
  // A restore word puts back the effective value only: the change and its
  // counter stay, and the next recomputation brings the change back.
  play("AtkRes 0\n");
  EXPECT_EQ(member(0).getEffStatus().getAtk(), 12);
  EXPECT_EQ(member(0).getCounters().getBuffTurn(Character::kBuffAtk), 3);
  member(0).calcStatus();
  EXPECT_EQ(member(0).getEffStatus().getAtk(), 7);
  // Every prefix answers to all three words.
  for (const char* prefix : {"Atk", "Def", "Str", "Con", "Dex", "Int", "Luc", "Ta", "Er", "Crt"}) {
    play(std::string(prefix) + "Up 3 1 1\n" + prefix + "Down 3 1 1\n" + prefix + "Res 3\n");
  }
  EXPECT_TRUE(rec().boxes().empty());
}

TEST_F(BattleScriptTest, ConditionCommands) {
  struct Case {
    const char* script;
    std::function<bool(Character&)> holds;
  };
  const int half = kBase / 2;
  const Case cases[] = {
      {"Sleep 0 0 3", [&](Character& x) { return x.getSleep() == half; }},
      {"Sleep 0 700 3", [](Character& x) { return x.getSleep() == 700; }},
      {"Panic 0 400 2\nSleep 0 700 3", [](Character& x) { return !x.isPanic(); }},
      {"Sleep 0 700 3\nPanic 0 400 2\nWakeup 0",
       [](Character& x) { return x.getSleep() == -1 && x.getPanic() == 400; }},
      {"Paralysis 0 15 2",
       [](Character& x) { return x.isParalysis() && x.getCounters().getCondTurn(1) == 2; }},
      {"Paralysis 0 15 2\nCureParalysis 0", [](Character& x) { return !x.isParalysis(); }},
      {"Poison 0 1 4", [](Character& x) { return x.getPoison(0) == 1 && x.getPoison(1) == 4; }},
      {"Poison 0 1 4\nCurePoison 0", [](Character& x) { return x.getPoison(0) == 0; }},
      {"Seal 0 3 9",
       [](Character& x) {
         return x.isSealed(3) && !x.isSealed(0) && x.getCounters().getSealTurn(3) == 9;
       }},
      {"Seal 0 3\nCureSeal 0 3", [](Character& x) { return !x.isSealed(3); }},
      {"Panic 0 0 2", [](Character& x) { return x.isPanic(); }},
      {"Panic 0 0 2\nCurePanic 0", [](Character& x) { return !x.isPanic(); }},
      {"Fog 0 300 5",
       [](Character& x) {
         return x.getFog() == 300 && x.getCounters().getCondTurn(condition_code::kFog) == 5;
       }},
      {"Fog 0 300\nCureFog 0", [](Character& x) { return x.getFog() == 0; }},
      {"Fog 0 300\nCureFog 0 300", [](Character& x) { return x.getFog() == 0; }},
      {"Stun 0 0", [](Character& x) { return x.getStun() == 0; }},
      {"Stun 0 0\nStun 0 -1", [](Character& x) { return x.getStun() == -1; }},
      {"Trans 0 0 2", [](Character& x) { return x.getTrans() == 0; }},
      {"Trans 0 0 2\nCureTrans 0", [](Character& x) { return !x.isTrans(); }},
      {"Curse 0 1", [](Character& x) { return x.getCurse() == 1; }},
      {"Curse 0 1\nCurseToParam 0 11 -5",
       [](Character& x) { return x.getEffStatus().getAtk() == 7; }},
      {"Curse 0 1\nCurseToParam 0 11 -5\nCureCurse 0",
       [](Character& x) { return !x.isCursed() && x.getEffStatus().getAtk() == 12; }},
      {"CurseToParam 0 13 -5", [](Character& x) { return x.getEffStatus().getAtk() == 12; }},
      {"Barrior 0 1 3",
       [](Character& x) {
         return x.getCondition().getBarrior(1) && x.getCounters().getBarriorTurn(1) == 3;
       }},
      {"Barrior 0 1 3\nDebarrior 0 1", [](Character& x) { return !x.getCondition().getBarrior(1); }},
  };
  for (const Case& k : cases) {
    useBattleParty(3);
    readyBattle(kTwoSlimes);
    play(std::string(k.script) + "\n");
    EXPECT_TRUE(k.holds(member(0))) << k.script;
    EXPECT_TRUE(rec().boxes().empty()) << k.script;
  }
}

TEST_F(BattleScriptTest, ItemCommandsTouchOnlyAMembersBag) {
  // Member 0 carries herb, water, wing, tonic.
  setActor(0);
  play("DelItem -1 2\nDelItemLoc 0 0\nDelItem 0 7\nDelItem 3 0\n");
  ASSERT_EQ(member(0).getItemCount(), 2);
  EXPECT_EQ(member(0).getItem(0)->getID(), kWater);
  EXPECT_EQ(member(0).getItem(1)->getID(), kTonic);
  EXPECT_TRUE(rec().boxes().empty());
}

TEST_F(BattleScriptTest, ALineNamingSomethingOutsideItsTableChangesNothing) {
  // Combatants 0 to 4, monsters 0 and 1, four items in member 0's bag, one
  // stun kind, one transformation, two curses, two barriers.
  const char* lines[] = {
      "Damage 5 5",    "HealHP 9 5",       "DecHP -2 5",     "DelItemLoc 0 4",
      "DelItemLoc 0 -1", "Stun 0 1",       "Trans 0 1 2",    "Curse 0 2",
      "Seal 0 7",      "CureSeal 0 -1",    "Barrior 0 2 3",  "Debarrior 0 10",
      "Blink 2",       "Sleep 12 0 1",     "Exile 7",        "If CT 5",
      "AliveMsg 5 x",  "DeadMsg 9 1 x",    "HitSound 5",     "CriticalSound -1",
      "DamageAction 7", "MpDamage 5 1",    "Reflect 5",      "HealMP 6 1",
      "DecMP 8 1",     "Res 5 3",          "DelItem 9 0",    "AtkUp 5 1 1",
      "CrtRes -1",     "Paralysis 5 1 1",  "Poison 5 1 1",   "Panic 5 0 1",
      "Fog 5 1",       "CurseToParam 5 11 1", "Wakeup 5",    "CureParalysis 5",
      "CurePoison 5",  "CureFog 5",        "CurePanic 5",    "CureTrans 5",
      "CureCurse 5",   "Seal 5 0",         "Stun 5 0"};
  for (const char* line : lines) {
    rec().clearBoxes();
    play(std::string(line) + "\n");
    ASSERT_EQ(rec().boxes().size(), 1u) << line;
    EXPECT_NE(utf8(rec().boxes()[0].text).find(utf8("範囲外")), std::string::npos) << line;
  }
  EXPECT_EQ(member(0).getItemCount(), 4);
  EXPECT_EQ(member(0).getStun(), -1);
  EXPECT_FALSE(member(0).isTrans());
  EXPECT_FALSE(member(0).isCursed());
  EXPECT_EQ(world().getMemberCount(), 3);
}

TEST_F(BattleScriptTest, AReflectionLeavesTheBranchItStandsInAsItWas) {
  setActor(0);
  member(0).getDs().reset();  // the plain attack
  // The nested playback has its own branches; the outer block goes on with
  // the branch it was in.
  EXPECT_EQ(shows("If CT 0\nDiv 1\nReflect 3\nMsg A\nDiv 2\nMsg B\nDiv -1\n").back(),
            utf8("A"));
  EXPECT_TRUE(scene().getDivStack().empty());
}

TEST_F(BattleScriptTest, ReflectPlaysTheActorsActionOnTheTargetAsANestedScript) {
  setActor(0);
  member(0).getDs().reset();  // the plain attack
  member(0).getEffStatus().setCrt(0);
  member(0).getEffStatus().setTa(100 * kBase);
  clearPlayed();
  play("Reflect 3\nMsg あと\n");
  ASSERT_EQ(played().size(), 2u);
  EXPECT_NE(played()[1].find("Damage 3 6"), std::string::npos) << utf8(played()[1]);
  EXPECT_EQ(c(3).getHp(), 14);
  EXPECT_FALSE(member(0).getDs().isSelfTarget());
  EXPECT_EQ(shownLines().back(), utf8("あと"));
}

}  // namespace
