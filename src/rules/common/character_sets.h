// Character rules shared by the unit forms: call strings, label character
// sets, upper-casing, and the keypad sequence under which two labels would be
// keyed alike on the radio.
#pragma once

#include <string>
#include <string_view>

namespace qpt {

// Digits, '*' and '#'; the empty string is a valid call string.
bool IsCallString(std::string_view text);

// True when every character of `text` is one of `allowed`.
bool OnlyCharacters(std::string_view text, std::string_view allowed);

// The text with 'a'..'z' turned to 'A'..'Z' (nothing else changes).
std::string UpperCase(std::string_view text);

// Each character replaced by the digit of the first keypad group holding it:
// "1QZ-", "2ABC", "3DEF", "4GHI", "5JKL", "6MNO", "7PRS", "8TUV", "9WXY",
// "0". A character of no group (the space a preset label may hold) stands
// for itself, so it only matches the same character at the same place.
std::string KeypadSequence(std::string_view text);

// Two labels clash when their keypad sequences are equal.
bool KeypadClash(std::string_view a, std::string_view b);

}  // namespace qpt
