// The map list's generic mechanism on a small field list of its own.
#include "radiodb/map_list.h"

#include <gtest/gtest.h>

#include "fields/field_list.h"
#include "radiodb_test_support.h"

namespace qpt {
namespace {

using test::BytesOf;
using test::MessageLog;
using Bytes = std::vector<std::uint8_t>;

class MapListTest : public ::testing::Test {
 protected:
  MapListTest() {
    num = &fields.Add(std::make_unique<FI_INTEGER>("num", nullptr, FI_INTEGER::Setup{}));
    wide = &fields.Add(std::make_unique<FI_INTEGER>("wide", nullptr, FI_INTEGER::Setup{}));
    choice = &fields.Add(std::make_unique<FI_ENUM>("choice", nullptr, 3, 0, 0, 4));
    choice->SetChoice(0, "A", 0);
    choice->SetChoice(1, "B", 1);
    choice->SetChoice(2, "C", 7);
    rows = &fields.Add(std::make_unique<FI_ARRAY>("rows", 1, 3, 0, 0));
    rowVal = &fields.Add(std::make_unique<FI_INTEGER>("rows_val", rows, FI_INTEGER::Setup{}));
    rows->SetMember(0, rowVal);
    FieldShape two;
    two.elementsPerRow = 2;
    two.defaultInUse = 2;
    texts = &fields.Add(std::make_unique<FI_STRING>("texts", nullptr, "", 5, 0, two));
  }

  RADIO_ITEM& Store(std::uint16_t number, const Bytes& bytes) {
    map.GetItemList().RemoveItem(number);
    if (bytes.empty())
      return map.GetItemList().AddItem(std::make_unique<RADIO_ITEM>(number, 0));
    return *map.GetItemList().StoreItem(number, bytes);
  }
  Bytes Packed(std::uint16_t number) {
    const RADIO_ITEM* item = map.GetItemList().FindItem(number);
    return item ? BytesOf(*item) : Bytes{};
  }

