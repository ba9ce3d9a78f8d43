// Attaching the unit rules: every callback reaches its item, and a table
// entry that cannot be attached is reported and skipped.
#include <array>

#include "fields/field_list.h"
#include "unit_test_support.h"

namespace qpt::test {
namespace {

std::int32_t Seven() { return 7; }
EventCode Accept() { return 0; }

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
