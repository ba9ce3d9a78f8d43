#include "forms/edit_forms.h"

#include <array>

#include "fields/field_screen.h"
#include "forms/edit_form.h"
#include "forms/network/channel_block_form.h"
#include "forms/network/fleet_identity_form.h"
#include "forms/network/hunt_parameters_form.h"
#include "forms/network/lookup_table_form.h"
#include "forms/network/network_identity_form.h"
#include "forms/network/network_parameters_form.h"
#include "forms/unit/acquisition_form.h"
#include "forms/unit/cci_setup_form.h"
#include "forms/unit/conventional_channel_form.h"
#include "forms/unit/dialling_facilities_form.h"
#include "forms/unit/economiser_form.h"
#include "forms/unit/external_alert_form.h"
#include "forms/unit/external_call_form.h"
#include "forms/unit/identity_form.h"
#include "forms/unit/misc_controls_form.h"
#include "forms/unit/preset_call_form.h"
#include "forms/unit/specification_form.h"
#include "forms/unit/status_label_form.h"
#include "toolkit/window_manager.h"

namespace qpt {

namespace {

// code, menu text and title, level, factory, layout, visited by the final
// validation
constexpr std::array<EditForm, 18> kForms{{
    {kFormSpecification, "Specification", 0,
     CreateSpecificationForm, SpecificationFormLayout, false},
    {kFormUnitIdentity, "Unit - Identity", 0, CreateIdentityForm, IdentityFormLayout, true},
    {kFormAcquisitionData, "Unit - Acquisition Data", 0,
     CreateAcquisitionForm, AcquisitionFormLayout, true},
    {kFormPresetCalls, "Unit - Preset Calls", 0, CreatePresetCallForm, PresetCallFormLayout, false},
    {kFormStatusLabels, "Unit - Status Labels", 0,
     CreateStatusLabelForm, StatusLabelFormLayout, true},
    {kFormConventionalChannels, "Unit - Conventional Channels", 2,
     CreateConventionalChannelForm, ConventionalChannelFormLayout, true},
    {kFormEconomiser, "Unit - Economiser", 2, CreateEconomiserForm, EconomiserFormLayout, true},
    {kFormExternalCallFacility, "Unit - External Call Facility", 2,
     CreateExternalCallForm, ExternalCallFormLayout, false},
    {kFormExternalAlert, "Unit - External Alert", 2,
     CreateExternalAlertForm, ExternalAlertFormLayout, false},
    {kFormDiallingFacilities, "Unit - Dialling Facilities", 2,
     CreateDiallingFacilitiesForm, DiallingFacilitiesFormLayout, false},
    {kFormMiscellaneousControls, "Unit - Miscellaneous Controls", 2,
     CreateMiscControlsForm, MiscControlsFormLayout, false},
    {kFormCciSetup, "Unit - CCI Setup", 0, CreateCciSetupForm, CciSetupFormLayout, false},
    {kFormLookupTable, "Unit - Lookup Table for 5 Digit Interfleet Calls", 2,
     CreateLookupTableForm, LookupTableFormLayout, true},
    {kFormOwnFleetIdentity, "Own Fleet Identity", 0,
     CreateFleetIdentityForm, FleetIdentityFormLayout, true},
    {kFormNetworkIdentity, "Network - Identity", 4,
     CreateNetworkIdentityForm, NetworkIdentityFormLayout, true},
    {kFormNetworkParameters, "Network - Parameters", 4,
     CreateNetworkParametersForm, NetworkParametersFormLayout, true},
    {kFormHuntParameters, "Network - Hunt Parameters", 4,
     CreateHuntParametersForm, HuntParametersFormLayout, true},
    {kFormTrunkedChannelBlocks, "Network - Trunked Channel Blocks", 4,
     CreateChannelBlockForm, ChannelBlockFormLayout, true},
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