  MessageLog log;
  FIELD_LIST fields;
  FI_INTEGER* num;
  FI_INTEGER* wide;
  FI_ENUM* choice;
  FI_ARRAY* rows;
  FI_INTEGER* rowVal;
  FI_STRING* texts;
  MAPLIST map;
};

TEST_F(MapListTest, EntriesShareAnItemByOringTheirBits) {
  map.AddEntry(std::make_unique<MAP_INTEGER>(5, 2, 8, 8, *num));
  map.AddEntry(std::make_unique<MAP_ENUM>(5, 2, 0, 3, *choice));
  num->SetValue(0xA5, 0);
  choice->SetEnumPosition(2, 0);  // code 7
  map.FieldsToItems();
  EXPECT_EQ(Packed(5), (Bytes{0xA5, 0x07}));
  num->SetValue(0, 0);
  choice->SetEnumPosition(0, 0);
  map.ItemsToFields(kCmdRead);
  EXPECT_EQ(num->GetStoredValue(0), 0xA5);
  EXPECT_EQ(choice->GetEnumCode(0), 7);
}

// Like esn: bits 24-25 of a 6-byte group carry bits 16-17 of the value
// (shift 16), bits 8-23 its low 16 bits.
TEST_F(MapListTest, TwoEntriesAssembleOneNumber) {
  map.AddEntry(std::make_unique<MAP_INTEGER>(43, 6, 24, 2, *wide, 16));
  map.AddEntry(std::make_unique<MAP_INTEGER>(43, 6, 8, 16, *wide));
  wide->SetValue(0x2ABCD, 0);
  map.FieldsToItems();
  EXPECT_EQ(Packed(43), (Bytes{0, 0, 0x02, 0xAB, 0xCD, 0}));
  wide->SetValue(0x3FFFF, 0);
  map.ItemsToFields(kCmdRead);
  EXPECT_EQ(wide->GetStoredValue(0), 0x2ABCD);
}

TEST_F(MapListTest, CodeWiderThanItsBitsLosesTheHighBits) {
  map.AddEntry(std::make_unique<MAP_ENUM>(6, 1, 0, 2, *choice));
  choice->SetEnumPosition(2, 0);  // code 7 in 2 bits
  map.FieldsToItems();
  EXPECT_EQ(Packed(6), Bytes{0x03});
  EXPECT_TRUE(log.texts().empty());
}

TEST_F(MapListTest, ValueCountsAndTheirMessages) {
  struct Case {
    const char* name;
    std::int16_t size;
    Bytes item;
    std::int32_t value;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"item shorter than a value", 2, {0x12}, 0x1200,
       {"ERROR! GetData index 1 out of bounds, index should be no greater than 0"}},
      {"more values than the field holds", 1, {0x34, 0x56}, 0x34,
       {"ERROR! Cannot map more than 1 values"}},
      {"size 0", 0, {0x77}, 99, {"ERROR! Size in mapList is 0  - Item 7 not read"}},
      {"exactly one value", 2, {0x01, 0x02}, 0x0102, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map.ClearEntries();
    map.AddEntry(std::make_unique<MAP_INTEGER>(7, c.size, 0, 16, *num));
    Store(7, c.item);
    num->SetValue(99, 0);
    log.clear();
    map.ItemsToFields(kCmdRead);
    EXPECT_EQ(num->GetStoredValue(0), c.value);
    EXPECT_EQ(log.texts(), c.messages);
  }
}

TEST_F(MapListTest, AbsentItemClearsANumberButKeepsAChoice) {
  map.AddEntry(std::make_unique<MAP_INTEGER>(8, 1, 0, 8, *num));
  map.AddEntry(std::make_unique<MAP_ENUM>(9, 1, 0, 8, *choice));
  num->SetValue(5, 0);
  choice->SetEnumPosition(1, 0);
  map.ItemsToFields(kCmdRead);
  EXPECT_EQ(num->GetStoredValue(0), 0);
  EXPECT_EQ(choice->GetEnumString(0), "B");
  EXPECT_TRUE(log.texts().empty());
}

TEST_F(MapListTest, FlagsChooseWhichRunsMapAnEntry) {
  map.AddEntry(std::make_unique<MAP_INTEGER>(10, 1, 0, 8, *num, 0, 0, MAP_NO_WRITE));
  map.AddEntry(std::make_unique<MAP_INTEGER>(11, 1, 0, 8, *wide, 0, 0, MAP_NO_READ));
  map.AddEntry(std::make_unique<MAP_ENUM>(12, 1, 0, 8, *choice, 0, 0, MAP_IDENTITY));
  num->SetValue(1, 0);
  wide->SetValue(2, 0);
  map.FieldsToItems();
  EXPECT_EQ(Packed(10), Bytes{});
  EXPECT_EQ(Packed(11), Bytes{2});
  EXPECT_EQ(Packed(12), Bytes{});
  EXPECT_EQ(map.GetItemList().identityCount, 1);

  Store(10, {0x21});
  Store(11, {0x22});
  Store(12, {0x01});
  map.ItemsToFields(kCmdLoad);
  EXPECT_EQ(num->GetStoredValue(0), 0x21);
  EXPECT_EQ(wide->GetStoredValue(0), 2);  // written only: not read, not cleared
  EXPECT_EQ(choice->GetEnumString(0), "A");
  map.ItemsToFields(kCmdRead);
  EXPECT_EQ(choice->GetEnumString(0), "B");
  choice->SetEnumPosition(0, 0);
  map.IdentityToFields();
  EXPECT_EQ(choice->GetEnumString(0), "B");
}

TEST_F(MapListTest, ArrayEntryReadsRowsUntilTheEndOrTheLastRow) {
  map.AddEntry(std::make_unique<MAP_INTEGER>(20, 1, 0, 8, *rowVal, 0, 0, 0, ReadConvert{},
                                             WriteConvert{}, rows));
  struct Case {
    Bytes item;
    int rows;
  };
  for (const Case& c : {Case{{4, 5}, 2}, Case{{1, 2, 3, 4, 5}, 3}, Case{{9}, 1}}) {
    SCOPED_TRACE(c.item.size());
    Store(20, c.item);
    map.ItemsToFields(kCmdRead);
    ASSERT_EQ(rows->RowsInUse(), c.rows);
    for (int r = 0; r < c.rows; ++r) EXPECT_EQ(rowVal->GetStoredValue(r), c.item[r]);
  }
  rows->SetRowsInUse(2);
  rowVal->SetValue(0x31, 0);
  rowVal->SetValue(0x32, 1);
  map.FieldsToItems();
  EXPECT_EQ(Packed(20), (Bytes{0x31, 0x32}));
}

TEST_F(MapListTest, ArrayEntryOfAFieldOutsideItsArrayIsReported) {
  map.AddEntry(std::make_unique<MAP_INTEGER>(21, 1, 0, 8, *num, 0, 0, 0, ReadConvert{},
                                             WriteConvert{}, rows));
  Store(21, {1, 2});
  map.ItemsToFields(kCmdRead);
  EXPECT_EQ(log.texts(),
            std::vector<std::string>{"ERROR! Item does not exist in array, error in MAPLIST"});
  EXPECT_EQ(num->GetStoredValue(0), 0);
}

TEST_F(MapListTest, ValueCountFromAnotherItem) {
  map.AddEntry(std::make_unique<MAP_INTEGER>(22, 1, 0, 8, *rowVal, 0, 0, MAP_SIZE_FROM_ITEM,
                                             ReadConvert{}, WriteConvert{}, rows, 23, 1));
  Store(22, {7});
  map.ItemsToFields(kCmdRead);
  EXPECT_EQ(log.texts(), std::vector<std::string>{
                             "ERROR! Item does not exist, cannot ReadSizeFromItem no 23"});
  EXPECT_EQ(map.ReadSizeFromItem(*map.Entries()[0]), 0);
  Store(23, {0, 2});
  EXPECT_EQ(map.ReadSizeFromItem(*map.Entries()[0]), 2);
}

TEST_F(MapListTest, ConversionThatReadsNothingCannotHangTheRowLoop) {
  int calls = 0;
  map.AddEntry(std::make_unique<MAP_INTEGER>(
      24, 1, 0, 8, *rowVal, 0, 0, 0, [&](RADIO_ITEM&, FI_BASE&, int) { ++calls; },
      WriteConvert{}, rows));
  Store(24, {1, 2, 3});
  map.ItemsToFields(kCmdRead);
  EXPECT_EQ(calls, 1);
}

TEST_F(MapListTest, WriteConversionDecidesTheItemsLength) {
  map.AddEntry(std::make_unique<MAP_INTEGER>(
      25, 4, 0, 0, *num, 0, 0, 0, ReadConvert{},
      [](FI_BASE&, RADIO_ITEM& item, int) {
        item.SetData(1, 0xEE);
        item.position = 2;
      }));
  map.FieldsToItems();
  EXPECT_EQ(Packed(25), (Bytes{0, 0xEE}));
}

struct TextCase {
  const char* name;
  TextKind kind;
  std::int16_t size;
  std::uint8_t offset, maxChars;
  std::string first, second;
  Bytes packed;
  std::string firstBack, secondBack;
};

TEST_F(MapListTest, GenericTextKindsPackAndUnpackBothValues) {
  const TextCase cases[] = {
      {"terminated", TextKind::kTerminated, 4, 0, 4, "AB", "WXYZ",
       {'A', 'B', 0, 0, 'W', 'X', 'Y', 0}, "AB", "WXY"},
      {"fixed width", TextKind::kFixedWidth, 5, 1, 5, "AB", "C",
       {0, 'A', 'B', ' ', ' ', 0, 'C', ' ', ' ', ' '}, "AB", "C"},
      {"digit bytes", TextKind::kDigitBytes, 4, 0, 4, "12*A", "9", {1, 2, '*', 'A', 9, 0xFF, 0xFF, 0xFF},
       "12*A", "9"},
      // The second end is left in a high half; the byte keeps it.
      {"packed digits", TextKind::kPackedDigits, 2, 0, 5, "12#", "3*", {0x12, 0xBF, 0x3A, 0xF0},
       "12#", "3*"},
      {"none", TextKind::kNone, 4, 0, 4, "AB", "CD", {}, "", ""},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    map.ClearEntries();
    map.AddEntry(std::make_unique<MAP_STRING>(30, c.kind, c.size, c.offset, c.maxChars, *texts));
    texts->SetValue(c.first, 0);
    texts->SetValue(c.second, 1);
    map.FieldsToItems();
    EXPECT_EQ(Packed(30), c.packed);
    map.ItemsToFields(kCmdRead);  // the packed item, read from its start
    EXPECT_EQ(texts->GetValue(0), c.firstBack);
    EXPECT_EQ(texts->GetValue(1), c.secondBack);
  }
  EXPECT_TRUE(log.texts().empty());
}

}  // namespace
}  // namespace qpt
