// Rows of an array opened and closed: every member's values and in-use count
// move with their row, and a new row takes the defaults.
#include "fields/array_rows.h"

#include <string>
#include <vector>

#include "field_test_support.h"

namespace qpt::testing {
namespace {

// "tbl": up to 4 rows of a number, a text, a choice and "codes", a member of
// up to 3 values a row of which none is in use by default.
class ArrayRowsTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    table = &list.Add(std::make_unique<FI_ARRAY>("tbl", 4, 4, 0, 0));
    num = &list.Add(std::make_unique<FI_INTEGER>("tbl_num", table, CountSetup(7)));
    name = &list.Add(std::make_unique<FI_STRING>("tbl_name", table, "new", 6));
    kind = &list.Add(std::make_unique<FI_ENUM>("tbl_kind", table, 2, 0, 0, 3));
    kind->SetChoice(0, "No", 0);
    kind->SetChoice(1, "Yes", 1);
    codes = &list.Add(
        std::make_unique<FI_INTEGER>("tbl_codes", table, CountSetup(5), FieldShape{3, 0, 0, 0}));
    FI_BASE* const members[] = {num, name, kind, codes};
    for (int c = 0; c < 4; ++c) ASSERT_TRUE(table->SetMember(c, members[c]));
  }

  // Rows 0..2: "10 A No 3:1,2,3", "11 B Yes 1:4", "12 C No 2:8,9".
  void ThreeRows() {
    table->SetRowsInUse(3);
    const std::vector<std::vector<int>> values = {{1, 2, 3}, {4}, {8, 9}};
    for (int r = 0; r < 3; ++r) {
      num->SetValue(10 + r, r);
      name->SetValue(std::string(1, static_cast<char>('A' + r)), r);
      kind->SetEnumPosition(r % 2, r);
      const auto& v = values[static_cast<std::size_t>(r)];
      codes->SetInUse(static_cast<int>(v.size()), r);
      for (std::size_t e = 0; e < v.size(); ++e) codes->SetValue(v[e], 3 * r + static_cast<int>(e));
    }
  }

  // Every row in use as "number name kind count:codes in use".
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int r = 0; r < table->RowsInUse(); ++r) {
      std::string text = std::to_string(num->GetStoredValue(r)) + " " + name->GetValue(r) + " " +
                         kind->GetEnumString(r) + " " + std::to_string(codes->GetInUse(r)) + ":";
      for (int e = 0; e < codes->GetInUse(r); ++e) {
        text += (e > 0 ? "," : "") + std::to_string(codes->GetStoredValue(3 * r + e));
      }
      rows.push_back(text);
    }
    return rows;
  }

  FIELD_LIST list;
  FI_ARRAY* table = nullptr;
  FI_INTEGER* num = nullptr;
  FI_STRING* name = nullptr;
  FI_ENUM* kind = nullptr;
  FI_INTEGER* codes = nullptr;
};

TEST_F(ArrayRowsTest, RowsMoveWithTheirCountsAndANewRowTakesTheDefaults) {
  struct Case {
    const char* what;
    void (*change)(FI_ARRAY&);
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases = {
      {"open row 1", [](FI_ARRAY& a) { EXPECT_TRUE(OpenRow(a, 1)); },
       {"10 A No 3:1,2,3", "7 new No 0:", "11 B Yes 1:4", "12 C No 2:8,9"}},
      {"open row 0", [](FI_ARRAY& a) { EXPECT_TRUE(OpenRow(a, 0)); },
       {"7 new No 0:", "10 A No 3:1,2,3", "11 B Yes 1:4", "12 C No 2:8,9"}},
      {"open after the last row", [](FI_ARRAY& a) { EXPECT_TRUE(OpenRow(a, 3)); },
       {"10 A No 3:1,2,3", "11 B Yes 1:4", "12 C No 2:8,9", "7 new No 0:"}},
      {"F2 on row 1", [](FI_ARRAY& a) { EXPECT_EQ(InsertRowAfter(a, 1), 2); },
       {"10 A No 3:1,2,3", "11 B Yes 1:4", "7 new No 0:", "12 C No 2:8,9"}},
      {"close row 0", [](FI_ARRAY& a) { CloseRow(a, 0); }, {"11 B Yes 1:4", "12 C No 2:8,9"}},
      {"F3 on row 1", [](FI_ARRAY& a) { EXPECT_TRUE(DeleteRowAt(a, 1)); },
       {"10 A No 3:1,2,3", "12 C No 2:8,9"}},
      {"F3 on the last row", [](FI_ARRAY& a) { EXPECT_TRUE(DeleteRowAt(a, 2)); },
       {"10 A No 3:1,2,3", "11 B Yes 1:4"}},
  };
  for (const Case& c : cases) {
    ThreeRows();
    c.change(*table);
    EXPECT_EQ(Rows(), c.rows) << c.what;
  }
  EXPECT_TRUE(screen.Messages().empty());
}

TEST_F(ArrayRowsTest, AFullTableOrARowOutsideChangesNothing) {
  ThreeRows();
  EXPECT_FALSE(OpenRow(*table, 4));
  EXPECT_FALSE(OpenRow(*table, -1));
  EXPECT_FALSE(DeleteRowAt(*table, 3));
  EXPECT_TRUE(OpenRow(*table, 3));
  const std::vector<std::string> full = Rows();
  EXPECT_FALSE(OpenRow(*table, 0));
  EXPECT_EQ(InsertRowAfter(*table, 0), -1);
  EXPECT_EQ(Rows(), full);
}

// The first row of an empty table, and the placeholder the last one leaves,
// hold a value of every member, even of one that has none by default.
TEST_F(ArrayRowsTest, AnEmptyTableShowsOneValueOfEveryMember) {
  EXPECT_EQ(InsertRowAfter(*table, 0), 0);
  EXPECT_EQ(Rows(), std::vector<std::string>{"7 new No 1:5"});
  num->SetValue(42, 0);
  codes->SetInUse(3, 0);
  EXPECT_TRUE(DeleteRowAt(*table, 0));
  EXPECT_EQ(table->RowsInUse(), 0);
  EXPECT_EQ(num->GetStoredValue(0), 7);
  EXPECT_EQ(codes->GetInUse(0), 1);
}

}  // namespace
}  // namespace qpt::testing
