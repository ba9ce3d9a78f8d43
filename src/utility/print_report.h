// The print-all of the forms without a screen, as one text: a service
// report of a configuration, each form's print file after the other.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "forms/final_validation.h"

namespace qpt {

struct EditForm;

struct FORMS_REPORT {
  std::string text;                    // the print files, a form feed between two
  std::vector<const EditForm*> printed;  // the forms in it, in order
  bool noFile = false;     // a temporary file could not be made (the report stops there)
  bool notMade = false;    // a form could not be made (its message was shown)
};

// Makes each form of `forms` on a screen of its own (HEADLESS_FORMS) and
// prints it, in order. The report is whole when neither flag is set.
FORMS_REPORT MakeFormsReport(std::span<const EditForm* const> forms,
                             const EditFormMaker& makeForm = nullptr);

}  // namespace qpt
