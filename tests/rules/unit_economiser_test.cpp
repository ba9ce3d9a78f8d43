// Economiser: each timeout lies between 10 seconds and 18 hours; a disabled
// timeout is set to 0 h 0 min 10 s and locked.
#include <array>
#include <vector>

#include "unit_test_support.h"

namespace qpt::test {
namespace {

class Economiser : public UnitRules {
 protected:
  struct Times {
    std::string_view enabled, hours, minutes, seconds;
  };
  static constexpr Times kOn{"econTimeoutWithIgnOnEnabled", "econTimeoutWithIgnOnHrTime",
                             "econTimeoutWithIgnOnMinTime", "econTimeoutWithIgnOnSecTime"};
  static constexpr Times kOff{"econTimeoutWithIgnOffEnabled", "econTimeoutWithIgnOffHrTime",
                              "econTimeoutWithIgnOffMinTime", "econTimeoutWithIgnOffSecTime"};

  void SetTime(const Times& t, std::int32_t h, std::int32_t m, std::int32_t s) {
    SetStored(t.hours, h);
    SetStored(t.minutes, m);
    SetStored(t.seconds, s);
  }
  std::array<std::int32_t, 3> Time(const Times& t) {
    return {Stored(t.hours), Stored(t.minutes), Stored(t.seconds)};
  }
  std::array<bool, 3> TimeLocked(const Times& t) {
    return {Locked(t.hours), Locked(t.minutes), Locked(t.seconds)};
  }
};

TEST_F(Economiser, DisablingSetsTheShortestTimeAndLocksIt) {
  for (const Times& t : {kOn, kOff}) {
    SetTime(t, 2, 30, 15);
    ASSERT_TRUE(Enter(t.enabled, "Disabled")) << t.enabled;
    EXPECT_EQ(Time(t), (std::array<std::int32_t, 3>{0, 0, 10})) << t.enabled;
    EXPECT_EQ(TimeLocked(t), (std::array<bool, 3>{true, true, true})) << t.enabled;
    EXPECT_TRUE(Refreshed(t.seconds)) << t.enabled;

    SetTime(t, 1, 2, 3);  // loaded later, say
    ASSERT_TRUE(Enter(t.enabled, "Enabled")) << t.enabled;
    EXPECT_EQ(Time(t), (std::array<std::int32_t, 3>{1, 2, 3})) << t.enabled << ": values kept";
    EXPECT_EQ(TimeLocked(t), (std::array<bool, 3>{false, false, false})) << t.enabled;
  }
}

TEST_F(Economiser, ChangingOneTimeoutLeavesTheOtherAlone) {
  SetTime(kOff, 3, 0, 0);
  ASSERT_TRUE(Enter(kOn.enabled, "Disabled"));
  EXPECT_EQ(Time(kOff), (std::array<std::int32_t, 3>{3, 0, 0}));
  EXPECT_EQ(TimeLocked(kOff), (std::array<bool, 3>{false, false, false}));
}

// The ignition-on choice is the form's first editor: when the form opens it
// also locks a disabled ignition-off time, without touching its values.
TEST_F(Economiser, OpeningTheFormLocksADisabledIgnitionOffTime) {
  SetChoice(kOff.enabled, "Disabled");
  SetTime(kOff, 0, 5, 0);
  ASSERT_TRUE(BecomeCurrent(kOn.enabled));
  EXPECT_EQ(TimeLocked(kOff), (std::array<bool, 3>{true, true, true}));
  EXPECT_EQ(Time(kOff), (std::array<std::int32_t, 3>{0, 5, 0}));
  EXPECT_EQ(TimeLocked(kOn), (std::array<bool, 3>{false, false, false}));
}

// Only the form opening (the ignition-on choice becoming current) sets the
// ignition-off time's lock state; committing the ignition-on choice does not.
TEST_F(Economiser, IgnitionOffLocksFollowItsChoiceOnlyWhenTheFormOpens) {
  struct Case {
    std::string_view offChoice;
    bool opening;  // else the ignition-on choice is committed by leaving it
    bool lockedBefore, lockedAfter;
  };
  const std::vector<Case> cases = {
      {"Disabled", true, false, true},  {"Enabled", true, true, false},
      {"Disabled", false, false, false}, {"Enabled", false, true, true},
  };
  for (const Case& c : cases) {
    SetChoice(kOff.enabled, c.offChoice);
    for (std::string_view id : {kOff.hours, kOff.minutes, kOff.seconds}) {
      if (c.lockedBefore) {
        screen_.LockElement(Item(id), 0);
      } else {
        screen_.UnlockElement(Item(id), 0);
      }
    }
    const bool accepted = c.opening ? BecomeCurrent(kOn.enabled) : Enter(kOn.enabled, "Enabled");
    ASSERT_TRUE(accepted) << c.offChoice << ": " << Message();
    const std::array<bool, 3> want{c.lockedAfter, c.lockedAfter, c.lockedAfter};
    EXPECT_EQ(TimeLocked(kOff), want) << c.offChoice << (c.opening ? " opening" : " leaving");
  }
}

TEST_F(Economiser, TimeBoundsKeepTheTimeoutBetweenTenSecondsAndEighteenHours) {
  struct Case {
    std::int32_t hours, minutes;
    UnitCommit commit;
  };
  std::vector<Case> cases;
  for (const Times& t : {kOn, kOff}) {
    const std::vector<Case> one = {
        {18, 0, {t.minutes, "0"}},
        {18, 0, {t.minutes, "1", "ERROR! Out of bounds - 1 is greater than 0"}},
        {18, 0, {t.seconds, "1", "ERROR! Out of bounds - 1 is greater than 0"}},
        {17, 0, {t.minutes, "59"}},
        {17, 0, {t.minutes, "60", "ERROR! Out of bounds - 60 is greater than 59"}},
        {0, 0, {t.seconds, "10"}},
        {0, 0, {t.seconds, "9", "ERROR! Out of bounds - 9 is less than 10"}},
        {0, 1, {t.seconds, "0"}},
        {1, 0, {t.seconds, "0"}},
        {0, 1, {t.seconds, "59"}},
        {0, 1, {t.seconds, "60", "ERROR! Out of bounds - 60 is greater than 59"}},
        {0, 0, {t.hours, "19", "ERROR! Out of bounds - 19 is greater than 18"}},
    };
    cases.insert(cases.end(), one.begin(), one.end());
  }
  for (const Case& c : cases) {
    const Times& t = c.commit.field.find("IgnOn") != std::string_view::npos ? kOn : kOff;
    SetTime(t, c.hours, c.minutes, 20);
    ExpectCommit(c.commit);
  }
}

}  // namespace
}  // namespace qpt::test
