#include "forms/edit_forms.h"

#include <array>

#include "fields/field_screen.h"
#include "forms/edit_form.h"
#include "forms/unit/identity_form.h"
#include "forms/unit/specification_form.h"
#include "toolkit/window_manager.h"

namespace qpt {

namespace {

constexpr std::array<EditForm, 18> kForms{{
    {kFormSpecification, "Specification", 0, CreateSpecificationForm, false},
    {kFormUnitIdentity, "Unit - Identity", 0, CreateIdentityForm, true},
    {kFormAcquisitionData, "Unit - Acquisition Data", 0, nullptr, true},
    {kFormPresetCalls, "Unit - Preset Calls", 0, nullptr, false},
    {kFormStatusLabels, "Unit - Status Labels", 0, nullptr, true},
    {kFormConventionalChannels, "Unit - Conventional Channels", 2, nullptr, true},
    {kFormEconomiser, "Unit - Economiser", 2, nullptr, true},
    {kFormExternalCallFacility, "Unit - External Call Facility", 2, nullptr, false},
    {kFormExternalAlert, "Unit - External Alert", 2, nullptr, false},
    {kFormDiallingFacilities, "Unit - Dialling Facilities", 2, nullptr, false},
    {kFormMiscellaneousControls, "Unit - Miscellaneous Controls", 2, nullptr, false},
    {kFormCciSetup, "Unit - CCI Setup", 0, nullptr, false},
    {kFormLookupTable, "Unit - Lookup Table for 5 Digit Interfleet Calls", 2, nullptr, true},
    {kFormOwnFleetIdentity, "Own Fleet Identity", 0, nullptr, true},
    {kFormNetworkIdentity, "Network - Identity", 4, nullptr, true},
    {kFormNetworkParameters, "Network - Parameters", 4, nullptr, true},
    {kFormHuntParameters, "Network - Hunt Parameters", 4, nullptr, true},
    {kFormTrunkedChannelBlocks, "Network - Trunked Channel Blocks", 4, nullptr, true},
}};

}  // namespace

std::span<const EditForm> EditForms() { return kForms; }

const EditForm* FindEditForm(EVENT_CODE code) {
  for (const EditForm& form : kForms) {
    if (form.code == code) return &form;
  }
  return nullptr;
}

std::unique_ptr<EDIT_FORM> CreateEditForm(EVENT_CODE code) {
  const EditForm* form = FindEditForm(code);
  return form != nullptr && form->create != nullptr ? form->create() : nullptr;
}

int VisitEditForm(UI_WINDOW_MANAGER& windowManager, const EditForm& entry,
                  const std::function<int(EDIT_FORM&)>& use,
                  const std::function<std::unique_ptr<EDIT_FORM>(EVENT_CODE)>& make) {
  std::unique_ptr<EDIT_FORM> form = make ? make(entry.code) : CreateEditForm(entry.code);
  if (form == nullptr || !form->Complete()) {
    ShowFieldError("ERROR! The form \"%s\" could not be made.", entry.menuText);
    return -1;
  }
  windowManager.Add(form.get());
  const int result = use ? use(*form) : 0;
  windowManager.Subtract(form.get());
  return result;
}

}  // namespace qpt
