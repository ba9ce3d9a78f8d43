// Fleet numbering, own numbers, number ranges and the lookup table.
#include <gtest/gtest.h>

#include "radiodb/item_bytes.h"
#include "radiodb_test_support.h"

namespace qpt {
namespace {

using test::ItemMapTest;
using Bytes = std::vector<std::uint8_t>;

struct Setting {
  const char* id;
  std::int32_t value;
};

struct WordCase {
  const char* name;
  std::vector<Setting> fleet;   // set first
  Setting number;               // the number coded
  std::uint16_t item;
  std::uint16_t word;           // the word at byte 0 of the item
};

class FleetCodes : public ItemMapTest {
 protected:
  void Apply(const std::vector<Setting>& settings) {
    for (const Setting& s : settings) v.SetStoredValue(s.id, s.value);
  }
};

// Numbers within the fleet go to the radio as idents: number + fleet base
// ident - the first number of its digit class.
TEST_F(FleetCodes, NumbersAreCodedAgainstTheFleetAndReadBack) {
  const std::vector<Setting> twoDigit{{"ftIndNum", 2001}, {"highIndNumInFt", 89}};
  const std::vector<Setting> threeDigit{{"ftIndNum", 2100}, {"highIndNumInFt", 350},
                                        {"ftGpNum", 2200}, {"highGpNumInFt", 950}};
  const WordCase cases[] = {
      {"own number 20", twoDigit, {"ownIndNum", 20}, 2, 2},
      {"highest 89", twoDigit, {"highIndNumInFt", 89}, 8, 71},
      {"dispatcher 89", twoDigit, {"primeDespNum", 89}, 13, 71},
      {"dispatcher none", twoDigit, {"primeDespNum", 0}, 13, 0},
      {"range low 20", twoDigit, {"numRngForIndCallsLowVal", 20}, 102, 2},
      {"range none", twoDigit, {"numRngForIndCallsHighVal", 0}, 107, 0},
      {"fleet base", twoDigit, {"ftIndNum", 2001}, 4, 2},
      {"own number 234", threeDigit, {"ownIndNum", 234}, 2, 234},
      {"highest 350", threeDigit, {"highIndNumInFt", 350}, 8, 350},
      {"group base", threeDigit, {"ftGpNum", 2200}, 5, 400},
      {"highest group 950", threeDigit, {"highGpNumInFt", 950}, 9, 450},
      {"group range 905", threeDigit, {"numRngForGpCallsLowVal", 905}, 103, 405},
      {"no group fleet", {{"ftGpNum", 0}, {"highGpNumInFt", 0}}, {"ftGpNum", 0}, 5, 0},
  };
  for (const WordCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetToDefaults(fields);
    Apply(c.fleet);
    v.SetStoredValue(c.number.id, c.number.value);
    map.FieldsToItems();
    const RADIO_ITEM* item = items().FindItem(c.item);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(GetWord(*item, 0), c.word);
    v.SetStoredValue(c.number.id, 12345);
    map.ItemsToFields(kCmdRead);
    EXPECT_EQ(v.StoredValue(c.number.id), c.number.value);
  }
  EXPECT_TRUE(log.texts().empty());
}

TEST_F(FleetCodes, DigitClassItemsTellTheReaderHowToDecode) {
  struct Case {
    std::int32_t highInd, highGp;
    Bytes item6, item7;
  };
  for (const Case& c : {Case{89, 99, {1}, {1}}, Case{350, 950, {0}, {0}}, Case{20, 90, {1}, {1}}}) {
    SCOPED_TRACE(c.highInd);
    v.SetStoredValue("ftGpNum", 2200);
    v.SetStoredValue("highIndNumInFt", c.highInd);
    v.SetStoredValue("highGpNumInFt", c.highGp);
    map.FieldsToItems();
    EXPECT_EQ(Packed(6), c.item6);
    EXPECT_EQ(Packed(7), c.item7);
    ResetToDefaults(fields);
    map.ItemsToFields(kCmdRead);
    EXPECT_EQ(v.StoredValue("highIndNumInFt"), c.highInd);
    EXPECT_EQ(v.StoredValue("highGpNumInFt"), c.highGp);
  }
}

TEST_F(FleetCodes, AddressesOfTheOwnFleetBecomeNumbersOthersKeepPrefixAndIdent) {
  Apply({{"ftNumPref", 250}, {"ftIndNum", 2001}, {"highIndNumInFt", 89}, {"ftGpNum", 2001},
         {"highGpNumInFt", 99}});
  v.SetStoredValue("primeEmergAdrNumber", 45);
  v.SetStoredValue("ownGpAdr_number", 95, 0);
  v.SetStoredValue("ownGpAdr_prefix", 60, 1);
  v.SetStoredValue("ownGpAdr_ident", 5000, 1);
  // Row 2 names a number of the own fleet by prefix and ident: read back
  // as the number.
  v.SetStoredValue("ownGpAdr_prefix", 50, 2);
  v.SetStoredValue("ownGpAdr_ident", 7, 2);
  map.FieldsToItems();
  EXPECT_EQ(Packed(15), (Bytes{50, 0, 27}));
  EXPECT_EQ(Packed(3), (Bytes{50, 0, 7, 60, 0x13, 0x88, 50, 0, 7, 0, 0, 0}));
  map.ItemsToFields(kCmdRead);
  EXPECT_EQ(v.StoredValue("primeEmergAdrNumber"), 45);
  EXPECT_EQ(v.StoredValue("primeEmergAdrPrefix"), 0);
  const std::int32_t expected[][3] = {{95, 0, 0}, {0, 60, 5000}, {95, 0, 0}, {0, 0, 0}};
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(v.StoredValue("ownGpAdr_number", r), expected[r][0]);
    EXPECT_EQ(v.StoredValue("ownGpAdr_prefix", r), expected[r][1]);
    EXPECT_EQ(v.StoredValue("ownGpAdr_ident", r), expected[r][2]);
  }
  EXPECT_EQ(v.RowsInUse("ownGpAdr"), 4);
}

TEST_F(FleetCodes, EmergencyIdentOutsideTheFleetsNumbersStaysAnIdent) {
  Apply({{"ftNumPref", 200}, {"ftIndNum", 2001}, {"highIndNumInFt", 50}});
  Store(15, {0, 0x00, 0x40});  // ident 64 would be number 82, above 50
  map.ItemsToFields(kCmdLoad);
  EXPECT_EQ(v.StoredValue("primeEmergAdrNumber"), 0);
  EXPECT_EQ(v.StoredValue("primeEmergAdrPrefix"), 0);
  EXPECT_EQ(v.StoredValue("primeEmergAdrIdent"), 64);
}

TEST_F(FleetCodes, LookupTableRowsAndTheEmptyRowMark) {
  v.SetRowsInUse("lookupTable", 1);
  v.SetStoredValue("lookupTable_numPref", 210, 0);
  v.SetStoredValue("lookupTable_ftNum", 3000, 0);
  v.SetChoiceByCode("lookupTable_ftType", 1, 0);
  v.SetStoredValue("lookupTable_highestNumInFt", 950, 0);
  map.FieldsToItems();
  EXPECT_EQ(Packed(11), (Bytes{10, 0x07, 0xD0, 0x08, 0x02, 0x06, 0, 0, 0, 0, 0, 0x01}));
  ResetToDefaults(fields);
  map.ItemsToFields(kCmdRead);
  ASSERT_EQ(v.RowsInUse("lookupTable"), 1);
  EXPECT_EQ(v.StoredValue("lookupTable_numPref", 0), 210);
  EXPECT_EQ(v.StoredValue("lookupTable_ftNum", 0), 3000);
  EXPECT_EQ(v.ChoiceText("lookupTable_ftType", 0), "Group");
  EXPECT_EQ(v.StoredValue("lookupTable_highestNumInFt", 0), 950);
}

}  // namespace
}  // namespace qpt
