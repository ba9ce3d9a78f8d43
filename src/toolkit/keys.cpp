#include "toolkit/keys.h"

#include <array>

namespace qpt {

namespace {

struct KeyNameRow {
  RAW_KEY key;
  const char* name;
};

constexpr std::array kNames{
    KeyNameRow{K_BACKSPACE, "Backspace"}, KeyNameRow{K_TAB, "Tab"},
    KeyNameRow{K_ENTER, "Enter"},         KeyNameRow{K_ESC, "Esc"},
    KeyNameRow{K_SPACE, "Space"},         KeyNameRow{K_UP, "Up"},
    KeyNameRow{K_DOWN, "Down"},           KeyNameRow{K_LEFT, "Left"},
    KeyNameRow{K_RIGHT, "Right"},         KeyNameRow{K_HOME, "Home"},
    KeyNameRow{K_END, "End"},             KeyNameRow{K_PGUP, "PgUp"},
    KeyNameRow{K_PGDN, "PgDn"},           KeyNameRow{K_INSERT, "Insert"},
    KeyNameRow{K_DELETE, "Delete"},
};

// Keys that terminals often cannot send, and what serves instead. Function
// keys also come as Alt+digit (Alt+1 = F1 ... Alt+0 = F10), as in many
// terminal programs, for terminals without them.
constexpr std::array kAliases{
    UI_KEY_ALIAS{Ctrl(K_F2), Alt(K_INSERT)},
    UI_KEY_ALIAS{Ctrl(K_F2), CtrlLetter('n')},
    UI_KEY_ALIAS{Ctrl(K_F3), Alt(K_DELETE)},
    UI_KEY_ALIAS{Ctrl(K_F3), CtrlLetter('d')},
    UI_KEY_ALIAS{Ctrl(K_F6), Alt(K_TAB)},
    UI_KEY_ALIAS{Ctrl(K_F6), CtrlLetter('t')},
    UI_KEY_ALIAS{Ctrl(K_TAB), Alt(K_TAB)},
    UI_KEY_ALIAS{Ctrl(K_TAB), CtrlLetter('t')},
    UI_KEY_ALIAS{Alt(K_F4), CtrlLetter('w')},
    UI_KEY_ALIAS{Shift(K_F4), CtrlLetter('w')},
    UI_KEY_ALIAS{KeyF(1), Alt('1')},
    UI_KEY_ALIAS{KeyF(2), Alt('2')},
    UI_KEY_ALIAS{KeyF(3), Alt('3')},
    UI_KEY_ALIAS{KeyF(4), Alt('4')},
    UI_KEY_ALIAS{KeyF(5), Alt('5')},
    UI_KEY_ALIAS{KeyF(6), Alt('6')},
    UI_KEY_ALIAS{KeyF(7), Alt('7')},
    UI_KEY_ALIAS{KeyF(8), Alt('8')},
    UI_KEY_ALIAS{KeyF(9), Alt('9')},
    UI_KEY_ALIAS{KeyF(10), Alt('0')},
};

}  // namespace

std::optional<char> TypedChar(RAW_KEY key) {
  if (key & (KA_CTRL | KA_ALT)) return std::nullopt;
  const int base = key & ~K_MODIFIERS;
  if (base >= 32 && base < 127) return static_cast<char>(base);
  return std::nullopt;
}

std::string KeyName(RAW_KEY key) {
  std::string out;
  if (key & KA_CTRL) out += "Ctrl+";
  if (key & KA_ALT) out += "Alt+";
  if (key & KA_SHIFT) out += "Shift+";
  const RAW_KEY base = static_cast<RAW_KEY>(key & ~K_MODIFIERS);
  for (const auto& row : kNames) {
    if (row.key == base) return out + row.name;
  }
  if (base >= K_F1 && base <= K_F12) return out + "F" + std::to_string(base - K_F1 + 1);
  if (base >= 1 && base <= 26) return out + "Ctrl+" + static_cast<char>('A' + base - 1);
  if (base > 32 && base < 127) {
    char c = static_cast<char>(base);
    if ((key & KA_ALT) && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out + c;
  }
  return out + "#" + std::to_string(base);
}

std::span<const UI_KEY_ALIAS> KeyAliases() { return kAliases; }

bool KeyIs(RAW_KEY pressed, RAW_KEY key) {
  if (pressed == key) return true;
  for (const auto& alias : kAliases) {
    if (alias.key == key && alias.alternative == pressed) return true;
  }
  return false;
}

}  // namespace qpt
