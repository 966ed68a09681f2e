// MetaCmd: the framed command window on which every menu, list, status page
// and message of the game is built. A window is a rectangle of 16-pixel cells
// framed by font glyphs, with an optional title set into its top edge, a list
// of text items in rows 32 pixels apart and one or more columns, optional
// paging with a next-page mark ("→"), per-item enabled tests and a blinking
// cursor moved by the arrow keys. One call of select per frame runs one step
// of input and tells the owner what the player did.
//
// Item texts come from four exchangeable member functions: the label, the
// enabled test, the contents drawing (one of six layouts) and the cursor move.
// Plain windows keep their labels in an array filled by setCmd; a window kind
// (setKind) installs functions that read a bound data object.
//
// A drawn window is kept as an off-screen image of its own size: frame and
// contents are drawn once and copied into it; later frames put the image on
// the screen and draw the cursor on top. The owner marks the window dirty when
// the data behind it has changed (live labels stay stale until then); a
// change of the party's window colour redraws the image by itself, since it
// changes what every window shows.
//
// The operations are split by responsibility: meta_cmd.cpp (set-up, state,
// counting, input and cursor moves), meta_cmd_draw.cpp (frame, layouts,
// next-page mark, cursor and the cached image), window_kinds.cpp (setKind and
// the kinds built from data files) and window_kind_labels.cpp (the kinds'
// label and enabled functions).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "menus/window_cache.h"
#include "menus/window_value.h"

class PlayerParty;

class MetaCmd {
 public:
  using LabelFunction = std::string (MetaCmd::*)(int index) const;
  using EnableFunction = bool (MetaCmd::*)(int index) const;
  using ContentsFunction = void (MetaCmd::*)();
  using MoveFunction = void (MetaCmd::*)(int direction);

  // Cursor move directions.
  enum Direction { kUp = 0, kLeft = 1, kDown = 2, kRight = 3 };
  // select's answers besides a chosen item.
  static constexpr int kNothing = -1;
  static constexpr int kCancelled = -2;
  // The value select returns for the extra key after setExtraKey(true).
  static constexpr int kExtraKeyValue = -16;
  // The blink runs 64 steps: the cursor shows for the first 32.
  static constexpr int kBlinkPeriod = 64;
  static constexpr int kBlinkShown = 32;
  static constexpr char kDefaultCursorGlyph[] = "｝";
  static constexpr char kNextPageMark[] = "→";
  static constexpr char kDefaultKind[] = "normal";
  static constexpr char kCaptureFailed[] = "画面のキャプチャに失敗しました";
  static constexpr char kNoInitKind[] = "何かおかしい気がします";
  static constexpr char kBadIndexText[] = "で\nMetaCmd::getCmd(int)のindexが不正です";
  static constexpr char kNoItemsText[] = "cntがamountを超えました";

  // Hidden, no image (rebuilt at the first draw), one column at cell 1, no
  // paging, cursor glyph "｝", kind "normal", the default functions.
  MetaCmd();
  // Frees the labels, flags and the cached image.
  virtual ~MetaCmd();
  MetaCmd(const MetaCmd&) = delete;
  MetaCmd& operator=(const MetaCmd&) = delete;

