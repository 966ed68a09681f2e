#!/usr/bin/env python3
"""Builds the bundled game's system, skill and item tables (CP932 CSV files).

    python3 tools/make_tables.py [--check]

Standard library only. The tables are written here as Python data and encoded
to CP932:

    GameData/System/Elements.csv       32 elements (no header; "id,name")
    GameData/System/Trans.csv          transformation kinds
    GameData/System/Curse.csv          curse kinds
    GameData/System/Barrior.csv        barrier kinds (line 2: the kind count)
    GameData/Useable/SkillList.csv     skills (line 1: the highest skill index)
    GameData/Useable/ItemTypeList.csv  the 64 item types
    GameData/Useable/ItemList.csv      items (line 1: the count; line 2: a header)

Item ids and skill ids equal their row indexes. Texts the game draws in its
windows (names and messages) use only two-byte kana, full-width letters and
digits and the symbol row: the game's bitmap font has nothing else. In message
cells a backslash-n ends a line; cells hold no commas, and the cells of the
files read with blanks as separators (elements, item types) hold no blanks.

Every record ends with the marker backslash-n after its last comma, as the
game's own writers do. --check compares the files on disk with what would be
generated, writing nothing.
"""

import argparse
import os

from asset_files import sync_outputs

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MARK = "\\n"  # the record marker, two characters

# --- elements ----------------------------------------------------------------

ELEMENTS = [
    "なし", "ほのお", "こおり", "かみなり", "かぜ", "つち", "みず", "ひかり",
    "やみ", "どく", "ねむり", "まひ", "こんらん", "ふうじ", "まぼろし", "しょうげき",
    "へんしん", "のろい", "そくし", "いき", "はがね", "くさ", "いわ", "せいなる",
    "じゃあく", "おと", "ほし", "つき", "たいよう", "ゆめ", "まりょく", "ちから",
]

# --- skills --------------------------------------------------------------------

SKILL_CELLS = ["name", "cost_kw", "cost", "flags", "act", "element", "effect", "target",
               "p1", "p2", "p3", "success", "use_msg", "effect_msg", "no_effect_msg",
               "sub", "sub_chance", "aim_first", "chain_no_effect", "chain_after_last",
               "repeat", "stored"]


def skill(name, cost_kw, cost, flags, act, element, effect, target, p1="", p2="", p3="",
          success="", use_msg="", effect_msg="", no_effect_msg="", sub="", sub_chance="",
          aim_first=0, chain_no_effect=0, chain_after_last=0, repeat=0, stored=0):
    return dict(locals())


BATTLE, FIELD, BOTH = 1, 2, 3

