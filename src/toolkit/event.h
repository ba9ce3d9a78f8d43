// Events: what devices, windows and the program pass to one another.
// Every event carries 16-bit codes. A raw event comes from a device (its type
// is the device's, its raw code the key or mouse state); a logical event is a
// code the program or toolkit understands, with type and raw code both equal
// to that code. The event map (event_map.h) turns raw events into logical
// codes for each kind of object.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "state/event_codes.h"

namespace qpt {

// A screen position in cells, column and line from the top-left corner.
struct UI_POSITION {
  int column = -1;
  int line = -1;
  bool Valid() const { return column >= 0 && line >= 0; }
  friend bool operator==(const UI_POSITION&, const UI_POSITION&) = default;
};

struct UI_EVENT {
  EVENT_CODE type = 0;     // device type of a raw event, else the logical code
  EVENT_CODE rawCode = 0;  // key or mouse state, or the logical code again
  std::int32_t value = 0;  // the event's parameter
  void* data = nullptr;    // what the event points at (not owned)
  std::string text;        // text the event carries (owned by the event)
  UI_POSITION position;    // screen position of a mouse or click event

  UI_EVENT() = default;
  // A logical event: type and raw code are both the code.
  explicit UI_EVENT(EVENT_CODE code, std::int32_t eventValue = 0)
      : type(code), rawCode(code), value(eventValue) {}
  UI_EVENT(EVENT_CODE code, std::string eventText)
      : type(code), rawCode(code), text(std::move(eventText)) {}

  // A raw event from a device.
  static UI_EVENT Raw(EVENT_CODE deviceType, EVENT_CODE raw) {
    UI_EVENT e;
    e.type = deviceType;
    e.rawCode = raw;
    return e;
  }
  static UI_EVENT Key(EVENT_CODE key);
  static UI_EVENT Mouse(EVENT_CODE state, int column, int line);
  // A logical event at a screen position (a click put by the program).
  static UI_EVENT At(EVENT_CODE code, UI_POSITION where) {
    UI_EVENT e(code);
    e.position = where;
    return e;
  }

  bool IsKey() const;
  bool IsMouse() const;
};

// Device types. A raw event's type is the type of the device that made it.
inline constexpr EVENT_CODE E_KEY = 10;      // keyboard
inline constexpr EVENT_CODE E_MOUSE = 30;    // mouse
inline constexpr EVENT_CODE E_CURSOR = 50;   // text cursor
inline constexpr EVENT_CODE E_PRINTER = 80;  // printer-port device (the program's)
inline constexpr EVENT_CODE E_TERMINATION = 95;  // termination signals (never a key or mouse)
inline constexpr EVENT_CODE E_DEVICE = 99;   // addressed to every device

// Device states and mouse pointer images (DeviceState).
inline constexpr EVENT_CODE D_OFF = 0x500;
inline constexpr EVENT_CODE D_ON = 0x501;
inline constexpr EVENT_CODE DM_NORMAL = 0x510;  // mouse pointer: normal image
inline constexpr EVENT_CODE DM_BUSY = 0x512;    // mouse pointer: busy image

// Logical codes the toolkit and the program share (L_SELECT is in
// state/event_codes.h).
inline constexpr EVENT_CODE L_EXIT = 1000;           // end the application
inline constexpr EVENT_CODE L_BEGIN_SELECT = 1003;   // click at a position
inline constexpr EVENT_CODE L_END_SELECT = 1005;     // mouse button released
inline constexpr EVENT_CODE L_HELP = 1009;           // context help (F1)
inline constexpr EVENT_CODE L_CANCEL = 1010;         // cancel (Esc)
inline constexpr EVENT_CODE L_EXIT_FUNCTION = 1011;  // run the exit function
inline constexpr EVENT_CODE L_PREVIOUS = 1054;       // previous field
inline constexpr EVENT_CODE L_NEXT = 1055;           // next field
inline constexpr EVENT_CODE L_WORD_LEFT = 12003;     // Ctrl+Left
inline constexpr EVENT_CODE L_WORD_RIGHT = 12004;    // Ctrl+Right
inline constexpr EVENT_CODE L_SCROLL_LEFT = 15005;   // scroll a window sideways
inline constexpr EVENT_CODE L_SCROLL_RIGHT = 15006;
inline constexpr EVENT_CODE L_PROGRAM = 10000;  // from here up: program codes

// Codes of the toolkit's own map (keys it handles itself).
inline constexpr EVENT_CODE L_UP = 1020;
inline constexpr EVENT_CODE L_DOWN = 1021;
inline constexpr EVENT_CODE L_LEFT = 1022;
inline constexpr EVENT_CODE L_RIGHT = 1023;
inline constexpr EVENT_CODE L_PGUP = 1024;
inline constexpr EVENT_CODE L_PGDN = 1025;
inline constexpr EVENT_CODE L_BOL = 1026;        // Home
inline constexpr EVENT_CODE L_EOL = 1027;        // End
inline constexpr EVENT_CODE L_BACKSPACE = 1028;
inline constexpr EVENT_CODE L_DELETE_CHAR = 1029;
inline constexpr EVENT_CODE L_MENU = 1030;       // F10: go to the menu bar
inline constexpr EVENT_CODE L_OPEN_LIST = 1031;  // Alt+Down: drop a combo box's list
inline constexpr EVENT_CODE L_SPACE = 1032;      // press a button

// System codes (S_ERROR, S_FOCUS_LOST and S_CURRENT are in state/event_codes.h).
inline constexpr EVENT_CODE S_NO_EVENT = -2;     // Get in mode 9 with an empty queue
inline constexpr EVENT_CODE S_MAXIMIZE = -5;
inline constexpr EVENT_CODE S_RESTORE = -6;
inline constexpr EVENT_CODE S_CREATE = -9;       // sent to a new object
inline constexpr EVENT_CODE S_SIZE = -10;        // sent to a new object: lay yourself out
inline constexpr EVENT_CODE S_CLOSE = -11;       // close the current window
inline constexpr EVENT_CODE S_REDISPLAY = -17;
inline constexpr EVENT_CODE S_HIDE = -20;        // the object was taken off the screen
inline constexpr EVENT_CODE S_NON_CURRENT = -203;
inline constexpr EVENT_CODE S_MOVE = -30;        // start moving the window with the arrows
// An object's Event returns this when the event is not for it, so that its
// window may handle the event itself.
inline constexpr EVENT_CODE S_UNKNOWN = -99;

}  // namespace qpt
