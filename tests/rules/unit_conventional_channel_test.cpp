// Conventional channels: access numbers 101..110 (109 under ZVEI) used once
// each, frequencies inside the radio type's band on a 5 or 6.25 kHz raster,
// and the warnings above 230.5 / 225 MHz in the 175-235 MHz band.
#include <vector>

#include "rules/common/bands.h"
#include "rules/unit/conventional_channel_rules.h"
#include "unit_test_support.h"

namespace qpt::test {
namespace {

class ConventionalChannels : public UnitRules {
 protected:
  void Channels(const std::vector<std::int32_t>& accessNumbers) {
    SetRows("convChan", static_cast<int>(accessNumbers.size()));
    for (std::size_t row = 0; row < accessNumbers.size(); ++row) {
      SetStored("convChan_accessNum", accessNumbers[row], static_cast<int>(row));
    }
  }
};

TEST_F(ConventionalChannels, NewChannelTakesTheSmallestFreeAccessNumber) {
  InsertRowAfter("convChan", 0);
  EXPECT_EQ(Stored("convChan_accessNum", 0), 101);

  Channels({101, 102, 104});
  InsertRowAfter("convChan", 0);
  EXPECT_EQ(Stored("convChan_accessNum", 1), 103);
  EXPECT_EQ(Stored("convChan_accessNum", 2), 102);

  Channels({101, 102, 103, 104, 105, 106, 107, 108, 109});
  InsertRowAfter("convChan", 8);
  EXPECT_EQ(Stored("convChan_accessNum", 9), 110);
}

TEST_F(ConventionalChannels, UnderZveiNoNewChannelGets110) {
  SetChoice("diallingScheme", "ZVEI");
  Channels({101, 102, 103, 104, 105, 106, 107, 108, 109});
  InsertRowAfter("convChan", 8);
  EXPECT_EQ(Stored("convChan_accessNum", 9), 0);
  ExpectCommit({"convChan_accessNum", "0", "ERROR! Out of bounds - 0 is less than 101", 9});
}

TEST_F(ConventionalChannels, AccessNumbers) {
  struct Case {
    std::string_view scheme;
    UnitCommit commit;
  };
  const std::vector<Case> cases = {
      {"MPT1343", {"convChan_accessNum", "110", {}, 1}},
      {"ZVEI", {"convChan_accessNum", "110", "ERROR! Out of bounds - 110 is greater than 109", 1}},
      {"ZVEI", {"convChan_accessNum", "109", {}, 1}},
      {"MPT1343", {"convChan_accessNum", "100", "ERROR! Out of bounds - 100 is less than 101", 1}},
      {"MPT1343", {"convChan_accessNum", "101", kAccessNumberUsedMessage, 1}},
      {"MPT1343", {"convChan_accessNum", "101", kAccessNumberUsedMessage, 2, {},
                   S_FOCUS_LOST}},
      {"MPT1343", {"convChan_accessNum", "101", {}, 0}},
  };
  for (const Case& c : cases) {
    Channels({101, 102, 104});
    SetChoice("diallingScheme", c.scheme);
    ExpectCommit(c.commit);
  }
}

TEST_F(ConventionalChannels, FrequenciesInsideTheBandOnTheRaster) {
  struct Case {
    std::string_view radioType;
    UnitCommit commit;
  };
  const std::vector<Case> cases = {
      {"Q7310-3XX(136-174MHz)", {"convChan_rxFreq", "136.00625"}},
      {"Q7310-3XX(136-174MHz)", {"convChan_rxFreq", "136.005"}},
      {"Q7310-3XX(136-174MHz)", {"convChan_rxFreq", "136.001", kRxRasterMessage}},
      {"Q7310-3XX(136-174MHz)", {"convChan_txFreq", "136.001", kTxRasterMessage}},
      {"Q7310-3XX(136-174MHz)", {"convChan_txFreq", "174"}},
      {"Q7310-3XX(136-174MHz)",
       {"convChan_rxFreq", "135.99", "ERROR! Out of bounds - 135.99000 is less than 136.00000"}},
      {"Q7310-3XX(136-174MHz)",
       {"convChan_txFreq", "174.005", "ERROR! Out of bounds - 174.00500 is greater than 174.00000"}},
      {"Q7310-2XX(66-88MHz)", {"convChan_rxFreq", "66"}},
      {"Q7310-2XX(66-88MHz)",
       {"convChan_rxFreq", "136", "ERROR! Out of bounds - 136.00000 is greater than 88.00000"}},
      {"Q7310-7XX(330-360MHz)", {"convChan_txFreq", "359.99375"}},
      {"Q7310-6XX(450-520MHz)",
       {"convChan_txFreq", "449.99", "ERROR! Out of bounds - 449.99000 is less than 450.00000"}},
      {"Q7310-4XX(175-235MHz)", {"convChan_rxFreq", "231", {}, 0, kRxAbove230Message}},
      {"Q7310-4XX(175-235MHz)", {"convChan_rxFreq", "230.5"}},
      {"Q7310-4XX(175-235MHz)", {"convChan_txFreq", "226", {}, 0, kTxAbove225Message}},
      {"Q7310-4XX(175-235MHz)", {"convChan_txFreq", "225"}},
      {"Q7310-4XX(175-235MHz)", {"convChan_txFreq", "230.001", kTxRasterMessage}},
      // Leaving the field commits as Enter does.
      {"Q7310-3XX(136-174MHz)",
       {"convChan_rxFreq", "136.001", kRxRasterMessage, 0, {}, S_FOCUS_LOST}},
      {"Q7310-4XX(175-235MHz)",
       {"convChan_txFreq", "226", {}, 0, kTxAbove225Message, S_FOCUS_LOST}},
  };
  Channels({101});
  for (const Case& c : cases) {
    SetChoice("radioType", c.radioType);
    ExpectCommit(c.commit);
  }
}

// The raster error rejects and the warning does not; both raised by one
// commit leave only the error on screen.
TEST_F(ConventionalChannels, RasterErrorWinsOverTheBandWarning) {
  Channels({101});
  SetChoice("radioType", "Q7310-4XX(175-235MHz)");
  EXPECT_FALSE(Enter("convChan_rxFreq", "231.001"));
  EXPECT_EQ(FieldMessages(), std::vector<std::string>{std::string(kRxRasterMessage)});
}

// A frequency checked when its editor merely becomes current runs no rule.
TEST_F(ConventionalChannels, FrequencyRuleDoesNotRunWhenItsEditorBecomesCurrent) {
  Channels({101});
  SetStored("convChan_rxFreq", 136'001'000);
  EXPECT_TRUE(BecomeCurrent("convChan_rxFreq"));
  EXPECT_EQ(Message(), "");
}

}  // namespace
}  // namespace qpt::test
