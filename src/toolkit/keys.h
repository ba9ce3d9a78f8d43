// Raw key codes: what the keyboard device puts as the raw code of an E_KEY
// event. Printable characters are their own code; control
// characters are 1..31 (Ctrl+A = 1, Tab = 9, Enter = 13, Esc = 27); other keys
// are 0x100 and up; the modifier bits are or-ed in. A letter with Alt is
// always lower case (Alt+Q is KA_ALT | 'q').
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace qpt {

using RAW_KEY = std::int16_t;

inline constexpr RAW_KEY KA_SHIFT = 0x1000;
inline constexpr RAW_KEY KA_CTRL = 0x2000;
inline constexpr RAW_KEY KA_ALT = 0x4000;
inline constexpr RAW_KEY K_MODIFIERS = KA_SHIFT | KA_CTRL | KA_ALT;

inline constexpr RAW_KEY K_BACKSPACE = 8;
inline constexpr RAW_KEY K_TAB = 9;
inline constexpr RAW_KEY K_ENTER = 13;
inline constexpr RAW_KEY K_ESC = 27;
inline constexpr RAW_KEY K_SPACE = 32;

inline constexpr RAW_KEY K_F1 = 0x101;  // F1..F12 are K_F1 + 0..11
inline constexpr RAW_KEY K_F2 = 0x102;
inline constexpr RAW_KEY K_F3 = 0x103;
inline constexpr RAW_KEY K_F4 = 0x104;
inline constexpr RAW_KEY K_F5 = 0x105;
inline constexpr RAW_KEY K_F6 = 0x106;
inline constexpr RAW_KEY K_F10 = 0x10A;
inline constexpr RAW_KEY K_F12 = 0x10C;
inline constexpr RAW_KEY K_UP = 0x120;
inline constexpr RAW_KEY K_DOWN = 0x121;
inline constexpr RAW_KEY K_LEFT = 0x122;
inline constexpr RAW_KEY K_RIGHT = 0x123;
inline constexpr RAW_KEY K_HOME = 0x124;
inline constexpr RAW_KEY K_END = 0x125;
inline constexpr RAW_KEY K_PGUP = 0x126;
inline constexpr RAW_KEY K_PGDN = 0x127;
inline constexpr RAW_KEY K_INSERT = 0x128;
inline constexpr RAW_KEY K_DELETE = 0x129;

constexpr RAW_KEY KeyF(int n) { return static_cast<RAW_KEY>(K_F1 + n - 1); }
constexpr RAW_KEY Ctrl(RAW_KEY key) { return static_cast<RAW_KEY>(key | KA_CTRL); }
constexpr RAW_KEY Shift(RAW_KEY key) { return static_cast<RAW_KEY>(key | KA_SHIFT); }
constexpr RAW_KEY Alt(RAW_KEY key) {
  if (key >= 'A' && key <= 'Z') key = static_cast<RAW_KEY>(key - 'A' + 'a');
  return static_cast<RAW_KEY>(key | KA_ALT);
}
// Ctrl with a letter is a control character: CtrlLetter('n') is 14.
constexpr RAW_KEY CtrlLetter(char c) {
  return static_cast<RAW_KEY>((c >= 'a' ? c - 'a' : c - 'A') + 1);
}

// The character a key types, if it types one: printable ASCII without Ctrl
// or Alt (the radio's texts are ASCII).
std::optional<char> TypedChar(RAW_KEY key);

// "Ctrl+F2", "Alt+Q", "Shift+Tab", "a": for docs, tests and messages.
std::string KeyName(RAW_KEY key);

// Keys a terminal often cannot send, with the keys that do the same work.
struct UI_KEY_ALIAS {
  RAW_KEY key;
  RAW_KEY alternative;
};
std::span<const UI_KEY_ALIAS> KeyAliases();

// Whether a pressed key counts as `key`: the key itself or one of its
// alternatives. Code that tests raw keys directly (Ctrl+F6, Ctrl+Tab) uses it.
bool KeyIs(RAW_KEY pressed, RAW_KEY key);

}  // namespace qpt
