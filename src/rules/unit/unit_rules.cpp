#include "rules/unit/unit_rules.h"

#include "fields/field_list.h"
#include "rules/unit/acquisition_rules.h"
#include "rules/unit/cci_setup_rules.h"
#include "rules/unit/conventional_channel_rules.h"
#include "rules/unit/economiser_rules.h"
#include "rules/unit/external_alert_rules.h"
#include "rules/unit/external_call_rules.h"
#include "rules/unit/identity_rules.h"
#include "rules/unit/misc_controls_rules.h"
#include "rules/unit/preset_call_rules.h"
#include "rules/unit/specification_rules.h"
#include "rules/unit/status_label_rules.h"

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