SKILLS = [
    # Healing.
    skill("いやし", "MP", "3", BOTH, "spell", 0, "heal", 3, "30"),
    skill("おおいやし", "MP", "7", BOTH, "spell", 0, "heal", 3, "90"),
    skill("みんないやし", "MP", "12", BOTH, "spell", 0, "heal", 5, "60"),
    # Damage.
    skill("ひのたま", "MP", "2", BATTLE, "spell", 1, "dmg", 0, "rand[14:10]", success="[den]"),
    skill("ほのおのあめ", "MP", "5", BATTLE, "spell", 1, "dmg", 1, "rand[24:16]", success="[den]"),
    # Its sub-effect (set below by name): a paralysing shock, tried on each target.
    skill("いかずち", "MP", "9", BATTLE, "spell", 3, "dmg", 2, "rand[36:28]", success="[den]",
          sub_chance="percent[25]"),
    # Conditions: strength -v in parameter 2, turns in parameter 3.
    skill("ねむりのうた", "MP", "3", BATTLE, "sing", 10, "cond", 1, "[sleep]", "-percent[60]", "3",
          success="percent[70]"),
    skill("しびれのこな", "MP", "4", BATTLE, "attack", 11, "cond", 0, "[paralysis]", "-1", "3",
          success="percent[50]"),
    # A deadly poison (parameter 3 below 0): 3 points of damage at each of
    # the victim's turn ends in battle.
    skill("どくのきり", "", "", BATTLE, "breath", 9, "cond", 1, "[poison]", "-3", "-3",
          success="percent[80]"),
    skill("こんらんのおどり", "MP", "5", BATTLE, "dance", 12, "cond", 1, "[panic]", "-percent[30]",
          "4", success="percent[60]"),
    skill("まふうじ", "MP", "3", BATTLE, "spell", 13, "cond", 1, "[seal]", "-3", "5",
          success="percent[60]"),
    skill("きりがくれ", "MP", "4", BATTLE, "spell", 14, "cond", 2, "[fog]", "-percent[40]", "4",
          success="percent[80]"),
    skill("ドラゴンへんげ", "MP", "8", BATTLE, "spell", 16, "cond", 6, "[trans]", "0", "5",
          success="[den]"),
    skill("のろいのうた", "MP", "5", BATTLE, "spell", 17, "cond", 0, "[curse]", "0",
          success="percent[50]"),
    skill("のろいとき", "MP", "4", BATTLE, "spell", 17, "cond", 3, "[curse]", "1", success="[den]"),
    skill("どくけし", "MP", "2", BOTH, "spell", 9, "cond", 3, "[poison]", "1", success="[den]"),
    skill("まひなおし", "MP", "3", BOTH, "spell", 11, "cond", 3, "[paralysis]", "1", success="[den]"),
    skill("めざめ", "MP", "2", BATTLE, "spell", 10, "cond", 3, "[sleep]", "1", success="[den]"),
    # Life and death.
    skill("いきかえり", "MP", "10", BOTH, "spell", 23, "life", 3, "20", success="percent[50]"),
    skill("みんなそせい", "MP", "30", BOTH, "spell", 23, "life", 5, "50", success="percent[80]"),
    skill("しのじゅもん", "MP", "7", BATTLE, "spell", 18, "life", 0, "-8", success="percent[25]"),
    skill("かなたへ", "MP", "6", BATTLE, "spell", 8, "life", 1, "-2", success="percent[40]"),
    # Barriers: kind counted from 1, turns.
    skill("まもりのかべ", "MP", "6", BATTLE, "spell", 0, "bar", 5, "1", "5", success="[den]",
          effect_msg="AliveMsg [tarID] [TargetName]の　まわりに　まほうのかべが　あらわれた！" + MARK),
    skill("はねかえしのかべ", "MP", "8", BATTLE, "spell", 0, "bar", 3, "2", "4", success="[den]"),
    # Battle changes: change, limit (-1 none), turns.
    skill("ちからため", "MP", "4", BATTLE, "spell", 0, "atk", 3, "[taratk]/2", "-1", "5"),
    skill("よろいくだき", "MP", "3", BATTLE, "spell", 0, "def", 1, "-[tardef]/2", "-1", "5"),
    skill("はやてのうた", "MP", "4", BATTLE, "sing", 4, "dex", 4, "20", "-1", "5"),
    skill("ねらいさだめ", "", "", BATTLE, "attack", 0, "ta", 6, "percent[20]", "-1", "5"),
    skill("かげぶんしん", "MP", "3", BATTLE, "dance", 0, "er", 6, "percent[20]", "-1", "5"),
    skill("ひっさつ", "", "", BATTLE, "attack", 0, "crt", 6, "percent[10]", "-1", "5"),
    skill("ちからのうた", "MP", "5", BATTLE, "sing", 0, "str", 5, "10", "-1", "5"),
    # MP.
    skill("まりょくすい", "", "", BATTLE, "attack", 30, "mpdmg", 0, "rand[8:4]",
          success="percent[80]"),
    skill("まりょくわけ", "HP", "10", BOTH, "spell", 0, "mpheal", 3, "10"),
    # Techniques and breath.
    # Its sub-effect (set below by name): the poison mist on the bitten target.
    skill("どくのきば", "", "", BATTLE, "attack", 9, "dmg", 0, "rand[12:8]", success="[den]",
          sub_chance="percent[30]"),
    # The dragon's breath: 10 to 16 on every member, so that a party that
    # climbs the tower too soon is beaten but not burnt out in one breath.
    skill("ほのおのいき", "", "", BATTLE, "breath", 1, "dmg", 2, "rand[16:10]", success="[den]"),
    skill("ぜになげ", "Gold", "20", BATTLE, "attack", 0, "dmg", -1, "[lv]*3+10", success="[den]",
          no_effect_msg="AliveMsg [tarID] おかねは　むなしく　ちらばった…" + MARK),
    # Field spells.
    skill("テレポート", "MP", "8", FIELD, "spell", 0, "tele", 7, "3"),
    skill("ぬけだし", "MP", "6", FIELD, "spell", 0, "tele", 7, "0"),
    skill("まよけ", "MP", "4", FIELD, "spell", 0, "other", 7, "0", "64"),
    skill("たからさがし", "MP", "2", FIELD, "spell", 0, "other", 7, "4"),
]

