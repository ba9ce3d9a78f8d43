#include "radiodb/item_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "radiodb_test_support.h"

namespace qpt {
namespace {

using test::MessageLog;

std::vector<std::uint8_t> BytesOf(const RADIO_ITEM& item) {
  return {item.Bytes().begin(), item.Bytes().end()};
}

TEST(RadioItem, NewItemIsZeroFilledWithCleanState) {
  RADIO_ITEM item(7, 3);
  EXPECT_EQ(item.GetNumber(), 7);
  EXPECT_EQ(item.GetLength(), 3);
  EXPECT_EQ(BytesOf(item), (std::vector<std::uint8_t>{0, 0, 0}));
  EXPECT_EQ(item.position, 0);
  EXPECT_EQ(item.digitState, 0);
  EXPECT_EQ(item.packedLength, 0);
}

TEST(RadioItem, OutOfRangeIndexesReportAndYieldNeutralValues) {
  struct Case { int length; int index; };
  for (const Case c : {Case{0, 0}, Case{3, 3}, Case{3, -1}, Case{3, 100}}) {
    SCOPED_TRACE(testing::Message() << "length " << c.length << " index " << c.index);
    MessageLog log;
    RADIO_ITEM item(1, c.length);
    EXPECT_EQ(item.GetData(c.index), 0);
    EXPECT_FALSE(item.SetData(c.index, 0x55));
    const std::string limit = std::to_string(c.length - 1);
    const std::string index = std::to_string(c.index);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
        "ERROR! GetData index " + index + " out of bounds, index should be no greater than " + limit,
        "ERROR! SetData index " + index + " out of bounds, index should be no greater than " + limit}));
    for (int i = 0; i < c.length; ++i) EXPECT_EQ(item.GetDataPtr()[i], 0);
  }
}

TEST(RadioItem, SetGetAndOrInsideTheItem) {
  MessageLog log;
  RADIO_ITEM item(1, 2);
  EXPECT_TRUE(item.SetData(1, 0x12));
  item.OrData(1, 0x40);
  item.OrData(0, 0x01);
  EXPECT_EQ(item.GetData(0), 0x01);
  EXPECT_EQ(item.GetData(1), 0x52);
  EXPECT_TRUE(log.texts().empty());
}

TEST(RadioItem, OrDataPastTheEndIsSilentlyIgnored) {
  MessageLog log;
  RADIO_ITEM item(1, 2);
  item.OrData(2, 0xFF);
  item.OrData(-1, 0xFF);
  EXPECT_EQ(BytesOf(item), (std::vector<std::uint8_t>{0, 0}));
  EXPECT_TRUE(log.texts().empty());
}

TEST(RadioItem, GrowKeepsBytesAndNeverShrinks) {
  RADIO_ITEM item(1, 3);
  for (int i = 0; i < 3; ++i) item.SetData(i, static_cast<std::uint8_t>(i + 1));
  item.Grow(5);
  EXPECT_EQ(BytesOf(item), (std::vector<std::uint8_t>{1, 2, 3, 0, 0}));
  item.Grow(2);
  EXPECT_EQ(item.GetLength(), 5);
}

TEST(RadioItem, GrowAfterTruncateClearsTheDroppedBytes) {
  RADIO_ITEM item(1, 4);
  for (int i = 0; i < 4; ++i) item.SetData(i, 0xAA);
  item.Truncate(1);
  EXPECT_EQ(item.GetLength(), 1);
  item.Grow(3);
  EXPECT_EQ(BytesOf(item), (std::vector<std::uint8_t>{0xAA, 0, 0}));
}

TEST(ItemList, FindItemReturnsTheEarlierOfTwoWithOneNumber) {
  ITEM_LIST list;
  RADIO_ITEM& first = list.AddItem(std::make_unique<RADIO_ITEM>(9, 1));
  list.AddItem(std::make_unique<RADIO_ITEM>(9, 2));
  EXPECT_EQ(list.FindItem(9), &first);
  EXPECT_EQ(list.FindItem(10), nullptr);
  list.ClearItems();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.FindItem(9), nullptr);
}

TEST(ItemList, StoreItemCreatesOrOverwritesAndKeepsTheLongerLength) {
  ITEM_LIST list;
  const std::vector<std::uint8_t> longer{1, 2, 3}, shorter{9};
  EXPECT_EQ(list.StoreItem(5, {}), nullptr);
  EXPECT_TRUE(list.empty());
  list.StoreItem(5, longer);
  RADIO_ITEM* item = list.StoreItem(5, shorter);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(BytesOf(*item), (std::vector<std::uint8_t>{9, 2, 3}));
  list.StoreItem(6, longer);
  std::vector<int> order;
  for (const auto& it : list) order.push_back(it->GetNumber());
  EXPECT_EQ(order, (std::vector<int>{5, 6}));
}

}  // namespace
}  // namespace qpt
