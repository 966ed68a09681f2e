// The base of every editor window: FrameWnd registers a window class of its
// own, makes one top-level window, routes its messages to virtual handlers,
// keeps the painted text labels and the controls it made, places both with a
// layout cursor, fits the window to the laid-out extent, scrolls and runs a
// message loop until the window is destroyed. FWKZR adds the modal run with
// the kit's text input (IME) switched on. TextLabel is one painted label.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/ui/ui.h"

// A text painted in a window at a client position, measured in the screen's
// font when made or changed.
class TextLabel {
 public:
  TextLabel(int x, int y, std::string_view text);
  void setText(std::string_view text);
  void setVisible(bool visible) { visible_ = visible; }
  const std::string& getText() const { return text_; }
  int getLength() const { return static_cast<int>(text_.size()); }
  int getWidth() const { return size_.cx; }
  int getHeight() const { return size_.cy; }
  int getX() const { return x_; }
  int getY() const { return y_; }
  bool isVisible() const { return visible_; }

 private:
  std::string text_;
  kit::ui::Size size_;
  int x_;
  int y_;
  bool visible_ = true;
};

class FrameWnd {
 public:
  using Handle = kit::ui::Handle;
  using WParam = kit::ui::WParam;
  using LParam = kit::ui::LParam;

  // Registers the class "FrameWnd<n>" (n counts every FrameWnd of the
  // process) and makes the window, hidden unless the style has
  // style::Visible; the style is combined with style::OverlappedWindow. A
  // failure shows its box ("エラー") and construction goes on.
  FrameWnd(kit::ui::Instance instance, std::string_view title, int x, int y, uint32_t style);
  FrameWnd(const FrameWnd&) = delete;
  FrameWnd& operator=(const FrameWnd&) = delete;

  // Virtual operations, in slot order. onKeyDown's default takes Escape as
  // the close box and moves the focus to the next control with Tab, to the
  // one before with Shift+Tab (controls pass both keys on to their window).
  virtual ~FrameWnd();
  virtual int onCreate();
  virtual int onDestroy(WParam wParam, LParam lParam);
  virtual int onKeyDown(WParam wParam, LParam lParam);
  virtual int onLButtonDown(WParam wParam, LParam lParam);
  virtual int onLButtonUp(WParam wParam, LParam lParam);
  virtual int onRButtonDown(WParam wParam, LParam lParam);
  virtual int onRButtonUp(WParam wParam, LParam lParam);
  virtual int onCommand(WParam wParam, LParam lParam);
  virtual int onVScroll(WParam wParam, LParam lParam);
  virtual int onHScroll(WParam wParam, LParam lParam);
  virtual int onPaint(WParam wParam, LParam lParam);
  virtual int onClose(WParam wParam, LParam lParam);
  virtual int messageLoop(bool show);

  // --- layout cursor ----------------------------------------------------------
  void newLine();
  void setCursorX(int x);
  void setCursorY(int y);
  void addCursorX(int dx) { setCursorX(cursorX + dx); }
  void addCursorY(int dy) { setCursorY(cursorY + dy); }
  void advanceCursor(int width) { setCursorX(cursorX + width + gap); }
  void setMargin(int x);
  void setGap(int g) { gap = g; }
  void setLineHeight(int h) { lineHeight = h; }
  void setLabelOffset(int offset) { labelOffset = offset; }
  void setMaxX(int x) { maxX = x; }
  int getCursorX() const { return cursorX; }
  int getCursorY() const { return cursorY; }
  int getMaxX() const { return maxX; }
  int getMaxY() const { return maxY; }
  int getMargin() const { return margin; }
  int getLineHeight() const { return lineHeight; }

  // --- measuring (the screen's font; no window needed) -------------------------
  // The height of "0": the width of a full-width character, twice a half-width one.
  static int getCharHeight();
  static int getTextWidth(std::string_view text);
  static int getTextHeight(std::string_view text);

  // --- labels -----------------------------------------------------------------
  // Each returns the new label's index.
  int addLabel(int x, int y, std::string_view text);
  int addLabel(std::string_view text);
  int addLabel(std::string_view text, int width);
  int addLabelByChars(std::string_view text, int n);
  // Null for an index outside the labels.
  TextLabel* getLabel(int index);
  int getLabelCount() const { return static_cast<int>(labels.size()); }
  void drawLabels();
  void drawLabel(int index);
  void setFont(std::string_view face);

