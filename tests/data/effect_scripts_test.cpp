// The built-in scripts of usable things: every field-effect builder as one
// table of golden texts, the use messages by action type, the shared text's
// replace-and-append rule, the group revival's draws, and the script words
// the builders may use.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "data/effect_scripts.h"
#include "data/item.h"
#include "data/script_words.h"
#include "data/useable.h"
#include "kit/encoding.h"
#include "kit/random.h"
#include "shell/text_replace.h"
#include "support/data_fixture.h"

namespace {

using test::utf8;

// Each golden row overrides only the fields it names. Rows that keep the defaults (kind 7, act 3,
// name じゅもん) expect the spell use message kSpell at the head of their script.
struct Thing {
  int kind = 7;
  int act = 3;
  int effect = 7;
  int target = 3;
  int flags = 3;
  const char* p1 = "";
  const char* p2 = "";
  const char* success = "";
  const char* name = "じゅもん";
};

// Copies every field onto the Item through its setters. The two effect parameters and the success
// formula go in as text, so macros such as "[poison]" or "percent[100]" reach the item unexpanded
// and the builders must resolve them.
Item make(const Thing& t) {
  Item u;  // an Item carries every Useable field; its kind is set explicitly
  u.setKind(t.kind);
  u.setActType(t.act);
  u.setEffectKind(t.effect);
  u.setTargetType(t.target);
  u.setFlags(t.flags);
  u.setEffectParam(0, t.p1);
  u.setEffectParam(1, t.p2);
  u.setSuccessFormula(t.success);
  u.setName(t.name);
  return u;
}

// The use message of a spell named "じゅもん" and of a tool named "どうぐ".
const std::string kSpell = "Msg [UserName]は　じゅもんを　となえた！\nSpellFlash\nWaitKey\n";
// The tool message is split over two Msg lines. The spell message is one line followed by
// SpellFlash.
const std::string kTool = "Msg [UserName]は　どうぐを\nMsg つかった！\nWaitKey\n";
const std::string kNothing = "Msg しかし　なにも　おこらなかった！\n";

// Builds the expected stat-seed script. The "SubstituteX 0 3" line carries the amount, which is
// why every seed row passes p1 "3". statLine names the stat, and command is the stat-raising
// command applied as "<command> [TargetIndex] [X0]".
std::string seed(const char* statLine, const char* command) {
  return kSpell + "If Live [TargetIndex]\nDiv 1\nSubstituteX 0 3\n" + statLine +
         "Msg [WX0]ポイント　あがった！\n" + command +
         " [TargetIndex] [X0]\nDiv 2\nMsg しかし　なにもおこらなかった！\nDiv -1\n";
}

// One expected field script. `what` labels the row in failure output, since both tests that walk
// the table run every row in a single loop.
struct Golden {
  const char* what;
  Thing thing;
  std::string expected;
};

// The table is built fresh on each call, so every test that walks it gets its own Items and
// strings.
std::vector<Golden> goldenFieldScripts() {
  const std::string healOne =
      "If Live [TargetIndex]\nDiv 1\nMsg [TargetName]の　きずが　かいふくした！\n"
      "Heal [TargetIndex] 30\nDiv 2\nMsg しかし　なにも　おこらなかった！\nDiv -1\n";
  const std::string healGroup =
      "Msg [TargetName]たちの　きずが　\nMsg かいふくした！\nFor 0 [MemberCountOutside] 1\n"
      "Heal [F0] 30\nNext\n";
  const std::string mpOne =
      "If Live [TargetIndex]\nDiv 1\nMsg [TargetName]の　ＭＰが　かいふくした！\n"
      "HealMP [TargetIndex] 8\nDiv 2\nMsg しかし　なにもおこらなかった！\nDiv -1\n";
  const std::string mpGroup =
      "Msg [TargetName]たちの　ＭＰが　\nMsg かいふくした！\nFor 0 [MemberCountOutside] 1\n"
      "HealMP [F0] 8\nNext\n";
  const std::string revivalHead =
      "If Live [TargetIndex]\nDiv 1\nMsg しかし　なにも　おこらなかった！\nDiv 2\n";
  const std::string groupRevival =
      "For 0 [MemberCountOutside] 1\n"
      "If Live [F0]\nDiv 1\nMsg しかし　なにも　おこらなかった！\nDiv 2\n"
      "If Expr %s\nDiv 1\nMsg なんと　[Name:[F0]]が　いきかえった！\nRes [F0] 50\n"
      "Div 2\nMsg [Name:[F0]]は　いきかえらない！\nDiv -1\nDiv -1\nNext\n";
  // groupRevival is a template with "%s" standing for the success condition. For percent[100]
  // every position passes, giving "[F0]==0||[F0]==1||[F0]==2||[F0]==3". For success "0" none
  // passes and the literal "0" is used, matching what GroupRevivalDrawsOnceForEveryPosition builds
  // when no draw succeeds.
  auto withCond = [&](const char* cond) {
    std::string s = groupRevival;
    return kSpell + replaceAll(s, "%s", cond);
  };
  const int life = 35, tele = 37, other = 41, cond = 33;
  // Rows whose expected text is kNothing show the builder falling back to the no-effect line. This
  // happens for field-unusable flags, effects with no field meaning, and unmapped field spell 9.
  // In that case the use message still comes first. The teleport rows show mode 5 written like
  // mode 1, and "[poison]" as a destination resolving to 2.
  return {
      {"heal, one", {.p1 = "30"}, kSpell + healOne},
      {"heal, the user's own target kind 0", {.target = 0, .p1 = "30"}, kSpell + healOne},
      {"heal, a group", {.target = 4, .p1 = "30"}, kSpell + healGroup},
      {"heal, all", {.target = 5, .p1 = "30"}, kSpell + healGroup},
      {"heal, all opponents", {.target = 2, .p1 = "30"}, kSpell + healGroup},
      {"heal from a tool", {.kind = 1, .act = 2, .p1 = "30", .name = "どうぐ"}, kTool + healOne},
      {"mp heal, one", {.effect = 10, .p1 = "8"}, kSpell + mpOne},
      {"mp heal, a group", {.effect = 10, .target = 1, .p1 = "8"}, kSpell + mpGroup},
      {"cure paralysis",
       {.effect = cond, .p1 = "[paralysis]"},
       kSpell +
           "If Paralysis [TargetIndex]\nDiv 1\nMsg [TargetName]の　からだの　しびれがきえた！\n"
           "CureParalysis [TargetIndex]\nDiv 2\nMsg しかし　なにもおこらなかった！\nDiv -1\n"},
      {"cure poison",
       {.effect = cond, .p1 = "2"},
       kSpell + "If Poison [TargetIndex]\nDiv 1\nMsg [TargetName]の　からだの　どくがきえた！\n"
                "CurePoison [TargetIndex]\nDiv 2\nMsg しかし　なにもおこらなかった！\nDiv -1\n"},
      {"cure sleep: nothing on the field", {.effect = cond, .p1 = "[sleep]"}, kSpell + kNothing},
      {"revival, one, succeeds",
       {.effect = life, .p1 = "50", .success = "[den]"},
       kSpell + revivalHead +
           "Msg なんと　[TargetName]が　いきかえった！\nRes [TargetIndex] 50\nDiv -1\n"},
      {"revival, one, fails",
       {.effect = life, .p1 = "50", .success = "0"},
       kSpell + revivalHead + "Msg [TargetName]は　いきかえらない！\nDiv -1\n"},
      {"revival, all, every draw succeeds",
       {.effect = life, .target = 5, .p1 = "50", .success = "percent[100]"},
       withCond("[F0]==0||[F0]==1||[F0]==2||[F0]==3")},
      {"revival, a group, every draw fails",
       {.effect = life, .target = 4, .p1 = "50", .success = "0"},
       withCond("0")},
      {"escape", {.effect = tele, .target = 7, .p1 = "0"}, kSpell + "Escape\n"},
      {"teleport to a destination",
       {.effect = tele, .p1 = "1", .p2 = "3"},
       kSpell + "TeleportTo 3\n"},
      {"teleport, mode 5 is mode 1",
       {.effect = tele, .p1 = "5", .p2 = "4"},
       kSpell + "TeleportTo 4\n"},
      {"teleport, destination by macro",
       {.effect = tele, .p1 = "1", .p2 = "[poison]"},
       kSpell + "TeleportTo 2\n"},
      {"teleport to the return point", {.effect = tele, .p1 = "2"}, kSpell + "TeleportTo -1\n"},
      {"teleport to the chosen place",
       {.effect = tele, .p1 = "3"},
       kSpell + "TeleportTo [Where]\n"},
      {"holy walk", {.effect = other, .p1 = "0", .p2 = "64"}, kSpell + "HolyWalk 64\n"},
      {"floor guard", {.effect = other, .p1 = "1"}, kSpell + "ResistBarrier\n"},
      {"day and night", {.effect = other, .p1 = "2"}, kSpell + "RvsDayNight\n"},
      {"floor check", {.effect = other, .p1 = "3"}, kSpell + "FloorCheck\n"},
      {"x-ray", {.effect = other, .p1 = "4"}, kSpell + "X_Ray\n"},
      {"map",
       {.effect = other, .p1 = "5", .p2 = "12"},
       kSpell + "If FieldID 12\nDiv 1\nMap\nDiv 1\nDiv -1\nDiv 2\nMsg しかし　このばしょは\n"
                "Msg ちずにのっていないようだ。\nDiv -1\n"},
      {"field spell 9: nothing", {.effect = other, .p1 = "9"}, kSpell + kNothing},
      {"seed of strength",
       {.effect = 23, .p1 = "3"},
       seed("Msg [TargetName]の　ちからが\n", "AddStr")},
      {"seed of constitution",
       {.effect = 24, .p1 = "3"},
       seed("Msg [TargetName]の　たいりょくが\n", "AddCon")},
      {"seed of speed",
       {.effect = 25, .p1 = "3"},
       seed("Msg [TargetName]の　すばやさが\n", "AddDex")},
      {"seed of wisdom",
       {.effect = 26, .p1 = "3"},
       seed("Msg [TargetName]の　かしこさが\n", "AddInt")},
      {"seed of luck",
       {.effect = 27, .p1 = "3"},
       seed("Msg [TargetName]の　うんのよさが\n", "AddLuc")},
      {"seed of max hp",
       {.effect = 5, .p1 = "3"},
       seed("Msg [TargetName]の　さいだいＨＰが\n", "AddMaxHP")},
      {"seed of max mp",
       {.effect = 8, .p1 = "3"},
       seed("Msg [TargetName]の　さいだいＭＰが\n", "AddMaxMP")},
      {"hp damage: nothing on the field",
       {.kind = 1, .act = 2, .effect = 6, .name = "どうぐ"},
       kTool + kNothing},
      {"a key: nothing from the item menu",
       {.kind = 1, .act = 2, .effect = 38, .name = "どうぐ"},
       kTool + kNothing},
      {"not usable on the field, whatever its effect", {.flags = 1, .p1 = "30"}, kSpell + kNothing},
      {"an item not usable on the field",
       {.kind = 1, .act = 2, .flags = 1, .p1 = "30", .name = "どうぐ"},
       kTool + kNothing},
      {"breath skill",
       {.act = 4, .effect = 6, .name = "ほのお"},
       "Msg [UserName]は　ほのおを　はいた！\nWaitKey\n" + kNothing},
  };
}

// DataTest supplies the data fixture each test here runs against.
class EffectScripts : public test::DataTest {};

TEST_F(EffectScripts, GoldenFieldScripts) {
  for (const Golden& g : goldenFieldScripts()) {
    // Planting a sentinel before each build lets the second check prove that getFieldProc replaces
    // the shared text rather than appending to it.
    sharedEffectScript() = "left over\n";
    const std::string got = make(g.thing).getFieldProc();
    EXPECT_EQ(utf8(got), utf8(g.expected)) << g.what;
    EXPECT_EQ(sharedEffectScript(), got) << g.what;  // left in the shared text
  }
}

TEST_F(EffectScripts, FieldUseMessageByKindAndActionType) {
  struct Case {
    int kind;
    int act;
    const char* expected;
  } cases[] = {
      {7, 3, "Msg [UserName]は　わざを　となえた！\nSpellFlash\nWaitKey\n"},
      {7, 4, "Msg [UserName]は　わざを　はいた！\nWaitKey\n"},
      {7, 5, "Msg [UserName]は　わざを　おどった！\nWaitKey\n"},
      {7, 6, "Msg [UserName]は　わざを　うたった！\nWaitKey\n"},
      {7, 1, "Msg [UserName]は　わざを\nMsg つかった！\nWaitKey\n"},
      {7, -1, "Msg [UserName]は　わざを\nMsg つかった！\nWaitKey\n"},
      {1, 3, "Msg [UserName]は　わざを\nMsg つかった！\nWaitKey\n"},  // not a skill
      {0, 0, "Msg [UserName]は　わざを\nMsg つかった！\nWaitKey\n"},
      {2, 3, "Msg [UserName]は　わざを\nMsg つかった！\nWaitKey\n"},
  };
  for (const Case& c : cases) {
    // Seeding "old" first makes the equality below show that getFieldUseMsg overwrites the shared
    // text. An append would leave "old" in front.
    sharedEffectScript() = "old";
    const std::string got = make({.kind = c.kind, .act = c.act, .name = "わざ"}).getFieldUseMsg();
    EXPECT_EQ(utf8(got), utf8(c.expected)) << c.kind << "/" << c.act;
    EXPECT_EQ(sharedEffectScript(), got);  // replaced, not appended
  }
}

// getFieldProc replaces the shared text, consume then appends to it, and addEof closes the spell
// script.
TEST_F(EffectScripts, SharedTextIsReplacedThenAppended) {
  Item herb = make({.kind = 1, .act = 2, .p1 = "30", .name = "どうぐ"});
  herb.setID(4);
  // With this vanish rate the test expects consume to report success and append the DelItem line
  // with EOF.
  herb.setVanishRate(1000);
  sharedEffectScript() = "someone else's script\n";
  herb.getFieldProc();
  EXPECT_TRUE(herb.consume(false));
  const std::string whole = sharedEffectScript();
  // rfind(kTool, 0) == 0 is a starts-with check. It shows the foreign script was dropped and the
  // tool's own message leads the text.
  EXPECT_EQ(whole.rfind(kTool, 0), 0u);
  EXPECT_TRUE(whole.ends_with("\nDelItem [TargetItemID] [UserID]\nEOF")) << utf8(whole);
  // The spell menu's ending.
  Item spell = make({.p1 = "30"});
  spell.getFieldProc();
  // addEof returns the shared text with "\nEOF" appended and also leaves that result in the shared
  // text, which the next check confirms.
  const std::string withEof = spell.addEof();
  EXPECT_TRUE(withEof.ends_with("Div -1\nEOF")) << utf8(withEof);
  EXPECT_EQ(withEof, sharedEffectScript());
  EXPECT_EQ(withEof.find("someone"), std::string::npos);
}

TEST_F(EffectScripts, BattleUseMessageByActionType) {
  struct Case {
    int kind;
    int act;
    const char* expected;
  } cases[] = {
      {7, 1, "Msg [UserName]は　わざを　はなった！\n"},
      {1, 2, "Msg [UserName]は　わざを　つかった！\n"},
      {2, 2, "Msg [UserName]は　わざを　ふりかざした！\n"},
      {6, 2, "Msg [UserName]は　わざを　ふりかざした！\n"},
      {7, 3, "Msg [UserName]は　わざを　となえた！\nSpellEffect\n"},
      {7, 4, "Msg [UserName]は　わざを　はいた！\n"},
      {7, 5, "Msg [UserName]は　わざを　おどった！\n"},
      {7, 6, "Msg [UserName]は　わざを　うたった！\n"},
      {7, 0, "Msg [UserName]は　わざを　つかった！\n"},
      {7, -1, "Msg [UserName]は　わざを　つかった！\n"},
      {2, 1, "Msg [UserName]は　わざを　はなった！\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8(make({.kind = c.kind, .act = c.act, .name = "わざ"}).getBattleUseMsg()),
              utf8(c.expected))
        << c.kind << "/" << c.act;
  }
  // A use message set on the item replaces the generated battle message entirely.
  Item own = make({});
  own.setUseMsg("Msg じぶんの\n");
  EXPECT_EQ(utf8(own.getBattleUseMsg()), utf8("Msg じぶんの\n"));
  // The battle messages do not touch the shared text.
  sharedEffectScript() = "kept";
  own.getBattleUseMsg();
  own.getNoEffectMsg();
  EXPECT_EQ(sharedEffectScript(), "kept");
}

TEST_F(EffectScripts, NoEffectMessage) {
  Item u = make({});
  // With no message set, getNoEffectMsg falls back to the generated AliveMsg line. hasNoEffectMsg
  // only turns true once one is set.
  EXPECT_FALSE(u.hasNoEffectMsg());
  EXPECT_EQ(utf8(u.getNoEffectMsg()), utf8("AliveMsg [tarID] [TargetName]には　きかなかった。\n"));
  u.setNoEffectMsg("AliveMsg [tarID] だめ\n");
  EXPECT_TRUE(u.hasNoEffectMsg());
  EXPECT_EQ(utf8(u.getNoEffectMsg()), utf8("AliveMsg [tarID] だめ\n"));
}

// A separate CrtRandom seeded the same as the global generator predicts each per-position draw. A
// position revives when its draw mod 1000 is below 500 (percent[50]). For example, remainders 120,
// 730, 499 and 980 would give "[F0]==0||[F0]==2".
TEST_F(EffectScripts, GroupRevivalDrawsOnceForEveryPosition) {
  const Item u = make({.effect = 35, .target = 5, .p1 = "50", .success = "percent[50]"});
  for (uint32_t s = 1; s <= 30; ++s) {
    kit::CrtRandom replay;
    replay.seed(s);
    std::string cond;
    for (int position = 0; position < kRevivalPositions; ++position) {
      if (replay.next() % 1000 >= 500) continue;
      cond += (cond.empty() ? "" : "||") + std::string("[F0]==") + std::to_string(position);
    }
    // When no draw succeeds the condition becomes "0", the same form as the all-fail golden row.
    if (cond.empty()) cond = "0";
    kit::crtSrand(s);
    const std::string script = u.getFieldProc();
    EXPECT_NE(script.find("If Expr " + cond + "\n"), std::string::npos) << s << " " << cond;
    // Exactly one draw per position was taken.
    EXPECT_EQ(kit::crtRand(), replay.next()) << s;
  }
  // One target: one draw.
  const Item one = make({.effect = 35, .p1 = "50", .success = "percent[50]"});
  // A single-target revival must take exactly one draw, so the global generator's next value
  // equals the replay's second draw.
  kit::crtSrand(9);
  one.getFieldProc();
  kit::CrtRandom replay;
  replay.seed(9);
  replay.next();
  EXPECT_EQ(kit::crtRand(), replay.next());
}

// True when the text holds no '[' on a character boundary.
bool hasNoBracket(std::string_view text) {
  // A lead byte starts a two-byte character, so its trail byte is skipped. A trail byte equal to
  // '[' is then not mistaken for a bracket.
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (kit::isLeadByte(c)) {
      ++i;
      continue;
    }
    if (c == '[') return false;
  }
  return true;
}

