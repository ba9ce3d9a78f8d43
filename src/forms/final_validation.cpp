#include "forms/final_validation.h"

#include "forms/edit_form.h"
#include "forms/edit_forms.h"
#include "forms/editors.h"
#include "forms/headless_forms.h"
#include "state/state.h"
#include "toolkit/window_manager.h"

namespace qpt {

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
    if (!entry.finalValidation) continue;
    FinalValidationStop here{&entry};
    const auto validate = [&here](EDIT_FORM& form) {
      FORM_EDITOR* refused = nullptr;
      if (form.ValidateForm(&refused) == 0) return 0;
      if (refused != nullptr) {
        here.item = &refused->Item();
        here.index = refused->Index();
      }
      return -1;
    };
    result = VisitEditForm(windowManager, entry, validate, makeForm);
    if (result != 0) {
      if (stop != nullptr) *stop = here;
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
