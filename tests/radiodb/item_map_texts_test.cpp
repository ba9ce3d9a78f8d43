// Call strings, preset calls, labels, the power-up text and the handshake
// characters.
#include <gtest/gtest.h>

#include "radiodb/map_context.h"
#include "radiodb_test_support.h"

namespace qpt {
namespace {

using test::ItemMapTest;
using Bytes = std::vector<std::uint8_t>;

TEST_F(ItemMapTest, ThreeCallStringsShareItem114WithoutAlignment) {
  struct Case {
    const char *desp, *fcn, *ecr;
    Bytes packed;
  };
  const Case cases[] = {
      {"123#", "", "45", {0x12, 0x3F, 0xF4, 0x5F}},
      {"", "", "", {0xFF, 0xFF}},          // the third end falls in a high half: 0xFF
      {"1", "2", "3", {0x1F, 0x2F, 0x3F}},
      {"*#0", "9", "", {0xAB, 0x0F, 0x9F, 0xFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.desp + std::string("|") + c.fcn + "|" + c.ecr);
    v.SetTextValue("despButtonCallStr", c.desp);
    v.SetTextValue("fcnButtonCallStr", c.fcn);
    v.SetTextValue("ecrCallStr", c.ecr);
    map.FieldsToItems();
    EXPECT_EQ(Packed(114), c.packed);
    v.SetTextValue("despButtonCallStr", "0");
    map.ItemsToFields(kCmdLoad);
    std::string desp = c.desp;
    if (!desp.empty() && desp.back() == '#') desp.pop_back();  // a final '#' is not kept
    EXPECT_EQ(v.TextValue("despButtonCallStr"), desp);
    EXPECT_EQ(v.TextValue("fcnButtonCallStr"), c.fcn);
    EXPECT_EQ(v.TextValue("ecrCallStr"), c.ecr);
  }
}

TEST_F(ItemMapTest, PresetCallStringsArePackedInPresetNumberOrder) {
  v.SetRowsInUse("presetNum", 2);
  v.SetStoredValue("presetNum_num", 2, 0);  // rows need not be in number order
  v.SetTextValue("presetNum_callStr", "7", 0);
  v.SetStoredValue("presetNum_num", 0, 1);
  v.SetTextValue("presetNum_callStr", "12", 1);
  map.FieldsToItems();
  // Preset 0 "12", preset 1 empty, preset 2 "7", presets 3..99 empty: 103
  // half-bytes in all, the last byte completed with 0xF.
  Bytes expected{0x12, 0xFF, 0x7F};
  expected.resize(52, 0xFF);
  EXPECT_EQ(Packed(10), expected);
}

// Preset rows are opened in number order while a radio is read: a row moved
// down keeps the value counts it had, and the opened row takes the defaults.
TEST_F(ItemMapTest, ARowOpenedAboveAnotherMovesItWithItsCounts) {
  MapContext context{fields, items()};
  v.SetRowsInUse("presetNum", 2);
  v.SetStoredValue("presetNum_num", 3, 0);
  v.SetStoredValue("presetNum_num", 8, 1);
  FI_BASE& label = *v.Find("presetNum_label");
  label.SetInUse(0, 1);  // preset 8 holds no label
  ASSERT_TRUE(context.InsertRow("presetNum", 1));
  EXPECT_EQ(v.RowsInUse("presetNum"), 3);
  EXPECT_EQ(v.StoredValue("presetNum_num", 2), 8);
  EXPECT_EQ(label.GetInUse(2), 0) << "the count moves with its row";
  EXPECT_EQ(label.GetInUse(1), label.DefaultInUse());
  EXPECT_EQ(label.GetInUse(0), label.DefaultInUse());
}

// A label of one preset and the call string of another must not end up in
// one row: rows are matched by preset number.
TEST_F(ItemMapTest, PresetLabelsAndCallStringsMeetByPresetNumber) {
  v.SetRowsInUse("presetNum", 3);
  const struct {
    std::int32_t number;
    const char *label, *callStr;
  } rows[] = {{4, "ALPHA", ""}, {7, "", "777"}, {9, "NINE", "9"}};
  for (int r = 0; r < 3; ++r) {
    v.SetStoredValue("presetNum_num", rows[r].number, r);
    v.SetTextValue("presetNum_label", rows[r].label, r);
    v.SetTextValue("presetNum_callStr", rows[r].callStr, r);
  }
  map.FieldsToItems();
  ResetToDefaults(fields);
  v.SetRowsInUse("presetNum", 5);  // stale rows from before must go
  map.ItemsToFields(kCmdLoad);
  ASSERT_EQ(v.RowsInUse("presetNum"), 3);
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(rows[r].number);
    EXPECT_EQ(v.StoredValue("presetNum_num", r), rows[r].number);
    EXPECT_EQ(v.TextValue("presetNum_label", r), rows[r].label);
    EXPECT_EQ(v.TextValue("presetNum_callStr", r), rows[r].callStr);
  }
}

TEST_F(ItemMapTest, LabelsAreBytesClosedBy0x0F) {
  v.SetRowsInUse("presetNum", 1);
  v.SetStoredValue("presetNum_num", 1, 0);
  v.SetTextValue("presetNum_label", "AB", 0);
  v.SetRowsInUse("statLabels", 2);
  v.SetStoredValue("statLabels_no", 2, 0);
  v.SetTextValue("statLabels_msg", "GO", 0);
  v.SetStoredValue("statLabels_no", 30, 1);
  v.SetTextValue("statLabels_msg", "END-1", 1);
  map.FieldsToItems();
  Bytes presets{0x0F, 'A', 'B', 0x0F};
  presets.resize(102, 0x0F);
  EXPECT_EQ(Packed(133), presets);
  Bytes statuses{0x0F, 'G', 'O', 0x0F};
  statuses.resize(31, 0x0F);
  for (char c : std::string("END-1")) statuses.push_back(static_cast<std::uint8_t>(c));
  statuses.push_back(0x0F);
  EXPECT_EQ(Packed(134), statuses);

  ResetToDefaults(fields);
  map.ItemsToFields(kCmdRead);
  ASSERT_EQ(v.RowsInUse("statLabels"), 2);
  EXPECT_EQ(v.StoredValue("statLabels_no", 0), 2);
  EXPECT_EQ(v.TextValue("statLabels_msg", 0), "GO");
  EXPECT_EQ(v.StoredValue("statLabels_no", 1), 30);
  EXPECT_EQ(v.TextValue("statLabels_msg", 1), "END-1");
  ASSERT_EQ(v.RowsInUse("presetNum"), 1);
  EXPECT_EQ(v.TextValue("presetNum_label", 0), "AB");
}

TEST_F(ItemMapTest, LabelTooLongForItsFieldIsReportedAndLeftEmpty) {
  Bytes labels{'T', 'O', 'O', 'L', 'O', 'N', 'G', 'L', 'A', 'B', 0x0F};
  Store(134, labels);
  map.ItemsToFields(kCmdRead);
  ASSERT_FALSE(log.texts().empty());
  EXPECT_EQ(log.texts().front(),
            "ERROR! Function FI_STRING::SetValue\nString TOOLONGLAB should be no longer than 8");
  ASSERT_EQ(v.RowsInUse("statLabels"), 1);
  EXPECT_EQ(v.TextValue("statLabels_msg", 0), "");
}

TEST_F(ItemMapTest, PowerUpTextEndsWithAZeroByte) {
  map.FieldsToItems();
  const Bytes text{'V', 'A', 'R', 'N', ' ', 'Q', '7', '3', '1', '0', 0};
  EXPECT_EQ(Packed(131), text);
  Store(131, {'H', 'I', 0, 'X', 'X'});
  map.ItemsToFields(kCmdRead);
  EXPECT_EQ(v.TextValue("pwrUpMsg"), "HI");
}

TEST_F(ItemMapTest, HandshakeCharactersAreHexBytes) {
  struct Case {
    const char* text;
    std::uint8_t byte;
    const char* readBack;
  };
  const Case cases[] = {{"11", 0x11, "11"}, {"1b", 0x1B, "1B"}, {"F", 0x0F, "0F"},
                        {"", 0x00, "00"},   {"G7", 0x07, "07"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    v.SetTextValue("xOn", c.text);
    map.FieldsToItems();
    EXPECT_EQ(Packed(136), Bytes{c.byte});
    map.ItemsToFields(kCmdRead);
    EXPECT_EQ(v.TextValue("xOn"), c.readBack);
  }
}

}  // namespace
}  // namespace qpt