template <size_t N>
bool listed(const std::string_view (&list)[N], std::string_view word) {
  // Linear search by exact match. A word that only shares a prefix with a listed word does not
  // count.
  for (std::string_view w : list) {
    if (w == word) return true;
  }
  return false;
}

// Every line's command, "If" condition and placeholder is one the
// interpreters are told about.
template <size_t C, size_t P>
void expectKnownWords(const std::string& script, const std::string_view (&commands)[C],
                      const std::string_view (&placeholders)[P], const char* what) {
  for (std::string line : test::scriptLines(script)) {
    // The command is the text up to the first space. A line with no space, such as "Next" or
    // "EOF", is its whole text, because substr with npos takes the rest.
    const std::string word = line.substr(0, line.find(' '));
    EXPECT_TRUE(listed(commands, word)) << what << ": " << utf8(line);
    if (word == "If") {
      // The token right after "If" is the condition name, ended by the next space or the end of
      // the line.
      const size_t at = line.find(' ') + 1;
      const std::string cond = line.substr(at, line.find(' ', at) - at);
      EXPECT_TRUE(listed(script_words::kFieldConditions, cond)) << what << ": " << utf8(line);
    }
    // Longest first, so "[Name:[F0]]" goes before "[F0]".
    replaceAll(line, "[Name:[F0]]", "");
    for (std::string_view p : placeholders) replaceAll(line, p, "");
    // Any '[' left after every listed placeholder is removed marks a placeholder the interpreters
    // do not know.
    EXPECT_TRUE(hasNoBracket(line)) << what << ": " << utf8(line);
  }
}

