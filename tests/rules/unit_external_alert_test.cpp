// External alert: nothing but the alert itself can be set while it is
// disabled, and "Alert On All Calls" stands for the seven kinds of calls.
#include <array>
#include <vector>

#include "unit_test_support.h"

namespace qpt::test {
namespace {

constexpr std::array<std::string_view, 4> kSettings{"delayTime", "activeTime", "cadence",
                                                    "alertOnAllCalls"};
constexpr std::array<std::string_view, 7> kKinds{
    "alertOnEmergCalls",  "alertOnSpeechCalls", "alertOnDataCalls", "alertOnIncludeCalls",
    "alertOnStatusCalls", "alertOnGroupCalls",  "alertOnIndCalls"};

class ExternalAlert : public UnitRules {
 protected:
  template <std::size_t N>
  int CountLocked(const std::array<std::string_view, N>& ids) {
    int locked = 0;
    for (std::string_view id : ids) locked += Locked(id) ? 1 : 0;
    return locked;
  }
};

TEST_F(ExternalAlert, DisabledAlertLocksEverythingElseOnTheForm) {
  ASSERT_EQ(Choice("extAlert").GetEnumString(0), "Disabled");
  ASSERT_TRUE(BecomeCurrent("extAlert"));
  EXPECT_EQ(CountLocked(kSettings), 4);
  EXPECT_EQ(CountLocked(kKinds), 7);

  SetChoice("alertOnAllCalls", "Disabled");
  ASSERT_TRUE(Enter("extAlert", "Enabled"));
  EXPECT_EQ(CountLocked(kSettings), 0);
  EXPECT_EQ(CountLocked(kKinds), 0);

  ASSERT_TRUE(Enter("extAlert", "Disabled"));
  EXPECT_EQ(CountLocked(kSettings), 4);
  EXPECT_EQ(CountLocked(kKinds), 7);
}

TEST_F(ExternalAlert, AlertOnAllCallsEnablesAndLocksTheSevenKinds) {
  SetChoice("extAlert", "Enabled");
  for (std::string_view id : kKinds) SetChoice(id, "Disabled");
  ASSERT_TRUE(Enter("alertOnAllCalls", "Enabled"));
  for (std::string_view id : kKinds) {
    EXPECT_EQ(Choice(id).GetEnumString(0), "Enabled") << id;
    EXPECT_EQ(Choice(id).GetEnumCode(0), 1) << id;
    EXPECT_TRUE(Locked(id)) << id;
    EXPECT_TRUE(Refreshed(id)) << id;
  }

  SetChoice("alertOnSpeechCalls", "Disabled");  // as a file might hold it
  ASSERT_TRUE(Enter("alertOnAllCalls", "Disabled"));
  EXPECT_EQ(CountLocked(kKinds), 0);
  EXPECT_EQ(Choice("alertOnSpeechCalls").GetEnumString(0), "Disabled") << "values kept";
  EXPECT_EQ(Choice("alertOnEmergCalls").GetEnumString(0), "Enabled") << "values kept";
}

// Enabling the alert while "Alert On All Calls" stands for every kind keeps
// the seven kinds locked, as that choice's own rule has them.
TEST_F(ExternalAlert, EnablingTheAlertKeepsTheKindsLockedUnderAlertOnAllCalls) {
  ASSERT_EQ(Choice("alertOnAllCalls").GetEnumString(0), "Enabled");
  ASSERT_TRUE(Enter("extAlert", "Enabled"));
  EXPECT_EQ(CountLocked(kSettings), 0);
  EXPECT_EQ(CountLocked(kKinds), 7);
}

}  // namespace
}  // namespace qpt::test
