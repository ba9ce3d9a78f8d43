#include "forms/unit/acquisition_form.h"

#include <array>

#include "forms/edit_forms.h"

namespace qpt {

namespace {

using E = FORM_ELEMENT;
using M = FORM_MEMBER;

constexpr std::array kAuthorisation{
    M{.identifier = "acqAuthrn_type", .column = 2, .width = 0, .help = 22},
    M{.identifier = "acqAuthrn_code", .column = 16, .width = 3, .help = 23},
};

constexpr std::array kNddPreference{
    M{.identifier = "nddPrefData_fldLen", .column = 5, .width = 1, .help = 24},
    M{.identifier = "nddPrefData_priority", .column = 18, .width = 2, .help = 24},
    M{.identifier = "nddPrefData_value", .column = 28, .width = 3, .help = 24},
};

constexpr std::array kLayout{
    E{.kind = E::kTextBlock,
      .text = "Acquisition Authorisation\n(maximum of 8 definitions)\n   Type         Code",
      .column = 4, .line = 1, .width = 28, .height = 3},
    E{.kind = E::kRowGroup, .text = "acqAuthrn", .column = 4, .line = 5, .width = 30,
      .height = 9, .members = kAuthorisation},
    E{.kind = E::kTextBlock,
      .text = "       NDD Preference Data\n    (maximum of 4 definitions)\n"
              "Field Length    Priority    Value",
      .column = 37, .line = 1, .width = 35, .height = 3},
    E{.kind = E::kRowGroup, .text = "nddPrefData", .column = 37, .line = 5, .width = 37,
      .height = 5, .members = kNddPreference},
    E{.kind = E::kField, .text = "homeZone", .column = 24, .line = 15, .width = 3, .help = 25,
      .prompt = "Home Zone", .promptColumn = 5},
};

}  // namespace

ACQUISITION_FORM::ACQUISITION_FORM() : EDIT_FORM(kFormAcquisitionData, kLayout) {}

std::unique_ptr<EDIT_FORM> CreateAcquisitionForm() {
  return std::make_unique<ACQUISITION_FORM>();
}

std::span<const FORM_ELEMENT> AcquisitionFormLayout() { return kLayout; }

}  // namespace qpt