# The first line of SkillList.csv names the last row, and the game keeps a
# learned flag only for the rows before it: the last row can never be learned,
# so it is a spare that no job, monster or item uses.
SKILLS.append(skill("よび", "", "", 0, "spell", 0, "none", 7))

SKILL_IDS = {s["name"]: i for i, s in enumerate(SKILLS)}
SKILLS[SKILL_IDS["どくのきば"]]["sub"] = str(SKILL_IDS["どくのきり"])
SKILLS[SKILL_IDS["いかずち"]]["sub"] = str(SKILL_IDS["しびれのこな"])

# --- transformations, curses, barriers ---------------------------------------------

# start message, end message, five slots of (skill id, side: 0 monsters 1 party, weight);
# skill -1 is the plain attack. The side is absolute: the dragon form is the
# ghost's (make_monsters.py), so it breathes on the party.
TRANS = [
    ("AliveMsg [tarID] [TargetName]は　ドラゴンに　すがたを　かえた！" + MARK,
     "Msg ドラゴンの　すがたが　もとに　もどった！" + MARK,
     [(SKILL_IDS["ほのおのいき"], 1, 3), (-1, 1, 2), (SKILL_IDS["いかずち"], 1, 1), (0, 0, 0), (0, 0, 0)]),
    ("AliveMsg [tarID] [TargetName]は　スライムに　なってしまった！" + MARK,
     "Msg スライムの　すがたが　もとに　もどった！" + MARK,
     [(-1, 0, 1), (SKILL_IDS["いやし"], 1, 1), (0, 0, 0), (0, 0, 0), (0, 0, 0)]),
]

# start message, cure message, chance formula, act message, two kept texts.
CURSES = [
    ("AliveMsg [tarID] [TargetName]は　のろわれてしまった！" + MARK,
     "AliveMsg [tarID] [TargetName]の　のろいが　とけた！" + MARK,
     "-percent[25]",
     "Msg のろいで　からだが　うごかない！" + MARK, "", ""),
    ("AliveMsg [tarID] [TargetName]に　まよいの　のろいが　かかった！" + MARK,
     "",
     "percent[20]",
     "Msg のろいの　こえが　きこえる…" + MARK, "", ""),
]

# raise message, first and second reaction messages, end message, action type,
# first (cut) and second (reflect) reaction formulas, a kept text.
BARRIERS = [
    ("AliveMsg [tarID] [TargetName]の　まわりに" + MARK + "AliveMsg [tarID] まほうの　かべが　できた！" + MARK,
     "Msg まほうの　かべが　じゅもんを　よわめた！" + MARK, "",
     "Msg まほうの　かべが　きえた！" + MARK, "spell", "[den]/2", "0", ""),
    # Cuts the whole spell and turns it back on its caster.
    ("AliveMsg [tarID] [TargetName]は　ひかりの　かべに　つつまれた！" + MARK,
     "", "Msg ひかりの　かべが　じゅもんを　はねかえした！" + MARK,
     "Msg ひかりの　かべが　きえた！" + MARK, "spell", "[den]", "[den]", ""),
    ("AliveMsg [tarID] [TargetName]の　まえに　てつの　かべが　あらわれた！" + MARK,
     "Msg てつの　かべが　こうげきを　ふせいだ！" + MARK, "",
     "Msg てつの　かべが　くずれおちた！" + MARK, "attack", "[den]/4", "0", ""),
    ("AliveMsg [tarID] [TargetName]は　ほのおよけの　ころもを　まとった！" + MARK,
     "Msg ころもが　ほのおを　さえぎった！" + MARK, "",
     "Msg ほのおよけの　ころもが　きえた！" + MARK, "breath", "[den]/2", "0", ""),
]

# --- item types -----------------------------------------------------------------------

