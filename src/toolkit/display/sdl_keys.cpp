#include "toolkit/display/sdl_keys.h"

#include <array>

#include "toolkit/display/display.h"

namespace qpt {

namespace {

// Which modifiers a key carries.
enum Carries { kAllModifiers, kAltOnly };

struct SpecialKey {
  SDL_Keycode sdl;
  RAW_KEY key;
  Carries carries;
};

constexpr std::array kSpecialKeys{
    SpecialKey{SDLK_F1, KeyF(1), kAllModifiers},     SpecialKey{SDLK_F2, KeyF(2), kAllModifiers},
    SpecialKey{SDLK_F3, KeyF(3), kAllModifiers},     SpecialKey{SDLK_F4, KeyF(4), kAllModifiers},
    SpecialKey{SDLK_F5, KeyF(5), kAllModifiers},     SpecialKey{SDLK_F6, KeyF(6), kAllModifiers},
    SpecialKey{SDLK_F7, KeyF(7), kAllModifiers},     SpecialKey{SDLK_F8, KeyF(8), kAllModifiers},
    SpecialKey{SDLK_F9, KeyF(9), kAllModifiers},     SpecialKey{SDLK_F10, KeyF(10), kAllModifiers},
    SpecialKey{SDLK_F11, KeyF(11), kAllModifiers},   SpecialKey{SDLK_F12, KeyF(12), kAllModifiers},
    SpecialKey{SDLK_UP, K_UP, kAllModifiers},        SpecialKey{SDLK_DOWN, K_DOWN, kAllModifiers},
    SpecialKey{SDLK_LEFT, K_LEFT, kAllModifiers},    SpecialKey{SDLK_RIGHT, K_RIGHT, kAllModifiers},
    SpecialKey{SDLK_HOME, K_HOME, kAllModifiers},    SpecialKey{SDLK_END, K_END, kAllModifiers},
    SpecialKey{SDLK_PAGEUP, K_PGUP, kAllModifiers},  SpecialKey{SDLK_PAGEDOWN, K_PGDN, kAllModifiers},
    SpecialKey{SDLK_INSERT, K_INSERT, kAllModifiers}, SpecialKey{SDLK_DELETE, K_DELETE, kAllModifiers},
    SpecialKey{SDLK_TAB, K_TAB, kAllModifiers},      SpecialKey{SDLK_RETURN, K_ENTER, kAltOnly},
    SpecialKey{SDLK_KP_ENTER, K_ENTER, kAltOnly},    SpecialKey{SDLK_BACKSPACE, K_BACKSPACE, kAltOnly},
    SpecialKey{SDLK_ESCAPE, K_ESC, kAltOnly},
};

// The keypad's cursor keys, when Num Lock is off (with it on they type).
constexpr std::array kKeypadKeys{
    SpecialKey{SDLK_KP_8, K_UP, kAllModifiers},     SpecialKey{SDLK_KP_2, K_DOWN, kAllModifiers},
    SpecialKey{SDLK_KP_4, K_LEFT, kAllModifiers},   SpecialKey{SDLK_KP_6, K_RIGHT, kAllModifiers},
    SpecialKey{SDLK_KP_7, K_HOME, kAllModifiers},   SpecialKey{SDLK_KP_1, K_END, kAllModifiers},
    SpecialKey{SDLK_KP_9, K_PGUP, kAllModifiers},   SpecialKey{SDLK_KP_3, K_PGDN, kAllModifiers},
    SpecialKey{SDLK_KP_0, K_INSERT, kAllModifiers}, SpecialKey{SDLK_KP_PERIOD, K_DELETE, kAllModifiers},
};

template <std::size_t N>
const SpecialKey* Find(const std::array<SpecialKey, N>& table, SDL_Keycode key) {
  for (const SpecialKey& k : table) {
    if (k.sdl == key) return &k;
  }
  return nullptr;
}

RAW_KEY WithModifiers(const SpecialKey& k, bool shift, bool ctrl, bool alt) {
  int key = k.key;
  if (alt) key |= KA_ALT;
  if (k.carries == kAllModifiers) {
    if (shift) key |= KA_SHIFT;
    if (ctrl) key |= KA_CTRL;
  }
  return static_cast<RAW_KEY>(key);
}

}  // namespace

SDL_KEY_RESULT KeyFromSdl(SDL_Keycode key, Uint16 modifiers) {
  const bool altGr = (modifiers & KMOD_MODE) != 0;
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  const bool ctrl = !altGr && (modifiers & KMOD_CTRL) != 0;
  const bool alt = !altGr && (modifiers & KMOD_ALT) != 0;
  const SpecialKey* special = Find(kSpecialKeys, key);
  if (special == nullptr && (modifiers & KMOD_NUM) == 0) special = Find(kKeypadKeys, key);
  if (special != nullptr) return {SDL_KEY_RESULT::kKey, WithModifiers(*special, shift, ctrl, alt)};
  // A character key: SDL names it by the character it types unshifted.
  const bool printable = (key >= 32 && key < 127) || (key >= 0xA0 && key < 256);
  if (!printable) return {SDL_KEY_RESULT::kNone, 0};
  if (!ctrl && !alt) return {SDL_KEY_RESULT::kText, 0};
  if (ctrl) {
    if (key < 'a' || key > 'z') return {SDL_KEY_RESULT::kSwallowed, 0};
    const RAW_KEY control = CtrlLetter(static_cast<char>(key));
    return {SDL_KEY_RESULT::kKey, alt ? static_cast<RAW_KEY>(control | KA_ALT) : control};
  }
  return {SDL_KEY_RESULT::kKey, Alt(static_cast<RAW_KEY>(key))};
}

std::vector<RAW_KEY> KeysFromText(std::string_view utf8) {
  std::vector<RAW_KEY> keys;
  for (char32_t ch : DecodeUtf8(utf8)) {
    if ((ch >= 32 && ch < 127) || (ch >= 0xA0 && ch < 256)) keys.push_back(static_cast<RAW_KEY>(ch));
  }
  return keys;
}

}  // namespace qpt
