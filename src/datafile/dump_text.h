// The lines of a configuration dump:  NAME = VALUE,  NAME[ROW] = VALUE  and
// ARRAY.rows = N. Texts are written in double quotes with C escapes, so that
// any text reads back exactly.
#pragma once

#include <string>
#include <string_view>

namespace qpt {

// text in double quotes: \" \\ and the usual letter escapes, every other byte
// outside the printable ASCII range as a three-digit octal escape.
std::string QuoteText(std::string_view text);

// A file name as a message shows it: control characters, and bytes that are
// no UTF-8 character, as QuoteText escapes them, so that no name can send a
// terminal a control sequence; every other character as it is.
std::string ShownName(std::string_view name);

// The text of a quoted value written by QuoteText or by hand in C's style
// (letter escapes, one to three octal digits, \x with one or two hex digits).
// False, with the reason, when the quotes or an escape are broken or anything
// but blanks follows the closing quote.
bool UnquoteText(std::string_view quoted, std::string& text, std::string& error);

// One assignment of a dump or of the command line.
struct DUMP_LINE {
  std::string name;  // a field identifier, or an array identifier for rows
  int row = -1;      // NAME[ROW]; -1 for a single field
  bool rows = false; // ARRAY.rows
  std::string value; // unquoted
  bool quoted = false;
};

// Parses "NAME = VALUE", "NAME[ROW] = VALUE" or "ARRAY.rows = N" (blanks
// around the parts optional). A value in double quotes is unquoted; any other
// value is taken as it stands, less the blanks around it. False, with the
// reason, when the line is not such an assignment.
bool ParseDumpLine(std::string_view line, DUMP_LINE& out, std::string& error);

// Blank lines and lines whose first non-blank character is "#" carry no
// assignment.
bool IsDumpComment(std::string_view line);

}  // namespace qpt
