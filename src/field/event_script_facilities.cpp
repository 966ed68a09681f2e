// The facility templates of a town that take prices or item lists or stand
// alone: the inn, the item shop and the weapon-and-armour shop, the throne
// room, the two churches and the job-change temple. Each replaces its
// placeholder in the event text by a complete script.
#include "data/player_party.h"
#include "field/event_script.h"
#include "field/event_script_text.h"
#include "shell/text_format.h"
#include "shell/text_replace.h"

namespace {

// The inn, cut where the price goes: full-width, then decimal twice.
constexpr const char* kInn[] = {
    "Msg ＊「こんにちは。\n"
    "Msg 　　たびびとの　やどに　ようこそ。\n"
    "WaitKey\n"
    "Msg ＊「ひとばん　",
    "ゴールドですが\n"
    "Msg 　　おとまりに　なりますか？\n"
    "CmdDisp Gold\n"
    "YesNo\n"
    "Div 1\n"
    "If HasGold ",
    "\n"
    "Div 1\n"
    "Msg ＊「では　ごゆっくり\n"
    "Msg 　　おやすみください。\n"
    "DecGold ",
    "\n"
    "BlackOut 1\n"
    "Rest\n"
    "Wait 1500\n"
    "SetTime 0\n"
    "ClearEffect\n"
    "Msg ＊「おはようございます。\n"
    "Msg 　　では　いってらっしゃいませ。\n"
    "Div 2\n"
    "Msg ＊「もうしわけ　ありませんが\n"
    "Msg 　　おかねが　たりないようです。\n"
    "WaitKey\n"
    "Msg ＊「さようなら。\n"
    "Msg 　　また　おたちよりください。\n"
    "Div -1\n"
    "Div 2\n"
    "Msg ＊「さようなら。\n"
    "Msg 　　また　おたちよりください。\n"
    "Div -1",
};

// The item shop's dialogue, after its shop list.
constexpr char kItemShop[] =
    "Msg ＊「ここは　どうぐやです。\n"
    "Msg 　　どんな　ごようでしょう？\n"
    "Shop How\n"
    "Div 1\n"
    "Msg ＊「どれを　おもとめですか？\n"
    "Label ShopSelect\n"
    "Shop Buy\n"
    "Div 1\n"
    "Msg ＊「[TargetItemName]ですね。\n"
    "Msg ＊「どなたが　おもちになりますか？\n"
    "Label ShopBuyWho\n"
    "Shop BuyWho\n"
    "Div 1\n"
    "Label _Buy\n"
    "DecGold [TargetItemBuyPrice]\n"
    "AddItem [PCID:[TargetIndex]] [TargetItemID]\n"
    // Thanks for a purchase made, not before someone can carry it.
    "Msg ＊「まいど　ありがとうございます。\n"
    "Label WantMore\n"
    "Msg ＊「ほかに　なにか　ひつようですか？\n"
    "YesNo\n"
    "Div 1\n"
    "Goto ShopSelect\n"
    "Div 2\n"
    "Goto ShopEnd\n"
    "Div -1\n"
    "Div 2\n"
    "Msg ＊「でも　[TargetName]さんはそれいじょう\n"
    "Msg 　　ものをもてないようですよ。\n"
    "WaitKey\n"
    "Msg ＊「べつのひとが　もちますか？\n"
    "YesNo\n"
    "Div 1\n"
    "Goto ShopBuyWho\n"
    "Div 2\n"
    "Goto WantMore\n"
    "Div -1\n"
    "Div 3\n"
    "Goto WantMore\n"
    "Div 4\n"
    "Goto _Buy\n"
    "Div -1\n"
    "Div 2\n"
    "Msg ＊「すみません。\n"
    "Msg 　　[TargetItemName]を　かうには\n"
    "Msg 　　おかねが　たりませんが……。\n"
    "WaitKey\n"
    "Goto WantMore\n"
    "Div 3\n"
    "Goto ShopEnd\n"
    "Div -1\n"
    "Div 2\n"
    "Label SellWho\n"
    "Msg ＊「どなたの　もちものを\n"
    "Msg 　　うってくれますか？\n"
    "Shop SellWho\n"
    "Div 1\n"
    "Label SellWhat\n"
    "Msg ＊「どれを　うってくれますか？\n"
    "Shop SellWhat\n"
    "Div 1\n"
    "Msg ＊「[TargetItemName]ですね。\n"
    // Nothing is bought that the customer's purse cannot be paid into.
    "If Expr [TargetItemSellPrice]<=[GoldMax]-[Gold]\n"
    "Div 2\n"
    "Msg 　　でも　おきゃくさんの　おさいふには\n"
    "Msg 　　もう　はいりきらないようですよ。\n"
    "WaitKey\n"
    "Goto SellMore\n"
    "Div -1\n"
    "Msg 　　それなら　[TargetItemSellPriceWC]ゴールドで\n"
    "Msg 　　かいましょう。いいですか？\n"
    "YesNo\n"
    "Div 1\n"
    "Msg ＊「どうも　ありがとうございます。\n"
    "AddGold [TargetItemSellPrice]\n"
    "DelItem [TargetItemID] [TargetPCID]\n"
    "Label SellMore\n"
    "Msg ＊「ほかに　なにか　うって\n"
    "Msg 　　くれますか？\n"
    "YesNo\n"
    "Div 1\n"
    "Goto SellWho\n"
    "Div 2\n"
    "Goto ShopEnd\n"
    "Div -1\n"
    "Div 2\n"
    "Msg ＊「それは　ざんねんです……。\n"
    "WaitKey\n"
    "Goto SellMore\n"
    "Div -1\n"
    "Div 2\n"
    "Msg ＊「すみませんが\n"
    "Msg 　　その　しなものは　うちでは\n"
    "Msg 　　かいとれません。\n"
    "WaitKey\n"
    "Goto SellMore\n"
    "Div 3\n"
    "Goto ShopEnd\n"
    "Div -1\n"
    "Div 2\n"
    "Msg ＊「そのかたは　うれるものを\n"
    "Msg 　　なにも　もっていませんが。\n"
    "WaitKey\n"
    "Goto SellWho\n"
    "Div 3\n"
    "Goto ShopEnd\n"
    "Div -1\n"
    "Div 3\n"
    "Label ShopEnd\n"
    "Msg ＊「では　またのおこしを\n"
    "Msg 　　おまちしてます。\n"
    "Div -1";

// The weapon-and-armour shop's dialogue, after its shop list.
constexpr char kWeaponShop[] =
    "Msg ＊「ここは　ぶきと　ぼうぐのみせだ。\n"
    "Msg 　　うっているものを　みるかね？\n"
    "CmdDisp Gold\n"
    "YesNo\n"
    "Div 1\n"
    "Label _Select\n"
    "Msg ＊「なにを　かうかね？\n"
    "Shop Buy\n"
    "Div 1\n"
    "Msg ＊「[TargetItemName]だね。\n"
    "Label _Who\n"
    "Msg ＊「だれが　もつかね？\n"
    "Shop BuyWho\n"
    "Div 1\n"
    "Label _Buy\n"
    "DecGold [TargetItemBuyPrice]\n"
    "AddItem [PCID:[TargetIndex]] [TargetItemID]\n"
    "Msg ＊「ほらよっ　[TargetName]さん！\n"
    "Msg 　　どうも　ありがとう。\n"
    "Label _More\n"
    "Msg ＊「ほかに　なにか　かうかね？\n"
    "YesNo\n"
    "Div 1\n"
    "Goto _Select\n"
    "Div 2\n"
    "Goto _End\n"
    "Div -1\n"
    "Div 2\n"
    "Msg ＊「おや？　わるいが　[TargetName]は\n"
    "Msg 　　それいじょう　もてないみたいだ。\n"
    "WaitKey\n"
    "Msg ＊「ほかの　ひとが　もつかね？\n"
    "YesNo\n"
    "Div 1\n"
    "Goto _Who\n"
    "Div 2\n"
    "Msg ＊「どこかで　うるかすてるかしてから\n"
    "Msg 　　また　きてくれよなっ。\n"
    "Exit\n"
    "Div -1\n"
    "Div 3\n"
    "Goto _End\n"
    "Div 4\n"
    "Msg ＊「[TargetName]は　これを\n"
    "Msg 　　そうびできないが　いいかね？\n"
    "YesNo\n"
    "Div 1\n"
    "Goto _Buy\n"
    "Div 2\n"
    "Goto _Who\n"
    "Div -1\n"
    "Div -1\n"
    "Div 2\n"
    "Msg ＊「すまないが\n"
    "Msg 　　おかねが　たりないみたいだ。\n"
    "WaitKey\n"
    "Goto _More\n"
    "Div 3\n"
    "Goto _End\n"
    "Div -1\n"
    "Div 2\n"
    "Label _End\n"
    "Msg ＊「また　きてくれよなっ。\n"
    "Div -1";

// The throne room; the only template that ends the event itself.
constexpr char kThroneRoom[] =
    "Msg ＊「よくぞ　きた！\n"
    "Msg 　　わがケルダインの　ゆうかんなる\n"
    "Msg 　　わかものよ！\n"
    "WaitKey\n"
    "For 0 [MemberCountOutside] 1\n"
    "If NextExp [F0]\n"
    "Div 1\n"
    "Msg ＊「[Name:[F0]]が　つぎのレベルに\n"
    "Msg 　　なるには　あと[NextExpDW:[F0]]の\n"
    "Msg 　　けいけんが　ひつようじゃ。\n"
    "WaitKey\n"
    "Div 2\n"
    "Msg ＊「[Name:[F0]]　そなたは\n"
    "Msg 　　もう　じゅうぶんにつよい。\n"
    "WaitKey\n"
    "Div -1\n"
    "Next\n"
    "Msg ＊「そなたらの　たびのせいかを\n"
    "Msg 　　この　ぼうけんのしょに\n"
    "Msg 　　きろくしても　よいかな？\n"
    "YesNo\n"
    "Div 1\n"
    "Save King3Keldain King3Keldain\n"
    "Msg ＊「しかと　きろくしたぞよ。\n"
    "WaitKey\n"
    "Div 2\n"
    "Div -1\n"
    "Msg ＊「どうじゃ？　また　すぐに\n"
    "Msg 　　たびたつ　つもりか？\n"
    "YesNo\n"
    "Div 1\n"
    "Msg ＊「では　ゆくがよい！\n"
    "Msg 　　[PartyName]よ！\n"
    "Exit\n"
    "Div 2\n"
    "CmdNonDisp YesNo\n"
    "BlackOut_ForTitle\n"
    "Msg おつかれさまでした。\n"
    "Msg りせっとぼたんを　おしながら\n"
    "Msg でんげんを　きってください。\n"
    "WaitKey\n"
    "Msg りせっとをおさずに\n"
    "Msg でんげんをきると\n"
    "Msg ぼうけんのしょが　きえてしまう\n"
    "Msg ばあいがあります！！\n"
    "WaitKey\n"
    "GotoTitle\n"
    "Div -1\n"
    "EOF";

// The church, cut where its prices go: the reviving price shown, tested and
// paid, then the curing price the same.
constexpr const char* kChurch[] = {
    "Msg ＊「たのもしき　カミの　しもべよ\n"
    "Msg 　　わが　きょうかいに　どんな\n"
    "Msg 　　ごようじゃな？\n"
    "Label Menu\n"
    "Church Menu3\n"
    "Div 1\n"
    "Div 2\n"
    "Div 3\n"
    "CmdNonDisp ChurchMenu\n"
    "Msg ＊「どなたを　このよへ\n"
    "Msg 　　よびもどすのじゃな？\n"
    "MemberSelect1 ,1\n"
    "Div 1\n"
    "If LivePC [ID:m]\n"
    "Div 1\n"
    "Msg ＊「ごじょうだんを。　[Name:m]どのは\n"
    "Msg 　　いきていらっしゃる！\n"
    "Goto More\n"
    "Div -1\n"
    "Msg ＊「されば　わが　きょうかいに\n"
    "Msg 　　[?",
    "]ゴールドの　ごきふを。\n"
    "Msg 　　よろしいですかな？\n"
    "CmdNonDisp ChurchWho\n"
    "YesNo\n"
    "Div 1\n"
    "CmdNonDisp YesNo\n"
    "If HasGold [=",
    "]\n"
    "Div 1\n"
    "Label _Poor\n"
    "Msg ＊「おお　わが　しゅよ！\n"
    "Msg 　　ぜんち　ぜんのうの　カミよ！\n"
    "WaitKey\n"
    "Msg ＊「ちゅうじつなる　カミの　しもべ\n"
    "Msg 　　[Name:m]の　さまよえる　みたまを\n"
    "Msg 　　いまここに　よびもどしたまえ！\n"
    "ChurchSound\n"
    "Res [loc:m] -1\n"
    "DecGold [=",
    "]\n"
    "Goto More\n"
    "Div 2\n"
    "Label NoGold\n"
    "Msg ＊「なんと　きふをするには　おかねが\n"
    "Msg 　　たりないでは　ありませんか！\n"
    "Msg 　　おお　カミよ！　ゆるしたまえ！\n"
    "WaitKey\n"
    "Msg ＊「こんな　びんぼーなひとに\n"
    "Msg 　　むりな　きふをたのんだ\n"
    "Msg 　　わたしが　わるかったのです！\n"
    "WaitKey\n"
    "Goto More\n"
    "Div -1\n"
    "Div 2\n"
    "Label Refuse\n"
    "CmdNonDisp YesNo\n"
    "Msg ＊「きょうかいへの　きふは\n"
    "Msg 　　カミへの　かんしょの　きもち。\n"
    "Msg 　　それを　おしむとは　なさけない。\n"
    "Goto More\n"
    "Div -1\n"
    "Div 2\n"
    "Goto More\n"
    "Div -1\n"
    "Div 4\n"
    "CmdNonDisp ChurchMenu\n"
    "Msg ＊「どなたを　ちりょう　される？\n"
    "MemberSelect1 ,1\n"
    "Div 1\n"
    "If Poison [loc:m]\n"
    "Div 2\n"
    "Msg ＊「[Name:m]どのは　どくに\n"
    "Msg 　　おかされては　いませんぞ。\n"
    "Msg [?[loc:m]]\n"
    "WaitKey\n"
    "Goto More\n"
    "Div -1\n"
    "Msg ＊「されば　わが　きょうかいに\n"
    "Msg 　　[?",
    "]ゴールドの　ごきふを。\n"
    "Msg 　　よろしいですかな？\n"
    "CmdNonDisp ChurchWho\n"
    "YesNo\n"
    "Div 1\n"
    "CmdNonDisp YesNo\n"
    "If HasGold [=",
    "]\n"
    "Div 1\n"
    "Msg ＊「おお　カミよ　おちからを！\n"
    "Msg 　　[Name:m]より　どくのけがれを\n"
    "Msg 　　けしさりたまえっ！\n"
    "ChurchSound\n"
    "DecGold [=",
    "]\n"
    "CurePoison [loc:m]\n"
    "Goto More\n"
    "Div 2\n"
    "Goto NoGold\n"
    "Div -1\n"
    "Div 2\n"
    "Goto Refuse\n"
    "Div -1\n"
    "Div 2\n"
    "Goto More\n"
    "Div -1\n"
    "Div 5\n"
    "CmdNonDisp ChurchMenu\n"
    "Msg ＊「どなたの　のろいを\n"
    "Msg 　　とくのじゃな？\n"
    "Church Discurse\n"
    "Div 1\n"
    "Msg ＊「されば　わが　きょうかいに\n"
    "Msg 　　[HowPointWC]ゴールドの　ごきふを。\n"
    "Msg 　　よろしいですかな？\n"
    "CmdNonDisp ChurchWho\n"
    "YesNo\n"
    "Div 1\n"
    "CmdNonDisp YesNo\n"
    "If HasGold [HowPoint]\n"
    "Div 1\n"
    "Msg ＊「おお　カミよ　おちからを！\n"
    "Msg 　　いまわしき　のろいを\n"
    "Msg 　　[TargetName]より　けしさりたまえっ！\n"
    "ChurchSound\n"
    "DecGold [HowPoint]\n"
    "CureCurse [TargetIndex]\n"
    "Goto More\n"
    "Div 2\n"
    "Goto NoGold\n"
    "Div -1\n"
    "Div 2\n"
    "Goto Refuse\n"
    "Div -1\n"
    "Div 2\n"
    "Msg ＊「[TargetName]どのは\n"
    "Msg 　　のろわれては　いませんぞ。\n"
    "WaitKey\n"
    "Goto More\n"
    "Div 3\n"
    "Goto More\n"
    "Div -1\n"
    "Div 6\n"
    "Label More\n"
    "CmdNonDisp YesNo\n"
    "CmdNonDisp ChurchMenu\n"
    "CmdNonDisp ChurchWho\n"
    "Msg ＊「ほかに　ごようは\n"
    "Msg 　　おありかな？\n"
    "YesNo\n"
    "Div 1\n"
    "CmdNonDisp YesNo\n"
    "Msg ＊「なにを　おのぞみじゃな？\n"
    "Goto Menu\n"
    "Div 2\n"
    "CmdNonDisp YesNo\n"
    "Div -1\n"
    "Div -1\n"
    "Msg ＊「では　おきをつけて。\n"
    "Msg 　　カミの　ごかごの　あらんことを。",
};

// The second church: a greeting only.
constexpr char kChurch4[] =
    "Msg ＊「そなたが　ここにきたのも\n"
    "Msg 　　カミの　おみちびき。わが　きょうかいに\n"
    "Msg 　　どんな　ごようじゃな？\n";

// The job-change temple.
constexpr char kChangeJob[] =
    "Msg ＊「ここは　てんしょくの　しんでん。\n"
    "Msg 　　しょくぎょうを　かえたいものが\n"
    "Msg 　　くるところじゃ。\n"
    "WaitKey\n"
    "Msg ＊「てんしょくを　ごきぼうかな？\n"
    "YesNo\n"
    "Div 1\n"
    "CmdNonDisp YesNo\n"
    "Msg ＊「どなたの　しょくぎょうを\n"
    "Msg 　　かえたいのじゃ？\n"
    "ChangeJobDiv Who\n"
    "Div 1\n"
    "CmdNonDisp ChangeJobWho\n"
    "Msg ＊「[TargetName]が　なりたいのは\n"
    "Msg 　　どの　しょくぎょう　じゃな？\n"
    "ChangeJobDiv What\n"
    "Div 1\n"
    "CmdNonDisp ChangeJobWhat\n"
    "Msg ＊「[TargetName]は　[SelectJobName]に\n"
    "Msg 　　なりたいともうすか？\n"
    "YesNo \n"
    "Div 1\n"
    "Msg ＊「いちど　レベル１に　もどり\n"
    "Msg 　　しゅぎょうを　しなおすかくごも\n"
    "Msg 　　おありじゃな？\n"
    "YesNo\n"
    "Div 1\n"
    "Msg ＊「よろしい。\n"
    "Msg 　　では　いまから　[TargetName]は\n"
    "Msg 　　[SelectJobName]じゃ！\n"
    // The job is the one the job window chose; its items are spent while the
    // member still meets the job's condition (level and job before the change).
    "SpendJobItem [TargetIndex] [SelectJobID]\n"
    "ChangeJob [TargetIndex] [SelectJobID] 1 1\n"
    "Goto End\n"
    "Div 2\n"
    "Goto NoChange\n"
    "Div 3\n"
    "Msg ＊「よろしい。　では　おぬしに\n"
    "Msg 　　かつをいれて　しんぜよう。\n"
    "WaitKey\n"
    "Msg ＊「かーーーーっ\n"
    "WaitKey\n"
    "Msg [TargetName]は　さとりをひらいて\n"
    "Msg けんじゃに　なった。\n"
    "Goto End\n"
    "Div -1\n"
    "Div 2\n"
    "Goto NoChange\n"
    "Div -1\n"
    "Div 2\n"
    "Goto NoChange\n"
    "Div 3\n"
    "CmdNonDisp ChangeJobWhat\n"
    "Msg ＊「ばかめ！\n"
    "Msg 　　それなら　もう　なっておるでは\n"
    "Msg 　　ないかっ！\n"
    "Goto End\n"
    "Div -1\n"
    "Div 2\n"
    "CmdNonDisp ChangeJobWho\n"
    "Msg ＊「なんと　[TargetName]は　まだ\n"
    "Msg 　　いちにんまえの[TargetJobName]に\n"
    "Msg 　　なってないというに……。\n"
    "WaitKey\n"
    "Msg ＊「みじゅくものの　ぶんざいで\n"
    "Msg 　　もう　しょくを　かえたいとは\n"
    "Msg 　　なにごとじゃ！\n"
    "Goto End\n"
    "Div 3\n"
    "CmdNonDisp ChangeJobWho\n"
    "Msg ＊「おろおかものめ！\n"
    "Msg 　　[TargetJobName]を　やめたいというか？\n"
    "Msg 　　それだけは　ならんっ！\n"
    "Goto End\n"
    "Div 4\n"
    "CmdNonDisp ChangeJobWho\n"
    "Msg ＊「…すまぬ！\n"
    "Msg 　　おぬしが　えらべるしょくぎょうが\n"
    "Msg 　　ほかには　ないようじゃ！\n"
    "Goto End\n"
    "Div 5\n"
    "Goto NoChange\n"
    "Div -1\n"
    "Div 2\n"
    "Label NoChange\n"
    "CmdNonDisp ChangeJobWhat\n"
    "CmdNonDisp ChangeJobWho\n"
    "Msg ＊「そうか。　てんしょくを\n"
    "Msg 　　せぬのじゃな？\n"
    "Msg 　　それも　よかろう。\n"
    "Label End\n"
    "WaitKey\n"
    "Msg ＊「さあ　ゆくがよい。\n"
    "Div -1";

}  // namespace

