#include "forms/unit/economiser_form.h"

#include <array>

#include "forms/edit_forms.h"

namespace qpt {

namespace {

using E = FORM_ELEMENT;

// A timeout's hours, minutes and seconds on one line, each with its unit
// letter; every editor from level 2.
constexpr std::array kLayout{
    E{.kind = E::kField, .text = "econTimeoutWithIgnOnEnabled", .column = 45, .line = 1,
      .width = 0, .help = 37, .level = 2, .prompt = "Economy Timeout With Ignition On",
      .promptColumn = 4},
    E{.kind = E::kField, .text = "econTimeoutWithIgnOnHrTime", .column = 45, .line = 2,
      .width = 2, .help = 37, .level = 2, .prompt = "h", .promptColumn = 49},
    E{.kind = E::kField, .text = "econTimeoutWithIgnOnMinTime", .column = 51, .line = 2,
      .width = 2, .help = 37, .level = 2, .prompt = "m", .promptColumn = 55},
    E{.kind = E::kField, .text = "econTimeoutWithIgnOnSecTime", .column = 57, .line = 2,
      .width = 2, .help = 37, .level = 2, .prompt = "s", .promptColumn = 61},
    E{.kind = E::kField, .text = "econTimeoutWithIgnOffEnabled", .column = 45, .line = 4,
      .width = 0, .help = 38, .level = 2, .prompt = "Economy Timeout With Ignition Off",
      .promptColumn = 4},
    E{.kind = E::kField, .text = "econTimeoutWithIgnOffHrTime", .column = 45, .line = 5,
      .width = 2, .help = 38, .level = 2, .prompt = "h", .promptColumn = 49},
    E{.kind = E::kField, .text = "econTimeoutWithIgnOffMinTime", .column = 51, .line = 5,
      .width = 2, .help = 38, .level = 2, .prompt = "m", .promptColumn = 55},
    E{.kind = E::kField, .text = "econTimeoutWithIgnOffSecTime", .column = 57, .line = 5,
      .width = 2, .help = 38, .level = 2, .prompt = "s", .promptColumn = 61},
    E{.kind = E::kField, .text = "econBckltng", .column = 45, .line = 7, .width = 0, .help = 39,
      .level = 2, .prompt = "Economy Backlighting", .promptColumn = 4},
};

}  // namespace

ECONOMISER_FORM::ECONOMISER_FORM() : EDIT_FORM(kFormEconomiser, kLayout) {}

std::unique_ptr<EDIT_FORM> CreateEconomiserForm() { return std::make_unique<ECONOMISER_FORM>(); }

std::span<const FORM_ELEMENT> EconomiserFormLayout() { return kLayout; }

}  // namespace qpt
