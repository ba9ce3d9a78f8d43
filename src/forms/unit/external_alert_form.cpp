#include "forms/unit/external_alert_form.h"

#include <array>

#include "forms/edit_forms.h"

namespace qpt {

namespace {

using E = FORM_ELEMENT;

// Prompts at column 6, editors at column 36, units at column 42; every
// editor from level 2.
constexpr E Line(const char* id, int line, int width, std::int16_t help, const char* prompt,
                 const char* unit = nullptr) {
  return E{.kind = E::kField, .text = id, .column = 36, .line = line, .width = width,
           .help = help, .level = 2, .prompt = prompt, .promptColumn = 6, .prompt2 = unit,
           .prompt2Column = 42};
}

constexpr std::array kLayout{
    Line("extAlert", 1, 0, 46, "External Alert"),
    Line("delayTime", 3, 2, 47, "Delay Time", "sec"),
    Line("activeTime", 4, 2, 48, "Active Time", "sec"),
    Line("cadence", 6, 0, 172, "Cadence"),
    Line("alertOnAllCalls", 8, 0, 50, "Alert On All Calls"),
    E{.kind = E::kPrompt, .text = "or", .column = 7, .line = 9, .width = 4},
    Line("alertOnEmergCalls", 10, 0, 51, "Alert On Emergency Calls"),
    Line("alertOnSpeechCalls", 11, 0, 52, "Alert On Speech Calls"),
    Line("alertOnDataCalls", 12, 0, 53, "Alert On Data Calls"),
    Line("alertOnIncludeCalls", 13, 0, 54, "Alert On Include Calls"),
    Line("alertOnStatusCalls", 14, 0, 55, "Alert On Status Calls"),
    Line("alertOnGroupCalls", 15, 0, 56, "Alert On Group Calls"),
    Line("alertOnIndCalls", 16, 0, 57, "Alert On Individual Calls"),
};

}  // namespace

EXTERNAL_ALERT_FORM::EXTERNAL_ALERT_FORM() : EDIT_FORM(kFormExternalAlert, kLayout) {}

std::unique_ptr<EDIT_FORM> CreateExternalAlertForm() {
  return std::make_unique<EXTERNAL_ALERT_FORM>();
}

std::span<const FORM_ELEMENT> ExternalAlertFormLayout() { return kLayout; }

}  // namespace qpt
