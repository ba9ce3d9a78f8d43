// Trunked channel blocks: consecutive channel numbers, the next block's start
// pushed along by a stop, frequencies on the 5 / 6.25 kHz raster inside the
// band of the radio type, spacing steps, and no overlapping blocks.
#include <string>
#include <vector>

#include "rules_fixture.h"

namespace qpt::test {
namespace {

constexpr std::string_view kRxOverlap =
    "No frequency range defined by a receive block may overlap the frequency range of any "
    "other receive block.";
constexpr std::string_view kTxOverlap =
    "No frequency range defined by a transmit block may overlap the frequency range of any "
    "other transmit block.";
constexpr std::string_view kRxRaster = "ERROR! RX FREQUENCY must be a multiple of 5 or 6.25 KHz.";
constexpr std::string_view kTxRaster = "ERROR! TX FREQUENCY must be a multiple of 5 or 6.25 KHz.";

class ChannelBlocks : public RulesFixture {
 protected:
  // Block 0: channels 1..100 receiving from 136.0125 MHz in 12.5 kHz steps
  // (up to 137.2500 MHz) and transmitting from 140.0000 MHz; then block 1
  // inserted after it, as the row editing does.
  void TwoBlocks() {
    ASSERT_TRUE(Enter("trunkChanBlk_chanStop", "100")) << Message();
    ASSERT_TRUE(Enter("trunkChanBlk_rxFreq", "136.0125")) << Message();
    ASSERT_TRUE(Enter("trunkChanBlk_txFreq", "140")) << Message();
    InsertRowAfter("trunkChanBlk", 0);
  }
};

TEST_F(ChannelBlocks, NewBlockStartsAfterThePreviousOne) {
  EXPECT_EQ(Stored("trunkChanBlk_chanStart", 0), 1) << "the only block starts at 1";
  TwoBlocks();
  EXPECT_EQ(Stored("trunkChanBlk_chanStart", 1), 101);
  EXPECT_EQ(Stored("trunkChanBlk_chanStop", 1), 1023);
  for (const RuleCommit& c : std::vector<RuleCommit>{
           {"trunkChanBlk_chanStart", "100", "ERROR! Out of bounds - 100 is less than 101", 1},
           {"trunkChanBlk_chanStart", "102", "ERROR! Out of bounds - 102 is greater than 101", 1},
           {"trunkChanBlk_chanStart", "101", {}, 1},
           {"trunkChanBlk_chanStart", "0", "ERROR! Out of bounds - 0 is less than 1"},
           {"trunkChanBlk_chanStart", "1024", "ERROR! Out of bounds - 1024 is greater than 1023"},
           {"trunkChanBlk_chanStop", "100", "ERROR! Out of bounds - 100 is less than 101", 1},
           {"trunkChanBlk_chanStop", "1024", "ERROR! Out of bounds - 1024 is greater than 1023", 1},
       }) {
    ExpectRuleCommit(c);
  }
}

TEST_F(ChannelBlocks, StopPushesTheNextStart) {
  TwoBlocks();
  screen_.ClearRefreshes();
  ASSERT_TRUE(Enter("trunkChanBlk_chanStop", "50")) << Message();
  EXPECT_EQ(Stored("trunkChanBlk_chanStart", 1), 51);
  EXPECT_TRUE(Refreshed("trunkChanBlk_chanStart", 1));
  EXPECT_EQ(Stored("trunkChanBlk_chanStop", 1), 1023) << "the next block's other values stay";

  // A stop at the last channel leaves no room: the next start is 1024.
  ASSERT_TRUE(Enter("trunkChanBlk_chanStop", "1023")) << Message();
  EXPECT_EQ(Stored("trunkChanBlk_chanStart", 1), 1024);
}

TEST_F(ChannelBlocks, StopOfTheLastBlockPreparesTheNextRowUnseen) {
  ASSERT_TRUE(Enter("trunkChanBlk_chanStop", "200")) << Message();
  EXPECT_EQ(Stored("trunkChanBlk_chanStart", 1), 201);
  EXPECT_FALSE(Refreshed("trunkChanBlk_chanStart", 1)) << "row 1 is not in use";
}

TEST_F(ChannelBlocks, WithAllThirtyBlocksTheLastStopTouchesNothing) {
  SetRows("trunkChanBlk", 30);
  for (int row = 0; row < 30; ++row) {
    SetStored("trunkChanBlk_chanStart", 1 + row * 10, row);
    SetStored("trunkChanBlk_chanStop", 10 + row * 10, row);
  }
  ASSERT_TRUE(Enter("trunkChanBlk_chanStop", "400", 29)) << Message();
  EXPECT_EQ(Message(), "") << "no element past the last row is written";
  for (int row = 0; row < 30; ++row) {
    EXPECT_EQ(Stored("trunkChanBlk_chanStart", row), 1 + row * 10) << "row " << row;
  }
  // A stop inside the full table still pushes its successor.
  ASSERT_TRUE(Enter("trunkChanBlk_chanStop", "55", 4)) << Message();
  EXPECT_EQ(Stored("trunkChanBlk_chanStart", 5), 56);
}

TEST_F(ChannelBlocks, FrequenciesSitOnTheRasterInsideTheBand) {
  for (const RuleCommit& c : std::vector<RuleCommit>{
           {"trunkChanBlk_rxFreq", "136.003", kRxRaster},
           {"trunkChanBlk_rxFreq", "136.005"},
           {"trunkChanBlk_rxFreq", "136.00625"},
           {"trunkChanBlk_txFreq", "136.003", kTxRaster},
           {"trunkChanBlk_txFreq", "174"},
           {"trunkChanBlk_rxFreq", "135.99375",
            "ERROR! Out of bounds - 135.99375 is less than 136.00000"},
           {"trunkChanBlk_txFreq", "174.00625",
            "ERROR! Out of bounds - 174.00625 is greater than 174.00000"},
       }) {
    ExpectRuleCommit(c);
  }
}

TEST_F(ChannelBlocks, BandFollowsTheRadioType) {
  struct Case {
    std::string_view radioType;
    RuleCommit commit;
  };
  const std::vector<Case> cases = {
      {"Q7310-2XX(66-88MHz)", {"trunkChanBlk_rxFreq", "70"}},
      {"Q7310-2XX(66-88MHz)",
       {"trunkChanBlk_rxFreq", "136", "ERROR! Out of bounds - 136.00000 is greater than 88.00000"}},
      {"Q7310-4XX(175-235MHz)", {"trunkChanBlk_txFreq", "235"}},
      {"Q7310-5XX(400-470MHz)",
       {"trunkChanBlk_txFreq", "399.995",
        "ERROR! Out of bounds - 399.99500 is less than 400.00000"}},
      {"Q7310-6XX(450-520MHz)", {"trunkChanBlk_rxFreq", "520"}},
      {"Q7310-7XX(330-360MHz)", {"trunkChanBlk_rxFreq", "330"}},
      {"Q7310-7XX(330-360MHz)",
       {"trunkChanBlk_rxFreq", "360.005",
        "ERROR! Out of bounds - 360.00500 is greater than 360.00000"}},
  };
  for (const Case& c : cases) {
    SetChoice("radioType", c.radioType);
    ExpectRuleCommit(c.commit);
  }
}

TEST_F(ChannelBlocks, SpacingStepFollowsTheRasterOfFrequencyAndSpacing) {
  struct Case {
    std::string_view frequency;
    RuleCommit spacing;
  };
  const std::vector<Case> cases = {
      // 6.25 kHz raster only: the spacing must be a multiple of 6.25 kHz.
      {"136.00625",
       {"trunkChanBlk_rxSpacing", "10", "ERROR! Out of bounds - 10.00 is not a multiple of 6.25"}},
      {"136.00625", {"trunkChanBlk_rxSpacing", "12.5"}},
      // On both rasters: 12.5 kHz takes the 6.25 kHz step, 10 kHz the 5 kHz one.
      {"136.025", {"trunkChanBlk_rxSpacing", "12.5"}},
      {"136.025", {"trunkChanBlk_rxSpacing", "10"}},
      {"136.025",
       {"trunkChanBlk_rxSpacing", "7", "ERROR! Out of bounds - 7.00 is not a multiple of 6.25"}},
      // 5 kHz raster only.
      {"136.005",
       {"trunkChanBlk_rxSpacing", "12.5",
        "ERROR! Out of bounds - 12.50 is not a multiple of 5.00"}},
      {"136.005", {"trunkChanBlk_rxSpacing", "25"}},
      {"136.025",
       {"trunkChanBlk_rxSpacing", "105", "ERROR! Out of bounds - 105.00 is greater than 100.00"}},
      {"136.025", {"trunkChanBlk_rxSpacing", "100"}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Enter("trunkChanBlk_rxFreq", c.frequency)) << Message();
    ExpectRuleCommit(c.spacing);
  }
  // The transmit spacing steps by the transmit frequency.
  ASSERT_TRUE(Enter("trunkChanBlk_txFreq", "136.00625")) << Message();
  ExpectRuleCommit(
      {"trunkChanBlk_txSpacing", "10", "ERROR! Out of bounds - 10.00 is not a multiple of 6.25"});
  ASSERT_TRUE(Enter("trunkChanBlk_txFreq", "136.005")) << Message();
  ExpectRuleCommit({"trunkChanBlk_txSpacing", "10"});
}

TEST_F(ChannelBlocks, ReceiveRangesMayNotOverlap) {
  TwoBlocks();
  // Block 0 covers 136.0125 .. 137.2500 MHz; touching its last channel is an
  // overlap, the next raster step is not.
  ExpectRuleCommit({"trunkChanBlk_rxFreq", "137.25", kRxOverlap, 1});
  ExpectRuleCommit({"trunkChanBlk_rxFreq", "136", kRxOverlap, 1});
  ExpectRuleCommit({"trunkChanBlk_rxFreq", "137.2625", {}, 1});
  EXPECT_EQ(Stored("trunkChanBlk_rxFreq", 1), 137262500);
}

TEST_F(ChannelBlocks, TransmitRangesMayNotOverlap) {
  TwoBlocks();
  ASSERT_TRUE(Enter("trunkChanBlk_rxFreq", "150", 1)) << Message();
  ExpectRuleCommit({"trunkChanBlk_txFreq", "140.5", kTxOverlap, 1});
  ExpectRuleCommit({"trunkChanBlk_txFreq", "141.25", {}, 1});
}

TEST_F(ChannelBlocks, WideningABlockIntoItsNeighbourIsRefused) {
  TwoBlocks();
  ASSERT_TRUE(Enter("trunkChanBlk_rxFreq", "137.5", 1)) << Message();
  // 99 steps of 25 kHz from 136.0125 MHz reach 138.4875 MHz.
  ExpectRuleCommit({"trunkChanBlk_rxSpacing", "25", kRxOverlap});
  EXPECT_EQ(Stored("trunkChanBlk_rxSpacing"), 12500);
  // Stretching block 0 to channel 120 reaches 137.5000 MHz: refused, and
  // the start of block 1 it would have pushed stays where it was.
  ExpectRuleCommit({"trunkChanBlk_chanStop", "120", kRxOverlap});
  EXPECT_EQ(Stored("trunkChanBlk_chanStart", 1), 101);
  ExpectRuleCommit({"trunkChanBlk_chanStop", "119"});
  EXPECT_EQ(Stored("trunkChanBlk_chanStart", 1), 120);
}

// The raster and overlap rules judge a committed value: an editor becoming
// current on a loaded value that breaks them is let through.
TEST_F(ChannelBlocks, RasterAndOverlapRulesWaitForACommittedValue) {
  constexpr EVENT_CODE kCurrent = S_CURRENT;
  SetStored("trunkChanBlk_rxFreq", 136003000);
  SetStored("trunkChanBlk_txFreq", 140003000);
  for (const RuleCommit& c : std::vector<RuleCommit>{
           {"trunkChanBlk_rxFreq", "136.003", {}, 0, {}, kCurrent},
           {"trunkChanBlk_rxFreq", "136.003", kRxRaster},
           {"trunkChanBlk_txFreq", "140.003", {}, 0, {}, kCurrent},
           {"trunkChanBlk_txFreq", "140.003", kTxRaster, 0, {}, S_FOCUS_LOST},
       }) {
    ExpectRuleCommit(c);
  }

  // Loaded blocks whose receive ranges overlap: 136.0125 .. 137.2500 MHz
  // and 137.0000 MHz upwards.
  SetRows("trunkChanBlk", 2);
  SetStored("trunkChanBlk_chanStop", 100, 0);
  SetStored("trunkChanBlk_rxFreq", 136012500, 0);
  SetStored("trunkChanBlk_txFreq", 140000000, 0);
  SetStored("trunkChanBlk_chanStart", 101, 1);
  SetStored("trunkChanBlk_chanStop", 200, 1);
  SetStored("trunkChanBlk_rxFreq", 137000000, 1);
  SetStored("trunkChanBlk_txFreq", 150000000, 1);
  for (const RuleCommit& c : std::vector<RuleCommit>{
           {"trunkChanBlk_chanStart", "101", {}, 1, {}, kCurrent},
           {"trunkChanBlk_chanStart", "101", kRxOverlap, 1},
           {"trunkChanBlk_chanStop", "200", {}, 1, {}, kCurrent},
           {"trunkChanBlk_chanStop", "200", kRxOverlap, 1},
           {"trunkChanBlk_rxFreq", "137", {}, 1, {}, kCurrent},
           {"trunkChanBlk_rxFreq", "137", kRxOverlap, 1},
           {"trunkChanBlk_rxSpacing", "12.5", {}, 1, {}, kCurrent},
           {"trunkChanBlk_rxSpacing", "12.5", kRxOverlap, 1},
           {"trunkChanBlk_txFreq", "150", {}, 1, {}, kCurrent},
           {"trunkChanBlk_txSpacing", "12.5", {}, 1, {}, kCurrent},
           {"trunkChanBlk_txSpacing", "12.5", kRxOverlap, 1},
       }) {
    ExpectRuleCommit(c);
  }
}

TEST_F(ChannelBlocks, StopBecomingCurrentPushesTheNextStart) {
  TwoBlocks();
  SetStored("trunkChanBlk_chanStop", 50, 0);  // loaded: block 1 still starts at 101
  screen_.ClearRefreshes();
  ASSERT_TRUE(BecomeCurrent("trunkChanBlk_chanStop", 0)) << Message();
  EXPECT_EQ(Stored("trunkChanBlk_chanStart", 1), 51);
  EXPECT_TRUE(Refreshed("trunkChanBlk_chanStart", 1));
}

TEST_F(ChannelBlocks, BlocksWithoutFrequenciesNeverOverlap) {
  InsertRowAfter("trunkChanBlk", 0);
  ExpectRuleCommit({"trunkChanBlk_rxSpacing", "25", {}, 1});
  ExpectRuleCommit({"trunkChanBlk_chanStop", "500", {}, 0});
}

}  // namespace
}  // namespace qpt::test