  // --- virtual operations ---------------------------------------------------
  // The cached drawing, then the cursor on top (active: blinking). A list
  // drawn anew after it lost rows is drawn on a page it still has, with the
  // cursor on a row it shows (or on its next-page item).
  virtual void Draw(bool active);
  // drawBox with the window's place and size, then the equipped marks of the
  // "ItemBox" kind.
  virtual void DrawFrame();
  // Calls the contents function.
  virtual void DrawContents();
  // The cursor glyph, or a black cell in the hidden half of the blink;
  // nothing when the cursor stands past the page's rows and the window has
  // no next-page item there.
  virtual void DrawCursor(bool active);
  // "→" in the top edge when the window has a next page.
  virtual void DrawNextPage();
  // One input step; mode -2 makes the next-page item a choice of its own.
  // Returns -1 nothing yet, -2 cancelled, the chosen item, the enabled count
  // plus one for the next-page item (mode -2), or the extra-key value.
  virtual int select(int mode);
  // Returns -1 at once (the message windows wait for a key).
  virtual int waitKey();
  // Drops the image, marks dirty, resets the cursor, shows window and cursor.
  // The page stays while it still holds items: a list that lost its last
  // page opens on the last page it has.
  virtual void open();
  // Hides window and cursor; the image and the page stay.
  virtual void close();
  // The set-up of the "Number" kind; a window class without one shows the
  // error box "何かおかしい気がします".
  virtual void initKind();
  // Makes the image, width x 16 by height x 16 pixels.
  virtual void createBuffer();
  // Copies the window's rectangle of the drawing target into the image; on
  // failure the error box "画面のキャプチャに失敗しました".
  virtual void captureScreen();
  // Calls the cursor-move function.
  virtual void moveCursor(int direction);
  // Owners hand values to special windows by key; a plain window ignores them.
  virtual void setValuable(std::string_view key, const WindowValue& value);
  virtual std::string getLabel(int index) const;
  virtual bool isEnable(int index) const;
  // In cells: the fixed height, or 2R + 2 for R full rows of the page's items.
  virtual int getHeight() const;
  // In cells: the fixed width, or 5m + 2 for the status strips "FSL" and
  // "BSL" (m party members outside the carriage).
  virtual int getWidth() const;
  // In pixels; "FSL" and "MidStatus" windows are centred on the members.
  virtual int getX() const;
  virtual int getY() const;
  virtual int getZOrder() const;
  // A plain window gives its bound object, whatever the key.
  virtual WindowValue getValuable(std::string_view key);
  // Adds the rectangles the window covers when it is drawn: its frame, and
  // whatever else of its own it draws beside it. The command sets learn
  // from them which characters a window drawn later hides.
  virtual void addCoverAreas(std::vector<kit::Rect>& areas) const;
  // Whether a window over the rectangle front would hide part of one of the
  // item words this window showed when its frame and contents were last
  // drawn, or of their voicing marks, and leave the rest in sight. A word
  // hidden whole, or one the rectangle misses, is not cut.
  bool wouldCutWord(const kit::Rect& front) const;

  // --- set-up -----------------------------------------------------------------
  // Name and item count; with count > 0 the labels are the texts given (an
  // empty one for each missing text), all enabled; with count 0 or less one
  // empty placeholder label and flag, and no items.
  void setCmd(std::string_view name, int count,
              std::initializer_list<std::string_view> labels = {});
  // Stores the kind, then installs what the kind of that name gives: its
  // item count, its label and enabled functions over the bound object or the
  // party, and fresh labels and flags where it has its own (window_kinds.cpp).
  // A name no kind has changes nothing else. "Number" runs initKind.
  void setKind(std::string_view kind);
  // The "MD_Contents" set-up: one label per monster of the monster parameter
  // file (its name). A missing file is fatal.
  void initMonsterBook();
  // The "SoftKeyboard" set-up: 60 keys from the keyboard layout file in 6
  // rows of 10 at (64, 128), 24 x 14 cells, keys 26, 28, 46, 48, 57 and 59
  // disabled with their places kept. A missing file is fatal.
  void initSoftKeyboard();
  // The party-order kinds' labels from the bound party: each member outside
  // the carriage (walking) or each member, named and enabled, the rest of
  // the first 8 disabled; setMemberLabels also puts "おわり" as item 8,
  // disabled.
  void setWalkingMemberLabels();
  void setMemberLabels();
  void setCmdNum(int n) { cmdNum_ = n; }
  // Label or flag of one item; an index outside the arrays changes nothing.
  void setLabel(int index, std::string_view text);
  void setEnable(int index, bool on);
  void setEnableAll(bool on);
  void setPos(int x, int y) {
    x_ = x;
    y_ = y;
  }
  void setX(int x) { x_ = x; }
  void setY(int y) { y_ = y; }
  void setHomePos(int x, int y) {
    homeX_ = x;
    homeY_ = y;
  }
  // Back to the home position (windows an event script has moved).
  void restoreHomePos() { setPos(homeX_, homeY_); }
  void setWidth(int cells) { fixedWidth_ = cells; }
  // 0: computed from the items.
  void setHeight(int cells) { fixedHeight_ = cells; }
  // n columns, each at cell 0 until setColumnX (one entry when n is 0 or
  // less, which makes a single list); chooses the layout anew.
  void setColumn(int n);
  // The x of one column in cells (x first, column second); a column outside
  // the window's columns changes nothing.
  void setColumnX(int x, int column);
  // Items per page; less than 1: no paging. Chooses the layout anew.
  void setPageSize(int n);
  // Keep places: disabled items keep their grid places (blank) and the
  // cursor skips them.
  void setShowDisabled(bool on);
  void setNextMark(bool on) { nextMark_ = on; }
  void setNextMarkFixed(bool on) { nextMarkFixed_ = on; }
  // The title starts at cell position; its prefix glyph stands one cell to
  // the left. Position -1: no title.
  void setTitle(std::string_view title, int position);
  void setTitlePos(int position) { titlePos_ = position; }
  // -1: the window has no cursor.
  void setCursorMode(int mode) { cursorMode_ = mode; }
  void setCursorGlyph(std::string_view glyph) { cursorGlyph_ = glyph; }
  // The extra key answers -16 when on, -1 when off.
  void setExtraKey(bool on) { extraKey_ = on ? kExtraKeyValue : -1; }
  // The data object the kind's functions read; not owned.
  void setObject(void* object) { object_ = object; }
  void setZOrder(int z) { zOrder_ = z; }
  void setAutoClose(bool on) { autoClose_ = on; }

