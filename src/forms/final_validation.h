// The final validation before data is saved or programmed: the forms the
// table of forms marks, in table order, each made, put on the screen,
// validated field by field and taken down, until one rejects a value. One
// walk for the main window's Save and Program and for the batch commands.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "toolkit/event.h"

namespace qpt {

class EDIT_FORM;
class FI_BASE;
class UI_WINDOW_MANAGER;
struct EditForm;

// Makes the Edit form of a command; CreateEditForm unless a test says
// otherwise. A null form, or one made only in part, fails the walk.
using EditFormMaker = std::function<std::unique_ptr<EDIT_FORM>(EVENT_CODE command)>;

// The status texts shown on the way.
inline constexpr const char* kFinalValidationInitiated = "Final Validation Initiated";
inline constexpr const char* kFinalValidationEnded = "Final Validation Ended";
inline constexpr const char* kFinalValidationFailed = "Final Validation Error - Mapping aborted";
inline constexpr const char* kFinalValidationPassed = "Final Validation Finished - Mapping now";

// Where a walk stopped: the form, and the element whose value it refused
// (no item when the form itself could not be made).
struct FinalValidationStop {
  const EditForm* form = nullptr;
  FI_BASE* item = nullptr;
  int index = 0;
};

// Runs the walk on a window manager, with finalValidationActive set; status
// gets each status text. 0 when every form passed, -1 at the first failure
// (its message has been shown by the field that rejected, or by the walk
// when the form could not be made); `stop`, when given, says where.
int RunFinalValidation(UI_WINDOW_MANAGER& windowManager,
                       const std::function<void(const std::string&)>& status,
                       FinalValidationStop* stop = nullptr,
                       const EditFormMaker& makeForm = nullptr);

// The same walk without a screen (HEADLESS_FORMS). The messages go to the
// installed field screen.
int RunFinalValidationHeadless(const std::function<void(const std::string&)>& status,
                               FinalValidationStop* stop = nullptr,
                               const EditFormMaker& makeForm = nullptr);

}  // namespace qpt
