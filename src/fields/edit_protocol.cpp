#include "fields/edit_protocol.h"

#include <string>

#include "fields/fi_array.h"
#include "fields/fi_choice.h"
#include "fields/fi_integer.h"
#include "fields/fi_string.h"
#include "fields/field_editor.h"
#include "fields/field_screen.h"
#include "state/state.h"

namespace qpt {

namespace {

using namespace field_flag;
namespace ev = field_event;

// Step 1 of every protocol: clears the rejected bit, tells the group window
// the element and row, records the current index. Returns whether the row
// (and for a member its array) has values in use.
bool BeginEvent(FI_BASE& item, int index) {
  const int row = index / item.ElementsPerRow();
  const int rowInUse = item.GetInUse(row);
  item.ClearFlags(kRejected);
  FI_ARRAY* array = item.GetArray();
  if (array != nullptr) {
    Screen().TellCurrent(*array, static_cast<std::uint8_t>(index & 0xFF),
                         static_cast<std::uint8_t>(row));
  }
  item.SetCurrentIndex(index);
  return rowInUse > 0 && (array == nullptr || array->RowsInUse() > 0);
}

// Sets 0x0002 on the item and on the item of the window's next editor while a
// callback runs, so the focus moves its messages cause run nothing.
class CallbackGuard {
 public:
  CallbackGuard(FI_BASE& item, const FieldEditor& editor)
      : item_(item), next_(editor.NextEditorItem()) {
    item_.SetFlags(kCallbackRunning);
    if (next_ != nullptr) next_->SetFlags(kCallbackRunning);
  }
  ~CallbackGuard() {
    item_.ClearFlags(kCallbackRunning);
    if (next_ != nullptr) next_->ClearFlags(kCallbackRunning);
  }
  CallbackGuard(const CallbackGuard&) = delete;
  CallbackGuard& operator=(const CallbackGuard&) = delete;

