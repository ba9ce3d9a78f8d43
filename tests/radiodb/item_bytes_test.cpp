#include "radiodb/item_bytes.h"

#include <gtest/gtest.h>

#include "rules/common/bands.h"

namespace qpt {
namespace {

TEST(ItemBytes, WordsAreBigEndian) {
  RADIO_ITEM item(1, 4);
  SetWord(item, 0, 0x1234);
  OrWord(item, 2, 0xAB00);
  OrWord(item, 2, 0x00CD);
  EXPECT_EQ(item.GetData(0), 0x12);
  EXPECT_EQ(item.GetData(1), 0x34);
  EXPECT_EQ(GetWord(item, 2), 0xABCD);
  OrWord(item, 3, 0xFFFF);  // the low byte falls past the end: dropped
  EXPECT_EQ(GetWord(item, 2), 0xABFF);
}

TEST(ItemBytes, StepCountsFollowTheRaster) {
  struct Case { std::int32_t f, spacing, step, offset; std::uint32_t count; };
  const std::int32_t if37 = FindRadioTypeBand(37)->firstIf;
  const Case cases[] = {
      {450'012'500, 6250, 6250, if37, 64'146},        // receive, band code of type 37
      {136'005'000, 5000, 5000, 0, 27'201},           // 5 kHz raster only
      {136'012'500, 12500, 6250, 0, 21'762},          // both multiples of 6.25 kHz
      {136'025'000, 10000, 5000, 0, 27'205},          // spacing off the 6.25 kHz raster
      {0, 12500, 6250, if37, 0},                      // frequency 0 counts as 0
      {520'000'000, 5000, 5000, 0, 104'000 & 0x1FFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "f=" << c.f << " spacing=" << c.spacing);
    EXPECT_EQ(ChannelStep(c.f, c.spacing), c.step);
    const std::uint32_t count = StepCount(c.f, c.step, c.offset);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(CountFrequency(count, c.step, c.offset), c.f);
  }
  EXPECT_EQ(ChannelStep(136'006'250), 6250);
  EXPECT_EQ(ChannelStep(136'005'000), 5000);
  EXPECT_GT(StepCount(520'000'000, 5000), 0xFFFFu);  // needs the 17th bit
}

TEST(ItemBytes, HarmonicWindow) {
  struct Case { std::int64_t f; bool harmonic; };
  const Case cases[] = {
      {0, false},
      {2'016'100 * 70, true},
      {2'016'100 * 70 + 7'999, true},
      {2'016'100 * 70 + 8'000, false},  // the multiple at f - 8 000 itself is outside
      {2'016'100 * 70 - 8'000, true},   // the one at f + 8 000 is inside
      {2'016'100 * 70 - 8'001, false},
      {150'000'000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.f);
    EXPECT_EQ(IsHarmonic(c.f), c.harmonic);
  }
}

}  // namespace
}  // namespace qpt
