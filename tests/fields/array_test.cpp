// FI_ARRAY: members, addressing, in-use counts, lookup and reset to defaults.
#include "field_test_support.h"

namespace qpt::testing {
namespace {

// A small table: "tbl" of 3 rows (at least 0, default 2) with a number and a
// text column, then a plain choice item.
class ArrayTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    table = &list.Add(std::make_unique<FI_ARRAY>("tbl", 2, 3, 0, 2));
    num = &list.Add(std::make_unique<FI_INTEGER>("tbl_num", table, CountSetup(7)));
    text = &list.Add(std::make_unique<FI_STRING>("tbl_text", table, "dflt", 6));
    ASSERT_TRUE(table->SetMember(0, num));
    ASSERT_TRUE(table->SetMember(1, text));
    choice = &list.Add(std::make_unique<FI_ENUM>("pick", nullptr, 2, 1, 1, 3));
    choice->SetChoice(0, "No", 0);
    choice->SetChoice(1, "Yes", 1);
  }

  FIELD_LIST list;
  FI_ARRAY* table = nullptr;
  FI_INTEGER* num = nullptr;
  FI_STRING* text = nullptr;
  FI_ENUM* choice = nullptr;
};

TEST_F(ArrayTest, MembersHoldOneValueAndOneCountPerRow) {
  EXPECT_TRUE(num->IsArrayMember());
  EXPECT_EQ(num->GetArray(), table);
  EXPECT_EQ(num->TotalElements(), 3);
  EXPECT_EQ(num->RowCount(), 3);
  EXPECT_EQ(table->RowsInUse(), 2);
  EXPECT_EQ(table->Member(1), text);
  EXPECT_EQ(table->Member(2), nullptr);
  EXPECT_EQ(table->FindColumn(text), 1);
  EXPECT_EQ(table->FindColumn(choice), -1);
  // Row r of a member is element r.
  ASSERT_TRUE(num->SetValue(42, 2));
  EXPECT_EQ(num->GetStoredValue(2), 42);
  EXPECT_EQ(num->GetStoredValue(1), 7);
}

TEST_F(ArrayTest, SetMemberRefusesItemsOfAnotherArray) {
  EXPECT_FALSE(table->SetMember(0, choice));
  EXPECT_FALSE(table->SetMember(5, num));
  EXPECT_EQ(table->Member(0), num);
}

TEST_F(ArrayTest, InUseCountsPerRowAndClamped) {
  SetInUse(*num, 0, 1);
  EXPECT_EQ(GetInUse(*num, 1), 0);
  EXPECT_EQ(GetInUse(*num, 0), 1);
  SetInUse(*num, 5, 0);  // at most elementsPerRow
  EXPECT_EQ(GetInUse(*num, 0), 1);
  EXPECT_EQ(GetInUse(*num, 3), 0);  // no such row
  SetInUse(*choice, 0, 9);          // row ignored outside arrays
  EXPECT_EQ(GetInUse(*choice, 0), 0);
  SetInUse(*table, 120, 0);
  EXPECT_EQ(table->RowsInUse(), 3);
  SetInUse(*table, -4, 0);
  EXPECT_EQ(table->RowsInUse(), 0);
}

TEST_F(ArrayTest, FindByIdentifierFirstMatchExact) {
  FI_INTEGER& later = list.Add(std::make_unique<FI_INTEGER>("pick", nullptr, CountSetup()));
  EXPECT_EQ(list.FindByIdentifier("tbl"), table);
  EXPECT_EQ(list.FindByIdentifier("tbl_text"), text);
  EXPECT_EQ(list.FindByIdentifier("pick"), choice);
  EXPECT_NE(list.FindByIdentifier("pick"), &later);
  EXPECT_EQ(list.FindByIdentifier("Pick"), nullptr);
  EXPECT_EQ(list.FindByIdentifier("tbl_"), nullptr);
  EXPECT_EQ(list.FindAs<FI_ENUM>("pick"), choice);
  EXPECT_EQ(list.FindAs<FI_INTEGER>("pick"), nullptr);  // first match is a choice
  EXPECT_EQ(list.FindAs<FI_ARRAY>("tbl"), table);
}

TEST_F(ArrayTest, ProcessListIsTheInstalledOne) {
  EXPECT_EQ(FindByIdentifier("tbl"), nullptr);
  SetFields(&list);
  EXPECT_EQ(FindByIdentifier("tbl"), table);
  EXPECT_EQ(FindAs<FI_STRING>("tbl_text"), text);
  SetFields(nullptr);
  EXPECT_TRUE(Fields().Empty());
}

TEST_F(ArrayTest, ResetToDefaultsRestoresArraysMembersAndPlainItems) {
  table->SetRowsInUse(3);
  for (int row = 0; row < 3; ++row) {
    num->SetValue(99, row);
    text->SetValue("x", row);
    num->SetInUse(0, row);
  }
  choice->SetEnumPosition(0, 0);
  choice->SetInUse(0, 0);
  ResetToDefaults(list);
  EXPECT_EQ(table->RowsInUse(), 2);
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(num->GetStoredValue(row), 7) << "row " << row;
    EXPECT_EQ(text->GetValue(row), "dflt") << "row " << row;
    EXPECT_EQ(num->GetInUse(row), 1) << "row " << row;
  }
  EXPECT_EQ(choice->GetEnumPosition(0), 1);
  EXPECT_EQ(choice->GetInUse(0), 1);
  EXPECT_TRUE(screen.Messages().empty());
}

TEST_F(ArrayTest, ResetRunsDefaultCallbacksButNoRuleAndLeavesChangeFlags) {
  int rules = 0;
  int next = 10;
  num->SetDefaultCallback([&] { return next++; });
  num->SetRule([&](EVENT_CODE) -> EVENT_CODE {
    ++rules;
    return 0;
  });
  changeFlags = kDataChanged;
  ResetToDefaults(list);
  EXPECT_EQ(num->GetStoredValue(0), 10);
  EXPECT_EQ(num->GetStoredValue(2), 12);
  EXPECT_EQ(rules, 0);
  EXPECT_EQ(changeFlags, kDataChanged);
}

}  // namespace
}  // namespace qpt::testing
