// The item map's construction, the radio identity and the band items.
#include <gtest/gtest.h>

#include "radiodb_test_support.h"

namespace qpt {
namespace {

using test::ItemMapTest;
using Bytes = std::vector<std::uint8_t>;

TEST_F(ItemMapTest, BuildsEveryRowOfTheTableInOrder) {
  std::size_t count = 0;
  const ItemMapRow* rows = ItemMapTable(count);
  EXPECT_EQ(count, 163u);
  ASSERT_EQ(map.Entries().size(), count);
  for (std::size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(rows[i].field);
    EXPECT_EQ(map.Entries()[i]->itemNumber, rows[i].item);
    EXPECT_EQ(map.Entries()[i]->field->Identifier(), rows[i].field);
  }
  EXPECT_TRUE(log.texts().empty());
}

TEST_F(ItemMapTest, IdentityEntriesAreCountedAndNeverWritten) {
  v.SetStoredValue("esn", 1234);
  map.FieldsToItems();
  EXPECT_EQ(items().identityCount, 5);
  std::vector<int> identityItems;
  for (const auto& e : map.Entries())
    if (e->flags & MAP_IDENTITY) identityItems.push_back(e->itemNumber);
  EXPECT_EQ(identityItems, (std::vector<int>{43, 43, 43, 43, 132}));
  EXPECT_EQ(items().FindItem(43), nullptr);
  EXPECT_EQ(items().FindItem(132), nullptr);
}

TEST_F(ItemMapTest, MissingFieldIsReportedAndItsEntryLeftOut) {
  FIELD_LIST few;
  few.Add(std::make_unique<FI_ENUM>("radioType", nullptr, 1, 35, 0, 21));
  MAPLIST small;
  BuildItemMap(small, few);
  EXPECT_EQ(small.Entries().size(), 1u);
  const auto texts = log.texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), "ERROR! FieldIdentifier manfCode does not exist");
}

// Item 43: manufacturer, model, then esn from the low 2 bits of byte 2 and
// the word at byte 3.
TEST_F(ItemMapTest, RadioReadAssemblesEsnFromTwoEntriesAndLoadLeavesIdentityAlone) {
  struct Case {
    std::int16_t command;
    bool identityRead;
  };
  for (const Case c : {Case{kCmdRead, true}, Case{kCmdLoad, false}}) {
    SCOPED_TRACE(c.command);
    v.SetStoredValue("manfCode", 9);
    v.SetStoredValue("modelCode", 3);
    v.SetStoredValue("esn", 77);
    v.SetTextValue("chassisSrlNum", "OLD");
    Store(43, {0x11, 0x0C, 0xFE, 0x12, 0x34, 0x00});  // 0xFE: only its low 2 bits count
    Store(132, {'S', 'N', '4', '2', 0});
    map.ItemsToFields(c.command);
    if (c.identityRead) {
      EXPECT_EQ(v.StoredValue("manfCode"), 0x11);
      EXPECT_EQ(v.StoredValue("modelCode"), 0x0C);
      EXPECT_EQ(v.StoredValue("esn"), 2 * 65536 + 0x1234);
      EXPECT_EQ(v.TextValue("chassisSrlNum"), "SN42");
    } else {
      EXPECT_EQ(v.StoredValue("manfCode"), 9);
      EXPECT_EQ(v.StoredValue("modelCode"), 3);
      EXPECT_EQ(v.StoredValue("esn"), 77);
      EXPECT_EQ(v.TextValue("chassisSrlNum"), "OLD");
    }
  }
}

TEST_F(ItemMapTest, IdentityReadBackReplacesTheEsnOfAnEarlierRadio) {
  v.SetStoredValue("esn", 0x2FFFF);
  Store(43, {4, 2, 0x01, 0x00, 0x01, 0});
  map.IdentityToFields();
  EXPECT_EQ(v.StoredValue("esn"), 0x10001);
}

TEST_F(ItemMapTest, IdentityItemsOfARadiosOwnDatabase) {
  v.SetStoredValue("manfCode", 0x11);
  v.SetStoredValue("modelCode", 0x0C);
  v.SetStoredValue("esn", 2 * 65536 + 0x1234);
  v.SetTextValue("chassisSrlNum", "SN42");
  map.FieldsToItems();
  const std::size_t written = items().size();
  Store(43, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});  // replaced, not ORed into
  map.IdentityToItems();
  EXPECT_EQ(items().size(), written + 2);
  EXPECT_EQ(Packed(43), (Bytes{0x11, 0x0C, 0x02, 0x12, 0x34, 0}));
  EXPECT_EQ(Packed(132), (Bytes{'S', 'N', '4', '2', 0}));
  v.SetStoredValue("esn", 0);
  map.IdentityToFields();
  EXPECT_EQ(v.StoredValue("esn"), 2 * 65536 + 0x1234);
  EXPECT_EQ(v.TextValue("chassisSrlNum"), "SN42");
}

