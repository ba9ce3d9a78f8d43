#include "forms/unit/dialling_facilities_form.h"

#include <array>

#include "forms/edit_forms.h"

namespace qpt {

namespace {

using E = FORM_ELEMENT;

// Prompts at column 4, editors at column 40; choice lists but for the limit.
constexpr E Line(const char* id, int line, std::int16_t help, int level, const char* prompt,
                 int width = 0) {
  return E{.kind = E::kField, .text = id, .column = 40, .line = line, .width = width,
           .help = help, .level = level, .prompt = prompt, .promptColumn = 4};
}

constexpr std::array kLayout{
    Line("pabxCalls", 0, 58, 2, "PABX Calls"),
    Line("pstnCalls", 1, 59, 2, "PSTN Calls"),
    Line("interfleetCalls", 2, 60, 2, "Interfleet Calls"),
    Line("interfleetGpCalls", 3, 61, 2, "Interfleet Group Calls"),
    Line("alliCalls", 4, 62, 4, "ALLI Calls"),
    Line("ntOpServCalls", 5, 63, 4, "Network Operator Service Calls"),
    Line("abbrevDial", 7, 64, 2, "Abbreviated Dialling"),
    Line("abbrevDiallingLmt", 8, 65, 2, "Abbreviated Dialling Limit", 2),
    Line("techAccess", 10, 66, 6, "Technician Calls"),
    Line("statusCalls", 12, 67, 2, "Status Calls"),
    Line("dataCalls", 13, 68, 2, "Data Calls"),
    Line("divertOwnCalls", 15, 69, 2, "Divert Own Calls"),
    Line("divertThirdPartyCalls", 16, 70, 4, "Divert Third Party Calls"),
    Line("qIncomingCalls", 18, 71, 2, "Queue Incoming Calls"),
    Line("dontDisturb", 19, 72, 2, "Don't Disturb"),
    Line("drctDespCalls", 20, 73, 2, "Direct Despatcher Calls"),
};

}  // namespace

DIALLING_FACILITIES_FORM::DIALLING_FACILITIES_FORM()
    : EDIT_FORM(kFormDiallingFacilities, kLayout) {}

std::unique_ptr<EDIT_FORM> CreateDiallingFacilitiesForm() {
  return std::make_unique<DIALLING_FACILITIES_FORM>();
}

std::span<const FORM_ELEMENT> DiallingFacilitiesFormLayout() { return kLayout; }

}  // namespace qpt
