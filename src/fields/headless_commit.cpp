// CommitText: a batch command's way to enter a value, through the same edit
// protocol an on-screen editor runs.
#include <string>

#include "fields/edit_protocol.h"
#include "fields/fi_array.h"
#include "fields/fi_choice.h"
#include "fields/fi_integer.h"
#include "fields/fi_string.h"
#include "fields/field_editor.h"
#include "fields/field_screen.h"

namespace qpt {

namespace {

// What the editor could not have held: refused with a message before the
// protocol runs, so nothing changes. The messages say in plain words what
// the item's own operations would report by their names (these commits are
// the batch commands').
bool Admissible(FI_BASE& item, int index, std::string_view text) {
  if (item.IsArray()) {
    ShowFieldError("ERROR! %s is an array and has no value of its own", item.Identifier().c_str());
    return false;
  }
  if (!item.IsValidIndex(index)) {
    ShowFieldError("ERROR! Index %d is invalid for %s, index should be no greater than %d", index,
                   item.Identifier().c_str(), item.TotalElements() - 1);
    return false;
  }
  const int row = index / item.ElementsPerRow();
  const FI_ARRAY* array = item.GetArray();
  if (item.GetInUse(row) <= 0 || (array != nullptr && row >= array->RowsInUse())) {
    ShowFieldError("ERROR! Row %d of %s is not in use", row, item.Identifier().c_str());
    return false;
  }
  const std::string shown(text);
  if (item.IsNumeric() && !ParseNumber(text)) {
    ShowFieldError("ERROR! %s is not a number", shown.c_str());
    return false;
  }
  if (FI_STRING* string = item.AsString()) {
    const std::string stored = shown.substr(0, shown.find('\0'));
    const int most = string->ElementSize() - 1;
    if (stored.size() > static_cast<std::size_t>(most)) {
      ShowFieldError("ERROR! \"%s\" is %zu characters long; the field holds at most %d",
                     stored.c_str(), stored.size(), most);
      return false;
    }
  }
  if (const FI_CHOICE* choice = item.AsChoice(); choice != nullptr && choice->FindTypedChoice(text) < 0) {
    ShowFieldError("ERROR! \"%s\" is not a choice; the choices are %s", shown.c_str(),
                   choice->ChoiceList().c_str());
    return false;
  }
  return true;
}

// The text the editor shows for a typed value: a choice as the item writes it.
std::string EditorText(const FI_BASE& item, std::string_view text) {
  if (const FI_CHOICE* choice = item.AsChoice()) {
    return choice->GetChoice(choice->FindTypedChoice(text)).text;
  }
  return std::string(text);
}

}  // namespace

bool CommitText(FI_BASE& item, int index, std::string_view text, EVENT_CODE event) {
  if (!Admissible(item, index, text)) return false;
  Screen().NoteCurrentEditor(&item, index);
  // Choices commit on leaving the editor; a press would step past the choice.
  const EVENT_CODE leave = event == L_SELECT ? S_FOCUS_LOST : event;
  HeadlessEditor editor{EditorText(item, text)};
  EVENT_CODE result = event;
  if (FI_INTEGER* number = item.AsInteger()) {
    editor.SetDecimals(number->Decimals());
    result = NumberEditProtocol(*number, index, editor, event);
  } else if (FI_STRING* string = item.AsString()) {
    result = TextEditProtocol(*string, index, editor, event);
  } else if (FI_BUTT* button = item.AsButt()) {
    result = ButtonEditProtocol(*button, index, editor, leave);
  } else if (FI_ENUM* list = item.AsEnum()) {
    result = ChoiceCommit(*list, index, editor, leave);
  }
  return result != S_ERROR && !item.HasFlags(field_flag::kRejected);
}

}  // namespace qpt
