// The table of the 18 Edit forms, in Edit-menu order: each form's command
// code, its menu text (which is also its title), the access level its menu
// item needs, what makes it, its layout, and whether the final validation
// visits it. The main window's Edit menu, its Edit commands, the final
// validation, the printing of every form and the field reference all read
// this one table.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "forms/form_layout.h"
#include "toolkit/event.h"

namespace qpt {

class EDIT_FORM;
class UI_WINDOW_MANAGER;

// The Edit commands.
enum EditFormCode : EVENT_CODE {
  kFormSpecification = 11000,
  kFormUnitIdentity = 11001,
  kFormAcquisitionData = 11002,
  kFormPresetCalls = 11003,
  kFormStatusLabels = 11004,
  kFormConventionalChannels = 11005,
  kFormEconomiser = 11006,
  kFormExternalCallFacility = 11007,
  kFormExternalAlert = 11008,
  kFormDiallingFacilities = 11009,
  kFormMiscellaneousControls = 11010,
  kFormCciSetup = 11011,
  kFormLookupTable = 11012,
  kFormOwnFleetIdentity = 11013,
  kFormNetworkIdentity = 11014,
  kFormNetworkParameters = 11015,
  kFormHuntParameters = 11016,
  kFormTrunkedChannelBlocks = 11017,
};

using EditFormFactory = std::unique_ptr<EDIT_FORM> (*)();
using EditFormLayout = std::span<const FORM_ELEMENT> (*)();

struct EditForm {
  EditFormCode code;
  const char* menuText;   // the Edit item and the form's title
  std::int16_t level;     // access level the Edit item needs
  EditFormFactory create;
  EditFormLayout layout;  // the table the form is made from
  bool finalValidation;   // visited by the final validation, in table order
};

// All 18, in Edit-menu order.
std::span<const EditForm> EditForms();

// The row of an Edit command, or null when the code is none.
const EditForm* FindEditForm(EVENT_CODE code);

// A new form for an Edit command; null when the code is no Edit command.
std::unique_ptr<EDIT_FORM> CreateEditForm(EVENT_CODE code);

// What the final validation and the printing of every form do with each
// form: make it (with `make`, CreateEditForm when empty), put it on the
// window manager, run `use` on it, take it off and delete it. The result is
// `use`'s. A form that cannot be made, or only in part, is reported in the
// error window ("ERROR! The form "..." could not be made.") and gives -1
// without `use` running.
int VisitEditForm(UI_WINDOW_MANAGER& windowManager, const EditForm& form,
                  const std::function<int(EDIT_FORM&)>& use,
                  const std::function<std::unique_ptr<EDIT_FORM>(EVENT_CODE)>& make = nullptr);

}  // namespace qpt
