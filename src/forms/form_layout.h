// Layouts of the Edit forms as tables: each element a prompt, a text block,
// an item with its prompts, or an array's row group with its members.
// BuildFormLayout places them in table order, chaining the placements.
#pragma once

#include <cstdint>
#include <span>

namespace qpt {

class UI_WINDOW;

// A member of a row group, placed on every row (row r on line r).
struct FORM_MEMBER {
  const char* identifier;
  int column;              // in the group
  int width;               // characters; unused for choices
  std::int16_t help = 0;
  int level = 0;
  const char* prompt = nullptr;  // a row label on the member's line
  int promptColumn = 0;
};

struct FORM_ELEMENT {
  enum Kind : std::uint8_t { kField, kPrompt, kTextBlock, kRowGroup };
  Kind kind;
  const char* text;        // identifier of the item or array; text of a label
  int column;              // editor, label or group position in the form
  int line;
  int width;               // editor characters; label or group width
  int height = 1;          // text block lines; group height
  std::int16_t help = 0;
  int level = 0;           // access level from which it is editable
  const char* prompt = nullptr;  // on the editor's line
  int promptColumn = 0;
  const char* prompt2 = nullptr;
  int prompt2Column = 0;
  std::span<const FORM_MEMBER> members = {};
};

// Places the layout on the form. An item or array missing from the field
// list is reported, counted in `missing` (when given) and left out; the rest
// is placed. A row group whose rows cannot all be made is left off the form
// (its array keeps its rows). When the last placement failed,
// "HeapAllocationError - not all rows could be made" is shown. Returns the
// result of the last placement.
bool BuildFormLayout(UI_WINDOW& form, std::span<const FORM_ELEMENT> layout,
                     int* missing = nullptr);

}  // namespace qpt
