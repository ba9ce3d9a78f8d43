#include "forms/unit/unit_rules.h"

#include "fields/field_list.h"
#include "forms/unit/acquisition_rules.h"
#include "forms/unit/cci_setup_rules.h"
#include "forms/unit/conventional_channel_rules.h"
#include "forms/unit/economiser_rules.h"
#include "forms/unit/external_alert_rules.h"
#include "forms/unit/external_call_rules.h"
#include "forms/unit/identity_rules.h"
#include "forms/unit/misc_controls_rules.h"
#include "forms/unit/preset_call_rules.h"
#include "forms/unit/specification_rules.h"
#include "forms/unit/status_label_rules.h"

namespace qpt {

UnitRuleTables UnitFormRules() {
  return {
      SpecificationRules(),       IdentityRules(),      AcquisitionRules(), PresetCallRules(),
      StatusLabelRules(),         ConventionalChannelRules(), EconomiserRules(),
      ExternalCallRules(),        ExternalAlertRules(), MiscControlsRules(), CciSetupRules(),
  };
}

void InstallUnitRules(FIELD_LIST& list) {
  for (std::span<const FormRule> table : UnitFormRules()) AttachFormRules(list, table);
}

}  // namespace qpt
