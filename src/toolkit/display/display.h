// The display: where windows draw and where raw key and mouse input comes
// from. Every backend (the terminal through ncurses, the headless text and
// graphics displays for tests, an SDL2 window later) sits behind this one
// interface and is chosen in CreateDisplay.
//
// Units: a text display measures in cells (cell size 1 x 1); a graphics
// display measures in pixels with cells of 8 x 16. Drawing takes the
// display's own units. Widgets draw into the cell buffer; Flush() shows it.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/event.h"

namespace qpt {

// A PC text attribute: foreground colour in the low four bits, background in
// the high four (colours 0 black .. 15 white, as on the PC with blinking
// off, so that all sixteen screen backgrounds differ).
using UI_ATTRIBUTE = std::uint8_t;
constexpr UI_ATTRIBUTE Attr(int foreground, int background) {
  return static_cast<UI_ATTRIBUTE>((foreground & 0x0F) | ((background & 0x0F) << 4));
}
constexpr int Foreground(UI_ATTRIBUTE a) { return a & 0x0F; }
constexpr int Background(UI_ATTRIBUTE a) { return (a >> 4) & 0x0F; }

struct UI_CELL {
  char32_t ch = U' ';
  UI_ATTRIBUTE attr = Attr(7, 0);
  friend bool operator==(const UI_CELL&, const UI_CELL&) = default;
};

// One piece of raw input from the display's input side. kClose: the user
// asked the window system to close the program's window.
struct UI_RAW_INPUT {
  enum Kind { kKey, kMouse, kResize, kClose } kind = kKey;
  EVENT_CODE code = 0;  // raw key (keys.h) or mouse state (below)
  int column = 0;       // mouse position in cells
  int line = 0;
};

// Input a display keeps for the devices at most: far more than anyone types
// ahead; a paste or a key storm beyond it is dropped.
inline constexpr std::size_t kPendingInputLimit = 512;

// Mouse state bits: buttons held, plus the button whose state changed.
inline constexpr EVENT_CODE M_LEFT = 0x0001;
inline constexpr EVENT_CODE M_RIGHT = 0x0002;
inline constexpr EVENT_CODE M_MIDDLE = 0x0004;
inline constexpr EVENT_CODE M_LEFT_CHANGE = 0x0100;
inline constexpr EVENT_CODE M_RIGHT_CHANGE = 0x0200;
inline constexpr EVENT_CODE M_WHEEL_UP = 0x1000;
inline constexpr EVENT_CODE M_WHEEL_DOWN = 0x2000;
inline constexpr EVENT_CODE M_LEFT_PRESS = M_LEFT | M_LEFT_CHANGE;
inline constexpr EVENT_CODE M_LEFT_RELEASE = M_LEFT_CHANGE;

enum class DisplayKind { kTerminal, kHeadlessText, kHeadlessGraphics, kGraphicsWindow };

class UI_DISPLAY {
 public:
  virtual ~UI_DISPLAY();
  UI_DISPLAY(const UI_DISPLAY&) = delete;
  UI_DISPLAY& operator=(const UI_DISPLAY&) = delete;

  // Measures.
  bool Installed() const { return installed_; }
  bool IsText() const { return cellWidth_ == 1 && cellHeight_ == 1; }
  int CellWidth() const { return cellWidth_; }
  int CellHeight() const { return cellHeight_; }
  int Width() const { return columns_ * cellWidth_; }   // columns, or pixels
  int Height() const { return lines_ * cellHeight_; }   // lines, or pixels
  int Columns() const { return columns_; }
  int Lines() const { return lines_; }
  // Width of a text in display units (hot-key markers are not counted by
  // this; callers pass the text as shown).
  int TextWidth(std::string_view text) const;
  // Height of a line of text and the space before and after it.
  int TextHeight() const { return IsText() ? 1 : cellHeight_ - 2 * LineSpacing(); }
  int LineSpacing() const { return IsText() ? 0 : 2; }

