#include "radiodb/packed_digits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "radiodb_test_support.h"

namespace qpt {
namespace {

struct PackCase {
  std::vector<std::string> texts;
  std::vector<std::uint8_t> bytes;  // after the last text and a flush
};

std::vector<std::uint8_t> Pack(const std::vector<std::string>& texts) {
  RADIO_ITEM item(114, 50);
  StartPacking(item);
  for (const auto& t : texts) PackDigits(item, t);
  FlushPackedDigits(item);
  return {item.GetDataPtr(), item.GetDataPtr() + item.position};
}

TEST(PackedDigits, PacksHalfBytesAcrossTexts) {
  const PackCase cases[] = {
      {{"123#", "", "45"}, {0x12, 0x3F, 0xF4, 0x5F}},
      {{"123#", "", "4"}, {0x12, 0x3F, 0xF4, 0xFF}},  // pending end flushed as 0xFF
      {{""}, {0xFF}},
      {{"#"}, {0xFF}},                  // a lone final '#' is dropped
      {{"*9#0"}, {0xA9, 0xB0, 0xFF}},   // only a final '#' is dropped
      {{"1A2"}, {0x1A, 0x2F}},          // other characters pack as '*'
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.texts));
    EXPECT_EQ(Pack(c.texts), c.bytes);
  }
}

TEST(PackedDigits, PendingHalfIsNotInTheBufferUntilCompleted) {
  // The map list shortens the item to its position after each text, so a
  // pending half must not sit in a byte past the position.
  RADIO_ITEM item(114, 50);
  StartPacking(item);
  PackDigits(item, "12");
  EXPECT_EQ(item.position, 1);
  EXPECT_EQ(item.GetData(1), 0);
  PackDigits(item, "3");
  EXPECT_EQ(item.position, 2);
  EXPECT_EQ(item.GetData(1), 0xF3);
}

TEST(PackedDigits, UnpackReadsTextsInOrder) {
  const std::vector<std::uint8_t> bytes{0x12, 0x3F, 0xF4, 0x5F, 0xAB, 0xCF};
  RADIO_ITEM item(114, static_cast<int>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), item.GetDataPtr());
  StartPacking(item);
  EXPECT_EQ(UnpackDigits(item), "123");
  EXPECT_EQ(UnpackDigits(item), "");
  EXPECT_EQ(UnpackDigits(item), "45");
  EXPECT_EQ(UnpackDigits(item), "*#*");
  EXPECT_FALSE(MoreDigits(item));
  EXPECT_EQ(UnpackDigits(item), "");
}

TEST(PackedDigits, UnpackStopsAtTheItemEndAndAfter33HalfBytes) {
  test::MessageLog log;
  RADIO_ITEM shortItem(10, 1);
  shortItem.SetData(0, 0x12);  // no terminator
  StartPacking(shortItem);
  EXPECT_EQ(UnpackDigits(shortItem), "12");
  EXPECT_TRUE(log.texts().empty());

  RADIO_ITEM longItem(10, 20);
  for (int i = 0; i < 20; ++i) longItem.SetData(i, 0x11);
  StartPacking(longItem);
  EXPECT_EQ(UnpackDigits(longItem), std::string(33, '1'));
  EXPECT_EQ(UnpackDigits(longItem), std::string(7, '1'));
}

}  // namespace
}  // namespace qpt