  // --- state --------------------------------------------------------------------
  void setVisible(bool on) { visible_ = on; }
  bool isVisible() const { return visible_; }
  // Blink restarts; the cursor is cut to the last position of the page
  // (the next-page item included). There is no lower bound.
  void setCursor(int index);
  // -1 when the cursor mode is -1, else 0.
  void resetCursor() { cursor_ = cursorMode_ == -1 ? -1 : 0; }
  void setCursorVisible(bool on) { cursorVisible_ = on; }
  void resetBlink() { blinkPhase_ = 0; }
  // 32 is the first step of the hidden half.
  void setBlinkPhase(int phase) { blinkPhase_ = phase; }
  // Page modulo the page count (0 when there are no pages); marks dirty.
  void setPage(int page);
  // The page after, the first after the last.
  void nextPage() { setPage(page_ + 1); }
  void setDirty() {
    dirty_ = true;
    kept_.forget();
  }
  // Deletes the image; the next draw makes it anew.
  void releaseBuffer();
  // Advances the blink by the frame step; true in the shown half.
  bool blink();

  // --- queries --------------------------------------------------------------------
  const std::string& getName() const { return name_; }
  const std::string& getKind() const { return kind_; }
  // The title; the status strips "FSL" and "BSL" build it from the names of
  // the members outside the carriage on every call.
  std::string getTitle() const;
  // The same text, built in a kept string: no allocation once it has grown.
  const std::string& titleText() const;
  int getTitlePos() const { return titlePos_; }
  int getColumn() const { return columns_; }
  // 0 for a column outside the window's columns.
  int getColumnX(int column) const;
  // x + 16 x the column's position.
  int getColumnPixelX(int column) const { return getX() + 16 * getColumnX(column); }
  int getCmdNum() const { return cmdNum_; }
  int getCursor() const { return cursor_; }
  bool isCursorVisible() const { return cursorVisible_; }
  const std::string& getCursorGlyph() const { return cursorGlyph_; }
  int getPage() const { return page_; }
  int getPageSize() const { return pageSize_; }
  bool isShowDisabled() const { return keepPlaces_; }
  int getExtraKey() const { return extraKey_; }
  void* getObject() const { return object_; }
  bool isAutoClose() const { return autoClose_; }
  // The frame step of the last presented frame (16-ms steps).
  int getFrameStep() const;
  // The cached image (-1 none); special windows make their own.
  int getImage() const { return image_; }
  // Whether the last draw of a window kind with a kept picture came from it.
  bool drewFromKeptPicture() const { return kept_.lastDrawWasKept(); }
  void setImage(int handle) { image_ = handle; }

