// Unit identity: own numbers bounded by the fleet's highest numbers and
// digit class, group addresses by number or by prefix/ident, and the call
// number ranges.
#include <vector>

#include "unit_test_support.h"

namespace qpt::test {
namespace {

class Identity : public UnitRules {};

TEST_F(Identity, OwnIndividualNumberFollowsTheFleetsHighestNumber) {
  struct Case {
    std::int32_t highest;
    UnitCommit commit;
  };
  const std::vector<Case> cases = {
      {89, {"ownIndNum", "20"}},
      {89, {"ownIndNum", "89"}},
      {89, {"ownIndNum", "19", "ERROR! Out of bounds - 19 is less than 20"}},
      {89, {"ownIndNum", "90", "ERROR! Out of bounds - 90 is greater than 89"}},
      {250, {"ownIndNum", "200"}},
      {250, {"ownIndNum", "250"}},
      {250, {"ownIndNum", "199", "ERROR! Out of bounds - 199 is less than 200"}},
      {250, {"ownIndNum", "251", "ERROR! Out of bounds - 251 is greater than 250"}},
  };
  for (const Case& c : cases) {
    SetStored("highIndNumInFt", c.highest);
    ExpectCommit(c.commit);
  }
}

// Opening the form makes `ownIndNum` current (its first editor); its rule
// then sets which kind of own group address can be entered.
TEST_F(Identity, WithoutFleetGroupNumbersOnlyPrefixAndIdentAreEditable) {
  SetStored("ftGpNum", 0);
  ASSERT_TRUE(BecomeCurrent("ownIndNum")) << Message();
  for (int row = 0; row < 4; ++row) {
    EXPECT_TRUE(Locked("ownGpAdr_number", row)) << row;
    EXPECT_FALSE(Locked("ownGpAdr_prefix", row)) << row;
    EXPECT_FALSE(Locked("ownGpAdr_ident", row)) << row;
  }
  EXPECT_TRUE(Locked("numRngForGpCallsLowVal"));
  EXPECT_TRUE(Locked("numRngForGpCallsHighVal"));
}

TEST_F(Identity, WithFleetGroupNumbersAGroupNumberLocksItsPrefixAndIdent) {
  SetStored("ftGpNum", 2002);
  SetStored("highGpNumInFt", 99);
  SetStored("ownGpAdr_number", 95, 1);
  ASSERT_TRUE(BecomeCurrent("ownIndNum")) << Message();
  for (int row = 0; row < 4; ++row) {
    EXPECT_FALSE(Locked("ownGpAdr_number", row)) << row;
    EXPECT_EQ(Locked("ownGpAdr_prefix", row), row == 1) << row;
    EXPECT_EQ(Locked("ownGpAdr_ident", row), row == 1) << row;
  }
  EXPECT_FALSE(Locked("numRngForGpCallsLowVal"));
  EXPECT_FALSE(Locked("numRngForGpCallsHighVal"));
}

TEST_F(Identity, OwnIndividualNumberRuleSetsLocksOnlyWhenBecomingCurrent) {
  SetStored("ftGpNum", 0);
  ASSERT_TRUE(Enter("ownIndNum", "25")) << Message();
  EXPECT_FALSE(Locked("ownGpAdr_number", 0));
  EXPECT_FALSE(Locked("numRngForGpCallsLowVal"));
}

TEST_F(Identity, GroupNumberInRowTwoClearsAndLocksThatRowOnly) {
  SetStored("ftGpNum", 2002);
  SetStored("highGpNumInFt", 99);
  for (int row = 0; row < 4; ++row) {
    SetStored("ownGpAdr_prefix", 7, row);
    SetStored("ownGpAdr_ident", 300 + row, row);
  }
  ASSERT_TRUE(Enter("ownGpAdr_number", "92", 2)) << Message();
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(Stored("ownGpAdr_prefix", row), row == 2 ? 0 : 7) << row;
    EXPECT_EQ(Stored("ownGpAdr_ident", row), row == 2 ? 0 : 300 + row) << row;
    EXPECT_EQ(Locked("ownGpAdr_prefix", row), row == 2) << row;
    EXPECT_EQ(Locked("ownGpAdr_ident", row), row == 2) << row;
  }
  EXPECT_TRUE(Refreshed("ownGpAdr_prefix", 2));
  EXPECT_TRUE(Refreshed("ownGpAdr_ident", 2));

