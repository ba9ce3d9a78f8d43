// Status labels: a new status takes the smallest free number and is named
// after it; numbers and keypad sequences of labels are unique.
#include <vector>

#include "rules/unit/status_label_rules.h"
#include "unit_test_support.h"

namespace qpt::test {
namespace {

class StatusLabels : public UnitRules {
 protected:
  void Statuses(const std::vector<std::int32_t>& numbers,
                const std::vector<std::string_view>& labels) {
    SetRows("statLabels", static_cast<int>(numbers.size()));
    for (std::size_t row = 0; row < numbers.size(); ++row) {
      SetStored("statLabels_no", numbers[row], static_cast<int>(row));
      SetText("statLabels_msg", labels[row], static_cast<int>(row));
    }
  }
  std::string Label(int row) { return Text("statLabels_msg").GetValue(row); }
};

TEST_F(StatusLabels, NewStatusIsNamedAfterItsNumber) {
  InsertRowAfter("statLabels", 0);
  EXPECT_EQ(Stored("statLabels_no", 0), 1);
  EXPECT_EQ(Label(0), "STATUS01");

  Statuses({5}, {"FIVE"});
  InsertRowAfter("statLabels", 0);
  EXPECT_EQ(Stored("statLabels_no", 1), 1);
  EXPECT_EQ(Label(1), "STATUS01");

  Statuses({1, 2, 3, 4, 5, 6}, {"A", "B", "C", "D", "E", "F"});
  InsertRowAfter("statLabels", 5);
  EXPECT_EQ(Stored("statLabels_no", 6), 7);
  EXPECT_EQ(Label(6), "STATUS07");

  // In the middle: the new row does not count the stale copy it starts as.
  Statuses({1, 2, 3}, {"A", "B", "C"});
  InsertRowAfter("statLabels", 0);
  EXPECT_EQ(Stored("statLabels_no", 1), 4);
  EXPECT_EQ(Label(1), "STATUS04");
  EXPECT_EQ(Stored("statLabels_no", 2), 2);
}

TEST_F(StatusLabels, ResetLeavesNoRowsAndRowDefaultsOfAnEmptyTable) {
  Statuses({4, 9}, {"A", "B"});
  ResetToDefaults(list_);
  EXPECT_EQ(Array("statLabels").RowsInUse(), 0);
  EXPECT_EQ(Stored("statLabels_no", 0), 1);
  EXPECT_EQ(Label(0), "STATUS00");
}

TEST_F(StatusLabels, NumberUsedByAnotherRowIsRefused) {
  Statuses({1, 2}, {"ONE", "TWO"});
  const std::string_view used = kStatusNumberUsedMessage;
  const std::vector<UnitCommit> cases = {
      {"statLabels_no", "2", used, 0},
      {"statLabels_no", "1", used, 1, {}, S_FOCUS_LOST},
      {"statLabels_no", "3", {}, 1},
      {"statLabels_no", "31", "ERROR! Out of bounds - 31 is greater than 30", 1},
      {"statLabels_no", "0", "ERROR! Out of bounds - 0 is less than 1", 1},
  };
  for (const UnitCommit& c : cases) ExpectCommit(c);
}

TEST_F(StatusLabels, LabelsAreUpperCasedAndUniqueOnTheKeypadEmptyOnesIncluded) {
  Statuses({1, 2, 3}, {"BUSY", "", "FREE"});
  const std::string_view used = kStatusLabelUsedMessage;
  const std::string_view invalid = kStatusLabelInvalidMessage;
  const std::vector<UnitCommit> cases = {
      {"statLabels_msg", "", used, 2},      // row 1 is empty as well
      {"statLabels_msg", "AVSX", used, 2},  // keyed as BUSY
      {"statLabels_msg", "ON SITE", invalid, 2},
      {"statLabels_msg", "ON-SITE", {}, 2},
      {"statLabels_msg", "back", {}, 1},
  };
  for (const UnitCommit& c : cases) ExpectCommit(c);
  EXPECT_EQ(Label(1), "BACK");
  EXPECT_TRUE(Refreshed("statLabels_msg", 1));
}

// The label's rule runs on every committing event, the editor becoming
// current included.
TEST_F(StatusLabels, ClashingLabelIsRefusedWhenItsEditorBecomesCurrent) {
  Statuses({1, 2}, {"ABC", "CAB"});
  EXPECT_FALSE(BecomeCurrent("statLabels_msg", 1));
  EXPECT_EQ(Message(), kStatusLabelUsedMessage);
}

}  // namespace
}  // namespace qpt::test
