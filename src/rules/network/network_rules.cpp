#include "rules/network/network_rules.h"

#include <array>
#include <span>

#include "rules/network/channel_block_rules.h"
#include "rules/network/fleet_identity_rules.h"
#include "rules/network/hunt_parameters_rules.h"
#include "rules/network/lookup_table_rules.h"
#include "rules/network/network_identity_rules.h"
#include "rules/network/network_parameters_rules.h"
#include "rules/form_rules.h"

namespace qpt {

void InstallNetworkRules(FIELD_LIST& list) {
  using Table = std::span<const FormRule> (*)();
  static constexpr std::array<Table, 6> kForms{
      FleetIdentityRules,     LookupTableRules,    NetworkIdentityRules,
      NetworkParametersRules, HuntParametersRules, ChannelBlockRules,
  };
  for (Table form : kForms) AttachFormRules(list, form());
}

}  // namespace qpt
