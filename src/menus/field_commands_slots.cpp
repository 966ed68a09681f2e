// FieldCommands: what each of the 49 window slots shows once the set is
// built (name, kind, title, labels, place, size, columns, paging and the few
// extra settings), and the status menu's entries that follow the party.
// Slots 16, 17, 18 and 31 keep the plain window setCmdNum made: their states
// answer through other windows.
#include <string>

#include "data/job_list.h"
#include "data/party_pointers.h"
#include "data/player_party.h"
#include "menus/field_commands.h"
#include "menus/lite_msg_cmd.h"

namespace {

// Name, item count and labels: count -1 leaves the items to the kind.
void name(MetaCmd& w, std::string_view n, std::initializer_list<std::string_view> labels = {}) {
  w.setCmd(n, labels.size() == 0 ? -1 : static_cast<int>(labels.size()), labels);
}

// Place in pixels and size in cells (0: computed from the items).
void place(MetaCmd& w, int x, int y, int width = 0, int height = 0) {
  w.setPos(x, y);
  if (width != 0) w.setWidth(width);
  if (height != 0) w.setHeight(height);
}

// n columns, the first at cell x.
void columns(MetaCmd& w, int n, int x) {
  w.setColumn(n);
  w.setColumnX(x, 0);
}

// A member window: one column at cell 2, the cursor on the first member.
void memberWindow(MetaCmd& w, std::string_view n, int x, int y, int width) {
  name(w, n);
  w.setKind("MemberSel");
  place(w, x, y, width);
  columns(w, 1, 2);
  w.setCursorMode(0);
}

// A titled member window of the main menu: column 0 set at cell 2, then 3.
void titledMemberWindow(MetaCmd& w, std::string_view n, std::string_view title, int titlePos, int x,
                        int y) {
  memberWindow(w, n, x, y, 10);
  w.setTitle(title, titlePos);
  w.setColumnX(3, 0);
}

// A bag window: one column at cell 2.
void bagWindow(MetaCmd& w, std::string_view n, int x, int y, int width, int height = 0) {
  name(w, n);
  w.setKind("ItemBox");
  place(w, x, y, width, height);
  columns(w, 1, 2);
  w.setCursorMode(0);
}

// A plain list of labels in one column at cell 2.
void labelWindow(MetaCmd& w, std::string_view n, std::initializer_list<std::string_view> labels,
                 int x, int y, int width) {
  name(w, n, labels);
  place(w, x, y, width);
  columns(w, 1, 2);
  w.setCursorMode(0);
}

}  // namespace

void FieldCommands::setupSlots() {
  setupMenuSlots();
  setupStatusSlots();
  setupItemSlots();
  setupScriptSlots();
  setupFacilitySlots();
  setupSpecialSlots();
  setupBookAndSettingSlots();
}

void FieldCommands::setupMenuSlots() {
  MetaCmd& main = *getCmd(kMainCmd);
  name(main, "MainCmd", {"はなす", "じゅもん", "つよさ", "どうぐ", "そうび", "しらべる"});
  main.setTitle("コマンdo", 4);
  place(main, 64, 32, 12, 8);
  columns(main, 2, 2);
  main.setColumnX(7, 1);
  main.setCursorMode(0);

  MetaCmd& strip = *getCmd(kStatusStrip);
  name(strip, "FSL");
  strip.setKind("FSL");
  place(strip, 96, 320, 0, 8);
  columns(strip, -1, 1);
  strip.setCursorMode(0);

  // The gold window has one item; it shows no cursor.
  MetaCmd& gold = *getCmd(kGoldWnd);
  gold.setCmd("GoldWnd", 1);
  gold.setKind("GoldWnd");
  place(gold, 320, 32, 8, 4);
  columns(gold, 1, 1);
  gold.setCursorMode(-1);
  gold.setCursor(-1);

  titledMemberWindow(*getCmd(kWhoUseSkill), "WhoUseSkill", "じゅもん", 3, 128, 64);

  MetaCmd& skill = *getCmd(kSkill);
  name(skill, "Skill");
  skill.setKind("Skill_F");
  place(skill, 288, 64, 10, 18);
  columns(skill, 1, 2);
  skill.setPageSize(8);
}