// Replaces one "[" + keyword + "]" per argument line of the last call. parseMacro first turns
// every identical call into that bare placeholder and collects the call's arguments. Then each of
// the first n placeholders left in the text, in order, takes the script that build makes from
// argument line i.
template <class Build>
void EventScript::expandEach(std::string_view keyword, Build build) {
  std::string args;
  // n counts separators. A call with nothing after the keyword, a call without its closing bracket
  // (0) and a text without the keyword (-1) all stop here, and the text is left as parseMacro left
  // it.
  const int n = parseMacro(args, keyword);
  if (n < 1) return;
  // parseMacro has turned every blank and comma into a line break, so each line holds one
  // argument; line i goes to the i-th placeholder replaced.
  const std::vector<std::string> lines = script_text::splitLines(args);
  // The bare form the call was rewritten to, built once and looked up anew by every replaceFirst
  // below.
  std::string placeholder = "[";
  placeholder += keyword;
  placeholder += ']';
  // Each replacement takes away the first placeholder left, so the next round finds the following
  // one.
  for (int i = 0; i < n; ++i)
    replaceFirst(text_, placeholder, build(lines[static_cast<size_t>(i)]));
}

// Puts a fixed script in place of the first "[" + keyword + "]" of the text; any further copies of
// the placeholder stay as they are.
void EventScript::expandBare(std::string_view keyword, std::string_view generated) {
  std::string placeholder = "[";
  placeholder += keyword;
  placeholder += ']';
  replaceFirst(text_, placeholder, generated);
}

