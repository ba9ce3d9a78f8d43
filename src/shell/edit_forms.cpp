#include "shell/edit_forms.h"

#include "forms/form_window.h"
#include "forms/unit/identity_form.h"
#include "forms/unit/specification_form.h"

namespace qpt {

namespace {

// Each form's factory comes with its layout (forms/unit, forms/network).
constexpr EditFormRow kForms[] = {
    {11000, CreateSpecificationForm},  // Specification
    {11001, CreateIdentityForm},       // Unit - Identity
    {11002, nullptr},  // Unit - Acquisition Data
    {11003, nullptr},  // Unit - Preset Calls
    {11004, nullptr},  // Unit - Status Labels
    {11005, nullptr},  // Unit - Conventional Channels
    {11006, nullptr},  // Unit - Economiser
    {11007, nullptr},  // Unit - External Call Facility
    {11008, nullptr},  // Unit - External Alert
    {11009, nullptr},  // Unit - Dialling Facilities
    {11010, nullptr},  // Unit - Miscellaneous Controls
    {11011, nullptr},  // Unit - CCI Setup
    {11012, nullptr},  // Unit - Lookup Table for 5 Digit Interfleet Calls
    {11013, nullptr},  // Own Fleet Identity
    {11014, nullptr},  // Network - Identity
    {11015, nullptr},  // Network - Parameters
    {11016, nullptr},  // Network - Hunt Parameters
    {11017, nullptr},  // Network - Trunked Channel Blocks
};

}  // namespace

std::span<const EditFormRow> EditFormTable() { return kForms; }

std::unique_ptr<FORM_WINDOW> CreateEditForm(EVENT_CODE code) {
  for (const EditFormRow& row : kForms) {
    if (row.code == code) return row.create != nullptr ? row.create() : nullptr;
  }
  return nullptr;
}

}  // namespace qpt