void FieldCommands::setupStatusSlots() {
  MetaCmd& sub = *getCmd(kStatusSub);
  name(sub, "StatusSub",
       {"つよさをみる", "じょうたい", "ならびかた", "まんたん", "まものずかん", "たびのきろく"});
  sub.setTitle("つよさ", 4);
  place(sub, 32, 96, 10);
  columns(sub, 1, 3);
  sub.setCursorMode(0);
  refreshStatusSub();

  MetaCmd& who = *getCmd(kStatusWho);
  memberWindow(who, "StatusWho", 96, 128, 8);
  who.setTitle("", -1);

  MetaCmd& detail = *changeCmd(kDetailStatus, "Detail");
  name(detail, "DetailStatus");
  detail.setKind("DetailStatus");
  place(detail, 64, 96);
  detail.setColumn(-1);
  detail.setPageSize(0);
  detail.setCursorMode(0);

  MetaCmd& mid = *changeCmd(kMidStatus, "MidStatus");
  name(mid, "MidStatus");
  place(mid, 64, 96, 0, 12);
  columns(mid, -1, 1);

  const struct {
    int slot;
    const char* name;
  } kOrders[] = {{kSortParty, "SortParty"}, {kReplaceParty, "ReplaceParty"}};
  for (const auto& order : kOrders) {
    MetaCmd& w = *changeCmd(order.slot, "Sort");
    name(w, order.name);
    w.setKind(order.name);
    place(w, 96, 160, 8);
    columns(w, 1, 2);
    w.setObject(gParty);
    w.setCursorMode(0);
  }
}

void FieldCommands::setupItemSlots() {
  titledMemberWindow(*getCmd(kWhoUseItem), "WhoUseItem", "どうぐ", 3, 128, 96);
  bagWindow(*getCmd(kItemBox), "ItemBox", 288, 32, 12, 18);

  MetaCmd& how = *getCmd(kHowItem);
  labelWindow(how, "HowItem", {"つかう", "そうび", "わたす", "すてる", "みる"}, 64, 192, 6);
  how.setTitle("DOうする", 1);
  how.setEnable(4, false);

  MetaCmd& cloak = *getCmd(kItemCloak);
  name(cloak, "ItemCloak");
  cloak.setKind("ItemCloak");
  place(cloak, 320, 32, 12, 18);
  columns(cloak, 1, 2);
  cloak.setPageSize(8);
  cloak.setShowDisabled(true);
  cloak.setCursorMode(0);

  MetaCmd& wear = *getCmd(kWhoEquips);
  titledMemberWindow(wear, "WhoUseItem", "そうび", 4, 32, 128);

  // The equipment window is placed before its name is set.
  MetaCmd& equip = *changeCmd(kEquip, "Equip");
  equip.setPos(288, 32);
  name(equip, "Equip");
  equip.setKind("Equip");
  columns(equip, 1, 2);

  // Whom a spell or an item is for: over the left of the member list it is
  // chosen from, whose rows stand 32 pixels apart with their marks in the
  // 16 above. Its bottom edge (its top + 32 per member + 32) falls on the
  // top of a mark's cell, so it covers a name's first character with its
  // mark or leaves both in sight, never only the mark.
  MetaCmd& useTo = *getCmd(kUseTo);
  memberWindow(useTo, "UseTo", 64, 16, 8);
  useTo.setTitle("DAれに", 2);

  // The destinations are counted when the kind is set: the list comes first.
  MetaCmd& teleport = *getCmd(kTeleport);
  name(teleport, "Teleport");
  teleport.setObject(&gParty->getTeleportList());
  teleport.setKind("Teleport");
  place(teleport, 160, 256, 11);
  columns(teleport, 1, 2);
  teleport.setPageSize(5);
  teleport.setCursorMode(0);
}

void FieldCommands::setupScriptSlots() {
  MetaCmd& member = *getCmd(kMemberSelect);
  memberWindow(member, "MemberSel_1", 320, 96, 8);
  member.setHomePos(320, 96);

  bagWindow(*getCmd(kItemSelect), "ItemSelect", 288, 32, 12, 18);

  // Eight options without labels; the option count starts at 0.
  MetaCmd& div = *getCmd(kDivSelect);
  name(div, "DivSelect", {"", "", "", "", "", "", "", ""});
  place(div, 320, 96);
  columns(div, 1, 2);
  div.setObject(nullptr);
  div.setHomePos(320, 96);
  div.setCursorMode(0);
  divCount_ = 0;
  divAdded_ = 0;

  MetaCmd& yesNo = *getCmd(kYesNo);
  labelWindow(yesNo, "YesNo", {"はい", "いいえ"}, 320, 96, 6);
  yesNo.setHomePos(320, 96);

  labelWindow(*getCmd(kShopHow), "ShopHow", {"かいにきた", "うりにきた", "やめる"}, 320, 96, 8);

  MetaCmd& goods = *getCmd(kShopList);
  name(goods, "ShopList");
  goods.setKind("ShopList");
  place(goods, 32, 32, 18);
  columns(goods, 1, 2);
  goods.setObject(&shopList_);
  goods.setCursorMode(0);

  memberWindow(*getCmd(kShopWho), "ShopWho", 320, 96, 8);
  bagWindow(*getCmd(kShopSell), "ShopSell", 320, 32, 12);
}

