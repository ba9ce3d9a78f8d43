// Timers, switches, the option board's ports, and the acquisition codes and
// prefix data tables.
#include <gtest/gtest.h>

#include "radiodb/item_bytes.h"
#include "radiodb_test_support.h"

namespace qpt {
namespace {

using test::ItemMapTest;
using Bytes = std::vector<std::uint8_t>;

// Items shared by several values: each value on its own bits, the others
// at 0. Values are stored numbers or choice codes.
TEST_F(ItemMapTest, SharedItemsGiveEachValueItsOwnBits) {
  struct Case {
    const char* field;
    std::int32_t value;
    std::uint16_t item;
    Bytes bytes;
    const char* alsoOne = nullptr;  // a number the value needs set to 1
  };
  const Case cases[] = {
      {"ntType", 1, 19, {0x80}},
      {"ntIdentCode", 0x55, 19, {0x55}},
      {"nc1C", 0xA5, 48, {0xA5, 0}},
      {"nc1T", 0x5A, 48, {0, 0x5A}},
      {"nc2C", 0xA5, 49, {0xA5, 0}},
      {"nc2T", 0x5A, 49, {0, 0x5A}},
      {"nvC", 0x0F, 51, {0x0F, 0}},
      {"nvT", 0x0E, 51, {0, 0x0E}},
      {"nx1C", 0x21, 52, {0x21, 0}},
      {"nx1T", 0x12, 52, {0, 0x12}},
      {"nx2C", 0x43, 53, {0x43, 0}},
      {"nx2T", 0x34, 53, {0, 0x34}},
      {"radioIsADesp", 1, 109, {0x01}},
      {"drctDespCalls", 1, 109, {0x02}},
      {"callTimeCountup", 1, 109, {0x04}},
      {"pabxCalls", 1, 112, {0x00, 0x01}},
      {"interfleetCalls", 1, 112, {0x00, 0x02}},
      {"techAccess", 1, 112, {0x00, 0x04}},
      {"dataCalls", 1, 112, {0x00, 0x08}},
      {"dontDisturb", 1, 112, {0x00, 0x10}},
      {"divertOwnCalls", 1, 112, {0x00, 0x20}},
      {"divertThirdPartyCalls", 1, 112, {0x00, 0x40}},
      {"statusCalls", 1, 112, {0x00, 0x80}},
      {"alliCalls", 1, 112, {0x01, 0x00}},
      {"ntOpServCalls", 1, 112, {0x02, 0x00}},
      {"abbrevDial", 1, 112, {0x04, 0x00}},
      {"pstnCalls", 1, 112, {0x08, 0x00}},
      {"qIncomingCalls", 1, 112, {0x10, 0x00}},
      {"sosCallTimeLimit", 0x78, 115, {0x78, 0, 0, 0}},
      {"numOfRetries", 0xC3, 115, {0, 0xC3, 0, 0}},
      {"sosTxTime", 0x21, 115, {0, 0, 0x21, 0}},
      {"sosRxTime", 0x12, 115, {0, 0, 0, 0x12}},
      {"delayTime", 0x3C, 118, {0x3C, 0, 0, 0}},
      {"cadence", 2, 118, {0, 0, 0x02, 0}},
      {"alertOnEmergCalls", 1, 118, {0, 0, 0, 0x01}},
      {"alertOnSpeechCalls", 1, 118, {0, 0, 0, 0x02}},
      {"alertOnDataCalls", 1, 118, {0, 0, 0, 0x04}},
      {"alertOnGroupCalls", 1, 118, {0, 0, 0, 0x08}},
      {"alertOnIndCalls", 1, 118, {0, 0, 0, 0x10}},
      {"alertOnIncludeCalls", 1, 118, {0, 0, 0, 0x20}},
      {"alertOnStatusCalls", 1, 118, {0, 0, 0, 0x40}},
      {"sosCalls", 1, 120, {0x01}},
      {"econTimeoutWithIgnOffEnabled", 1, 120, {0x02}, "econTimeoutWithIgnOffHrTime"},
      {"econBckltng", 1, 120, {0x04}},
      {"fcnButtonOpn", 1, 120, {0x08}},
      {"callbackFclty", 1, 120, {0x10}},
      {"defToneLvl", 1, 120, {0x20}},
      {"keypressConfTones", 1, 120, {0x40}},
      {"pttInitCall", 1, 120, {0x80}},
      {"hookswitchMon", 1, 125, {0x01}},
      {"txInhibitOnBusy", 1, 125, {0x02}},
  };
  // Every single value at 0 (a choice at its code 0).
  const auto zeroAll = [this] {
    for (FI_BASE& f : fields) {
      if (f.IsArrayMember()) continue;
      if (FI_INTEGER* n = f.AsInteger()) n->SetValue(0, 0);
      if (FI_CHOICE* c = f.AsChoice())
        for (int p = 0; p < c->ChoiceCount(); ++p)
          if (c->GetChoice(p).code == 0) c->SetEnumPosition(p, 0);
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    zeroAll();
    if (v.Find(c.field)->AsChoice())
      v.SetChoiceByCode(c.field, c.value);
    else
      v.SetStoredValue(c.field, c.value);
    if (c.alsoOne) v.SetStoredValue(c.alsoOne, 1);
    map.FieldsToItems();
    EXPECT_EQ(Packed(c.item), c.bytes);
    zeroAll();
    map.ItemsToFields(kCmdRead);
    EXPECT_EQ(v.Find(c.field)->AsChoice() ? v.ChoiceCode(c.field) : v.StoredValue(c.field),
              c.value);
  }
}

TEST_F(ItemMapTest, RevalidationIntervalCountsTimeSlots) {
  struct Case {
    const char* hunt;
    std::int32_t minutes, seconds;
    std::uint16_t slots;
  };
  const Case cases[] = {
      {"Enabled", 0, 10, 93},     // 10 s x 1 200 / 128 = 93.75
      {"Enabled", 30, 0, 16875},
      {"Enabled", 5, 30, 3093},
      {"Disabled", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slots);
    v.SetChoiceByCode("revalHunt", std::string(c.hunt) == "Enabled" ? 1 : 0);
    v.SetStoredValue("revalSmplIntvlMin", c.minutes);
    v.SetStoredValue("revalSmplIntvlSec", c.seconds);
    map.FieldsToItems();
    EXPECT_EQ(GetWord(*items().FindItem(124), 0), c.slots);
    ResetToDefaults(fields);
    map.ItemsToFields(kCmdRead);
    EXPECT_EQ(v.ChoiceText("revalHunt"), c.hunt);
    EXPECT_EQ(v.StoredValue("revalSmplIntvlMin"), c.minutes);
    EXPECT_EQ(v.StoredValue("revalSmplIntvlSec"), c.seconds);
  }
}

// One switch serves both economiser timeouts; a timeout of 0 is off. A
// disabled timeout shows 0 h 0 min 10 s, as its form gives it.
TEST_F(ItemMapTest, EconomiserTimeoutsAndTheirSwitch) {
  struct Case {
    const char *on, *off;
    Bytes item116;
    std::uint8_t switchBit;
  };
  const Case cases[] = {
      {"Enabled", "Enabled", {0x0E, 0x10, 0x00, 0x50}, 0x02},
      {"Disabled", "Enabled", {0x00, 0x00, 0x00, 0x50}, 0x02},
      {"Enabled", "Disabled", {0x0E, 0x10, 0x00, 0x00}, 0x02},
      {"Disabled", "Disabled", {0x00, 0x0A, 0x00, 0x0A}, 0x00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.on) + "/" + c.off);
    ResetToDefaults(fields);
    const bool on = std::string(c.on) == "Enabled", off = std::string(c.off) == "Enabled";
    v.SetChoiceByCode("econTimeoutWithIgnOnEnabled", on ? 1 : 0);
    v.SetStoredValue("econTimeoutWithIgnOnHrTime", on ? 1 : 0);
    v.SetStoredValue("econTimeoutWithIgnOnSecTime", on ? 0 : 10);
    v.SetChoiceByCode("econTimeoutWithIgnOffEnabled", off ? 1 : 0);
    v.SetStoredValue("econTimeoutWithIgnOffMinTime", off ? 1 : 0);
    v.SetStoredValue("econTimeoutWithIgnOffSecTime", off ? 20 : 10);
    map.FieldsToItems();
    EXPECT_EQ(Packed(116), c.item116);
    EXPECT_EQ(Packed(120).at(0) & 0x02, c.switchBit);
    ResetToDefaults(fields);
    map.ItemsToFields(kCmdRead);
    EXPECT_EQ(v.ChoiceText("econTimeoutWithIgnOnEnabled"), c.on);
    EXPECT_EQ(v.ChoiceText("econTimeoutWithIgnOffEnabled"), c.off);
    EXPECT_EQ(v.StoredValue("econTimeoutWithIgnOnHrTime"), on ? 1 : 0);
    EXPECT_EQ(v.StoredValue("econTimeoutWithIgnOnSecTime"), on ? 0 : 10);
    EXPECT_EQ(v.StoredValue("econTimeoutWithIgnOffMinTime"), off ? 1 : 0);
    EXPECT_EQ(v.StoredValue("econTimeoutWithIgnOffSecTime"), off ? 20 : 10);
  }
}

TEST_F(ItemMapTest, ExternalAlertItemSharesItsBytesWithTheAlertSwitches) {
  v.SetChoiceByCode("extAlert", 1);
  v.SetStoredValue("delayTime", 20);
  v.SetStoredValue("activeTime", 25);
  v.SetChoiceByCode("cadence", 2);
  v.SetChoiceByCode("alertOnSpeechCalls", 0);
  v.SetChoiceByCode("alertOnStatusCalls", 0);
  map.FieldsToItems();
  EXPECT_EQ(Packed(118), (Bytes{20, 25, 2, 0x3D}));
  map.ItemsToFields(kCmdRead);
  EXPECT_EQ(v.ChoiceText("alertOnAllCalls"), "Disabled");
  EXPECT_EQ(v.ChoiceText("extAlert"), "Enabled");

  // Alert off: the active time goes as 0 and reads back as 10.
  v.SetChoiceByCode("extAlert", 0);
  for (const char* id : {"alertOnSpeechCalls", "alertOnStatusCalls"}) v.SetChoiceByCode(id, 1);
  map.FieldsToItems();
  EXPECT_EQ(Packed(118), (Bytes{20, 0, 2, 0x7F}));
  map.ItemsToFields(kCmdRead);
  EXPECT_EQ(v.ChoiceText("extAlert"), "Disabled");
  EXPECT_EQ(v.StoredValue("activeTime"), 10);
  EXPECT_EQ(v.ChoiceText("alertOnAllCalls"), "Enabled");
}

TEST_F(ItemMapTest, OptionBoardPortsPackIntoFourBytes) {
  v.SetChoiceByCode("baudRate_PortA", 4);
  v.SetChoiceByCode("bitsPerCharPortA", 0);
  v.SetChoiceByCode("parityPortA", 2);
  v.SetChoiceByCode("numStopBitsPortA", 1);
  v.SetChoiceByCode("handshakingModePortA", 2);
  v.SetChoiceByCode("baudRate_PortB", 0);
  v.SetChoiceByCode("parityPortB", 1);
  v.SetChoiceByCode("handshakingModePortB", 1);
  map.FieldsToItems();
  // Line byte: bit 0 character bits, 1-2 parity, 3 stop bits, 4-5 handshake.
  EXPECT_EQ(Packed(135), (Bytes{4, 0x2C, 0, 0x13}));
  ResetToDefaults(fields);
  map.ItemsToFields(kCmdRead);
  EXPECT_EQ(v.ChoiceText("baudRate_PortA"), "9600");
  EXPECT_EQ(v.ChoiceText("bitsPerCharPortA"), "7");
  EXPECT_EQ(v.ChoiceText("parityPortA"), "Odd");
  EXPECT_EQ(v.ChoiceText("numStopBitsPortA"), "2");
  EXPECT_EQ(v.ChoiceText("handshakingModePortA"), "Hardware");
  EXPECT_EQ(v.ChoiceText("baudRate_PortB"), "600");
  EXPECT_EQ(v.ChoiceText("bitsPerCharPortB"), "8");
  EXPECT_EQ(v.ChoiceText("parityPortB"), "Even");
  EXPECT_EQ(v.ChoiceText("handshakingModePortB"), "Software");
}

// Acquisition codes: a word per row, bit 15 in use, type in bits 12-13,
// code in bits 0-11; prefix data: priority and field length in one byte,
// then a word with bit 15 in use and the value.
TEST_F(ItemMapTest, AcquisitionCodesAndPrefixDataHoldEveryValueAndMarkUnusedRows) {
  v.SetRowsInUse("acqAuthrn", 3);
  const std::int32_t acq[][2] = {{0, 511}, {1, 0}, {2, 31}};
  for (int r = 0; r < 3; ++r) {
    v.SetChoiceByCode("acqAuthrn_type", acq[r][0], r);
    v.SetStoredValue("acqAuthrn_code", acq[r][1], r);
  }
  v.SetRowsInUse("nddPrefData", 2);
  const std::int32_t pref[][3] = {{9, 10, 511}, {1, 1, 0}};
  for (int r = 0; r < 2; ++r) {
    v.SetStoredValue("nddPrefData_fldLen", pref[r][0], r);
    v.SetStoredValue("nddPrefData_priority", pref[r][1], r);
    v.SetStoredValue("nddPrefData_value", pref[r][2], r);
  }
  map.FieldsToItems();
  EXPECT_EQ(Packed(16), (Bytes{0x81, 0xFF, 0x90, 0x00, 0xA0, 0x1F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Packed(59), (Bytes{0xA9, 0x81, 0xFF, 0x11, 0x80, 0x00, 0, 0, 0, 0, 0, 0}));

  ResetToDefaults(fields);
  map.ItemsToFields(kCmdRead);
  ASSERT_EQ(v.RowsInUse("acqAuthrn"), 3);
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(v.ChoiceCode("acqAuthrn_type", r), acq[r][0]) << r;
    EXPECT_EQ(v.StoredValue("acqAuthrn_code", r), acq[r][1]) << r;
  }
  ASSERT_EQ(v.RowsInUse("nddPrefData"), 2);
  for (int r = 0; r < 2; ++r) {
    EXPECT_EQ(v.StoredValue("nddPrefData_fldLen", r), pref[r][0]) << r;
    EXPECT_EQ(v.StoredValue("nddPrefData_priority", r), pref[r][1]) << r;
    EXPECT_EQ(v.StoredValue("nddPrefData_value", r), pref[r][2]) << r;
  }
}

TEST_F(ItemMapTest, EmptyTablesReadBackEmpty) {
  map.FieldsToItems();
  EXPECT_EQ(Packed(16), Bytes(16, 0));
  EXPECT_EQ(Packed(59), Bytes(12, 0));
  v.SetRowsInUse("acqAuthrn", 4);
  v.SetRowsInUse("nddPrefData", 4);
  map.ItemsToFields(kCmdRead);
  EXPECT_EQ(v.RowsInUse("acqAuthrn"), 0);
  EXPECT_EQ(v.RowsInUse("nddPrefData"), 0);
}

}  // namespace
}  // namespace qpt
