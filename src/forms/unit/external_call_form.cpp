#include "forms/unit/external_call_form.h"

#include <array>

#include "forms/edit_forms.h"

namespace qpt {

namespace {

using E = FORM_ELEMENT;

// Prompts at column 4, editors at column 30.
constexpr E Line(const char* id, int line, int width, std::int16_t help, int level,
                 const char* prompt) {
  return E{.kind = E::kField, .text = id, .column = 30, .line = line, .width = width,
           .help = help, .level = level, .prompt = prompt, .promptColumn = 4};
}

constexpr std::array kLayout{
    Line("ecrCallStr", 1, 31, 40, 2, "ECR Call String"),
    Line("sosCalls", 3, 0, 41, 0, "SOS Calls (Silent)"),
    Line("numOfRetries", 5, 3, 42, 2, "Number of SOS Retries"),
    Line("sosCallTimeLimit", 7, 3, 43, 2, "SOS Call Time limit"),
    Line("sosTxTime", 8, 3, 44, 2, "SOS Tx Time"),
    Line("sosRxTime", 9, 3, 45, 2, "SOS Rx Time"),
};

}  // namespace

EXTERNAL_CALL_FORM::EXTERNAL_CALL_FORM() : EDIT_FORM(kFormExternalCallFacility, kLayout) {}

std::unique_ptr<EDIT_FORM> CreateExternalCallForm() {
  return std::make_unique<EXTERNAL_CALL_FORM>();
}

std::span<const FORM_ELEMENT> ExternalCallFormLayout() { return kLayout; }

}  // namespace qpt
