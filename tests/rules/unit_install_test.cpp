// Attaching the unit rules: every callback reaches its item, and a table
// entry that cannot be attached is reported and skipped.
#include <array>
#include <map>
#include <string>

#include "fields/field_list.h"
#include "fields/dictionary/dictionary.h"
#include "rules/unit/unit_rules.h"
#include "unit_test_support.h"

namespace qpt::test {
namespace {

std::int32_t Seven() { return 7; }
EVENT_CODE Accept() { return 0; }

class InstallRules : public UnitRules {};

TEST_F(InstallRules, DictionaryItemsCarryTheirCallbacks) {
  struct Case {
    std::string_view id;
    std::uint8_t boundFlags;
  };
  const std::array<Case, 6> numbers{{
      {"esn", bound_flag::kDefault},
      {"ownIndNum", bound_flag::kLower | bound_flag::kUpper},
      {"ownGpAdr_ident", bound_flag::kLower},
      {"convChan_accessNum", bound_flag::kDefault | bound_flag::kUpper},
      {"econTimeoutWithIgnOffSecTime", bound_flag::kLower | bound_flag::kUpper},
      {"qSize", 0},
  }};
  for (const Case& c : numbers) EXPECT_EQ(Number(c.id).BoundFlags(), c.boundFlags) << c.id;
  EXPECT_TRUE(Number("ownIndNum").HasRule());
  EXPECT_FALSE(Number("ownGpAdr_ident").HasRule());
  EXPECT_TRUE(Text("presetNum_label").HasCheck());
  EXPECT_FALSE(Text("presetNum_label").HasRule());
  EXPECT_TRUE(Text("statLabels_msg").HasRule());
  EXPECT_EQ(Text("statLabels_msg").StringFlags(), string_flag::kDefaultCallback);
  EXPECT_TRUE(Choice("acqAuthrn_type").HasCheck());
  EXPECT_TRUE(Choice("alertOnAllCalls").HasRule());
  EXPECT_FALSE(Choice("alertOnEmergCalls").HasRule());
}

// The roles of an entry's callbacks, in the order the field dictionary names
// them: default, lower, upper, step, check, rule.
std::string Roles(const FormRule& r) {
  std::string roles;
  const auto add = [&roles](bool present, const char* role) {
    if (!present) return;
    if (!roles.empty()) roles += ", ";
    roles += role;
  };
  add(r.defaultValue != nullptr || r.defaultText != nullptr, "default");
  add(r.lower != nullptr, "lower");
  add(r.upper != nullptr, "upper");
  add(r.step != nullptr, "step");
  add(r.check != nullptr, "check");
  add(r.rule != nullptr, "rule");
  return roles;
}

// Every unit item that carries callbacks, and which: the callbacks column of
// the unit items of the field dictionary. Items not listed carry none.
const std::map<std::string, std::string>& DictionaryCallbacks() {
  static const std::map<std::string, std::string> kColumn = {
      {"esn", "default"},
      {"optBrdType", "rule"},
      {"ownIndNum", "lower, upper, rule"},
      {"ownGpAdr_number", "lower, upper, rule"},
      {"ownGpAdr_ident", "lower"},
      {"numRngForIndCallsLowVal", "lower, upper"},
      {"numRngForIndCallsHighVal", "lower, upper"},
      {"numRngForGpCallsLowVal", "lower, upper"},
      {"numRngForGpCallsHighVal", "lower, upper"},
      {"acqAuthrn_type", "check"},
      {"acqAuthrn_code", "upper"},
      {"nddPrefData_fldLen", "upper"},
      {"nddPrefData_value", "upper"},
      {"homeZone", "upper"},
      {"despButtonCallStr", "check"},
      {"presetNum_num", "default, rule"},
      {"presetNum_label", "check"},
      {"presetNum_callStr", "check"},
      {"statLabels_no", "default, rule"},
      {"statLabels_msg", "default, rule"},
      {"convChan_accessNum", "default, upper, rule"},
      {"convChan_rxFreq", "lower, upper, rule"},
      {"convChan_txFreq", "lower, upper, rule"},
      {"econTimeoutWithIgnOnEnabled", "rule"},
      {"econTimeoutWithIgnOnMinTime", "upper"},
      {"econTimeoutWithIgnOnSecTime", "lower, upper"},
      {"econTimeoutWithIgnOffEnabled", "rule"},
      {"econTimeoutWithIgnOffMinTime", "upper"},
      {"econTimeoutWithIgnOffSecTime", "lower, upper"},
      {"ecrCallStr", "rule"},
      {"sosCalls", "rule"},
      {"sosCallTimeLimit", "rule"},
      {"sosTxTime", "rule"},
      {"sosRxTime", "rule"},
      {"extAlert", "rule"},
      {"alertOnAllCalls", "rule"},
      {"fcnButtonFcn", "rule"},
      {"fcnButtonCallStr", "check"},
      {"pwrUpMsg", "rule"},
      {"xOn", "rule"},
      {"xOff", "rule"},
  };
  return kColumn;
}

TEST_F(InstallRules, UnitFormsGiveExactlyTheDictionarysCallbacks) {
  std::map<std::string, std::string> given;
  for (std::span<const FormRule> table : UnitFormRules()) {
    for (const FormRule& r : table) {
      const std::string id(r.identifier);
      EXPECT_TRUE(given.emplace(id, Roles(r)).second) << id << " is given callbacks twice";
    }
  }
  for (const auto& [id, roles] : DictionaryCallbacks()) {
    const auto it = given.find(id);
    EXPECT_TRUE(it != given.end()) << id << " lacks its callbacks: " << roles;
    if (it != given.end()) {
      EXPECT_EQ(it->second, roles) << id;
    }
  }
  for (const auto& [id, roles] : given) {
    EXPECT_TRUE(DictionaryCallbacks().contains(id)) << id << " takes callbacks it has not: "
                                                    << roles;
  }
}

// A value the dictionary leaves to a callback (its constant is 0) must get
// one, and a constant must not be overridden by one.
TEST_F(InstallRules, DynamicValuesOfTheDictionaryAreTheOnesGivenCallbacks) {
  FIELD_LIST fresh;
  BuildDictionary(fresh);
  std::map<std::string, const FormRule*> given;
  for (std::span<const FormRule> table : UnitFormRules()) {
    for (const FormRule& r : table) given[std::string(r.identifier)] = &r;
  }
  for (FI_BASE& item : fresh) {
    const auto it = given.find(item.Identifier());
    const FormRule* r = it == given.end() ? nullptr : it->second;
    if (FI_INTEGER* number = item.AsInteger()) {
      std::uint8_t attached = 0;
      if (r && r->defaultValue) attached |= bound_flag::kDefault;
      if (r && r->lower) attached |= bound_flag::kLower;
      if (r && r->upper) attached |= bound_flag::kUpper;
      if (r && r->step) attached |= bound_flag::kStep;
      EXPECT_EQ(int{number->BoundFlags()}, int{attached}) << item.Identifier();
    } else if (FI_STRING* text = item.AsString()) {
      const bool dynamic = (text->StringFlags() & string_flag::kDefaultCallback) != 0;
      EXPECT_EQ(dynamic, r != nullptr && r->defaultText != nullptr) << item.Identifier();
    }
    if (item.Identifier() == "xOff") break;  // the last unit item
  }
}

TEST_F(InstallRules, EntriesThatCannotBeAttachedAreReported) {
  const std::array<FormRule, 4> rules{{
      {.identifier = "noSuchField", .rule = nullptr},
      {.identifier = "pwrUpMsg", .lower = Seven},  // a text has no bounds
      {.identifier = "radioType", .defaultValue = Seven},
      {.identifier = "qSize", .upper = Seven, .check = Accept},  // a number has no check
  }};
  EXPECT_EQ(AttachFormRules(list_, rules), 4);
  ASSERT_EQ(screen_.Messages().size(), 4u);
  EXPECT_EQ(screen_.Messages()[0].text,
            "SYSTEM_ERROR! Field noSuchField does not exist for its rules");
  EXPECT_EQ(screen_.Messages()[1].text,
            "SYSTEM_ERROR! Field pwrUpMsg cannot take a numeric callback");
  EXPECT_EQ(screen_.Messages()[3].text, "SYSTEM_ERROR! Field qSize cannot take a check callback");
  // What fits is attached all the same.
  EXPECT_EQ(Number("qSize").GetUpperBound(), 7);
}

TEST_F(InstallRules, InstallingIntoTheDictionaryReportsNothing) {
  FIELD_LIST fresh;
  BuildDictionary(fresh);
  InstallUnitRules(fresh);
  EXPECT_EQ(screen_.Messages().size(), 0u) << Message();
}

}  // namespace
}  // namespace qpt::test