// The inn: each argument line is a price per night. The placeholder it replaces becomes the whole
// inn script, with that price shown in the message and used by the gold test and the payment.
void EventScript::expandInn3() {
  expandEach("Inn3", [this](const std::string& arg) {
    // The price per night for every living walker, fixed at this (re)load.
    const int price = strToInt(arg) * party_->getLivingCountOutside();
    // The decimal text is made once and used both for the test and for the payment, so the two
    // never differ.
    const std::string decimal = intToStr(price);
    // The four pieces of kInn are joined around the price: the full-width form after the first
    // piece, the decimal form after the second and the third.
    return kInn[0] + intToWide(price, 0) + kInn[1] + decimal + kInn[2] + decimal + kInn[3];
  });
}

// Builds a shop. The last call of the keyword gives the ids, and every identical call becomes the
// bare placeholder. The first placeholder then becomes a "ClearShopList" line, one "AddShopList"
// line per id, and the shop's dialogue.
void EventScript::expandShop(std::string_view keyword, std::string_view dialogue) {
  std::string args;
  // Unlike expandEach, only a text without the keyword returns here; an argument text that holds
  // no id is caught below instead.
  if (parseMacro(args, keyword) < 0) return;
  // Every id of the call, the last one too, goes into the one shop list.
  std::string list;
  String fields(args);
  // Tokens are read to the end of the arguments rather than counted by the separator number, so
  // the last id is listed too.
  while (!fields.isEnd()) {
    const std::string& id = fields.getToken();
    // An empty token adds no line. Example: ids 3 and 7 give "AddShopList 3" and "AddShopList 7",
    // each ending in a line break.
    if (!id.empty()) list += "AddShopList " + id + "\n";
  }
  // A bare placeholder lists nothing and stays.
  if (list.empty()) return;
  // Every list line ends in a line break, so the dialogue's first "Msg" starts a line of its own
  // right after the last "AddShopList".
  expandBare(keyword, "ClearShopList\n" + list + std::string(dialogue));
}

