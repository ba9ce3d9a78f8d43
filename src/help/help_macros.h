// The macros of the help language: each name, the arguments it takes and
// what it gives for an item of the field list. A help file's authors rely
// on these names, matched exactly as written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qpt {

class FI_BASE;

// What a macro call gives.
struct MACRO_VALUE {
  enum Kind : std::uint8_t {
    kNothing,    // the call gives nothing, and that is no error
    kNumber,     // takes part in the arithmetic
    kText,       // copied into the topic as it is
    kWrongKind,  // the identifier names an item the macro has no meaning for
  };
  Kind kind = kNothing;
  std::int64_t number = 0;
  std::string text;

  static MACRO_VALUE Number(std::int64_t n) { return {kNumber, n, {}}; }
  static MACRO_VALUE Text(std::string t) { return {kText, 0, std::move(t)}; }
  static MACRO_VALUE WrongKind() { return {kWrongKind, 0, {}}; }
};

enum class MacroArguments : std::uint8_t {
  kNone,                // NAME()
  kIdentifier,          // NAME(identifier)
  kIdentifierAndIndex,  // NAME(identifier,index)
};

struct HELP_MACRO {
  std::string_view name;
  MacroArguments arguments;
  bool namesArray;  // the identifier is an ArrayIdentifier
  // The result for the item found (null for a macro without arguments) and
  // the index written in the call (0 without one).
  MACRO_VALUE (*value)(const FI_BASE* item, int index);
};

// The macro of that exact name, or null.
const HELP_MACRO* FindHelpMacro(std::string_view name);

}  // namespace qpt
