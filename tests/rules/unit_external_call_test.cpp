// External call facility: the ECR call string, the SOS call that needs it,
// and a call time limit that covers the transmit and receive times.
#include <array>
#include <vector>

#include "rules/unit/external_call_rules.h"
#include "unit_test_support.h"

namespace qpt::test {
namespace {

constexpr std::array<std::string_view, 4> kSosDetails{"numOfRetries", "sosCallTimeLimit",
                                                      "sosTxTime", "sosRxTime"};

class ExternalCall : public UnitRules {
 protected:
  int LockedDetails() {
    int locked = 0;
    for (std::string_view id : kSosDetails) locked += Locked(id) ? 1 : 0;
    return locked;
  }
};

TEST_F(ExternalCall, EcrCallString) {
  const std::vector<UnitCommit> cases = {
      {"ecrCallStr", "0123*#"},
      {"ecrCallStr", "12A", kEcrCallStringMessage},
      {"ecrCallStr", "1 2", kEcrCallStringMessage},
      {"ecrCallStr", ""},
  };
  for (const UnitCommit& c : cases) ExpectCommit(c);
}

TEST_F(ExternalCall, OpeningWithoutAnEcrStringLocksTheSosCall) {
  ASSERT_EQ(Text("ecrCallStr").GetValue(0), "");
  ASSERT_TRUE(BecomeCurrent("ecrCallStr"));
  EXPECT_TRUE(Locked("sosCalls"));
  EXPECT_EQ(LockedDetails(), 4);

  ASSERT_TRUE(Enter("ecrCallStr", "999"));
  EXPECT_FALSE(Locked("sosCalls"));
  EXPECT_EQ(LockedDetails(), 0);
}

TEST_F(ExternalCall, DisabledSosCallLocksItsDetailsButNotItself) {
  SetChoice("sosCalls", "Disabled");
  ASSERT_TRUE(Enter("ecrCallStr", "999"));
  EXPECT_FALSE(Locked("sosCalls"));
  EXPECT_EQ(LockedDetails(), 4);

  ASSERT_TRUE(Enter("sosCalls", "Enabled"));
  EXPECT_EQ(LockedDetails(), 0);
  ASSERT_TRUE(Enter("sosCalls", "Disabled"));
  EXPECT_EQ(LockedDetails(), 4);
}

// The SOS choice itself is locked only by an empty string and unlocked only
// by a string with SOS calls enabled; a string with SOS calls disabled leaves
// it as it was (its four details locked).
TEST_F(ExternalCall, EcrStringSetsTheSosLocksByItsContent) {
  struct Case {
    std::string_view sos;     // choice of `sosCalls`
    bool sosLockedBefore;
    std::string_view ecr;     // committed
    bool sosLocked;
    int detailsLocked;
  };
  const std::vector<Case> cases = {
      {"Enabled", false, "", true, 4},   {"Disabled", false, "", true, 4},
      {"Enabled", true, "999", false, 0}, {"Enabled", false, "999", false, 0},
      {"Disabled", true, "999", true, 4}, {"Disabled", false, "999", false, 4},
  };
  for (const Case& c : cases) {
    SetChoice("sosCalls", c.sos);
    if (c.sosLockedBefore) {
      screen_.LockElement(Item("sosCalls"), 0);
    } else {
      screen_.UnlockElement(Item("sosCalls"), 0);
    }
    for (std::string_view id : kSosDetails) screen_.UnlockElement(Item(id), 0);
    const std::string where = std::string(c.sos) + (c.sosLockedBefore ? " locked, \"" : ", \"") +
                              std::string(c.ecr) + "\"";
    ASSERT_TRUE(Enter("ecrCallStr", c.ecr)) << where << ": " << Message();
    EXPECT_EQ(Locked("sosCalls"), c.sosLocked) << where;
    EXPECT_EQ(LockedDetails(), c.detailsLocked) << where;
  }
}

// A refused string brings the previous one back, and with it its locks.
TEST_F(ExternalCall, RefusedEcrStringKeepsTheLocksOfThePreviousString) {
  ASSERT_TRUE(BecomeCurrent("ecrCallStr"));
  ASSERT_EQ(LockedDetails(), 4);
  EXPECT_FALSE(Enter("ecrCallStr", "12A"));
  EXPECT_EQ(Text("ecrCallStr").GetValue(0), "");
  EXPECT_TRUE(Locked("sosCalls"));
  EXPECT_EQ(LockedDetails(), 4);
}

TEST_F(ExternalCall, CallTimeLimitCoversTransmitAndReceiveTimes) {
  struct Case {
    std::int32_t limit, tx, rx;  // set before the commit
    UnitCommit commit;
  };
  const std::vector<Case> cases = {
      {20, 8, 7, {"sosCallTimeLimit", "20"}},
      {20, 8, 7, {"sosCallTimeLimit", "15"}},
      {20, 8, 7, {"sosCallTimeLimit", "14", kCallTimeLimitMessage}},
      {20, 8, 7, {"sosCallTimeLimit", "14", {}, 0, {}, S_FOCUS_LOST}},
      {20, 8, 7, {"sosTxTime", "13"}},
      {20, 8, 7, {"sosTxTime", "14", kTxRxTimeMessage}},
      {20, 8, 7, {"sosRxTime", "13", kTxRxTimeMessage}},
      {20, 8, 7, {"sosRxTime", "12"}},
      {20, 8, 7, {"sosCallTimeLimit", "9", "ERROR! Out of bounds - 9 is less than 10"}},
      {120, 60, 60, {"sosCallTimeLimit", "120"}},
  };
  for (const Case& c : cases) {
    SetStored("sosCallTimeLimit", c.limit);
    SetStored("sosTxTime", c.tx);
    SetStored("sosRxTime", c.rx);
    ExpectCommit(c.commit);
  }
}

// The time rules run when an editor becomes current as well, as when the
// user moves onto the field.
TEST_F(ExternalCall, TimesOutOfStepAreRefusedWhenTheirEditorBecomesCurrent) {
  SetStored("sosCallTimeLimit", 10);
  SetStored("sosTxTime", 8);
  SetStored("sosRxTime", 7);
  EXPECT_FALSE(BecomeCurrent("sosTxTime"));
  EXPECT_EQ(Message(), kTxRxTimeMessage);
}

}  // namespace
}  // namespace qpt::test