 private:
  FI_BASE& item_;
  FI_BASE* next_;
};

bool IsCommitEvent(EVENT_CODE event) {
  return event == L_SELECT || event == S_FOCUS_LOST || event == S_CURRENT;
}

bool IsCheckEvent(EVENT_CODE event) { return event == L_SELECT || event == S_FOCUS_LOST; }

bool MayCheck(const FI_BASE& item) {
  return !item.HasFlags(kCallbackRunning | kChecksSuppressed);
}

bool MayRunRule(const FI_BASE& item) {
  return finalValidationActive == 0 &&
         !item.HasFlags(kRulesSuppressed | kCallbackRunning | kRulesSuspended | kChecksSuppressed);
}

// Runs the rule with the current index (and row) set again.
EVENT_CODE RunRule(FI_BASE& item, int index, const FieldEditor& editor, const RuleCallback& rule,
                  EVENT_CODE event) {
  CallbackGuard guard(item, editor);
  BeginEvent(item, index);
  return rule(event);
}

EVENT_CODE RunCheck(FI_BASE& item, const FieldEditor& editor, const CheckCallback& check) {
  CallbackGuard guard(item, editor);
  return check();
}

// The check of a text or button commit, on the events that check.
EVENT_CODE CheckIfDue(FI_BASE& item, const FieldEditor& editor, const CheckCallback& check,
                     EVENT_CODE event) {
  if (IsCheckEvent(event) && MayCheck(item) && check) return RunCheck(item, editor, check);
  return event;
}

// What follows a stored and checked value: unless the check rejected it, the
// data-changed bit, then the rule when it may run.
EVENT_CODE MarkThenRule(FI_BASE& item, int index, const FieldEditor& editor,
                       const RuleCallback& rule, EVENT_CODE result, EVENT_CODE event) {
  if (result == S_ERROR) return result;
  MarkDataChanged();
  if (!rule || !MayRunRule(item)) return result;
  return RunRule(item, index, editor, rule, event);
}

}  // namespace

EVENT_CODE NumberEditProtocol(FI_INTEGER& item, int index, FieldEditor& editor, EVENT_CODE event) {
  const bool inUse = BeginEvent(item, index);
  if (!inUse || helpState != 0 || !IsCommitEvent(event)) return event;

  const double old = item.GetValue(index);
  item.SetValue(editor.Number(), index);
  EVENT_CODE result = event;
  if (IsCheckEvent(event) && MayCheck(item)) {
    CallbackGuard guard(item, editor);
    result = static_cast<EVENT_CODE>(item.CheckBounds(editor));
  }
  result = MarkThenRule(item, index, editor, item.Rule(), result, event);
  if (result == S_ERROR) {
    item.SetValue(old, index);
    editor.ShowNumber(old);
    item.SetFlags(kRejected);
  }
  return result;
}

EVENT_CODE TextEditProtocol(FI_STRING& item, int index, FieldEditor& editor, EVENT_CODE event) {
  const bool inUse = BeginEvent(item, index);
  if (helpState != 0 || !inUse || !IsCommitEvent(event)) return event;

  const std::string saved = item.GetValue(index);
  item.SetValue(editor.Text(), index);  // too long: its message, the old text stays
  EVENT_CODE result = CheckIfDue(item, editor, item.Check(), event);
  result = MarkThenRule(item, index, editor, item.Rule(), result, event);
  if (result == S_ERROR) {
    item.SetValue(saved, index);
    editor.ShowText(item.GetValue(index));
    item.SetFlags(kRejected);
    editor.Redraw();
  }
  return result;
}

EVENT_CODE ButtonEditProtocol(FI_BUTT& item, int index, FieldEditor& editor, EVENT_CODE event) {
  const bool inUse = BeginEvent(item, index);
  EVENT_CODE result = event;
  // The choice before a press steps on, so that a rejection goes back to it.
  const std::string saved = inUse ? item.GetEnumString(index) : std::string();
  if (event == L_SELECT && inUse && !item.HasFlags(kRulesSuppressed | kHoldCommit)) {
    const int next = (item.GetEnumPosition(index) + 1) % item.ChoiceCount();
    item.SetEnumPosition(next, index);
    editor.ShowText(item.GetEnumString(index));
  }
  if (IsCommitEvent(event) && inUse) {
    if (helpState != 0) {
      editor.ShowText(item.GetEnumString(index));
    } else {
      item.SetValueByStr(editor.Text(), index);
      result = CheckIfDue(item, editor, item.Check(), event);
      result = MarkThenRule(item, index, editor, item.Rule(), result, event);
      if (result == S_ERROR) {
        item.SetValueByStr(saved, index);
        editor.ShowText(saved);
        item.SetFlags(kRejected);
        editor.Redraw();
      }
    }
  }
  item.ClearFlags(kHoldCommit);
  return result;
}

EVENT_CODE ChoiceCommit(FI_ENUM& item, int index, FieldEditor& editor, EVENT_CODE event) {
  if (event != S_FOCUS_LOST && event != S_CURRENT) return event;
  const bool inUse = BeginEvent(item, index);
  if (!inUse) {
    // An empty row shows its placeholder and holds the first choice.
    item.SetEnumPosition(0, index);
    editor.ShowText("!");
    return event;
  }
  const int old = item.GetEnumPosition(index);
  const std::string shown = helpState != 0 ? item.GetEnumString(index) : editor.Text();
  if (!shown.empty() && shown.front() == '!') {
    item.SetEnumPosition(item.DefaultPosition(), index);
  } else if (shown != item.GetEnumString(index)) {
    const int position = item.FindChoice(shown);
    item.SetEnumPosition(position >= 0 ? position : item.ChoiceCount() - 1, index);
    MarkDataChanged();
  }
  if (helpState != 0) return event;

  EVENT_CODE result = 0;
  if (item.HasCheck() && MayCheck(item)) result = RunCheck(item, editor, item.Check());
  if (result == 0 && item.HasRule() && !item.HasFlags(kRulesSuspended | kCallbackRunning |
                                                       kRulesSuppressed | kChecksSuppressed)) {
    const EVENT_CODE ruleEvent = event == S_FOCUS_LOST ? S_FOCUS_LOST : ev::kChoiceCurrent;
    result = RunRule(item, index, editor, item.Rule(), ruleEvent);
  }
  if (result == S_ERROR) {
    item.SetEnumPosition(old, index);
    editor.ShowText(item.GetEnumString(index));
    item.SetFlags(kRejected);
  }
  if (result == 0) MarkDataChanged();
  return result;
}

}  // namespace qpt
