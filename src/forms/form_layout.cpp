#include "forms/form_layout.h"

#include <algorithm>
#include <memory>

#include "fields/fi_array.h"
#include "fields/field_list.h"
#include "fields/field_screen.h"
#include "forms/array_group.h"
#include "forms/field_bindings.h"
#include "forms/placement.h"
#include "toolkit/window.h"

namespace qpt {

namespace {

FI_BASE* Find(const char* identifier, int& missing) {
  FI_BASE* item = FindByIdentifier(identifier);
  if (item == nullptr) {
    ShowFieldError("ERROR! FieldIdentifier %s does not exist", identifier);
    ++missing;
  }
  return item;
}

bool PlaceField(UI_WINDOW& form, const FORM_ELEMENT& e, bool proceed, int& missing) {
  FI_BASE* item = Find(e.text, missing);
  if (item == nullptr) return proceed;  // reported; the rest is placed
  PLACEMENT p;
  p.accessLevel = e.level;
  p.column = e.column;
  p.row = e.line;
  p.width = e.width;
  p.help = e.help;
  p.prompt = e.prompt;
  p.promptColumn = e.promptColumn;
  p.promptRow = e.line;
  p.prompt2 = e.prompt2;
  p.prompt2Column = e.prompt2Column;
  p.prompt2Row = e.line;
  return PlaceOnForm(form, *item, p, proceed);
}

// The group window with every member on every row in use (one row of
// placeholders when none is). If a row cannot be made the group is left off
// the form; the array keeps its rows, which a form short of memory must not
// delete from the data.
bool PlaceRowGroup(UI_WINDOW& form, const FORM_ELEMENT& e, bool proceed, int& missing) {
  FI_BASE* found = Find(e.text, missing);
  FI_ARRAY* array = found != nullptr ? found->AsArray() : nullptr;
  if (array == nullptr) return proceed;  // reported; the rest is placed
  if (!proceed) return false;
  auto group = std::make_unique<FI_ARRAY_GROUP>(*array, e.level, e.column, e.line, e.width,
                                                e.height, e.help);
  bool placed = true;
  const int rows = std::max(array->RowsInUse(), 1);
  for (int r = 0; r < rows; ++r) {
    for (const FORM_MEMBER& m : e.members) {
      FI_BASE* member = Find(m.identifier, missing);
      if (member == nullptr || member->GetArray() != array) {
        placed = false;
        continue;
      }
      PLACEMENT p;
      p.accessLevel = m.level;
      p.column = m.column;
      p.row = r;
      p.width = m.width;
      p.help = m.help;
      p.rowIndex = r;
      p.prompt = m.prompt;
      p.promptColumn = m.promptColumn;
      placed = PlaceOnForm(*group, *member, p, placed);
    }
  }
  if (!placed) return false;  // the group and the editors made so far go
  form.Add(std::move(group));
  return true;
}

}  // namespace

bool BuildFormLayout(UI_WINDOW& form, std::span<const FORM_ELEMENT> layout, int* missing) {
  bool placed = true;
  int notFound = 0;
  for (const FORM_ELEMENT& e : layout) {
    switch (e.kind) {
      case FORM_ELEMENT::kPrompt:
        if (placed) form.Add(std::make_unique<PROMPT>(e.column, e.line, e.width, e.text, true));
        break;
      case FORM_ELEMENT::kTextBlock:
        if (placed) {
          form.Add(std::make_unique<TEXT_BLOCK>(e.column, e.line, e.width, e.height, e.text, true));
        }
        break;
      case FORM_ELEMENT::kField:
        placed = PlaceField(form, e, placed, notFound);
        break;
      case FORM_ELEMENT::kRowGroup:
        placed = PlaceRowGroup(form, e, placed, notFound);
        break;
    }
  }
  if (!placed) Screen().ShowError("HeapAllocationError - not all rows could be made");
  if (missing != nullptr) *missing = notFound;
  return placed;
}

}  // namespace qpt
