// Hunt and excluded channels, trunked blocks, the harmonic map and the
// conventional channel slots.
#include <gtest/gtest.h>

#include "radiodb/item_bytes.h"
#include "radiodb_test_support.h"

namespace qpt {
namespace {

using test::ItemMapTest;
using Bytes = std::vector<std::uint8_t>;

TEST_F(ItemMapTest, HuntChannelsCarryTheirTypeInBitSeven) {
  v.SetRowsInUse("normHuntChan", 2);
  v.SetStoredValue("normHuntChan_chan", 300, 0);
  v.SetChoiceByCode("normHuntChan_cont", 1, 0);
  v.SetStoredValue("normHuntChan_chan", 1023, 1);
  map.FieldsToItems();
  Bytes hunt(64, 0);
  hunt[0] = 0x81, hunt[1] = 0x2C, hunt[2] = 0x03, hunt[3] = 0xFF;
  EXPECT_EQ(Packed(21), hunt);
  EXPECT_EQ(Packed(22), Bytes{2});
  ResetToDefaults(fields);
  map.ItemsToFields(kCmdRead);
  ASSERT_EQ(v.RowsInUse("normHuntChan"), 2);
  EXPECT_EQ(v.StoredValue("normHuntChan_chan", 0), 300);
  EXPECT_EQ(v.ChoiceText("normHuntChan_cont", 0), "Timeshared");
  EXPECT_EQ(v.StoredValue("normHuntChan_chan", 1), 1023);
  EXPECT_EQ(v.ChoiceText("normHuntChan_cont", 1), "Continuous");
}

TEST_F(ItemMapTest, ExcludedChannelsAreWordPairs) {
  v.SetRowsInUse("nonApplChanNum", 2);
  v.SetStoredValue("nonApplChanNum_from", 10, 0);
  v.SetStoredValue("nonApplChanNum_to", 20, 0);
  v.SetStoredValue("nonApplChanNum_from", 300, 1);
  v.SetStoredValue("nonApplChanNum_to", 1023, 1);
  map.FieldsToItems();
  Bytes excluded(40, 0);
  const Bytes rows{0, 10, 0, 20, 0x01, 0x2C, 0x03, 0xFF};
  std::copy(rows.begin(), rows.end(), excluded.begin());
  EXPECT_EQ(Packed(25), excluded);
}

TEST_F(ItemMapTest, ExcludedChannelsEndAtAZeroBound) {
  Store(25, {0, 10, 0, 20, 0, 30, 0, 0, 0, 50, 0, 60});
  map.ItemsToFields(kCmdLoad);
  ASSERT_EQ(v.RowsInUse("nonApplChanNum"), 1);
  EXPECT_EQ(v.StoredValue("nonApplChanNum_from", 0), 10);
  EXPECT_EQ(v.StoredValue("nonApplChanNum_to", 0), 20);
}

// Three blocks starting at 1, 101 and 201 with 300 as the last channel.
TEST_F(ItemMapTest, BlockStopsFollowTheNextStartAndTheLastChannel) {
  Bytes blocks(27, 0);
  blocks[1] = 1, blocks[9 + 1] = 101, blocks[18 + 1] = 201;
  blocks[26] = 0x01;
  Store(101, blocks);
  Store(24, {0x01, 0x2C});
  map.ItemsToFields(kCmdRead);
  ASSERT_EQ(v.RowsInUse("trunkChanBlk"), 3);
  const std::int32_t stops[] = {100, 200, 300};
  for (int r = 0; r < 3; ++r) EXPECT_EQ(v.StoredValue("trunkChanBlk_chanStop", r), stops[r]) << r;
}

TEST_F(ItemMapTest, BlockRowsStopAtTheLastBlockMark) {
  Bytes blocks(9 * 30, 0);  // a radio's item with room for every block
  blocks[1] = 1, blocks[9 + 1] = 51, blocks[9 + 8] = 0x01;
  Store(101, blocks);
  Store(24, {0, 80});
  map.ItemsToFields(kCmdRead);
  EXPECT_EQ(v.RowsInUse("trunkChanBlk"), 2);
  EXPECT_EQ(v.StoredValue("trunkChanBlk_chanStop", 1), 80);
}

TEST_F(ItemMapTest, BlockRowsHoldStepCountsSpacingsAndFlags) {
  struct Case {
    std::int32_t radioType, rx, rxSpacing, tx, txSpacing;
    const char* power;
    Bytes row;  // the row's 9 bytes, last block
  };
  const Case cases[] = {
      // (450 012 500 - 49 100 000) / 6 250 = 64 146 = 0xFA92 on the 6.25 kHz
      // raster; 460 012 500 / 6 250 = 73 602 = 0x11F82 needs bit 16.
      {37, 450'012'500, 12'500, 460'012'500, 12'500, "High",
       {0, 1, 0xFA, 0x92, 0x1F, 0x82, 2, 2, 0xD9}},
      // 5 kHz raster: 375 905 000 / 5 000 = 75 181 = 0x125AD and
      // 440 005 000 / 5 000 = 88 001 = 0x157C1 both need bit 16.
      {37, 425'005'000, 25'000, 440'005'000, 10'000, "Low",
       {0, 1, 0x25, 0xAD, 0x57, 0xC1, 5, 2, 0x31}},
      // 136-174 MHz: the IF is added, (146 + 27.7) MHz / 6 250 = 27 792.
      {35, 146'000'000, 12'500, 141'000'000, 12'500, "High",
       {0, 1, 0x6C, 0x90, 0x58, 0x20, 2, 2, 0xC9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rx);
    ResetToDefaults(fields);
    v.SetChoiceByCode("radioType", c.radioType);
    v.SetStoredValue("trunkChanBlk_chanStart", 1, 0);
    v.SetStoredValue("trunkChanBlk_chanStop", 10, 0);
    v.SetStoredValue("trunkChanBlk_rxFreq", c.rx, 0);
    v.SetStoredValue("trunkChanBlk_rxSpacing", c.rxSpacing, 0);
    v.SetStoredValue("trunkChanBlk_txFreq", c.tx, 0);
    v.SetStoredValue("trunkChanBlk_txSpacing", c.txSpacing, 0);
    v.SetChoiceByCode("trunkChanBlk_txPower", std::string(c.power) == "High" ? 1 : 0, 0);
    map.FieldsToItems();
    EXPECT_EQ(Packed(101), c.row);
    EXPECT_EQ(Packed(23), (Bytes{0, 1}));
    EXPECT_EQ(Packed(24), (Bytes{0, 10}));
    ResetToDefaults(fields);
    v.SetChoiceByCode("radioType", c.radioType);
    map.ItemsToFields(kCmdRead);
    EXPECT_EQ(v.StoredValue("trunkChanBlk_rxFreq", 0), c.rx);
    EXPECT_EQ(v.StoredValue("trunkChanBlk_rxSpacing", 0), c.rxSpacing);
    EXPECT_EQ(v.StoredValue("trunkChanBlk_txFreq", 0), c.tx);
    EXPECT_EQ(v.StoredValue("trunkChanBlk_txSpacing", 0), c.txSpacing);
    EXPECT_EQ(v.ChoiceText("trunkChanBlk_txPower", 0), c.power);
    EXPECT_EQ(v.StoredValue("trunkChanBlk_chanStop", 0), 10);
  }
}

// The map is written as the channels are walked: a byte goes out after each
// channel whose number is a multiple of 8, from byte 0 whatever the first
// block's start, and a part byte after the last block. Channel c has bit
// (c - 1) mod 8. 2 016 100 x 70 = 141 127 000 Hz and x 80 = 161 288 000 Hz.
TEST_F(ItemMapTest, HarmonicMapMarksChannelsNearAHarmonic) {
  struct Block {
    std::int32_t start, stop, rx;
  };
  struct Case {
    const char* name;
    std::vector<Block> blocks;  // 12.5 kHz spacing
    std::vector<std::pair<int, std::uint8_t>> bytes;  // the bytes not 0
  };
  const Case cases[] = {
      // Channel 11 lies 2 kHz below the harmonic; channel 17 is on one.
      {"from channel 1", {{1, 16, 141'000'000}, {17, 20, 2'016'100 * 80}}, {{1, 0x04}, {2, 0x01}}},
      // Channels 20-24 fill byte 0, 25-32 byte 1 (channel 30, bit 5), 33-40
      // byte 2; the part byte of 41-45 (channel 45, bit 4) is byte 3.
      {"from channel 20", {{20, 40, 141'000'000}, {41, 45, 161'240'000}}, {{1, 0x20}, {3, 0x10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetToDefaults(fields);
    v.SetRowsInUse("trunkChanBlk", static_cast<int>(c.blocks.size()));
    for (std::size_t r = 0; r < c.blocks.size(); ++r) {
      const int row = static_cast<int>(r);
      v.SetStoredValue("trunkChanBlk_chanStart", c.blocks[r].start, row);
      v.SetStoredValue("trunkChanBlk_chanStop", c.blocks[r].stop, row);
      v.SetStoredValue("trunkChanBlk_rxFreq", c.blocks[r].rx, row);
      v.SetStoredValue("trunkChanBlk_rxSpacing", 12'500, row);
    }
    map.FieldsToItems();
    Bytes harmonic(128, 0);
    for (const auto& [at, byte] : c.bytes) harmonic[static_cast<std::size_t>(at)] = byte;
    EXPECT_EQ(Packed(121), harmonic);
  }
}

TEST_F(ItemMapTest, ConventionalChannelTakesTheSlotOfItsAccessNumber) {
  v.SetChoiceByCode("radioType", 37);
  v.SetRowsInUse("convChan", 1);
  v.SetStoredValue("convChan_accessNum", 105, 0);
  v.SetStoredValue("convChan_rxFreq", 450'012'500, 0);
  v.SetStoredValue("convChan_txFreq", 460'005'000, 0);
  v.SetChoiceByCode("convChan_txPower", 1, 0);
  v.SetChoiceByCode("convChan_siglng", 1, 0);
  map.FieldsToItems();
  Bytes slots(50, 0);
  for (int s = 0; s < 10; ++s) slots[5 * s + 4] = 0xC9;
  // 460 005 000 / 5 000 = 92 001: bit 16 of the transmit count.
  const Bytes slot4{0xFA, 0x92, 0x67, 0x61, 0x9A};
  std::copy(slot4.begin(), slot4.end(), slots.begin() + 20);
  EXPECT_EQ(Packed(110), slots);

  ResetToDefaults(fields);
  v.SetChoiceByCode("radioType", 37);
  map.ItemsToFields(kCmdRead);
  ASSERT_EQ(v.RowsInUse("convChan"), 1);
  EXPECT_EQ(v.StoredValue("convChan_accessNum", 0), 105);
  EXPECT_EQ(v.StoredValue("convChan_rxFreq", 0), 450'012'500);
  EXPECT_EQ(v.StoredValue("convChan_txFreq", 0), 460'005'000);
  EXPECT_EQ(v.ChoiceText("convChan_txPower", 0), "High");
  EXPECT_EQ(v.ChoiceText("convChan_siglng", 0), "On");
}

TEST_F(ItemMapTest, ConventionalChannelNearAHarmonicIsFlagged) {
  v.SetRowsInUse("convChan", 1);
  v.SetStoredValue("convChan_accessNum", 101, 0);
  v.SetStoredValue("convChan_rxFreq", 141'125'000, 0);
  v.SetStoredValue("convChan_txFreq", 141'125'000, 0);
  map.FieldsToItems();
  ASSERT_EQ(Packed(110).size(), 50u);
  EXPECT_EQ(Packed(110)[4] & 0x04, 0x04);
}

}  // namespace
}  // namespace qpt