void FieldCommands::setupFacilitySlots() {
  labelWindow(*getCmd(kPubMenu), "PubMenu",
              {"なかまを　くわえる", "なかまと　わかれる", "めいぼを　みる"}, 288, 96, 12);

  MetaCmd& pub = *getCmd(kPubList);
  name(pub, "PubList");
  pub.setKind("PubList");
  place(pub, 64, 64, 24);
  columns(pub, 1, 2);
  pub.setPageSize(6);
  pub.setCursorMode(0);

  memberWindow(*getCmd(kPubParty), "PubParty", 320, 96, 8);
  memberWindow(*getCmd(kDisItemWho), "TDisitemWho", 320, 96, 8);
  bagWindow(*getCmd(kDisItemWhat), "TDisitemWhat", 320, 32, 12);
  labelWindow(*getCmd(kChurchMenu), "ChurchMenu",
              {"おいのりをする", "おつげをきく", "いきかえらせる", "どくのちりょう", "のろいをとく",
               "やめる"},
              320, 96, 10);
  memberWindow(*getCmd(kChurchWho), "ChurchWho", 320, 96, 8);
  memberWindow(*getCmd(kChangeJobWho), "ChangeWho", 320, 96, 8);

  MetaCmd& jobs = *getCmd(kJobWhat);
  name(jobs, "JobWhat");
  jobs.setKind("JobList");
  place(jobs, 320, 32, 9);
  columns(jobs, 1, 2);
  // Up to 23 jobs: six a page, as the tavern's list, so that a long job
  // table stays on the screen.
  jobs.setPageSize(6);
  jobs.setObject(JobList::getInstance());
  jobs.setHomePos(320, 32);
  jobs.setCursorMode(0);
}

void FieldCommands::setupSpecialSlots() {
  MetaCmd& number = *changeCmd(kInputNumber, "Number");
  name(number, "InputNumber");
  number.setKind("Number");
  place(number, 320, 96);

  MetaCmd& word = *changeCmd(kInputWord, "SoftKeyboard");
  name(word, "InputWord");
  word.setKind("SoftKeyboard");
  word.setValuable("StrLen", 4);

  // The position is the centre of the map picture.
  MetaCmd& map = *changeCmd(kMap, "Map");
  name(map, "Map");
  place(map, 256, 240);

  MetaCmd& lite = *changeCmd(kLiteMsg, "LiteMsg");
  lite.setValuable("Msg", std::string());
  lite.setHomePos(320, 48);
}

void FieldCommands::setupBookAndSettingSlots() {
  MetaCmd& setup = *getCmd(kSetup);
  labelWindow(setup, "Setup", {"コマンドいち", "ひょうじそくど"}, 64, 64, 12);
  setup.setTitle("せってい", 2);

  MetaCmd& contents = *changeCmd(kMonsDicContents, "MD_Contents");
  name(contents, "MD_Contents");
  contents.setKind("MD_Contents");
  contents.setTitle("モンスターずかん", 4);
  place(contents, 32, 96, 15);
  columns(contents, 1, 2);
  contents.setPageSize(10);
  contents.setCursorMode(0);

  MetaCmd& page = *changeCmd(kMonsDicPage, "MD_Page");
  name(page, "MD_Page");
  page.setKind("MD_Page");
  page.setCmdNum(11);
  place(page, 64, 32, 25, 24);
  columns(page, -1, 14);
  page.setPageSize(0);
  page.setCursorMode(0);

  MetaCmd& memory = *getCmd(kSetupMemCmd);
  name(memory, "SetupMemCmd", {"いどう　", "せんとう", "おわる"});
  memory.setKind("SetupMemCmd");
  memory.setTitle("コマンドいち", 2);
  place(memory, 64, 128, 11);
  columns(memory, 1, 2);
  memory.setCursorMode(0);

  MetaCmd& speed = *getCmd(kSetupMsgSpd);
  name(speed, "SetupMsgSpd", {"１", "２", "３", "４", "５", "６", "７", "８"});
  speed.setTitle("ひょうじそくど", 2);
  place(speed, 64, 160, 18, 4);
  speed.setColumn(8);
  for (int i = 0; i < 8; ++i) speed.setColumnX(2 * i + 2, i);
  speed.setCursorMode(0);
}

void FieldCommands::refreshStatusSub() {
  MetaCmd& sub = *getCmd(kStatusSub);
  sub.setEnable(4, gParty->hasMonsDic());
  sub.setEnable(5, gParty->hasAdvNote());
}
