// The base of everything inside a window: a region in cells, options, a help
// context, a kind code with up to four base kind codes, a user function and
// a value put as an event when the object is selected.
//
// Regions are in cells on every display, relative to the client area of the
// window that holds the object (a window's own region is on the screen). A
// graphics display maps a cell to its cell size in pixels.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "toolkit/event.h"
#include "toolkit/event_map.h"
#include "toolkit/palette.h"

namespace qpt {

class UI_WINDOW;
class UI_WINDOW_MANAGER;
class UI_EVENT_MANAGER;
class UI_DISPLAY;
class UI_CANVAS;

struct UI_REGION {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  bool Empty() const { return right < left || bottom < top; }
  bool Contains(int column, int line) const {
    return column >= left && column <= right && line >= top && line <= bottom;
  }
  bool Contains(UI_POSITION p) const { return Contains(p.column, p.line); }
  UI_REGION Moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  UI_REGION Intersect(const UI_REGION& o) const;
  static UI_REGION Of(int left, int top, int width, int height) {
    return {left, top, left + width - 1, top + height - 1};
  }
  friend bool operator==(const UI_REGION&, const UI_REGION&) = default;
};

// Object options.
inline constexpr std::uint16_t WOF_NO_FLAGS = 0x0000;
inline constexpr std::uint16_t WOF_JUSTIFY_CENTER = 0x0001;
inline constexpr std::uint16_t WOF_JUSTIFY_RIGHT = 0x0002;
inline constexpr std::uint16_t WOF_BORDER = 0x0004;
inline constexpr std::uint16_t WOF_VIEW_ONLY = 0x0010;   // shows, cannot be changed
inline constexpr std::uint16_t WOF_SHOW_EMPTY = 0x0080;  // a number field shows 0 as empty
inline constexpr std::uint16_t WOF_NON_SELECTABLE = 0x0400;
inline constexpr std::uint16_t WOF_AUTO_CLEAR = 0x0800;  // the first key typed replaces the text

// The user function: called by fields with their events (select, focus
// lost, became current); its result becomes the object's result.
using UI_USER_FUNCTION =
    std::function<EVENT_CODE(class UI_WINDOW_OBJECT& object, const UI_EVENT& event, EVENT_CODE ccode)>;

class UI_WINDOW_OBJECT {
 public:
  UI_WINDOW_OBJECT(int left, int top, int width, int height, std::uint16_t options = WOF_NO_FLAGS);
  virtual ~UI_WINDOW_OBJECT();
  UI_WINDOW_OBJECT(const UI_WINDOW_OBJECT&) = delete;
  UI_WINDOW_OBJECT& operator=(const UI_WINDOW_OBJECT&) = delete;

  // Handles one event; returns a code (S_UNKNOWN when the event is not for
  // this object, so that its window handles it).
  virtual EVENT_CODE Event(const UI_EVENT& event);
  // Draws the object; `area` is its region on the screen.
  virtual void Draw(UI_CANVAS& canvas, const UI_REGION& area);
  // Draws what the object shows over every window (an open menu or list).
  virtual void DrawOverlay(UI_CANVAS& canvas);

  // Identity: an object is a kind when its own code or a base code equals it.
  KIND_CODE KindCode() const { return kinds_[0]; }
  void SetKindCode(KIND_CODE kind) { kinds_[0] = kind; }
  // Records the code of a class this object derives from (up to four; the
  // oldest is dropped beyond that). The toolkit's classes record their own.
  void AddBaseKind(KIND_CODE kind);
  bool IsKind(KIND_CODE kind) const;
  std::span<const KIND_CODE> Kinds() const;

  // The logical code of an event for this object (event map, own kinds first).
  EVENT_CODE LogicalEvent(const UI_EVENT& event) const;

  // Region in cells, relative to the holder's client area.
  UI_REGION region;
  // The region on the screen (through every holder; a frame object's is
  // where its window puts it).
  UI_REGION ScreenRegion() const;

  std::uint16_t Options() const { return options_; }
  void SetOptions(std::uint16_t bits, bool on);
  bool Selectable() const { return !(options_ & WOF_NON_SELECTABLE); }
  bool ViewOnly() const { return (options_ & WOF_VIEW_ONLY) != 0; }

  // Help context: this object's, else its holder's.
  std::int16_t helpContext = 0;
  std::int16_t HelpContext() const;

  // Selecting the object puts this value as an event (0: nothing).
  EVENT_CODE value = 0;
  UI_USER_FUNCTION userFunction;

  const UI_PALETTE& Palette() const { return palette_; }
  virtual void SetPalette(const UI_PALETTE& palette) { palette_ = palette; }

  // The text the object shows, if it has one ("" otherwise).
  virtual std::string Text() const { return {}; }
  // The hot-key letter (lower case) of its text, or 0.
  virtual char HotKey() const { return 0; }

  // Frame objects (border, title, buttons of the title line, menu bar,
  // status line) sit outside the client area and take no part in Tab order.
  virtual bool IsFrame() const { return false; }
  // Whether Tab may stop here when it is selectable.
  virtual bool TakesFocus() const { return true; }

  // Where the object sits.
  UI_WINDOW* parent = nullptr;
  UI_WINDOW* TopWindow();
  const UI_WINDOW* TopWindow() const;
  UI_WINDOW_MANAGER* WindowManager() const;
  UI_EVENT_MANAGER* EventManager() const;
  UI_DISPLAY* Display() const;
  bool IsCurrent() const;  // the current object of its holder, held by a current window

  // Puts an event into the queue (false when not on a window manager or full).
  bool Put(const UI_EVENT& event, bool atFront = false) const;
  // Puts `value` as an event when it is not 0.
  void PutValue() const;
  // Calls the user function if there is one; else returns ccode.
  EVENT_CODE CallUser(const UI_EVENT& event, EVENT_CODE ccode);

 protected:
  std::uint16_t options_;
  UI_PALETTE palette_;

 private:
  std::array<KIND_CODE, 5> kinds_{ID_WINDOW_OBJECT, 0, 0, 0, 0};
};

// Splits "~Quit " / " &OK " into what is shown and the hot-key letter.
struct UI_HOT_TEXT {
  std::string shown;    // the text without its marker
  int hotIndex = -1;    // index in `shown` of the hot-key letter
  char hotKey = 0;      // lower case, 0 when none
};
UI_HOT_TEXT ParseHotText(std::string_view text);

}  // namespace qpt
