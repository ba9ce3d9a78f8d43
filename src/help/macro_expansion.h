// Expansion of the macro expressions in the body of a help topic: every
// text between double quotes is an expression of numbers, macro calls and
// the operators + - * /, worked strictly left to right on exact decimals,
// whose result takes its place. Errors are shown in the error window of the
// field screen, once each; the faulty call gives nothing and the rest of
// the topic is still expanded.
#pragma once

#include <string>
#include <string_view>

namespace qpt {

class FIELD_LIST;

// The text shown for body. It is never longer than body: copying and
// expansion stop when it has reached that length, and results that would
// pass it are cut.
std::string ExpandMacros(std::string_view body, const FIELD_LIST& fields);

// The messages, as the help file's authors see them.
inline constexpr const char* kHelpSyntaxError =
    "ERROR! Invalid function in Help System, possible syntax error";
inline constexpr const char* kHelpNoMacro = "ERROR! Macro does not exist\n \"%s\"";
inline constexpr const char* kHelpBadIndex = "ERROR! Incorrect index %s, index does not exist";
inline constexpr const char* kHelpNoField = "ERROR! FieldIdentifier %s does not exist";
inline constexpr const char* kHelpNoArray = "ERROR! ArrayIdentifier %s does not exist";
inline constexpr const char* kHelpWrongKind = "ERROR! Macro %s cannot be used with FieldIdentifier %s";
inline constexpr const char* kHelpOutOfRange = "ERROR! Number out of range in Help System";

// Text results are copied into the topic up to this length.
inline constexpr std::size_t kHelpTextResultLength = 32;

}  // namespace qpt
