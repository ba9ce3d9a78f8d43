#include "forms/final_validation.h"

#include "fields/fi_base.h"
#include "forms/edit_form.h"
#include "forms/edit_forms.h"
#include "forms/editors.h"
#include "forms/headless_forms.h"
#include "state/state.h"
#include "toolkit/window_manager.h"

namespace qpt {

namespace {

// The field that refused: the editor the walk left current.
std::string RefusedField(EDIT_FORM& form) {
  const FORM_EDITOR* editor = AsEditor(form.CurrentLeaf());
  if (editor == nullptr) return {};
  return editor->Item().Identifier() + "[" + std::to_string(editor->Index()) + "]";
}

}  // namespace

int RunFinalValidation(UI_WINDOW_MANAGER& windowManager,
                       const std::function<void(const std::string&)>& status,
                       FinalValidationStop* stop, const EditFormMaker& makeForm) {
  const auto tell = [&](const char* text) {
    if (status) status(text);
  };
  tell(kFinalValidationInitiated);
  finalValidationActive = 1;
  int result = 0;
  for (const EditForm& entry : EditForms()) {
    if (!entry.finalValidation || entry.create == nullptr) continue;  // not built yet
    std::string field;
    result = VisitEditForm(windowManager, entry,
                           [&field](EDIT_FORM& form) {
                             if (form.ValidateForm() == 0) return 0;
                             field = RefusedField(form);
                             return -1;
                           },
                           makeForm);
    if (result != 0) {
      if (stop != nullptr) *stop = {&entry, field};
      break;
    }
  }
  finalValidationActive = 0;
  tell(kFinalValidationEnded);
  tell(result == 0 ? kFinalValidationPassed : kFinalValidationFailed);
  return result;
}

int RunFinalValidationHeadless(const std::function<void(const std::string&)>& status,
                               FinalValidationStop* stop, const EditFormMaker& makeForm) {
  HEADLESS_FORMS screen;
  return RunFinalValidation(screen.WindowManager(), status, stop, makeForm);
}

}  // namespace qpt
