// Interfleet lookup table: bounds of each row's highest number by its fleet
// type and the dialling scheme, and the 5-digit access string the rules keep
// in step with the row.
#include <string>
#include <vector>

#include "rules_fixture.h"

namespace qpt::test {
namespace {

class LookupTable : public RulesFixture {
 protected:
  void SetUp() override {
    RulesFixture::SetUp();
    SetRows("lookupTable", 2);
  }
  std::string Access(int row) { return Text("lookupTable_accessStr").GetValue(row); }
};

// A row set up through its editors, and the access string it must show.
struct AccessCase {
  int row;
  std::string_view type;
  std::string_view fleet;
  std::string_view highest;
  std::string_view access;
};

TEST_F(LookupTable, AccessStringFollowsTypeRowAndDigitClass) {
  const std::vector<AccessCase> cases = {
      {0, "Individual", "2001", "79", "200NN"},
      {0, "Individual", "2001", "250", "20NNN"},
      {1, "Individual", "2001", "20", "210NN"},
      {1, "Group", "2001", "950", "91NNN"},
      {0, "Group", "2001", "95", "900NN"},
      {1, "Individual", "6050", "200", "21NNN"},
  };
  for (const AccessCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "row " << c.row << " " << c.type << " " << c.fleet << " " << c.highest);
    ASSERT_TRUE(Enter("lookupTable_ftType", c.type, c.row)) << Message();
    ASSERT_TRUE(Enter("lookupTable_ftNum", c.fleet, c.row)) << Message();
    ASSERT_TRUE(Enter("lookupTable_highestNumInFt", c.highest, c.row)) << Message();
    EXPECT_EQ(Access(c.row), c.access);
  }
}

TEST_F(LookupTable, RowOutOfItsBoundsHasNoAccessStringUntilFixed) {
  ASSERT_TRUE(Enter("lookupTable_ftType", "Group", 1));
  ASSERT_TRUE(Enter("lookupTable_highestNumInFt", "95", 1));
  ASSERT_EQ(Access(1), "910NN");

  // 95 is no individual number of a two-digit fleet (20..89).
  screen_.ClearRefreshes();
  ASSERT_TRUE(Enter("lookupTable_ftType", "Individual", 1));
  EXPECT_EQ(Access(1), "");
  EXPECT_TRUE(Refreshed("lookupTable_accessStr", 1));

  ASSERT_TRUE(Enter("lookupTable_highestNumInFt", "85", 1)) << Message();
  EXPECT_EQ(Access(1), "210NN");
  EXPECT_EQ(Access(0), "200NN") << "the other row is left alone";
}

TEST_F(LookupTable, RowMembersRecomputeTheirRowOnEveryEvent) {
  struct Case {
    std::string_view field;
    EVENT_CODE event;
  };
  const std::vector<Case> cases = {
      {"lookupTable_ftNum", S_CURRENT},
      {"lookupTable_ftNum", S_FOCUS_LOST},
      {"lookupTable_ftType", S_CURRENT},
      {"lookupTable_highestNumInFt", S_CURRENT},
      {"lookupTable_highestNumInFt", L_SELECT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.field << " event " << c.event);
    // Loaded: a three-digit individual fleet with a stale string.
    SetStored("lookupTable_highestNumInFt", 250, 1);
    SetText("lookupTable_accessStr", "200NN", 1);
    ASSERT_TRUE(Enter(c.field, Shown(c.field, 1), 1, c.event)) << Message();
    EXPECT_EQ(Access(1), "21NNN");
  }
}

TEST_F(LookupTable, HighestNumberBoundsByTypeAndScheme) {
  struct Case {
    std::string_view type;
    std::string_view scheme;
    std::string_view text;
    std::string_view error;
  };
  const std::vector<Case> cases = {
      {"Individual", "MPT1343", "89", ""},
      {"Individual", "MPT1343", "90", "ERROR! Out of bounds - 90 is greater than 89"},
      {"Individual", "ZVEI", "85", "ERROR! Out of bounds - 85 is greater than 79"},
      {"Individual", "ZVEI", "799", ""},
      {"Individual", "MPT1343", "150", "ERROR! Out of bounds - 150 is less than 200"},
      {"Group", "MPT1343", "89", "ERROR! Out of bounds - 89 is less than 90"},
      {"Group", "MPT1343", "99", ""},
      {"Group", "MPT1343", "998", ""},
      {"Group", "MPT1343", "999", "ERROR! Out of bounds - 999 is greater than 998"},
      {"Group", "ZVEI", "999", ""},
      {"Group", "ZVEI", "899", "ERROR! Out of bounds - 899 is less than 900"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.type << " " << c.scheme << " " << c.text);
    ASSERT_TRUE(Enter("diallingScheme", c.scheme));
    SetChoice("lookupTable_ftType", c.type, 1);
    const std::string before = Shown("lookupTable_highestNumInFt", 1);
    const bool accepted = Enter("lookupTable_highestNumInFt", c.text, 1);
    EXPECT_EQ(accepted, c.error.empty());
    EXPECT_EQ(Message(), c.error);
    if (!accepted) {
      EXPECT_EQ(Shown("lookupTable_highestNumInFt", 1), before);
    }
  }
}

TEST_F(LookupTable, HighestNumberIsCutToTheIdentSpaceOfItsFleet) {
  ASSERT_TRUE(Enter("lookupTable_ftNum", "6050"));  // base ident 8100
  EXPECT_TRUE(Enter("lookupTable_highestNumInFt", "20")) << Message();
  EXPECT_FALSE(Enter("lookupTable_highestNumInFt", "21"));
  EXPECT_EQ(Message(), "ERROR! Out of bounds - 21 is greater than 20");
}

TEST_F(LookupTable, OpeningARowLocksAccessStringsAndRecomputesEveryRow) {
  // Loaded values: row 1 still holds the default text of row 0, and row 0
  // became invalid under ZVEI.
  SetStored("lookupTable_highestNumInFt", 85, 0);
  SetText("lookupTable_accessStr", "200NN", 0);
  SetChoice("diallingScheme", "ZVEI");

  ASSERT_TRUE(BecomeCurrent("lookupTable_numPref", 1));
  EXPECT_TRUE(Locked("lookupTable_accessStr", 0));
  EXPECT_TRUE(Locked("lookupTable_accessStr", 1));
  EXPECT_EQ(Access(0), "");
  EXPECT_EQ(Access(1), "210NN");
}

TEST_F(LookupTable, OpeningWithOneRowLeavesTheUnusedRowAlone) {
  SetRows("lookupTable", 1);
  SetText("lookupTable_accessStr", "XXXXX", 1);
  ASSERT_TRUE(BecomeCurrent("lookupTable_numPref", 0));
  EXPECT_TRUE(Locked("lookupTable_accessStr", 1)) << "both rows are locked";
  EXPECT_EQ(Access(1), "XXXXX") << "a row not in use is not recomputed";
  EXPECT_EQ(Access(0), "200NN");
}

TEST_F(LookupTable, ConfirmingThePrefixRecomputesItsRow) {
  SetText("lookupTable_accessStr", "", 1);
  ASSERT_TRUE(Enter("lookupTable_numPref", "250", 1)) << Message();
  EXPECT_EQ(Access(1), "210NN");
  EXPECT_FALSE(Locked("lookupTable_accessStr", 1)) << "only opening the row locks";
}

}  // namespace
}  // namespace qpt::test
