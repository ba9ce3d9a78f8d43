#include "forms/placement.h"

#include <algorithm>
#include <cstring>

#include "fields/fi_array.h"
#include "fields/fi_choice.h"
#include "fields/fi_integer.h"
#include "fields/fi_string.h"
#include "fields/field_screen.h"
#include "forms/array_group.h"
#include "forms/editors.h"
#include "forms/field_bindings.h"
#include "forms/form_codes.h"

namespace qpt {

namespace {

using namespace field_flag;

// Editor width in cells for an item of a kind placed `width` characters wide.
int EditorWidth(const FI_BASE& item, int width) {
  if (const FI_STRING* text = item.AsString()) {
    // A given width not below the element size raises it for this editor.
    const int size = width >= text->ElementSize() ? width + 1 : text->ElementSize();
    return size + 2;
  }
  if (const FI_CHOICE* choice = item.AsChoice()) {
    return choice->Width() + (item.IsChoiceList() ? 7 : 5);
  }
  return FormsOnGraphics() ? width + 2 : width;
}

std::unique_ptr<UI_WINDOW_OBJECT> NewEditor(FI_BASE& item, int index, int left, int top,
                                            int width, int maxLength, std::int16_t help) {
  if (FI_INTEGER* number = item.AsInteger()) {
    return std::make_unique<FE_NUMBER>(*number, index, left, top, width, maxLength, help);
  }
  if (FI_STRING* text = item.AsString()) {
    return std::make_unique<FE_TEXT>(*text, index, left, top, width, text->MaxLength(), help);
  }
  if (FI_ENUM* list = item.AsEnum()) {
    return std::make_unique<FE_CHOICE>(*list, index, left, top, width, help);
  }
  if (FI_BUTT* button = item.AsButt()) {
    return std::make_unique<FE_BUTTON>(*button, index, left, top, width, help);
  }
  return nullptr;
}

// Locks the new editor below its level, or makes it not selectable when the
// item asks for that.
void Gate(FI_BASE& item, int index, UI_WINDOW_OBJECT& editor, int level) {
  if (FORM_EDITOR* e = AsEditor(&editor)) e->accessLevel = level;
  if (item.HasFlags(kNotSelectable)) {
    editor.SetOptions(WOF_NON_SELECTABLE, true);
  } else {
    Screen().GateByLevel(item, level, index);
  }
}

}  // namespace

std::unique_ptr<UI_WINDOW_OBJECT> MakeEditor(FI_BASE& item, int index, const PLACEMENT& p,
                                             int column) {
  auto editor = NewEditor(item, index, column, p.row, EditorWidth(item, p.width), p.width + 1,
                          p.help);
  if (editor != nullptr) Gate(item, index, *editor, p.accessLevel);
  return editor;
}

std::unique_ptr<UI_WINDOW_OBJECT> MakeEditorLike(const FORM_EDITOR& model, int index, int line,
                                                 int columns) {
  const UI_WINDOW_OBJECT& shape = model.Object();
  int maxLength = -1;
  if (const auto* field = dynamic_cast<const UI_STRING*>(&shape)) maxLength = field->MaxLength();
  auto editor = NewEditor(model.Item(), index, shape.region.left + columns, line,
                          shape.region.Width(), maxLength, shape.helpContext);
  if (editor != nullptr) Gate(model.Item(), index, *editor, model.accessLevel);
  return editor;
}

bool PlaceOnForm(UI_WINDOW& holder, FI_BASE& item, const PLACEMENT& p, bool proceed) {
  item.ClearFlags(kRulesSuspended | kCallbackRunning | kChecksSuppressed | kRulesSuppressed);
  if (!proceed) return false;
  if (CheckHeap(holder.EventManager()) == 0) return false;

  // Labels inside a row group go with their row.
  const bool inGroup = holder.IsKind(ID_ARRAY_GROUP);
  const auto label = [&](const char* text, int column, int row) {
    if (text == nullptr) return;
    holder.Add(std::make_unique<PROMPT>(column, p.rowIndex + row,
                                        static_cast<int>(std::strlen(text)), text, true, -1,
                                        inGroup));
  };
  label(p.prompt, p.promptColumn, p.promptRow);
  label(p.prompt2, p.prompt2Column, p.prompt2Row);

  const int perRow = std::max(1, item.ElementsPerRow());
  const int first = p.rowIndex * perRow;
  const int inUse = item.GetInUse(p.rowIndex);
  const int arrayRows =
      inGroup ? static_cast<FI_ARRAY_GROUP&>(holder).Array().RowsInUse() : 1;
  const int step = EditorWidth(item, p.width) + 1;
  // A choice list always gets its editors; an empty row of another kind shows
  // one "!" placeholder.
  const int editors = (inUse > 0 && arrayRows > 0) ? inUse : 1;
  for (int i = 0; i < editors; ++i) {
    auto editor = MakeEditor(item, first + i, p, p.column + i * step);
    if (editor == nullptr) return false;
    holder.Add(std::move(editor));
  }
  return true;
}

}  // namespace qpt
