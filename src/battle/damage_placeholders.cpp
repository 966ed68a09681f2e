// The placeholder filler and formula evaluation of DamageSource: the names
// and numbers of the user and the target put into formulas and battle-action
// scripts, in a fixed order, then the data-file macros.
#include "battle/damage_source.h"

#include "data/basic_info.h"
#include "data/item.h"
#include "data/meta_status.h"
#include "shell/expression.h"
#include "shell/macro.h"
#include "shell/shared_values.h"
#include "shell/text_format.h"
#include "shell/text_replace.h"

namespace {

// The ten values of a block, in the order the placeholder groups name them.
struct BlockTokens {
  const char* str;
  const char* dex;
  const char* intel;
  const char* con;
  const char* luc;
  const char* atk;
  const char* def;
  const char* ta;
  const char* er;
  const char* crt;
};

// Both user groups read the same effective block in replacePlaceholders, so "[str]" and "[curstr]"
// give the same number.
constexpr BlockTokens kUser = {"[str]", "[dex]", "[int]", "[con]", "[luc]",
                               "[atk]", "[def]", "[ta]",  "[er]",  "[crt]"};
constexpr BlockTokens kUserCur = {"[curstr]", "[curdex]", "[curint]", "[curcon]", "[curluc]",
                                  "[curatk]", "[curdef]", "[curta]",  "[curer]",  "[curcrt]"};
// Filled from the target's effective block, while kTargetBase is filled from its base block, so
// "[tarstr]" and "[tarpristr]" can differ.
constexpr BlockTokens kTarget = {"[tarstr]", "[tardex]", "[tarint]", "[tarcon]", "[tarluc]",
                                 "[taratk]", "[tardef]", "[tarta]",  "[tarer]",  "[tarcrt]"};
constexpr BlockTokens kTargetBase = {"[tarpristr]", "[tarpridex]", "[tarpriint]", "[tarpricon]",
                                     "[tarpriluc]", "[tarpriatk]", "[tarpridef]", "[tarprita]",
                                     "[tarprier]",  "[tarpricrt]"};

// Every occurrence of token becomes the decimal text of value; a token absent from the text leaves
// it unchanged.
void putNumber(std::string& text, const char* token, int value) {
  replaceAll(text, token, intToStr(value));
}

// Each token is paired with its getter by name, so reordering the members of BlockTokens changes
// nothing here.
void putBlock(std::string& text, const BlockTokens& t, const MetaStatus& s) {
  putNumber(text, t.str, s.getStr());
  putNumber(text, t.dex, s.getDex());
  putNumber(text, t.intel, s.getInt());
  putNumber(text, t.con, s.getCon());
  putNumber(text, t.luc, s.getLuc());
  putNumber(text, t.atk, s.getAtk());
  putNumber(text, t.def, s.getDef());
  putNumber(text, t.ta, s.getTa());
  putNumber(text, t.er, s.getEr());
  putNumber(text, t.crt, s.getCrt());
}

}  // namespace

// The steps run one after another on the same string, so text put in by an early step, such as a
// name, is searched again by every later step and by the macro expansion.
std::string& DamageSource::replacePlaceholders(std::string& text) const {
  // Without an owner record the name, level, job, HP and MP tokens stay in the text as written.
  if (info_) {
    replaceAll(text, "[UserName]", info_->getName());
    putNumber(text, "[lv]", info_->getLv());
    putNumber(text, "[job]", info_->getJob());
    putNumber(text, "[hp]", info_->getHp());
    putNumber(text, "[mp]", info_->getMp());
  }
  if (effStatus_) {
    putBlock(text, kUser, *effStatus_);
    putBlock(text, kUserCur, *effStatus_);
  }
  // The last damage and cost are filled whatever is linked; "[WLD]" and "[WLCost]" take the same
  // numbers through intToWide.
  putNumber(text, "[LD]", getLastDamage());
  replaceAll(text, "[WLD]", intToWide(getLastDamage(), 0));
  putNumber(text, "[LCost]", getLastCost());
  replaceAll(text, "[WLCost]", intToWide(getLastCost(), 0));
  if (item_) replaceAll(text, "[ItemName]", item_->getName());
  if (targetInfo_) {
    replaceAll(text, "[TargetName]", targetInfo_->getName());
    putNumber(text, "[tarjob]", targetInfo_->getJob());
    putNumber(text, "[tarmhp]", targetInfo_->getMaxHp());
    putNumber(text, "[tarhp]", targetInfo_->getHp());
    putNumber(text, "[tarmmp]", targetInfo_->getMaxMp());
    putNumber(text, "[tarmp]", targetInfo_->getMp());
  }
  if (targetEffStatus_) putBlock(text, kTarget, *targetEffStatus_);
  if (targetStatus_) putBlock(text, kTargetBase, *targetStatus_);
  if (info_) {
    putNumber(text, "[myID]", info_->getSelfIndex());
    putNumber(text, "[tarID]", info_->getTarget());
    putNumber(text, "[friendID]", info_->getFriendIndex());
    putNumber(text, "[friendHeder]", info_->getFriendHeader());
    putNumber(text, "[enemyID]", info_->getEnemyIndex());
    putNumber(text, "[enemyHeader]", info_->getEnemyHeader());
  }
  // Macros are expanded last, on text whose linked placeholders are already numbers.
  return expandMacro(text);
}

int DamageSource::calcFormula(std::string_view formula) const {
  // A copy is needed because replacePlaceholders edits its argument in place, and the given view
  // stays as it is.
  std::string work(formula);
  return evalExpression(replacePlaceholders(work));
}