  // Enabled items (through isEnable); among the first n items.
  int countEnable() const;
  int countEnable(int n) const;
  // With keep places nth itself; else the item of the nth enabled one, or the
  // enabled count when there are fewer.
  int getCmdIndex(int nth) const;
  // Items on the current page; none on a page past the last.
  int getPageCmdNum() const;
  // Pages of enabled items; 0 without paging.
  int getPageNum() const;
  bool hasNextPage() const;
  // The cursor's cell (the next-page cell at or past the page's items).
  int getCursorX() const;
  int getCursorY() const;

  // --- the default functions and the layouts ---------------------------------------
  // The label of the index-th enabled item. An index at or past the item count
  // is fatal (name + "で\nMetaCmd::getCmd(int)のindexが不正です"), as is a
  // negative index on a window without items ("cntがamountを超えました").
  std::string getCmd(int index) const;
  // The item's enabled flag; false outside the flags.
  bool getEnableFlag(int index) const;
  void drawGrid();
  void drawPagedGrid();
  void drawList();
  void drawGridKeep();
  void drawPagedGridKeep();
  void drawListKeep();
  // Picks the contents function from keep places, paging and columns.
  void chooseLayout();
  // Moves inside the page's positions, wrapping; blink restarts.
  void moveOnEnabled(int direction);
  // The same, then on in the same direction past the places that show no
  // item (kept places: disabled items, and the blanks of a page).
  void moveSkipDisabled(int direction);

  // The frame of w x h cells at (x, y) with the window's title.
  void drawBox(int x, int y, int w, int h);

 protected:
  void setLabelFunction(LabelFunction f) { labelFunction_ = f; }
  void setEnableFunction(EnableFunction f) { enableFunction_ = f; }
  void setContentsFunction(ContentsFunction f) { contentsFunction_ = f; }
  void setMoveFunction(MoveFunction f) { moveFunction_ = f; }
  // The cursor field itself, without setCursor's cut to the page (windows
  // whose cursor is not an item position, such as a digit place).
  void placeCursor(int index) { cursor_ = index; }
  // The first of up, down, right and left pressed in this frame moves the
  // cursor that way (moveCursor); false when none is pressed.
  bool moveByArrowKeys();

  // The kept picture of a window kind whose Draw draws beyond the plain
  // window (window_cache.h); forgotten by open, setDirty and releaseBuffer.
  WindowCache& keptPicture() { return kept_; }
  // Adds to a look everything of the window's own state that its frame,
  // contents and next-page mark depend on (place, size, title, items,
  // labels, flags, columns, page, kind, bound object, the functions
  // installed, the window colour). Data a kind's functions read through the
  // bound object is the caller's to add. The status-strip kinds ("FSL",
  // "BSL") read the party on every draw and are not covered.
  void addLook(WindowLook& look) const;

 private:
  bool isPaged() const { return pageSize_ >= 1; }
  // A list that lost items since its page was set (the one on the tavern's
  // last page hired, the last item of the deposit office's last page taken
  // out): a page past the last becomes the last page it has. True when the
  // page moved.
  bool fitPage();
  // The same, then a cursor past the page's last position put on it, and a
  // cursor on a blank kept place put on the last place before it that shows
  // an item. True when any of them moved.
  bool fitPageAndCursor();
  // The item a place of the current page stands for: with paging, the
  // page's first item plus the place.
  int itemAtPlace(int place) const;
  // Whether the place of the current page shows an item: one of the page's
  // rows, and, in a list that keeps its places, not a blank one. Past the
  // page's rows stands the next-page item, or nothing.
  bool showsItemAt(int place) const;
  // The highest cursor position of the page: its items, plus the next-page
  // item, minus one.
  int lastPosition() const;
  // The window's frame, contents and next-page mark on the drawing target.
  void drawAll();
  // Label k in the grid cell (row, column) of the items.
  void drawLabelCell(int row, int column, int k);
  // The cells of the current page, up to the enabled count; with
  // blankDisabled a disabled item's cell stays blank.
  void drawPageCells(bool blankDisabled);
  void drawEquippedMarks();

