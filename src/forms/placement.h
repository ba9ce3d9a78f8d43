// PlaceOnForm: puts the prompts and the editors of one item (one row of it,
// for an array member) into a form or a group window.
#pragma once

#include <cstdint>
#include <memory>

namespace qpt {

class FI_BASE;
class UI_WINDOW;

struct PLACEMENT {
  int accessLevel = 0;     // from this level the editors can be edited (8: never)
  int column = 0;          // editor position in cells inside the holder
  int row = 0;
  int width = 0;           // in characters, as the layouts give it
  std::int16_t help = 0;   // help context of the editors
  int rowIndex = 0;        // the array row placed; 0 for an item of its own
  const char* prompt = nullptr;  // at (promptColumn, rowIndex + promptRow)
  int promptColumn = 0;
  int promptRow = 0;
  const char* prompt2 = nullptr;
  int prompt2Column = 0;
  int prompt2Row = 0;
};

// Clears the item's bits 0x0001, 0x0002, 0x0200 and 0x1000; with proceed
// false returns false at once (placements chain: the first failure skips the
// rest). Then CheckHeap, the prompts, and one editor per value in use of the
// row (a "!" placeholder when none is, or the array has no rows), each gated
// by the access level (or not selectable with the item's bit 0x0800).
// Prompts placed into a group window are row labels. False when memory ran
// short.
bool PlaceOnForm(UI_WINDOW& holder, FI_BASE& item, const PLACEMENT& placement, bool proceed);

class FORM_EDITOR;
class UI_WINDOW_OBJECT;

// The editor of the item's kind for one element, at the position and size
// the placement gives (widths by kind and display), gated by its level.
std::unique_ptr<UI_WINDOW_OBJECT> MakeEditor(FI_BASE& item, int index, const PLACEMENT& placement,
                                             int column);
// An editor for another element of the same item, shaped as `model` but on
// line `line` and `columns` cells to the right of it.
std::unique_ptr<UI_WINDOW_OBJECT> MakeEditorLike(const FORM_EDITOR& model, int index, int line,
                                                 int columns = 0);

}  // namespace qpt
