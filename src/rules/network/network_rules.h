// The callbacks of the six network and fleet forms ("Own Fleet Identity",
// the interfleet lookup table, "Network - Identity", "Network - Parameters",
// "Network - Hunt Parameters", "Network - Trunked Channel Blocks"), attached
// to the items of the field dictionary.
#pragma once

namespace qpt {

class FIELD_LIST;

// Looks every network and fleet item up by identifier and attaches its
// default, bound, step and rule callbacks. Run once after BuildDictionary and
// before the start-up defaults are applied (defaults that come from a
// callback need it attached). An identifier the list lacks is reported as an
// error and skipped.
void InstallNetworkRules(FIELD_LIST& list);

}  // namespace qpt
