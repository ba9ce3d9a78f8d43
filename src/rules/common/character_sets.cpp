#include "rules/common/character_sets.h"

#include <array>

namespace qpt {

namespace {

constexpr std::array<std::string_view, 10> kKeypadGroups{
    "1QZ-", "2ABC", "3DEF", "4GHI", "5JKL", "6MNO", "7PRS", "8TUV", "9WXY", "0"};

char KeyOf(char c) {
  for (std::string_view group : kKeypadGroups) {
    if (group.find(c) != std::string_view::npos) return group.front();
  }
  return c;
}

}  // namespace

bool IsCallString(std::string_view text) { return OnlyCharacters(text, "0123456789*#"); }

bool OnlyCharacters(std::string_view text, std::string_view allowed) {
  return text.find_first_not_of(allowed) == std::string_view::npos;
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::string KeypadSequence(std::string_view text) {
  std::string keys(text.size(), ' ');
  for (std::size_t i = 0; i < text.size(); ++i) keys[i] = KeyOf(text[i]);
  return keys;
}

bool KeypadClash(std::string_view a, std::string_view b) {
  return KeypadSequence(a) == KeypadSequence(b);
}

}  // namespace qpt