# kana name, part (0 not set, 1 tool, 2 weapon, 3 armour, 4 shield, 5 helmet,
# 6 accessory), description, kanji name. Item type t is row t - 1.
ITEM_TYPES = [
    ("どうぐ", 1, "いろいろなどうぐ", "道具"),
    ("つるぎ", 2, "きりつけるぶき", "剣"),
    ("やり", 2, "つきさすぶき", "槍"),
    ("おの", 2, "たたきわるぶき", "斧"),
    ("つえ", 2, "まほうつかいのぶき", "杖"),
    ("むち", 2, "まとめてうつぶき", "鞭"),
    ("よろい", 3, "からだをまもる", "鎧"),
    ("ふく", 3, "かるいよろい", "服"),
    ("たて", 4, "こうげきをうけとめる", "盾"),
    ("かぶと", 5, "あたまをまもる", "兜"),
    ("ぼうし", 5, "かるいかぶと", "帽子"),
    ("アクセサリ", 6, "みにつけるかざり", "装飾品"),
    ("くすり", 1, "きずやどくをなおす", "薬"),
    ("たね", 1, "ちからをそだてる", "種"),
    ("かぎ", 1, "とびらをあける", "鍵"),
    ("だいじなもの", 1, "すてられないもの", "大事な物"),
]
FULL_DIGITS = str.maketrans("0123456789", "０１２３４５６７８９")
while len(ITEM_TYPES) < 64:
    n = len(ITEM_TYPES) + 1
    ITEM_TYPES.append((f"よび{n}".translate(FULL_DIGITS), 0, "みしよう", f"予備{n}"))
TYPE_OF = {t[0]: i + 1 for i, t in enumerate(ITEM_TYPES)}

# --- items ------------------------------------------------------------------------------


def item(name, type_name, buy, effect="none", target=3, p1="", p2="", p3="", flags=0,
         act="item", element=0, success="", vanish="[den]", vanish_msg="", sex=63, cursed=0,
         no_discard=0, sell=0, use_msg="", equip_value=0, equip=(), sub="", sub_chance="",
         aim_first=0, repeat=0):
    """An item row. sub: the name of the skill whose effect follows (with the
    chance sub_chance); aim_first: that effect is aimed at the user; repeat:
    the user's plain attack comes first on each target."""
    type_id = 0 if type_name == "専用" else TYPE_OF[type_name]
    effects = list(equip) + [(-1, "", "", "")] * (3 - len(equip))
    sub_id = str(SKILL_IDS[sub]) if sub else ""
    return dict(name=name, type=type_id, sex=sex, cursed=cursed, vanish=vanish,
                vanish_msg=vanish_msg, no_discard=no_discard, buy=buy, sell=sell, flags=flags,
                cost_kw="", cost="", act=act, element=element, effect=effect, target=target,
                p1=p1, p2=p2, p3=p3, success=success, use_msg=use_msg, effect_msg="",
                no_effect_msg="", sub=sub_id, sub_chance=sub_chance,
                flags5=(aim_first, 0, 0, repeat, 0), equip_value=equip_value, equip=effects)


def weapon(name, type_name, value, buy, **kw):
    """Equipment that attacks: aimed at one opponent, never used up."""
    kw = {"vanish": "0", "target": 0, **kw}
    return item(name, type_name, buy, equip_value=value, **kw)


def armour(name, type_name, value, buy, **kw):
    """Equipment worn: aimed at its wearer, never used up unless it says so."""
    kw = {"vanish": "0", "target": 6, **kw}
    return item(name, type_name, buy, equip_value=value, **kw)


