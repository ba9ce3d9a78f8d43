// The keyboard of the graphics window: SDL key presses and typed text made
// into the raw keys the terminal gives for the same keys (keys.h), so that
// one event map serves both displays.
#pragma once

#include <SDL_keyboard.h>

#include <optional>
#include <string_view>
#include <vector>

#include "toolkit/keys.h"

namespace qpt {

// What a key press gives: a raw key; a character key taken with its
// modifiers though the program has no use for it (its text is not typed);
// the text that SDL sends after it (a plain character); or nothing at all (a
// modifier alone, a key the program does not know).
struct SDL_KEY_RESULT {
  enum Kind { kKey, kSwallowed, kText, kNone } kind = kNone;
  RAW_KEY key = 0;
};

// A key press with the modifiers held. Shift, Ctrl and Alt go with function
// keys, cursor keys and Tab; Enter, Backspace and Esc take Alt only, as a
// terminal sends them; a letter with Ctrl is its control character; a
// printable key with Alt is Alt and the key's own character. AltGr is not
// Alt: what it types comes as text.
SDL_KEY_RESULT KeyFromSdl(SDL_Keycode key, Uint16 modifiers);

// Typed text: one raw key per character of the program's character range
// (printable, below 256); other characters are dropped.
std::vector<RAW_KEY> KeysFromText(std::string_view utf8);

}  // namespace qpt
