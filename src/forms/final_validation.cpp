#include "forms/final_validation.h"

#include <array>

#include "forms/form_window.h"
#include "state/state.h"
#include "toolkit/display/headless_display.h"
#include "toolkit/event_manager.h"
#include "toolkit/window_manager.h"

namespace qpt {

namespace {

// "Unit - Identity" first; the others while no form has failed.
constexpr std::array<EVENT_CODE, 11> kForms{
    11001,  // Unit - Identity
    11002,  // Unit - Acquisition Data
    11004,  // Unit - Status Labels
    11005,  // Unit - Conventional Channels
    11006,  // Unit - Economiser
    11012,  // Unit - Lookup Table for 5 Digit Interfleet Calls
    11013,  // Own Fleet Identity
    11014,  // Network - Identity
    11015,  // Network - Parameters
    11016,  // Network - Hunt Parameters
    11017,  // Network - Trunked Channel Blocks
};

// Made, put on the screen, validated, taken off and deleted.
int ValidateOneForm(UI_WINDOW_MANAGER& windowManager, std::unique_ptr<FORM_WINDOW> form) {
  windowManager.Add(form.get());
  const int result = form->ValidateForm();
  windowManager.Subtract(form.get());
  return result;
}

}  // namespace

std::span<const EVENT_CODE> FinalValidationForms() { return kForms; }

int RunFinalValidation(UI_WINDOW_MANAGER& windowManager, const EditFormMaker& makeForm,
                       const std::function<void(const std::string&)>& status) {
  const auto tell = [&](const char* text) {
    if (status) status(text);
  };
  tell(kFinalValidationInitiated);
  finalValidationActive = 1;
  int result = 0;
  for (EVENT_CODE command : kForms) {
    std::unique_ptr<FORM_WINDOW> form = makeForm ? makeForm(command) : nullptr;
    if (form == nullptr) continue;  // that form is not built yet
    if (ValidateOneForm(windowManager, std::move(form)) == -1) {
      result = -1;
      break;
    }
  }
  finalValidationActive = 0;
  tell(kFinalValidationEnded);
  tell(result == 0 ? kFinalValidationPassed : kFinalValidationFailed);
  return result;
}

int RunFinalValidationHeadless(const EditFormMaker& makeForm,
                               const std::function<void(const std::string&)>& status) {
  std::unique_ptr<UI_HEADLESS_DISPLAY> display = UI_HEADLESS_DISPLAY::Text(80, 25);
  UI_EVENT_MANAGER events(display.get());
  UI_WINDOW_MANAGER windows(display.get(), &events);
  return RunFinalValidation(windows, makeForm, status);
}

}  // namespace qpt
