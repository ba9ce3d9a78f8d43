#include "forms/network/network_rules.h"

#include <array>
#include <span>

#include "forms/network/channel_block_rules.h"
#include "forms/network/fleet_identity_rules.h"
#include "forms/network/hunt_parameters_rules.h"
#include "forms/network/lookup_table_rules.h"
#include "forms/network/network_identity_rules.h"
#include "forms/network/network_parameters_rules.h"
#include "forms/unit/unit_rules.h"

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