  // --- controls ---------------------------------------------------------------
  Handle createButton(int x, int y, int w, int h, int id, std::string_view text, uint32_t style);
  Handle addButton(int id, std::string_view text, int extraWidth, uint32_t style);
  Handle createCheckBox(int x, int y, int w, int h, int id, std::string_view text, bool ticked,
                        uint32_t style);
  Handle addCheckBox(int id, std::string_view text, bool ticked, uint32_t style);
  Handle createRadioButton(int x, int y, int w, int h, int id, std::string_view text,
                           bool firstOfGroup, uint32_t style);
  Handle addRadioButton(int id, std::string_view text, bool firstOfGroup, uint32_t style);
  Handle createListBox(int x, int y, int w, int h, int id, uint32_t style);
  Handle addListBox(int w, int h, int id, uint32_t style);
  Handle createComboBox(int x, int y, int w, int h, int id, uint32_t style);
  Handle addComboBox(int w, int h, int id, uint32_t style);
  Handle createEdit(int x, int y, int w, int h, int id, std::string_view text, uint32_t style);
  Handle addEdit(int nChars, int id, std::string_view text, uint32_t style);
  // A box of nChars half-width characters in all, over nLines lines.
  Handle addEditBox(int nChars, int nLines, int id, std::string_view text, uint32_t style);
  int insertComboString(Handle combo, std::string_view text, int index);
  int insertListString(Handle list, std::string_view text, int index);
  // The control's text, at most max - 1 bytes, cut on a character boundary.
  static std::string getWindowText(Handle control, int max);
  const std::vector<Handle>& getControls() const { return controls; }

  // --- the window -------------------------------------------------------------
  Handle getHwnd() const { return hwnd; }
  void show(int nCmdShow);
  // A negative width or height keeps the current one.
  void setWindowSize(int w, int h);
  // A negative coordinate keeps the current one.
  void setWindowPos(int x, int y);
  void fitWindow();
  // Stored only: the bar takes them at the first scroll message.
  void setVScrollRange(int min, int max, int page);
  void setHScrollRange(int min, int max, int page);
  int getVScrollPos() const { return vScroll.pos; }
  const kit::ui::ScrollInfo& getVScrollInfo() const { return vScroll; }
  const kit::ui::ScrollInfo& getHScrollInfo() const { return hScroll; }
  const std::string& getClassName() const { return className; }
  // FrameWnd windows made so far in this process.
  static int getWindowCount() { return windowCount; }

 protected:
  static kit::ui::Result wndProc(Handle h, unsigned message, WParam wParam, LParam lParam);

 private:
  // Makes a control of the class in this window and keeps its handle.
  Handle createControl(const char* cls, int x, int y, int w, int h, int id, std::string_view text,
                       uint32_t style);
  int scroll(kit::ui::ScrollInfo& info, kit::ui::Bar bar, WParam wParam);
  void paintLabels(kit::ui::PaintContext& dc, int only);
  bool isRunning() const;
  // A window shown with the keyboard and no box of its own focused focuses
  // its first control that takes typing (else its first control), so the
  // first letters typed are not lost.
  void focusFirstControl();

  kit::ui::WindowClass windowClass;
  std::string className;
  int lineHeight = 0;
  int margin = 0;
  int gap = 0;
  int cursorX = 0;
  int cursorY = 0;
  int maxX = 0;
  int maxY = 0;
  int labelOffset = 0;
  Handle hwnd;
  std::vector<Handle> controls;
  kit::ui::Font font;
  kit::ui::Message msg;
  kit::ui::ScrollInfo vScroll;
  kit::ui::ScrollInfo hScroll;
  std::vector<std::unique_ptr<TextLabel>> labels;

  static inline int windowCount = 0;
  // The windows whose message loops run, outermost first.
  static inline std::vector<FrameWnd*> running;
};

class FWKZR : public FrameWnd {
 public:
  using FrameWnd::FrameWnd;
  // Switches the kit's text input on, runs FrameWnd's own message loop with
  // the window shown, switches text input off; a run nested in another
  // editor window's run instead leaves text input on and gives that window
  // the front place and its focused control back.
  virtual int doModal();
};