TEST_F(ItemMapTest, SerialTextIsEveryByteButTheLastUpToTheFieldsLength) {
  struct Case {
    Bytes bytes;
    std::string text;
  };
  const Case cases[] = {
      {{'1', '2', '3', '4', '5', '6', '7', '8', 0}, "12345678"},
      {{'A', 'B', 'X'}, "AB"},                            // the last byte is not text
      {{'1', '2', '3', '4', '5', '6', '7', '8', '9', 0}, "12345678"},  // capped at 8
      {{'Q', 0, 'Z', 0}, "Q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    Store(132, c.bytes);
    map.IdentityToFields();
    EXPECT_EQ(v.TextValue("chassisSrlNum"), c.text);
  }
  EXPECT_TRUE(log.texts().empty());
}

// Band code and band plan of two radio types; f1..f3 counted in 5 kHz and
// 6.25 kHz steps, bit 16 of each count in bytes 0 and 7.
TEST_F(ItemMapTest, BandCodeAndBandPlanFollowTheRadioType) {
  struct Case {
    std::int32_t radioType;
    std::uint8_t bandCode;
    Bytes plan;
  };
  const Case cases[] = {
      {35, 64, {0x00, 0x71, 0x48, 0x78, 0x50, 0x80, 0x20,
                0x00, 0x5A, 0xA0, 0x60, 0x40, 0x66, 0x80}},
      // 467/484/502 MHz: every count needs its 17th bit.
      {38, 128, {0x07, 0x6C, 0xD8, 0x7A, 0x20, 0x88, 0x30,
                 0x07, 0x23, 0xE0, 0x2E, 0x80, 0x39, 0xC0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radioType);
    v.SetChoiceByCode("radioType", c.radioType);
    map.FieldsToItems();
    EXPECT_EQ(Packed(128), Bytes{static_cast<std::uint8_t>(c.radioType)});
    EXPECT_EQ(Packed(113), Bytes{c.bandCode});
    EXPECT_EQ(Packed(122), c.plan);
    EXPECT_EQ(Packed(104), (Bytes{0, 0}));
  }
}

TEST_F(ItemMapTest, UnknownRadioTypeCodeIsFoundByItsBandPlan) {
  v.SetChoiceByCode("radioType", 37);
  map.FieldsToItems();
  Store(128, {0x99});  // a code no choice carries
  v.SetChoiceByCode("radioType", 35);
  map.ItemsToFields(kCmdRead);
  EXPECT_EQ(v.ChoiceCode("radioType"), 37);
}

TEST_F(ItemMapTest, EarlierDatabaseFormatResetsSerialAndDiallingAndDropsLabels) {
  v.SetTextValue("chassisSrlNum", "KEEP");
  v.SetChoiceByCode("diallingScheme", 4);
  v.SetRowsInUse("presetNum", 1);
  v.SetStoredValue("presetNum_num", 3, 0);
  v.SetTextValue("presetNum_label", "GONE", 0);
  v.SetTextValue("presetNum_callStr", "33", 0);
  v.SetRowsInUse("statLabels", 1);
  v.SetStoredValue("statLabels_no", 1, 0);
  v.SetTextValue("statLabels_msg", "GONE", 0);
  newDatabaseFormat = 0;
  map.FieldsToItems();
  items().RemoveItem(130);  // a radio of that format has no dialling scheme item
  map.ItemsToFields(kCmdLoad);
  EXPECT_EQ(v.TextValue("chassisSrlNum"), "0");
  EXPECT_EQ(v.ChoiceCode("diallingScheme"), 1);
  ASSERT_EQ(v.RowsInUse("presetNum"), 1);
  EXPECT_EQ(v.TextValue("presetNum_callStr", 0), "33");
  EXPECT_EQ(v.TextValue("presetNum_label", 0), "");
  EXPECT_EQ(v.RowsInUse("statLabels"), 0);
  EXPECT_EQ(newDatabaseFormat, 1);
}

TEST_F(ItemMapTest, EarlierDatabaseFormatLeavesOutLabelsPortsAndHandshakeItems) {
  newDatabaseFormat = 0;
  map.FieldsToItems();
  for (const int number : {133, 134, 135, 136, 137}) {
    SCOPED_TRACE(number);
    EXPECT_TRUE(Packed(static_cast<std::uint16_t>(number)).empty());
  }
  newDatabaseFormat = 1;
  map.FieldsToItems();
  EXPECT_EQ(Packed(135).size(), 4u);
  EXPECT_EQ(Packed(136), Bytes{0x11});
  EXPECT_EQ(Packed(137), Bytes{0x13});
  EXPECT_EQ(Packed(133).size(), 100u);  // 100 empty labels, each closed by 0x0F
}

TEST_F(ItemMapTest, ReadingTheCallStringsGatesTheCciSetupForm) {
  for (const std::int32_t board : {2, 1, 0}) {
    SCOPED_TRACE(board);
    v.SetChoiceByCode("optBrdType", board);
    map.FieldsToItems();
    map.ItemsToFields(kCmdLoad);
    EXPECT_EQ(log.screen().EditItemEnabled("Unit - CCI Setup"), board == 2);
  }
}

}  // namespace
}  // namespace qpt
