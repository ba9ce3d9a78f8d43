#include "forms/configuration_rules.h"

#include "fields/dictionary/dictionary.h"
#include "fields/field_list.h"
#include "forms/network/network_rules.h"
#include "forms/unit/unit_rules.h"

namespace qpt {

void BuildConfiguration(FIELD_LIST& list) {
  SetFields(&list);
  BuildDictionary(list);
  InstallUnitRules(list);
  InstallNetworkRules(list);
  ResetToDefaults(list);
}

}  // namespace qpt
