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
// protocol runs, so nothing changes.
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
    if (stored.size() >= static_cast<std::size_t>(string->ElementSize())) {
      return string->SetValue(stored, index);  // its own length message
    }
  }
  if (FI_CHOICE* choice = item.AsChoice()) {
    if (choice->FindChoice(text) < 0) {
      return choice->SetValueByStr(text, index);  // its own Str message
    }
  }
  return true;
}

}  // namespace

bool CommitText(FI_BASE& item, int index, std::string_view text, EventCode event) {
  if (!Admissible(item, index, text)) return false;
  Screen().NoteCurrentEditor(&item, index);
  // Choices commit on leaving the editor; a press would step past the choice.
  const EventCode leave = event == field_event::kConfirm ? field_event::kFocusLost : event;
  HeadlessEditor editor{std::string(text)};
  EventCode result = event;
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
  return result != field_event::kReject && !item.HasFlags(field_flag::kRejected);
}

}  // namespace qpt