ITEMS = [
    item("やくそう", "くすり", 8, "heal", 3, "30", flags=BOTH),
    item("じょうやくそう", "くすり", 40, "heal", 3, "80", flags=BOTH),
    item("まほうのみず", "くすり", 200, "mpheal", 3, "20", flags=BOTH),
    item("どくけしそう", "くすり", 10, "cond", 3, "[poison]", "1", flags=BOTH, success="[den]"),
    item("まんげつそう", "くすり", 30, "cond", 3, "[paralysis]", "1", flags=BOTH, success="[den]"),
    item("せかいじゅのは", "くすり", 0, "life", 3, "999", flags=BOTH, success="[den]",
         use_msg="Msg [UserName]は　せかいじゅのはを　かかげた！" + MARK),
    item("ひかりのはね", "どうぐ", 25, "tele", 7, "2", flags=FIELD),
    item("だっしゅつのまき", "どうぐ", 60, "tele", 7, "0", flags=FIELD),
    item("せいすい", "どうぐ", 20, "other", 7, "0", "128", flags=FIELD),
    item("ちからのたね", "たね", 0, "p_str", 3, "2", flags=FIELD),
    item("まもりのたね", "たね", 0, "p_con", 3, "2", flags=FIELD),
    item("すばやさのたね", "たね", 0, "p_dex", 3, "2", flags=FIELD),
    item("かしこさのたね", "たね", 0, "p_int", 3, "2", flags=FIELD),
    item("うんのたね", "たね", 0, "p_luc", 3, "2", flags=FIELD),
    item("いのちのきのみ", "たね", 0, "maxhp", 3, "5", flags=FIELD),
    item("ふしぎなきのみ", "たね", 0, "maxmp", 3, "3", flags=FIELD),
    weapon("どうのつるぎ", "つるぎ", 12, 100),
    weapon("てつのやり", "やり", 20, 320),
    weapon("はがねのおの", "おの", 28, 700, sex=57),  # men may equip it, all may use it
    # Used in battle it casts a fire ball, and the staff gives its user MP back.
    weapon("まどうしのつえ", "つえ", 10, 400, effect="dmg", p1="rand[14:10]", flags=BATTLE,
           element=1, success="[den]", sub="まりょくわけ", sub_chance="[den]", aim_first=1),
    weapon("いばらのむち", "むち", 18, 350),
    armour("ぬののふく", "ふく", 4, 15),
    armour("かわのよろい", "よろい", 10, 150),
    armour("てつのよろい", "よろい", 25, 1000, sex=57),
    armour("かわのたて", "たて", 4, 90),
    armour("てつのたて", "たて", 10, 600),
    armour("かわのぼうし", "ぼうし", 2, 60),
    armour("てつかぶと", "かぶと", 8, 500),
    armour("ほしふるうでわ", "アクセサリ", 0, 1500, equip=[(30, "30", "", "")]),
    armour("まもりのゆびわ", "アクセサリ", 0, 2000, equip=[(12, "10", "", ""), (18, "1", "[den]/2", "")]),
    armour("ちからのゆびわ", "アクセサリ", 0, 1200, equip=[(11, "10", "", "")]),
    armour("のろいのゆびわ", "アクセサリ", 0, 0, cursed=1, no_discard=1, equip=[(32, "-20", "", "")]),
    item("とびらのかぎ", "かぎ", 0, "key", 7, "1", flags=FIELD, vanish="0", no_discard=1),
    item("まほうのかぎ", "かぎ", 0, "key", 7, "2", flags=FIELD, vanish="0", no_discard=1),
    item("さいごのかぎ", "かぎ", 0, "key", 7, "7", flags=FIELD, vanish="0", no_discard=1),
    # Type 0: kept for job 0 (the hero's job); a tool, since such items have no type row.
    item("ゆうしゃのしるし", "専用", 0, "heal", 3, "999", flags=BOTH, vanish="0", no_discard=1),
    item("ばくだんいし", "どうぐ", 50, "dmg", 1, "rand[36:24]", flags=BATTLE, element=1,
         success="[den]"),
    item("ねむりのこな", "どうぐ", 30, "cond", 1, "[sleep]", "-percent[50]", "3", flags=BATTLE,
         element=10, success="percent[70]"),
    item("まもりのすず", "どうぐ", 300, "bar", 5, "1", "5", flags=BATTLE, success="[den]",
         vanish="percent[50]", vanish_msg="Msg まもりのすずは　くだけちった！" + MARK),
    armour("いのりのゆびわ", "アクセサリ", 0, 2500, effect="mpheal", p1="15", flags=BATTLE,
           vanish="percent[10]"),
    item("たびびとのちず", "だいじなもの", 0, "other", 7, "5", "0", flags=FIELD, vanish="0",
         no_discard=1),
    weapon("はやぶさのけん", "つるぎ", 15, 1800, equip=[(14, "percent[10]", "", "")]),
    # Used in battle it strikes, then flames lick the same foe.
    weapon("ほのおのつるぎ", "つるぎ", 32, 2400, equip=[(17, "1", "[den]", "")], effect="dmg",
           p1="rand[20:12]", flags=BATTLE, element=1, success="[den]", repeat=1),
]

# --- writing ---------------------------------------------------------------------------


def row(cells):
    return ",".join(str(c) for c in cells) + "," + MARK + "\n"


def skill_cells(s):
    return [s[c] for c in SKILL_CELLS]


def item_cells(i, index):
    cells = [index, i["name"], i["type"], i["sex"], i["cursed"], i["vanish"], i["vanish_msg"],
             i["no_discard"], i["buy"], i["sell"], i["flags"],
             i["cost_kw"], i["cost"], i["flags"], i["act"], i["element"], i["effect"],
             i["target"], i["p1"], i["p2"], i["p3"], i["success"], i["use_msg"],
             i["effect_msg"], i["no_effect_msg"], i["sub"], i["sub_chance"], *i["flags5"],
             i["equip_value"]]
    for kind, a0, a1, a2 in i["equip"]:
        cells += [kind, a0, a1, a2]
    assert len(cells) == 45, i["name"]
    return cells


