// FI_ARRAY_GROUP: the window in which a form shows an array, one line per
// row in use (row r on line r), the members' editors from left to right,
// with their row labels. It keeps the element and row being edited, which
// the members' edit protocols write before each check or rule.
#pragma once

#include <cstdint>

#include "toolkit/window.h"

namespace qpt {

class FI_ARRAY;

class FI_ARRAY_GROUP : public UI_WINDOW {
 public:
  // At (left, top) in cells of its form, width x height cells; locked below
  // accessLevel (GateByLevel on the array).
  FI_ARRAY_GROUP(FI_ARRAY& array, int accessLevel, int left, int top, int width, int height,
                 std::int16_t helpContext);
  ~FI_ARRAY_GROUP() override;

  FI_ARRAY& Array() const { return array_; }

  std::uint8_t currentElement = 0;
  std::uint8_t currentRow = 0;

 private:
  FI_ARRAY& array_;
};

class FORM_EDITOR;

// Row and value editing on the editor's row (F2, F3, Ctrl+F2, Ctrl+F3).
// Each returns the event code; a refused operation shows its message.
EVENT_CODE InsertRow(FORM_EDITOR& editor);
EVENT_CODE DeleteRow(FORM_EDITOR& editor);
EVENT_CODE InsertValue(FORM_EDITOR& editor);
EVENT_CODE DeleteValue(FORM_EDITOR& editor);

}  // namespace qpt
