// The world of the save-book tests: a book of the party world
// (tests/data/party_world.h) as text, line by line, whose every line is valid
// until a test changes it; the start of the box that refuses book 0; and a
// fixture that writes books and keeps a party a refused load must not touch.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/party_world.h"

namespace test {

// Book 0 is the title menu's first book; the reason follows the blank line.
inline const std::string kUnreadable0 = "おきのどくですが\nぼうけんのしょ1は\nひらけませんでした\n\n";
inline bool refusesBook0(const std::string& box) { return box.rfind(kUnreadable0, 0) == 0; }

// One roster line of the world: job 0, nothing carried, no skill learned.
struct RosterLine {
  std::string name = "なまえ";
  std::string level = "1";
  std::string sex = "0";
  std::string job = "0";
  std::string exp = "0";
  std::string hpCells = "20,5,20,5";  // max HP, max MP, HP, MP
  std::string pub = "0";
  std::vector<std::string> items = std::vector<std::string>(8, "-1");
  std::vector<std::string> equip = std::vector<std::string>(5, "-1");
  std::string skills = "0,0,0,0,0,";
  std::string text() const {
    std::string out =
        name + "," + level + "," + exp + "," + hpCells + ",1,2,3,4,5,0,0,0,0,0," + sex + "," + job +
        "," + pub + ",1,";
    for (const std::string& i : items) out += i + ",";
    for (const std::string& e : equip) out += e + ",";
    return out + skills;
  }
};

// A book of the world, line by line; every line valid unless a test changes it.
struct Book {
  std::string game = "ゆうしゃ,0,0,Revive,Start,100,0,0,3,,,";
  std::string members = "1,0,-1,NULL,";
  std::vector<std::string> walkers = {"10,10,2,\\n"};
  std::string facing = "2,\\n";
  std::string map = "Town,1,再開Map,\\n";
  std::string indoor = ",0,0,0,\\n";
  std::string outdoor = "Town,1,10,10,\\n";
  std::vector<RosterLine> roster = std::vector<RosterLine>(3);
  std::vector<std::string> vehicles = {"0,12,3,null,", "0,3,12,null,"};
  std::string teleports = "0,0,\\n";
  std::string bank = "0,預,";
  std::string storage = "-1,\\n";
  std::string eventFlags = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,\\n";
  std::string monsterBook = "0,M,D,i,c,\\n";
  std::string defeats = "0,0,0,\\n";
  std::string note = "Eve,nt,,N,o,t,e,\\n";
  std::string text() const {
    std::string out = "主人公名,プ時,H_ID,死E,開E,G,馬,時,仲,FieldBGM,BattleBGM\n";
    out += game + kMark + "\n" + members + "\n";
    for (const std::string& w : walkers) out += w + "\n";
    out += facing + "\n" + map + "\n" + indoor + "\n" + outdoor + "\n";
    out += "名前,Lv,EXP,...,NULL\n";
    for (const RosterLine& r : roster) out += r.text() + "\n";
    out += "所有権,X,Ｙ,乗り,物デ,ー,タ,null\n";
    for (const std::string& v : vehicles) out += v + "\n";
    out += "テ,レ,ポ,ー,ト,先,リ,ス,ト,\n" + teleports + "\n" + bank + "\n" + storage + "\n";
    out += "E,v,e,n,t,F,l,a,g,\n";
    for (int i = 0; i < 16; ++i) out += eventFlags + "\n";
    out += "宝,箱,F,l,a,g,\n";
    for (int i = 0; i < 16; ++i) out += eventFlags + "\n";
    return out + monsterBook + "\n" + defeats + "\n" + note + "\n" + "予,定,地,\\n\n";
  }
};

class BookWorldTest : public PartyWorldTest {
 protected:
  void writeBook(int n, const Book& book) { dir().write(PlayerParty::bookPath(n), book.text()); }
  std::string bookBytes(int n) { return dir().read(PlayerParty::bookPath(n)); }

  // A party whose state a refused load must leave as it is.
  std::unique_ptr<PlayerParty> bystander() {
    auto party = worldParty({{}, {}});
    party->setHeroName("まえ");
    party->setGold(42);
    return party;
  }
};

}  // namespace test
