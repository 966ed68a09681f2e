// AggregateCommand: the set of windows of one screen, from which the field
// menus, the battle menus and the title screen derive. It owns a message
// window (act -1) and numbered window slots, knows which is active (the
// current act: -2 none, -1 the message window, 0 or more a slot), draws them
// all each frame in a fixed order, finds windows by name, closes them, and
// replaces a slot's plain window by a window of a named special type (the
// window factory, changeCmd). Each derived set runs the handler of its current
// act once per frame through runActCmd and returns its result code.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "menus/meta_cmd.h"
#include "menus/msg_cmd.h"

class AggregateCommand {
 public:
  static constexpr int kNoAct = -2;
  static constexpr int kMsgAct = -1;
  static constexpr char kMissingWindowHead[] =
      "AggregateCommand::getMetaCmdで呼び出そうとしたMetaCmd:";
  static constexpr char kMissingWindowTail[] = "が存在しません";

  // A message window in the field layout, no slots, no current act, drawing on.
  AggregateCommand();
  virtual ~AggregateCommand();
  AggregateCommand(const AggregateCommand&) = delete;
  AggregateCommand& operator=(const AggregateCommand&) = delete;

  // Makes act current and remembers the one before. -2: no window, the party
  // shown again. Any other act hides the party; -1 shows the message window,
  // a slot opens and shows its window, an act past the slots does nothing
  // more. The derived sets choose their handler around it.
  virtual void setActCmd(int act);
  // Once per frame: the message window (first, or above the other windows
  // when its z-order is not 0), every other visible window inactive, then the
  // current slot's window active, on top, even when hidden. Nothing while
  // drawing is off or no act is current. A voicing mark whose character a
  // later window hid goes with it: the mark's cell, left in sight above the
  // later window's top edge, is put back to the black of its own window.
  virtual void Draw();
  // The current act's handler; the base has none and returns 0.
  virtual int runActCmd();
  // Each derived set opens and closes its own windows.
  virtual void open() = 0;
  virtual void close() = 0;

  // n fresh plain windows replace every slot (a negative n counts as 0).
  void setCmdNum(int n);
  // Replaces the slot's window by a new window of the named type and returns
  // it; null (nothing changed) for a slot outside the set.
  MetaCmd* changeCmd(int slot, std::string_view type);
  // -1 the message window, a slot its window; null for anything else.
  MetaCmd* getCmd(int act);
  MsgCmd& getMsgCmd() { return msg_; }
  int getCmdCount() const { return static_cast<int>(windows_.size()); }
  // The first slot's window of that name (the message window is not
  // searched). None is fatal: "AggregateCommand::getMetaCmdで呼び出そうとした
  // MetaCmd:" + name + "が存在しません".
  MetaCmd& getMetaCmd(std::string_view name);
  int getActCmd() const { return act_; }
  int getPrevAct() const { return prevAct_; }
  void setPrevAct(int act) { prevAct_ = act; }
  // Closes the current act's window when its auto-close flag is set.
  void closeActCmd();
  // Closes every slot's window, then the message window; the act stays.
  void closeAll();
  // Shows or hides the message window (-1) or a slot's window; other values
  // do nothing.
  void setCmdVisible(int act, bool visible);
  // The message window becomes current and shown (setActCmd(-1)).
  void showMsgCmd() { setActCmd(kMsgAct); }
  // While off, Draw draws nothing (the event scripts' "BlackOut").
  void setDrawEnabled(bool on) { drawOn_ = on; }
  bool isDrawEnabled() const { return drawOn_; }
  // Whether the current slot's window was drawn for the first time in this
  // key update: it was not on screen when the keys were read, so a press
  // read now was made before the player could see the window and answers
  // nothing. (A window never drawn, as in a set driven without frames, does
  // not count.)
  bool isActNewThisUpdate() const;

 private:
  MsgCmd msg_;
  std::vector<std::unique_ptr<MetaCmd>> windows_;
  int act_ = kNoAct;
  int prevAct_ = kNoAct;
  bool drawOn_ = true;
  // The key update in which the current slot's window was first drawn.
  bool actDrawn_ = false;
  uint32_t actDrawnAt_ = 0;

  // What one window drawn in this frame covers and where its voicing marks
  // stand: its ranges in covers_ and marks_.
  struct Drawn {
    size_t coversBegin, coversEnd;
    size_t marksBegin, marksEnd;
  };
  // Draws a window through draw, noting its areas and marks.
  template <class DrawWindow>
  void drawNoting(const MetaCmd& window, DrawWindow&& draw);
  // Blacks out the marks whose characters a window drawn later covers while
  // the mark's own cell stays in sight.
  void hideCoveredMarks();
  // Kept between frames so a steady frame allocates nothing.
  std::vector<Drawn> drawn_;
  std::vector<kit::Rect> covers_;
  std::vector<kit::Rect> marks_;
};
