// The final validation before data is saved or programmed: the main forms
// one after the other, each made, put on the screen, validated field by
// field and taken down, until one rejects a value. One walk for the main
// window's Save and Program and for the batch commands.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "toolkit/event.h"

namespace qpt {

class FORM_WINDOW;
class UI_WINDOW_MANAGER;

// Makes the Edit form of a command (11000-11017), or null when that form is
// not built yet.
using EditFormMaker = std::function<std::unique_ptr<FORM_WINDOW>(EVENT_CODE command)>;

// The Edit commands of the forms validated, in order.
std::span<const EVENT_CODE> FinalValidationForms();

// The status texts shown on the way.
inline constexpr const char* kFinalValidationInitiated = "Final Validation Initiated";
inline constexpr const char* kFinalValidationEnded = "Final Validation Ended";
inline constexpr const char* kFinalValidationFailed = "Final Validation Error - Mapping aborted";
inline constexpr const char* kFinalValidationPassed = "Final Validation Finished - Mapping now";

// Runs the walk on a window manager, with finalValidationActive set; status
// gets each status text. 0 when every form passed, -1 at the first failure
// (its message has been shown by the field that rejected).
int RunFinalValidation(UI_WINDOW_MANAGER& windowManager, const EditFormMaker& makeForm,
                       const std::function<void(const std::string&)>& status);

// The same walk without a screen: a headless display, event manager and
// window manager of its own. The messages go to the installed field screen.
int RunFinalValidationHeadless(const EditFormMaker& makeForm,
                               const std::function<void(const std::string&)>& status);

}  // namespace qpt
