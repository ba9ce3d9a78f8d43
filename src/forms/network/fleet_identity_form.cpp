#include "forms/network/fleet_identity_form.h"

#include <array>

#include "forms/edit_forms.h"

namespace qpt {

namespace {

using E = FORM_ELEMENT;

// Prompts at column 4, editors at column 43, units at column 51; every
// editor from level 0.
constexpr E Line(const char* id, int line, int width, std::int16_t help, const char* prompt,
                 const char* unit = nullptr) {
  return E{.kind = E::kField, .text = id, .column = 43, .line = line, .width = width,
           .help = help, .prompt = prompt, .promptColumn = 4, .prompt2 = unit,
           .prompt2Column = 51};
}

constexpr std::array kLayout{
    Line("ftNumPref", 0, 3, 93, "Fleet Number Prefix"),
    Line("ftIndNum", 2, 4, 160, "Fleet Individual Number"),
    Line("highIndNumInFt", 3, 3, 161, "Highest Individual Number in Fleet"),
    Line("ftGpNum", 5, 4, 96, "Fleet Group Number"),
    Line("highGpNumInFt", 6, 3, 97, "Highest Group Number in Fleet"),
    Line("primeDespNum", 8, 3, 98, "Prime Despatcher Number ('*0')"),
    E{.kind = E::kPrompt, .text = "Number or  Prefix/Ident (MPT1327)", .column = 40, .line = 10,
      .width = 36},
    Line("primeEmergAdrNumber", 11, 3, 99, "Prime Emergency Address ('*9')"),
    E{.kind = E::kField, .text = "primeEmergAdrPrefix", .column = 54, .line = 11, .width = 3,
      .help = 100},
    E{.kind = E::kField, .text = "primeEmergAdrIdent", .column = 61, .line = 11, .width = 4,
      .help = 101, .prompt = "/", .promptColumn = 59},
    Line("diallingScheme", 13, 0, 102, "Dialling Scheme"),
    Line("foacsu", 15, 0, 103, "Full Off Air Call Set Up"),
    Line("defCallTimeLimit", 17, 3, 104, "Default Call Time Limit", "sec"),
    Line("defEmergCallTimeLimit", 18, 3, 105, "Default Emergency Call Time Limit", "sec"),
    Line("tu", 19, 3, 142, "Data Call Time Limit", "sec"),
    Line("callTimeCountup", 20, 0, 106, "Call Timer Count-up"),
};

}  // namespace

FLEET_IDENTITY_FORM::FLEET_IDENTITY_FORM() : EDIT_FORM(kFormOwnFleetIdentity, kLayout) {}

std::unique_ptr<EDIT_FORM> CreateFleetIdentityForm() {
  return std::make_unique<FLEET_IDENTITY_FORM>();
}

std::span<const FORM_ELEMENT> FleetIdentityFormLayout() { return kLayout; }

}  // namespace qpt
