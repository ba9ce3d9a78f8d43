// InstallNetworkRules attaches to each network and fleet item exactly the
// callbacks its form gives it, and they hold during final validation.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "fields/field_types.h"
#include "rules/network/network_rules.h"
#include "rules_fixture.h"

namespace qpt::test {
namespace {

using NetworkRulesInstall = RulesFixture;

constexpr std::uint8_t kL = bound_flag::kLower;
constexpr std::uint8_t kU = bound_flag::kUpper;
constexpr std::uint8_t kS = bound_flag::kStep;
constexpr std::uint8_t kD = bound_flag::kDefault;

struct Attached {
  std::string_view id;
  std::uint8_t bounds;  // bound_flag bits from callbacks (numbers only)
  bool rule;
};

TEST_F(NetworkRulesInstall, EveryItemGetsTheCallbacksOfItsForm) {
  const std::vector<Attached> items = {
      {"lookupTable_numPref", 0, true},
      {"lookupTable_ftNum", 0, true},
      {"lookupTable_ftType", 0, true},
      {"lookupTable_highestNumInFt", kL | kU, true},
      {"lookupTable_accessStr", 0, false},
      {"ftNumPref", 0, true},
      {"ftIndNum", 0, false},
      {"highIndNumInFt", kL | kU, false},
      {"ftGpNum", kL | kU, true},
      {"highGpNumInFt", kL | kU, false},
      {"primeDespNum", kL | kU, false},
      {"primeEmergAdrNumber", kL | kU, true},
      {"primeEmergAdrPrefix", 0, false},
      {"primeEmergAdrIdent", kL, false},
      {"diallingScheme", 0, false},
      {"defCallTimeLimit", kL | kU | kS, false},
      {"defEmergCallTimeLimit", kL | kU | kS, false},
      {"tu", 0, false},
      {"foacsu", 0, false},
      {"callTimeCountup", 0, false},
      {"ntType", 0, false},
      {"ntIdentCode", kU, false},
      {"areaFldLen", kU, false},
      {"zoneFldLen", kU, false},
      {"silFldLen", kL | kU, false},
      {"numPresselOnMsg", 0, false},
      {"numPresselOffMsg", 0, false},
      {"nc1C", 0, false},
      {"nc1T", 0, false},
      {"nc2C", 0, false},
      {"nc2T", 0, false},
      {"nvC", 0, false},
      {"nvT", 0, false},
      {"nx1C", kU, false},
      {"nx1T", kU, false},
      {"nx2C", kU, false},
      {"nx2T", kU, false},
      {"nz1", 0, false},
      {"nz2", 0, false},
      {"nt", 0, false},
      {"nd1", 0, false},
      {"nd2", 0, false},
      {"nw", 0, false},
      {"ni", 0, false},
      {"ne", 0, false},
      {"nr", 0, false},
      {"tc", 0, false},
      {"td", 0, false},
      {"tj", 0, false},
      {"tn", 0, false},
      {"ts", 0, false},
      {"tt", 0, false},
      {"ta", 0, false},
      {"tb", 0, false},
      {"tp", 0, false},
      {"tw", 0, false},
      {"ti", 0, false},
      {"revalHunt", 0, true},
      {"revalSmplIntvlMin", kL | kU, false},
      {"revalSmplIntvlSec", kL | kU, false},
      {"compHunt", 0, false},
      {"normHuntChan_chan", kL | kU, false},
      {"normHuntChan_cont", 0, false},
      {"nonApplChanNum_from", kL | kU, false},
      {"nonApplChanNum_to", kL | kU, false},
      {"trunkChanBlk_chanStart", kD | kL | kU, true},
      {"trunkChanBlk_chanStop", kL | kU, true},
      {"trunkChanBlk_rxFreq", kL | kU, true},
      {"trunkChanBlk_rxSpacing", kL | kU | kS, true},
      {"trunkChanBlk_txFreq", kL | kU, true},
      {"trunkChanBlk_txSpacing", kL | kU | kS, true},
      {"trunkChanBlk_txPower", 0, false},
  };
  // The table names every item of these forms, from the lookup table to the
  // last block member, so a callback on an item left out cannot slip by.
  bool inForms = false;
  for (const FI_BASE& item : list_) {
    inForms = inForms || item.Identifier() == "lookupTable";
    if (!inForms || item.IsArray()) continue;
    const bool listed = std::any_of(items.begin(), items.end(),
                                    [&](const Attached& a) { return a.id == item.Identifier(); });
    EXPECT_TRUE(listed) << item.Identifier() << " is missing from the table";
    if (item.Identifier() == "trunkChanBlk_txPower") break;
  }
  ASSERT_TRUE(inForms);
  for (const Attached& a : items) {
    FI_BASE& item = Item(a.id);
    if (FI_INTEGER* n = item.AsInteger()) {
      EXPECT_EQ(n->BoundFlags(), a.bounds) << a.id;
      EXPECT_EQ(n->HasRule(), a.rule) << a.id;
    } else if (FI_CHOICE* c = item.AsChoice()) {
      EXPECT_EQ(c->HasRule(), a.rule) << a.id;
      EXPECT_FALSE(c->HasCheck()) << a.id;
    } else if (FI_STRING* s = item.AsString()) {
      EXPECT_EQ(s->HasRule(), a.rule) << a.id;
      EXPECT_FALSE(s->HasCheck()) << a.id;
    }
  }
}

TEST_F(NetworkRulesInstall, CallbackBoundsHoldDuringFinalValidation) {
  // Final validation skips only constant bounds of 0; these come from rules.
  finalValidationActive = 1;
  for (const RuleCommit& c : std::vector<RuleCommit>{
           {"highIndNumInFt", "95", "ERROR! Out of bounds - 95 is greater than 89"},
           {"defCallTimeLimit", "330", "ERROR! Out of bounds - 330 is not a multiple of 60"},
           {"silFldLen", "2", "ERROR! Out of bounds - 2 is less than 3"},
           {"trunkChanBlk_rxFreq", "100",
            "ERROR! Out of bounds - 100.00000 is less than 136.00000"},
       }) {
    ExpectRuleCommit(c);
  }
}

TEST_F(NetworkRulesInstall, StartUpBlockStartComesFromItsDefaultRule) {
  // The dictionary's constant is 0; the rule gives the only block channel 1.
  EXPECT_EQ(Number("trunkChanBlk_chanStart").Constants().defaultValue, 0);
  EXPECT_EQ(Stored("trunkChanBlk_chanStart"), 1);
}

}  // namespace
}  // namespace qpt::test
