// Values by identifier: what a name the list lacks, or a name of another
// kind, reads and stores; columns and the row holding a number.
#include "fields/field_values.h"

#include <string>
#include <vector>

#include "field_test_support.h"

namespace qpt::testing {
namespace {

class FieldValuesTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    table = &list.Add(std::make_unique<FI_ARRAY>("tbl", 2, 4, 0, 3));
    num = &list.Add(std::make_unique<FI_INTEGER>("tbl_num", table, CountSetup(7)));
    name = &list.Add(std::make_unique<FI_STRING>("tbl_name", table, "new", 6));
    table->SetMember(0, num);
    table->SetMember(1, name);
    auto& pick = list.Add(std::make_unique<FI_ENUM>("pick", nullptr, 2, 1, 1, 3));
    pick.SetChoice(0, "No", 0);
    pick.SetChoice(1, "Yes", 1);
    for (int r = 0; r < 4; ++r) num->SetValue(10 + r, r);
  }

  FIELD_LIST list;
  FI_ARRAY* table = nullptr;
  FI_INTEGER* num = nullptr;
  FI_STRING* name = nullptr;
  ValuesByIdentifier values{list};
};

TEST_F(FieldValuesTest, ANameOfNoItemOrOfAnotherKindReadsEmptyAndStoresNothing) {
  for (const char* id : {"missing", "pick", "tbl_name", "tbl"}) {
    EXPECT_EQ(values.StoredValue(id), 0) << id;
    EXPECT_FALSE(values.SetStoredValue(id, 5)) << id;
  }
  for (const char* id : {"missing", "tbl_num"}) {
    EXPECT_EQ(values.TextValue(id), "") << id;
    EXPECT_FALSE(values.SetTextValue(id, "x")) << id;
    EXPECT_EQ(values.ChoiceText(id), "") << id;
    EXPECT_EQ(values.ChoiceCode(id), 0) << id;
    EXPECT_FALSE(values.SetChoiceByCode(id, 1)) << id;
    EXPECT_EQ(values.RowsInUse(id), 0) << id;
    EXPECT_FALSE(values.SetRowsInUse(id, 1)) << id;
  }
  EXPECT_TRUE(values.StoredColumn("missing").empty());
  EXPECT_EQ(num->GetStoredValue(0), 10);
  EXPECT_TRUE(screen.Messages().empty());
}

TEST_F(FieldValuesTest, ValuesOfTheirKindAreReadAndStored) {
  EXPECT_TRUE(values.SetStoredValue("tbl_num", 42, 1));
  EXPECT_EQ(values.StoredValue("tbl_num", 1), 42);
  EXPECT_TRUE(values.SetTextValue("tbl_name", "B", 1));
  EXPECT_EQ(values.TextValue("tbl_name", 1), "B");
  EXPECT_EQ(values.ChoiceText("pick"), "Yes");
  EXPECT_TRUE(values.SetChoiceByCode("pick", 0));
  EXPECT_EQ(values.ChoiceText("pick"), "No");
  EXPECT_EQ(values.ChoiceCode("pick"), 0);
  EXPECT_EQ(values.MaxRows("tbl"), 4);
}

// A column holds the rows in use only; the row holding a number is the
// first of them, never one past the rows in use.
TEST_F(FieldValuesTest, ColumnsAndRowsHoldingANumberStopAtTheRowsInUse) {
  EXPECT_EQ(values.StoredColumn("tbl_num"), (std::vector<std::int32_t>{10, 11, 12}));
  EXPECT_EQ(values.TextColumn("tbl_name"), (std::vector<std::string>{"new", "new", "new"}));
  EXPECT_EQ(values.RowHolding("tbl", "tbl_num", 12), 2);
  EXPECT_EQ(values.RowHolding("tbl", "tbl_num", 13), -1);
  ASSERT_TRUE(values.SetRowsInUse("tbl", 1));
  EXPECT_EQ(values.StoredColumn("tbl_num"), std::vector<std::int32_t>{10});
  EXPECT_EQ(values.RowHolding("tbl", "tbl_num", 12), -1);
}

}  // namespace
}  // namespace qpt::testing
