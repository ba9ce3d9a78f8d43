// The validation walk of a form, and the events of an Edit form's closing
// validation and of the deferred field messages.
#include "forms/form_validation.h"

#include "fields/fi_base.h"
#include "fields/field_screen.h"
#include "forms/editors.h"
#include "forms/form_codes.h"
#include "forms/form_screen.h"
#include "forms/form_window.h"
#include "state/state.h"
#include "toolkit/window_manager.h"

namespace qpt {

namespace {

using namespace field_flag;

void Collect(const UI_WINDOW& window, std::vector<FORM_EDITOR*>& out) {
  for (const auto& o : window.Objects()) {
    if (o->IsKind(ID_ARRAY_GROUP)) {
      Collect(static_cast<const UI_WINDOW&>(*o), out);
    } else if (FORM_EDITOR* editor = AsEditor(o.get())) {
      out.push_back(editor);
    }
  }
}

}  // namespace

std::vector<FORM_EDITOR*> FormEditors(const UI_WINDOW& form) {
  std::vector<FORM_EDITOR*> editors;
  Collect(form, editors);
  return editors;
}

int ValidateEditor(FORM_EDITOR& editor) {
  FI_BASE& item = editor.Item();
  UI_WINDOW_OBJECT& object = editor.Object();
  // The walk checks every value: a commit held back for the user's next
  // focus change must not let this one through unchecked.
  item.ClearFlags(kHoldCommit);
  item.SetFlags(kRulesSuppressed);
  object.Event(UI_EVENT(S_CURRENT));
  if (!object.IsKind(ID_FE_CHOICE)) object.Event(UI_EVENT(L_SELECT));
  int result = 0;
  if (item.HasFlags(kRejected)) {
    result = -1;  // the editor stays current
  } else {
    object.Event(UI_EVENT(S_FOCUS_LOST));
  }
  item.ClearFlags(kRulesSuppressed);
  return result;
}

int ValidateForm(const UI_WINDOW& form, FORM_EDITOR** refused) {
  for (FORM_EDITOR* editor : FormEditors(form)) {
    editor->Item().SetFlags(kRulesSuspended);
    editor->Item().ClearFlags(kCallbackRunning);
    if (ValidateEditor(*editor) == -1) {
      if (refused != nullptr) *refused = editor;
      return -1;
    }
  }
  return 0;
}

void RefreshAllEditors(const UI_WINDOW& form) {
  for (FORM_EDITOR* editor : FormEditors(form)) {
    if (editor->RowInUse()) editor->ShowStored();
  }
}

void SetFormItemState(const UI_WINDOW& form, bool on, std::uint16_t bits) {
  for (FORM_EDITOR* editor : FormEditors(form)) editor->Item().SetItemState(on, bits);
}

// ---- FORM_WINDOW ------------------------------------------------------------

int FORM_WINDOW::ValidateForm(FORM_EDITOR** refused) {
  return qpt::ValidateForm(*this, refused);
}
int FORM_WINDOW::ValidateEditor(FORM_EDITOR& editor) { return qpt::ValidateEditor(editor); }
void FORM_WINDOW::RefreshAllEditors() { qpt::RefreshAllEditors(*this); }

bool FORM_WINDOW::ValidationEvent(const UI_EVENT& event, EVENT_CODE& result) {
  result = event.type;
  switch (event.type) {
    case E_FIELD_MESSAGE:
      ShowDeferredMessage(event);
      return true;
    case E_FIELD_MESSAGE_SHOWN:
      RefreshAllEditors();
      if (FORM_EDITOR* current = AsEditor(CurrentLeaf())) {
        current->Item().ClearFlags(kChecksSuppressed);
      }
      return true;
    default:
      break;
  }
  if (kind_ != FORM_EDIT) return false;
  switch (event.type) {
    case E_VALIDATE_YES:
    case E_VALIDATE_NO:
      result = Answer(event.type);
      return true;
    case E_CLOSE_VALIDATION_FAILED:
      CloseValidationFailed();
      return true;
    case E_QUESTION_WITHDRAWN:
      SetFormItemState(*this, false, kRulesSuppressed | kCallbackRunning | kRulesSuspended);
      return true;
    default:
      return false;
  }
}

void FORM_WINDOW::RequestClose() {
  SetFormItemState(*this, true, kRulesSuspended | kCallbackRunning | kRulesSuppressed);
  RefreshAllEditors();
  const QuestionWindowMaker& ask = QuestionWindow();
  std::unique_ptr<UI_WINDOW> question =
      ask ? ask("Validation", "Perform Validation?", E_VALIDATE_YES, E_VALIDATE_NO) : nullptr;
  if (question == nullptr || windowManager == nullptr) {
    // Nobody to ask: validate, so that no value leaves the form unchecked.
    Put(UI_EVENT(E_VALIDATE_YES));
    return;
  }
  windowManager->Add(std::move(question));
}

EVENT_CODE FORM_WINDOW::Answer(EVENT_CODE answer) {
  SetFormItemState(*this, true, kRulesSuppressed);
  UI_EVENT close(S_CLOSE);
  close.data = this;
  if (answer == E_VALIDATE_NO) {
    Put(close);  // the data stays as edited, unvalidated
    return answer;
  }
  SetFormItemState(*this, false, kRulesSuspended | kCallbackRunning);
  if (CloseValidation() == -1) {
    CloseValidationFailed();
    SetFormItemState(*this, false, kRulesSuppressed);
    return -1;
  }
  SetFormItemState(*this, true, kChecksSuppressed);
  Put(close);
  return answer;
}

int FORM_WINDOW::CloseValidation() {
  for (FORM_EDITOR* editor : FormEditors(*this)) {
    if (ValidateEditor(*editor) != -1) continue;
    UI_WINDOW_OBJECT& object = editor->Object();
    // The refused editor stays current: the form's focus goes to it without
    // a commit of the editor that had it (validated already).
    const bool wasActive = active;
    active = false;
    UI_WINDOW::Focus(&object);
    active = wasActive;
    if (object.IsKind(ID_FE_TEXT) || object.IsKind(ID_FE_NUMBER)) {
      // Back to the field that was refused.
      object.Event(UI_EVENT(S_NON_CURRENT));
      const UI_REGION where = object.ScreenRegion();
      Put(UI_EVENT::At(L_SELECT, {where.left, where.top}));
    }
    return -1;
  }
  return 0;
}

void FORM_WINDOW::CloseValidationFailed() {
  SetFormItemState(*this, false, kRulesSuppressed | kRulesSuspended);
  if (FORM_EDITOR* current = AsEditor(CurrentLeaf())) current->Item().SetFlags(kHoldCommit);
}

void FORM_WINDOW::ShowDeferredMessage(const UI_EVENT& event) {
  FORM_EDITOR* current = AsEditor(CurrentLeaf());
  if (current != nullptr) current->Item().SetFlags(kChecksSuppressed);
  Screen().ShowError(event.text);
  messagePending = 0;
  Put(UI_EVENT(E_FIELD_MESSAGE_SHOWN));
}

}  // namespace qpt