def tables():
    """The text of every file, by path."""
    out = {}
    out["GameData/System/Elements.csv"] = "".join(f"{i},{n}\n" for i, n in enumerate(ELEMENTS))
    out["GameData/System/Trans.csv"] = (
        "開始メッセージ,終了メッセージ," + ",".join(f"行動{k},側{k},重み{k}" for k in range(1, 6)) + ",\n"
        + "".join(row([start, end] + [v for slot in slots for v in slot]) for start, end, slots in TRANS))
    out["GameData/System/Curse.csv"] = (
        "開始メッセージ,解除メッセージ,確率,行動メッセージ,予備,予備,\n" + "".join(row(c) for c in CURSES))
    out["GameData/System/Barrior.csv"] = (
        "ID,開始メッセージ,反応メッセージA,反応メッセージB,終了メッセージ,行動種類,反応式A,反応式B,予備,\n"
        + f"{len(BARRIERS)},←,種類数,\n"
        + "".join(row([k] + list(b)) for k, b in enumerate(BARRIERS)))
    out["GameData/Useable/SkillList.csv"] = (
        f"{len(SKILLS) - 1},←,最大番号\n"
        + "".join(row([i] + skill_cells(s)) for i, s in enumerate(SKILLS)))
    out["GameData/Useable/ItemTypeList.csv"] = (
        "ID,かな,部位,説明,漢字,\n"
        + "".join(row([i, kana, part, desc, kanji]) for i, (kana, part, desc, kanji) in enumerate(ITEM_TYPES)))
    out["GameData/Useable/ItemList.csv"] = (
        f"{len(ITEMS)},←,アイテム数\n"
        "ID,名前,種類,性別,呪い,消滅率,消滅メッセージ,捨てられない,買値,売値,使用,"
        "コスト種類,コスト,使用,行動,属性,効果,対象,値1,値2,値3,成功率,使用メッセージ,"
        "効果メッセージ,無効メッセージ,追加効果,追加確率,先頭,無効でも,最後だけ,毎回,予備,装備値,"
        "効果1,引数,引数,引数,効果2,引数,引数,引数,効果3,引数,引数,引数,\n"
        + "".join(row(item_cells(it, i)) for i, it in enumerate(ITEMS)))
    return out


def drawable(text):
    """True when every character is one the game's bitmap font draws: a
    two-byte CP932 character whose first byte is 0x81 (symbols), 0x82 (digits,
    letters, hiragana) or 0x83 (katakana)."""
    for ch in text:
        b = ch.encode("cp932")
        if len(b) != 2 or b[0] not in (0x81, 0x82, 0x83):
            return False
    return True


def check(texts):
    """Re-reads the generated text as the game does and checks its shape."""
    def lines(path):
        return texts[path].split("\n")

    el = [l for l in lines("GameData/System/Elements.csv") if l]
    assert len(el) == 32 and all(drawable(l.split(",")[1]) for l in el)
    sk = lines("GameData/Useable/SkillList.csv")
    n = int(sk[0].split(",")[0])
    assert 20 <= n <= 40, n  # rows 0..n-1 are the skills, row n the spare
    for i in range(n + 1):
        cells = sk[1 + i].split(",")
        assert len(cells) >= 23 and int(cells[0]) == i and drawable(cells[1]), sk[1 + i]
    types = lines("GameData/Useable/ItemTypeList.csv")[1:65]
    assert len(types) == 64 and all(" " not in t for t in types)
    il = lines("GameData/Useable/ItemList.csv")
    count = int(il[0].split(",")[0])
    assert 30 <= count <= 60, count
    for i in range(count):
        cells = il[2 + i].split(",")
        assert len(cells) >= 45 and int(cells[0]) == i and cells[10] == cells[13], il[2 + i]
        assert drawable(cells[1]), cells[1]
    for path, text in texts.items():
        text.encode("cp932")  # raises on anything CP932 cannot hold


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="verify the files on disk")
    args = parser.parse_args()
    texts = tables()
    check(texts)
    sync_outputs(ROOT, {p: t.encode("cp932") for p, t in texts.items()}, args.check, "make_tables.py")


if __name__ == "__main__":
    main()
