#include "rules/configuration.h"

#include "fields/dictionary/dictionary.h"
#include "fields/field_list.h"
#include "rules/network/network_rules.h"
#include "rules/unit/unit_rules.h"

namespace qpt {

void BuildConfiguration(FIELD_LIST& list) {
  SetFields(&list);
  BuildDictionary(list);
  InstallUnitRules(list);
  InstallNetworkRules(list);
  ResetToDefaults(list);
}

}  // namespace qpt