// Every golden field script, the consume ending in both modes, every battle message and the plain
// attack are checked against the word lists for their context.
TEST_F(EffectScripts, ScriptsUseOnlyTheListedWords) {
  for (const Golden& g : goldenFieldScripts()) {
    expectKnownWords(make(g.thing).getFieldProc(), script_words::kFieldCommands,
                     script_words::kFieldPlaceholders, g.what);
  }
  Item item = make({.kind = 1, .act = 2, .name = "どうぐ"});
  item.setVanishRate(1000);
  // Clearing first limits the check to what consume itself appends.
  sharedEffectScript().clear();
  item.consume(false);
  expectKnownWords(sharedEffectScript(), script_words::kFieldCommands,
                   script_words::kFieldPlaceholders, "consume on the field");
  // Act types from -1 to 7 over kinds 1, 2 and 7 reach every branch the battle message table above
  // exercises, including the fallback "つかった" line.
  for (int act = -1; act <= 7; ++act) {
    for (int kind : {1, 2, 7}) {
      const Item u = make({.kind = kind, .act = act});
      expectKnownWords(u.getBattleUseMsg() + u.getNoEffectMsg(), script_words::kBattleCommands,
                       script_words::kBattlePlaceholders, "battle use");
    }
  }
  // The plain attack's battle messages must also keep to the battle word lists.
  const NormalAttack attack;
  expectKnownWords(attack.getBattleUseMsg() + attack.getNoEffectMsg(),
                   script_words::kBattleCommands, script_words::kBattlePlaceholders, "attack");
  // The item is given flags 1 before the in-battle consume, whose appended text must then use only
  // battle words.
  item.setFlags(1);
  sharedEffectScript().clear();
  item.consume(true);
  expectKnownWords(sharedEffectScript(), script_words::kBattleCommands,
                   script_words::kBattlePlaceholders, "consume in battle");
}

}  // namespace