  // The kinds' label and enabled functions (window_kind_labels.cpp). Label
  // functions take a list position; those that map it to an item use
  // getCmdIndex. Each reads its bound object or the party when called and
  // gives "" or false when the object is missing or the index lies outside it.
  std::string statusStripLabel(int k) const;
  bool belowItemCount(int k) const;
  std::string monsterGroupLabel(int k) const;
  bool monsterGroupEnabled(int i) const;
  std::string memberLabel(int k) const;
  bool availableMemberEnabled(int k) const;
  bool walkingMemberEnabled(int k) const;
  std::string resultLabel(int k) const;
  bool resultEnabled(int k) const;
  std::string bagLabel(int k) const;
  bool bagSlotEnabled(int k) const;
  std::string cloakLabel(int k) const;
  bool cloakEnabled(int k) const;
  std::string equipLabel(int k) const;
  bool equipPartEnabled(int i) const;
  std::string skillLabel(int k) const;
  bool fieldSkillEnabled(int i) const;
  bool battleSkillEnabled(int i) const;
  std::string teleportLabel(int k) const;
  bool teleportEnabled(int i) const;
  std::string goldLabel(int k) const;
  std::string shopLabel(int k) const;
  std::string pubLabel(int k) const;
  bool pubEnabled(int i) const;
  std::string jobLabel(int k) const;
  bool jobEnabled(int i) const;
  std::string setupMemLabel(int k) const;
  // Fresh labels (all empty) and flags (all on) for n items, n the item count.
  void freshItems(int n);
  // Labels 0 to 7: the names of the party's first n members, enabled; the
  // others disabled.
  void labelMembers(const PlayerParty& party, int n);
  // The k-th enabled item of the first n like getCmd, with its fatal texts
  // (checkPosition: the position test too); -1 when there are fewer.
  int enabledItemAt(int k, int n, bool checkPosition) const;

  int image_ = -1;
  // The voicing-mark cells of the last frame and contents drawn into the
  // image, and the window's place then: drawing the image again tells the
  // open mark records where they stand now.
  std::vector<kit::Rect> marks_;
  int marksX_ = 0;
  int marksY_ = 0;
  // The item words of the last contents drawn, with the window's place
  // then: each word's text cells, and its marks as a range of wordMarks_.
  struct Word {
    kit::Rect text;
    size_t marksBegin, marksEnd;
  };
  std::vector<Word> words_;
  std::vector<kit::Rect> wordMarks_;
  int wordsX_ = 0;
  int wordsY_ = 0;
  WindowCache kept_;
  bool rebuild_ = true;
  bool dirty_ = false;
  // The window's size in cells when its image was made: a page of another
  // height is drawn into an image made anew. The enabled items the image
  // shows (-1 while there is no image): a list that gained or lost items
  // while on screen is drawn anew, and a press waits for that drawing.
  int imageWidth_ = 0;
  int imageHeight_ = 0;
  int drawnItems_ = -1;
  // The window colour the image was drawn in: the image of another colour
  // is stale, whoever changed it.
  kit::Color imageColour_ = 0;
  std::string name_;
  std::vector<std::string> labels_;
  std::string title_;
  mutable std::string titleBuilt_;
  int titlePos_ = -1;
  int cmdNum_ = 0;
  std::vector<uint8_t> enabled_;
  int columns_ = 1;
  int x_ = 0;
  int y_ = 0;
  int zOrder_ = 0;
  int homeX_ = 0;
  int homeY_ = 0;
  int fixedHeight_ = 0;
  int fixedWidth_ = 0;
  std::vector<int> columnX_{1};
  bool keepPlaces_ = false;
  bool nextMarkFixed_ = false;
  bool nextMark_ = false;
  int page_ = 0;
  int pageSize_ = -1;
  bool visible_ = false;
  bool autoClose_ = false;
  int cursorMode_ = 0;
  int cursor_ = 0;
  bool cursorVisible_ = false;
  int blinkPhase_ = 0;
  std::string cursorGlyph_ = kDefaultCursorGlyph;
  std::string kind_ = kDefaultKind;
  // The status-strip kinds size and place the window from the party.
  bool widthFromParty_ = false;
  bool centredOnParty_ = false;
  int extraKey_ = -1;
  void* object_ = nullptr;
  LabelFunction labelFunction_ = &MetaCmd::getCmd;
  EnableFunction enableFunction_ = &MetaCmd::getEnableFlag;
  ContentsFunction contentsFunction_ = &MetaCmd::drawGrid;
  MoveFunction moveFunction_ = &MetaCmd::moveOnEnabled;
};