// The item shop both sells and buys. Its script runs after the list built from the "[Shop3I" call
// and reads the choice back through [TargetItemID] and [TargetIndex].
void EventScript::expandShop3I() { expandShop("Shop3I", kItemShop); }

// Unlike the item shop, this dialogue has no part where the shop buys. A buyer picked in Div 4 of
// "Shop BuyWho" is asked once more before paying.
void EventScript::expandShop3W() { expandShop("Shop3W", kWeaponShop); }

// Takes no arguments. The first "[King3Keldain]" becomes the throne room, whose "For" loop runs
// from 0 to [MemberCountOutside] with [F0] as the member shown.
void EventScript::expandThroneRoom() { expandBare("King3Keldain", kThroneRoom); }

// The church: the call's fields give the prices of revival and of curing poison, written into
// kChurch's cuts. The curse price is not taken from the call; the script reads it from [HowPoint]
// when it runs.
void EventScript::expandChurch3() {
  std::string args;
  // As in expandShop, only a text without "[Church3" stops here; any field that is missing then
  // takes its default.
  if (parseMacro(args, "Church3") < 0) return;
  // The call's fields in order; a missing or empty one takes the default
  // price of the settings. Each price is a formula that may hold
  // placeholders: shown in a "[?" form, tested and paid in a "[=" form.
  std::vector<std::string> price = script_text::splitLines(args);
  // Pads a call with fewer than three fields with empty ones, which the loop then fills with
  // defaults, and drops any fields past the third.
  price.resize(3);
  for (int i = 0; i < 3; ++i) {
    std::string& p = price[static_cast<size_t>(i)];
    // Only the first token of each line is kept as the price formula.
    p = String(p).getToken();
    // An empty or missing field i takes setting text i. Example: a call with a single price keeps
    // it for revival and takes settings 1 and 2 for the rest.
    if (p.empty()) p = party_->getSettingText(i);
  }
  // Price 2 is read and not used.
  std::string out = kChurch[0];
  // Price i fills the cuts 1+3i to 3+3i. It is shown after a "[?" cut, tested after "If HasGold
  // [=" and paid after "DecGold [=", and each following cut opens with the closing "]". Example: a
  // revival price "100" gives "[?100]ゴールド", "If HasGold [=100]" and "DecGold [=100]".
  for (int i = 0; i < 2; ++i) {
    const std::string& p = price[static_cast<size_t>(i)];
    out += p + kChurch[1 + 3 * i] + p + kChurch[2 + 3 * i] + p + kChurch[3 + 3 * i];
  }
  // As with the other bare templates, only the first "[Church3]" left in the text is replaced.
  expandBare("Church3", out);
}

// kChurch4 ends in a line break, unlike the other templates. Whatever followed the placeholder on
// its line therefore begins a line of its own.
void EventScript::expandChurch4() { expandBare("Church4", kChurch4); }

// The job-change temple takes no arguments. Its choices come from "ChangeJobDiv Who" and
// "ChangeJobDiv What", and it reads the member and the job back through [TargetIndex] and
// [SelectJobID].
void EventScript::expandChangeJob3() { expandBare("ChangeJob3", kChangeJob); }
