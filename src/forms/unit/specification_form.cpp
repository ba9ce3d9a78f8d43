#include "forms/unit/specification_form.h"

#include <array>

#include "forms/edit_forms.h"

namespace qpt {

namespace {

using E = FORM_ELEMENT;

// Level 8 is above every user level: those fields only show.
constexpr std::array kLayout{
    E{.kind = E::kField, .text = "radioType", .column = 31, .line = 1, .width = 0, .help = 7,
      .level = 4, .prompt = "Radio Type", .promptColumn = 4},
    E{.kind = E::kPrompt, .text = "ESN", .column = 4, .line = 3, .width = 3},
    E{.kind = E::kField, .text = "manfCode", .column = 31, .line = 4, .width = 3, .help = 8,
      .level = 8, .prompt = "Manufacturer's Code", .promptColumn = 6},
    E{.kind = E::kField, .text = "modelCode", .column = 31, .line = 5, .width = 2, .help = 9,
      .level = 8, .prompt = "Model Code", .promptColumn = 6},
    E{.kind = E::kField, .text = "esn", .column = 31, .line = 6, .width = 6, .help = 10,
      .level = 8, .prompt = "Serial Number", .promptColumn = 6},
    E{.kind = E::kField, .text = "chassisSrlNum", .column = 31, .line = 8, .width = 8,
      .help = 11, .level = 8, .prompt = "Chassis Serial Number", .promptColumn = 4},
    E{.kind = E::kField, .text = "optBrdType", .column = 31, .line = 12, .width = 0, .help = 86,
      .level = 2, .prompt = "Option Board Type", .promptColumn = 4},
};

}  // namespace

SPECIFICATION_FORM::SPECIFICATION_FORM()
    : EDIT_FORM(kFormSpecification, kLayout) {}

std::unique_ptr<EDIT_FORM> CreateSpecificationForm() {
  return std::make_unique<SPECIFICATION_FORM>();
}

std::span<const FORM_ELEMENT> SpecificationFormLayout() { return kLayout; }

}  // namespace qpt
