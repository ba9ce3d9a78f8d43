// Own fleet identity: the highest numbers cut to the ident space, group
// numbers switched off by group fleet number 0, the '*0' and '*9' addresses
// and the call time limits, each committed as a user would.
#include <string>
#include <vector>

#include "rules_fixture.h"

namespace qpt::test {
namespace {

class FleetIdentity : public RulesFixture {
 protected:
  // The fleet as a test needs it; each step through the edit protocol.
  void Fleet(std::string_view individualFleet, std::string_view scheme) {
    ASSERT_TRUE(Enter("ftIndNum", individualFleet)) << Message();
    ASSERT_TRUE(Enter("diallingScheme", scheme)) << Message();
  }
};

struct FleetCase {
  std::string_view individualFleet;
  std::string_view scheme;
  RuleCommit commit;
};

TEST_F(FleetIdentity, HighestIndividualNumberFitsDigitClassSchemeAndIdentSpace) {
  const std::vector<FleetCase> cases = {
      {"2001", "MPT1343", {"highIndNumInFt", "89"}},
      {"2001", "MPT1343", {"highIndNumInFt", "20"}},
      {"2001", "MPT1343", {"highIndNumInFt", "19", "ERROR! Out of bounds - 19 is less than 20"}},
      {"2001", "MPT1343", {"highIndNumInFt", "95", "ERROR! Out of bounds - 95 is greater than 89"}},
      {"2001", "MPT1343", {"highIndNumInFt", "150", "ERROR! Out of bounds - 150 is less than 200"}},
      {"2001", "MPT1343", {"highIndNumInFt", "899"}},
      {"2001", "MPT1343", {"highIndNumInFt", "900", "ERROR! Out of bounds - 900 is greater than 899"}},
      {"2001", "ZVEI", {"highIndNumInFt", "85", "ERROR! Out of bounds - 85 is greater than 79"}},
      {"2001", "ZVEI", {"highIndNumInFt", "79"}},
      {"2001", "ZVEI", {"highIndNumInFt", "800", "ERROR! Out of bounds - 800 is greater than 799"}},
      {"2001", "MPT1343", {"highIndNumInFt", "85"}},
      // Fleet 6050 has base ident 8100: nothing but the first number fits.
      {"6050", "MPT1343", {"highIndNumInFt", "20"}},
      {"6050", "MPT1343", {"highIndNumInFt", "21", "ERROR! Out of bounds - 21 is greater than 20"}},
      {"6050", "MPT1343", {"highIndNumInFt", "200"}},
      {"6050", "MPT1343", {"highIndNumInFt", "201", "ERROR! Out of bounds - 201 is greater than 200"}},
      // Fleet 6000 (base 8000): three-digit numbers end at 8100 - 8000 + 200.
      {"6000", "MPT1343", {"highIndNumInFt", "89"}},
      {"6000", "MPT1343", {"highIndNumInFt", "300"}},
      {"6000", "MPT1343", {"highIndNumInFt", "301", "ERROR! Out of bounds - 301 is greater than 300"}},
  };
  for (const FleetCase& c : cases) {
    Fleet(c.individualFleet, c.scheme);
    ExpectRuleCommit(c.commit);
  }
}

TEST_F(FleetIdentity, HighestGroupNumberNeedsGroupFleetAndFollowsScheme) {
  const std::vector<FleetCase> cases = {
      {"2001", "ZVEI", {"highGpNumInFt", "999"}},
      {"2001", "MPT1343", {"highGpNumInFt", "999", "ERROR! Out of bounds - 999 is greater than 998"}},
      {"2001", "MPT1343", {"highGpNumInFt", "998"}},
      {"2001", "ZVEI", {"highGpNumInFt", "99"}},
      {"2001", "MPT1343", {"highGpNumInFt", "95"}},
      {"2001", "MPT1343", {"highGpNumInFt", "89", "ERROR! Out of bounds - 89 is less than 90"}},
      {"2001", "MPT1343", {"highGpNumInFt", "899", "ERROR! Out of bounds - 899 is less than 900"}},
  };
  ASSERT_TRUE(Enter("ftGpNum", "2001")) << Message();
  for (const FleetCase& c : cases) {
    Fleet(c.individualFleet, c.scheme);
    ExpectRuleCommit(c.commit);
  }
  // A group fleet near the end of the ident space cuts the group numbers.
  ASSERT_TRUE(Enter("ftGpNum", "6040")) << Message();  // base 8080
  ExpectRuleCommit({"highGpNumInFt", "99"});
  ExpectRuleCommit({"highGpNumInFt", "920"});
  ExpectRuleCommit({"highGpNumInFt", "921", "ERROR! Out of bounds - 921 is greater than 920"});
}

TEST_F(FleetIdentity, GroupFleetNumberIsZeroOrAFleetNumber) {
  for (const RuleCommit& c : std::vector<RuleCommit>{
           {"ftGpNum", "2001"},
           {"ftGpNum", "6050"},
           {"ftGpNum", "0"},
           {"ftGpNum", "2000", "ERROR! Out of bounds - 2000 is less than 2001"},
           {"ftGpNum", "6051", "ERROR! Out of bounds - 6051 is greater than 6050"},
           {"ftGpNum", "-5", "ERROR! Out of bounds - -5 is less than 2001"},
       }) {
    ExpectRuleCommit(c);
  }
  // Without group numbers the highest group number can only be 0.
  ASSERT_TRUE(Enter("ftGpNum", "0"));
  ExpectRuleCommit({"highGpNumInFt", "0"});
  ExpectRuleCommit({"highGpNumInFt", "95", "ERROR! Out of bounds - 95 is greater than 0"});
}

TEST_F(FleetIdentity, GroupFleetZeroClearsEveryGroupNumber) {
  ASSERT_TRUE(Enter("ftGpNum", "2001"));
  ASSERT_TRUE(Enter("highGpNumInFt", "95"));
  SetStored("numRngForGpCallsLowVal", 90);
  SetStored("numRngForGpCallsHighVal", 95);
  for (int row = 0; row < 4; ++row) SetStored("ownGpAdr_number", 91 + row, row);

  ASSERT_TRUE(Enter("ftGpNum", "0")) << Message();
  EXPECT_EQ(Stored("highGpNumInFt"), 0);
  EXPECT_TRUE(Locked("highGpNumInFt"));
  EXPECT_TRUE(Refreshed("highGpNumInFt"));
  EXPECT_EQ(Stored("numRngForGpCallsLowVal"), 0);
  EXPECT_EQ(Stored("numRngForGpCallsHighVal"), 0);
  for (int row = 0; row < 4; ++row) EXPECT_EQ(Stored("ownGpAdr_number", row), 0) << "row " << row;

  ASSERT_TRUE(Enter("ftGpNum", "2002")) << Message();
  EXPECT_FALSE(Locked("highGpNumInFt"));
  EXPECT_EQ(Stored("highGpNumInFt"), 0) << "unlocking sets no value";
}

TEST_F(FleetIdentity, WithoutGroupNumbersTheUnitIdentityFormLocksThem) {
  ASSERT_TRUE(Enter("ftGpNum", "2001"));
  ASSERT_TRUE(Enter("highGpNumInFt", "95"));
  ASSERT_TRUE(Enter("ownGpAdr_number", "92", 2)) << Message();
  ASSERT_TRUE(Enter("ftGpNum", "0")) << Message();

  // The unit identity form opens on its first editor.
  ASSERT_TRUE(BecomeCurrent("ownIndNum")) << Message();
  for (int row = 0; row < 4; ++row) {
    EXPECT_TRUE(Locked("ownGpAdr_number", row)) << "row " << row;
    EXPECT_FALSE(Locked("ownGpAdr_prefix", row)) << "row " << row;
    EXPECT_FALSE(Locked("ownGpAdr_ident", row)) << "row " << row;
  }
  EXPECT_TRUE(Locked("numRngForGpCallsLowVal"));
  EXPECT_TRUE(Locked("numRngForGpCallsHighVal"));
}

// The clearing rules act on a committed value, not on an editor becoming
// current: tabbing onto a loaded value changes nothing.
TEST_F(FleetIdentity, ClearingRulesWaitForACommittedValue) {
  struct Case {
    EVENT_CODE event;
    bool clears;
  };
  const std::vector<Case> cases = {
      {S_CURRENT, false},
      {L_SELECT, true},
      {S_FOCUS_LOST, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "event " << c.event);
    // Loaded: no group fleet but group numbers left over, and a '*9'
    // number beside a prefix/ident.
    SetStored("ftGpNum", 0);
    SetStored("highGpNumInFt", 95);
    SetStored("numRngForGpCallsLowVal", 90);
    SetStored("ownGpAdr_number", 92, 1);
    SetStored("primeEmergAdrNumber", 50);
    SetStored("primeEmergAdrPrefix", 5);
    SetStored("primeEmergAdrIdent", 300);
    screen_.Clear();

    ASSERT_TRUE(Enter("ftGpNum", "0", 0, c.event)) << Message();
    ASSERT_TRUE(Enter("primeEmergAdrNumber", "50", 0, c.event)) << Message();
    EXPECT_EQ(Stored("highGpNumInFt") == 0, c.clears);
    EXPECT_EQ(Locked("highGpNumInFt"), c.clears);
    EXPECT_EQ(Stored("numRngForGpCallsLowVal") == 0, c.clears);
    EXPECT_EQ(Stored("ownGpAdr_number", 1) == 0, c.clears);
    for (std::string_view id : {"primeEmergAdrPrefix", "primeEmergAdrIdent"}) {
      EXPECT_EQ(Stored(id) == 0, c.clears) << id;
      EXPECT_EQ(Locked(id), c.clears) << id;
      EXPECT_EQ(Refreshed(id), c.clears) << id;
    }
  }
}

TEST_F(FleetIdentity, PrimeAddressesAreZeroOrNumbersOfTheOwnFleet) {
  for (std::string_view field : {"primeDespNum", "primeEmergAdrNumber"}) {
    ASSERT_TRUE(Enter("highIndNumInFt", "89"));
    for (const RuleCommit& c : std::vector<RuleCommit>{
             {field, "0"},
             {field, "20"},
             {field, "89"},
             {field, "19", "ERROR! Out of bounds - 19 is less than 20"},
             {field, "90", "ERROR! Out of bounds - 90 is greater than 89"},
         }) {
      ExpectRuleCommit(c);
    }
    ASSERT_TRUE(Enter(field, "0"));
    ASSERT_TRUE(Enter("highIndNumInFt", "250"));
    for (const RuleCommit& c : std::vector<RuleCommit>{
             {field, "200"},
             {field, "250"},
             {field, "199", "ERROR! Out of bounds - 199 is less than 200"},
             {field, "251", "ERROR! Out of bounds - 251 is greater than 250"},
         }) {
      ExpectRuleCommit(c);
    }
    ASSERT_TRUE(Enter(field, "0"));
  }
}

TEST_F(FleetIdentity, EmergencyNumberReplacesPrefixAndIdent) {
  ASSERT_TRUE(Enter("primeEmergAdrPrefix", "5"));
  ASSERT_TRUE(Enter("primeEmergAdrIdent", "300"));

  ASSERT_TRUE(Enter("primeEmergAdrNumber", "50")) << Message();
  for (std::string_view id : {"primeEmergAdrPrefix", "primeEmergAdrIdent"}) {
    EXPECT_EQ(Stored(id), 0) << id;
    EXPECT_TRUE(Locked(id)) << id;
    EXPECT_TRUE(Refreshed(id)) << id;
  }

  ASSERT_TRUE(Enter("primeEmergAdrNumber", "0")) << Message();
  EXPECT_FALSE(Locked("primeEmergAdrPrefix"));
  EXPECT_FALSE(Locked("primeEmergAdrIdent"));
}

TEST_F(FleetIdentity, EmergencyIdentNeedsAPrefixToBeNonZero) {
  ExpectRuleCommit({"primeEmergAdrIdent", "0"});
  ASSERT_TRUE(Enter("primeEmergAdrPrefix", "5"));
  ExpectRuleCommit({"primeEmergAdrIdent", "0", "ERROR! Out of bounds - 0 is less than 1"});
  ExpectRuleCommit({"primeEmergAdrIdent", "8100"});
  ExpectRuleCommit(
      {"primeEmergAdrIdent", "8101", "ERROR! Out of bounds - 8101 is greater than 8100"});
}

TEST_F(FleetIdentity, CallTimeLimitsAreNoneShortOrWholeMinutes) {
  for (std::string_view field : {"defCallTimeLimit", "defEmergCallTimeLimit"}) {
    for (const RuleCommit& c : std::vector<RuleCommit>{
             {field, "0"},
             {field, "10"},
             {field, "254"},
             {field, "300"},
             {field, "360"},
             {field, "780"},
             {field, "5", "ERROR! Out of bounds - 5 is less than 10"},
             {field, "270", "ERROR! Out of bounds - 270 is less than 300"},
             {field, "330", "ERROR! Out of bounds - 330 is not a multiple of 60"},
             {field, "840", "ERROR! Out of bounds - 840 is greater than 780"},
         }) {
      ExpectRuleCommit(c);
    }
  }
}

TEST_F(FleetIdentity, OpeningTheFormSetsTheLockStates) {
  SetStored("primeEmergAdrNumber", 50);
  SetStored("ftGpNum", 0);
  ASSERT_TRUE(BecomeCurrent("ftNumPref"));
  EXPECT_TRUE(Locked("primeEmergAdrPrefix"));
  EXPECT_TRUE(Locked("primeEmergAdrIdent"));
  EXPECT_TRUE(Locked("highGpNumInFt"));

  SetStored("primeEmergAdrNumber", 0);
  SetStored("ftGpNum", 2001);
  // Confirming the prefix is no opening: the locks stay as they were.
  ASSERT_TRUE(Enter("ftNumPref", "201"));
  EXPECT_TRUE(Locked("primeEmergAdrPrefix"));
  EXPECT_TRUE(Locked("highGpNumInFt"));

  ASSERT_TRUE(BecomeCurrent("ftNumPref"));
  EXPECT_FALSE(Locked("primeEmergAdrPrefix"));
  EXPECT_FALSE(Locked("primeEmergAdrIdent"));
  EXPECT_FALSE(Locked("highGpNumInFt"));
}

}  // namespace
}  // namespace qpt::test
