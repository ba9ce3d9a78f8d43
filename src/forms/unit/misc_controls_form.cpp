#include "forms/unit/misc_controls_form.h"

#include <array>

#include "forms/edit_forms.h"

namespace qpt {

namespace {

using E = FORM_ELEMENT;

// Prompts at column 4, editors at column 40, every editor from level 2;
// choice lists but where a width is given.
constexpr E Line(const char* id, int line, std::int16_t help, const char* prompt,
                 int width = 0) {
  return E{.kind = E::kField, .text = id, .column = 40, .line = line, .width = width,
           .help = help, .level = 2, .prompt = prompt, .promptColumn = 4};
}

constexpr std::array kLayout{
    Line("fcnButtonFcn", 1, 74, "FCN Button Function"),
    Line("fcnButtonOpn", 2, 75, "FCN Button Operation"),
    Line("fcnButtonCallStr", 3, 76, "FCN Button Call String", 31),
    Line("normBckltngLevel", 5, 77, "Normal Backlighting Level"),
    Line("callbackFclty", 7, 78, "Callback Facility"),
    Line("toneSet", 9, 79, "Tone Set"),
    Line("defToneLvl", 10, 80, "Default Tone Level"),
    Line("keypressConfTones", 11, 81, "Keypress Confidence Tones"),
    Line("pwrUpMsg", 13, 82, "Power-up Message", 24),
    Line("testModeOnPwrUp", 14, 83, "Test Mode on Power-up"),
    Line("valueOfInfoInRqr", 16, 84, "Value of INFO in RQR", 5),
    Line("pttInitCall", 18, 85, "PTT Initiation of Call"),
};

}  // namespace

MISC_CONTROLS_FORM::MISC_CONTROLS_FORM() : EDIT_FORM(kFormMiscellaneousControls, kLayout) {}

std::unique_ptr<EDIT_FORM> CreateMiscControlsForm() {
  return std::make_unique<MISC_CONTROLS_FORM>();
}

std::span<const FORM_ELEMENT> MiscControlsFormLayout() { return kLayout; }

}  // namespace qpt