  ASSERT_TRUE(Enter("ownGpAdr_number", "0", 2)) << Message();
  EXPECT_FALSE(Locked("ownGpAdr_prefix", 2));
  EXPECT_FALSE(Locked("ownGpAdr_ident", 2));
}

// Moving onto a group number clears nothing: only a committed number
// replaces the prefix/ident form of its row.
TEST_F(Identity, GroupNumberBecomingCurrentLeavesPrefixAndIdentAlone) {
  SetStored("ftGpNum", 2002);
  SetStored("highGpNumInFt", 99);
  SetStored("ownGpAdr_number", 92, 1);
  SetStored("ownGpAdr_prefix", 7, 1);
  SetStored("ownGpAdr_ident", 301, 1);
  ASSERT_TRUE(BecomeCurrent("ownGpAdr_number", 1)) << Message();
  EXPECT_EQ(Stored("ownGpAdr_prefix", 1), 7);
  EXPECT_EQ(Stored("ownGpAdr_ident", 1), 301);
  EXPECT_FALSE(Locked("ownGpAdr_prefix", 1));

  ASSERT_TRUE(Enter("ownGpAdr_number", "92", 1, S_FOCUS_LOST)) << Message();
  EXPECT_EQ(Stored("ownGpAdr_prefix", 1), 0);
  EXPECT_EQ(Stored("ownGpAdr_ident", 1), 0);
  EXPECT_TRUE(Locked("ownGpAdr_prefix", 1));
}

TEST_F(Identity, GroupAddressBounds) {
  struct Case {
    std::int32_t highestGroup;
    std::int32_t prefix;  // of the row committed
    UnitCommit commit;
  };
  const std::vector<Case> cases = {
      {99, 0, {"ownGpAdr_number", "0", {}, 1}},
      {99, 0, {"ownGpAdr_number", "90", {}, 1}},
      {99, 0, {"ownGpAdr_number", "99", {}, 3}},
      {99, 0, {"ownGpAdr_number", "89", "ERROR! Out of bounds - 89 is less than 90", 1}},
      {99, 0, {"ownGpAdr_number", "100", "ERROR! Out of bounds - 100 is greater than 99", 1}},
      {950, 0, {"ownGpAdr_number", "900", {}, 0}},
      {950, 0, {"ownGpAdr_number", "899", "ERROR! Out of bounds - 899 is less than 900", 0}},
      {950, 0, {"ownGpAdr_number", "951", "ERROR! Out of bounds - 951 is greater than 950", 0}},
      {99, 0, {"ownGpAdr_ident", "0", {}, 2}},
      {99, 5, {"ownGpAdr_ident", "0", "ERROR! Out of bounds - 0 is less than 1", 2}},
      {99, 5, {"ownGpAdr_ident", "1", {}, 2}},
      {99, 5, {"ownGpAdr_ident", "8100", {}, 2}},
      {99, 5, {"ownGpAdr_ident", "8101", "ERROR! Out of bounds - 8101 is greater than 8100", 2}},
  };
  SetStored("ftGpNum", 2002);
  for (const Case& c : cases) {
    SetStored("highGpNumInFt", c.highestGroup);
    SetStored("ownGpAdr_prefix", c.prefix, c.commit.row);
    ExpectCommit(c.commit);
  }
}

TEST_F(Identity, IndividualCallRangeIsNoneOrLowToHighWithinTheFleet) {
  struct Case {
    std::int32_t highest;
    std::int32_t low;  // set before the commit
    UnitCommit commit;
  };
  const std::vector<Case> cases = {
      {89, 0, {"numRngForIndCallsLowVal", "0"}},
      {89, 0, {"numRngForIndCallsLowVal", "20"}},
      {89, 0, {"numRngForIndCallsLowVal", "19", "ERROR! Out of bounds - 19 is less than 20"}},
      {89, 0, {"numRngForIndCallsLowVal", "90", "ERROR! Out of bounds - 90 is greater than 89"}},
      {300, 0, {"numRngForIndCallsLowVal", "150", "ERROR! Out of bounds - 150 is less than 200"}},
      {89, 0, {"numRngForIndCallsHighVal", "0"}},
      {89, 0, {"numRngForIndCallsHighVal", "1", "ERROR! Out of bounds - 1 is greater than 0"}},
      {89, 30, {"numRngForIndCallsHighVal", "30"}},
      {89, 30, {"numRngForIndCallsHighVal", "89"}},
      {89, 30, {"numRngForIndCallsHighVal", "29", "ERROR! Out of bounds - 29 is less than 30"}},
      {89, 30, {"numRngForIndCallsHighVal", "90", "ERROR! Out of bounds - 90 is greater than 89"}},
  };
  for (const Case& c : cases) {
    SetStored("highIndNumInFt", c.highest);
    SetStored("numRngForIndCallsLowVal", c.low);
    ExpectCommit(c.commit);
  }
}

TEST_F(Identity, GroupCallRangeNeedsFleetGroupNumbers) {
  struct Case {
    std::int32_t groupFleet;
    std::int32_t low;
    UnitCommit commit;
  };
  const std::vector<Case> cases = {
      {0, 0, {"numRngForGpCallsLowVal", "0"}},
      {0, 0, {"numRngForGpCallsLowVal", "95", "ERROR! Out of bounds - 95 is greater than 0"}},
      {0, 95, {"numRngForGpCallsHighVal", "95", "ERROR! Out of bounds - 95 is greater than 0"}},
      {0, 95, {"numRngForGpCallsHighVal", "0"}},
      {2002, 0, {"numRngForGpCallsLowVal", "95"}},
      {2002, 0, {"numRngForGpCallsLowVal", "89", "ERROR! Out of bounds - 89 is less than 90"}},
      {2002, 0, {"numRngForGpCallsLowVal", "100", "ERROR! Out of bounds - 100 is greater than 99"}},
      {2002, 0, {"numRngForGpCallsHighVal", "0"}},
      {2002, 0, {"numRngForGpCallsHighVal", "95", "ERROR! Out of bounds - 95 is greater than 0"}},
      {2002, 92, {"numRngForGpCallsHighVal", "92"}},
      {2002, 92, {"numRngForGpCallsHighVal", "91", "ERROR! Out of bounds - 91 is less than 92"}},
      {2002, 92, {"numRngForGpCallsHighVal", "99"}},
  };
  SetStored("highGpNumInFt", 99);
  for (const Case& c : cases) {
    SetStored("ftGpNum", c.groupFleet);
    SetStored("numRngForGpCallsLowVal", c.low);
    ExpectCommit(c.commit);
  }
}

}  // namespace
}  // namespace qpt::test