  // Drawing, in display units; a position that falls inside a cell draws
  // into that cell. Out-of-screen parts are clipped.
  void Text(int x, int y, std::string_view utf8, UI_ATTRIBUTE attr);
  void Fill(int left, int top, int right, int bottom, UI_ATTRIBUTE attr, char32_t ch = U' ');
  void Put(int x, int y, char32_t ch, UI_ATTRIBUTE attr);
  // The text cursor, in display units; hidden when `visible` is false.
  void SetCursor(int x, int y, bool visible);
  bool CursorVisible() const { return cursorVisible_; }
  UI_POSITION CursorCell() const { return cursor_; }
  // The mouse pointer image: DM_NORMAL or DM_BUSY.
  virtual void SetPointer(EVENT_CODE image) { pointer_ = image; }
  EVENT_CODE Pointer() const { return pointer_; }
  // Shows the buffer. `all` repaints every cell (redisplay).
  virtual void Flush(bool all = false) = 0;
  virtual void Beep() {}
  // The caption of the program's window, where the display has one.
  virtual void SetTitle(std::string_view) {}

  // The cell buffer.
  const UI_CELL& Cell(int column, int line) const;
  // The screen as text lines, one a cell line, UTF-8, trailing blanks kept.
  std::vector<std::string> ScreenText() const;

  // Input: reads what the terminal (or the test) has sent without blocking
  // and keeps it until the devices take it.
  virtual void ReadInput() {}
  // Takes the oldest pending input of a kind, if any.
  bool TakeInput(UI_RAW_INPUT::Kind kind, UI_RAW_INPUT& out);
  bool HasInput(UI_RAW_INPUT::Kind kind) const;
  // A descriptor that is readable when input is waiting, or -1.
  virtual int InputFd() const { return -1; }
  // How soon to read the input again though InputFd() is quiet, or -1: for
  // input announced a moment before it can be read.
  virtual int InputWaitMs() const { return -1; }

  // Leaving the screen for a while (an OS shell) and coming back.
  virtual void Suspend() {}
  virtual void Resume() {}
  // Gives the terminal back for good (also safe from a signal path).
  virtual void Restore() {}

 protected:
  UI_DISPLAY(int cellWidth, int cellHeight, int columns, int lines);
  void Resize(int columns, int lines);
  void SetInstalled(bool installed) { installed_ = installed; }
  // Keeps input until the devices take it. A resize or a close request
  // replaces one that still waits; keys and mouse events beyond
  // kPendingInputLimit are dropped, with one beep for the burst.
  void PushInput(const UI_RAW_INPUT& input);
  const std::vector<UI_CELL>& Cells() const { return cells_; }

 private:
  int cellWidth_, cellHeight_, columns_, lines_;
  bool installed_ = true;
  std::vector<UI_CELL> cells_;
  std::deque<UI_RAW_INPUT> input_;
  bool droppingInput_ = false;  // input is being dropped: beeped already
  UI_POSITION cursor_{0, 0};
  bool cursorVisible_ = false;
  EVENT_CODE pointer_ = DM_NORMAL;
};

// Creates the display of a kind. A display that could not start reports
// Installed() == false; the graphics window gives nullptr instead (see
// CreateGraphicsDisplay for the reason).
std::unique_ptr<UI_DISPLAY> CreateDisplay(DisplayKind kind);

// The graphics window, when a graphical display can be opened: DISPLAY or
// WAYLAND_DISPLAY is set and SDL opens a window on it. Otherwise nullptr, and
// `whyNot` says why, or stays empty when there is simply no graphical
// display to open (a terminal session), so the caller need not say so.
std::unique_ptr<UI_DISPLAY> CreateGraphicsDisplay(std::string* whyNot = nullptr);

// Decodes UTF-8 into code points (invalid bytes become U+FFFD).
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace qpt
