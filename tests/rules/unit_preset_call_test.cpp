// Preset calls: numbers of their own for new rows, no number twice, labels
// in upper case that no other preset call is keyed like, and call strings of
// digits, '*' and '#'.
#include <vector>

#include "rules/unit/preset_call_rules.h"
#include "unit_test_support.h"

namespace qpt::test {
namespace {

class PresetCalls : public UnitRules {
 protected:
  // Rows in use holding these numbers and labels, as a loaded file would.
  void Presets(const std::vector<std::int32_t>& numbers,
               const std::vector<std::string_view>& labels = {}) {
    SetRows("presetNum", static_cast<int>(numbers.size()));
    for (std::size_t row = 0; row < numbers.size(); ++row) {
      SetStored("presetNum_num", numbers[row], static_cast<int>(row));
      SetText("presetNum_label", row < labels.size() ? labels[row] : "", static_cast<int>(row));
    }
  }
};

TEST_F(PresetCalls, NewRowTakesTheSmallestFreeNumber) {
  InsertRowAfter("presetNum", 0);
  EXPECT_EQ(Stored("presetNum_num", 0), 0) << "the first preset call";

  Presets({0, 1, 3});
  InsertRowAfter("presetNum", 2);
  EXPECT_EQ(Stored("presetNum_num", 3), 2);

  // In the middle: the row that moved down keeps its number, the new one
  // does not count its stale copy.
  Presets({0, 1, 2});
  InsertRowAfter("presetNum", 0);
  EXPECT_EQ(Stored("presetNum_num", 1), 3);
  EXPECT_EQ(Stored("presetNum_num", 2), 1);
  EXPECT_EQ(Stored("presetNum_num", 3), 2);
}

TEST_F(PresetCalls, LastFreeNumberGoesToTheHundredthRow) {
  std::vector<std::int32_t> numbers;
  for (std::int32_t n = 0; n < 99; ++n) numbers.push_back(98 - n);
  Presets(numbers);
  InsertRowAfter("presetNum", 98);
  EXPECT_EQ(Stored("presetNum_num", 99), 99);
}

TEST_F(PresetCalls, NumberUsedByAnotherRowIsRefused) {
  Presets({0, 1, 3});
  const std::vector<UnitCommit> cases = {
      {"presetNum_num", "3", "Invalid Number - it has already been used", 0},
      {"presetNum_num", "1", "Invalid Number - it has already been used", 2},
      {"presetNum_num", "2", {}, 2},
      {"presetNum_num", "3", {}, 1},
      {"presetNum_num", "3", "Invalid Number - it has already been used", 0,
       {}, S_FOCUS_LOST},
      {"presetNum_num", "100", "ERROR! Out of bounds - 100 is greater than 99", 0},
  };
  for (const UnitCommit& c : cases) ExpectCommit(c);
}

TEST_F(PresetCalls, LabelsAreUpperCasedAndMustNotBeKeyedAlike) {
  Presets({0, 1, 2}, {"ABC", "AD", ""});
  const std::string_view used = kPresetLabelUsedMessage;
  const std::string_view invalid = kPresetLabelInvalidMessage;
  const std::vector<UnitCommit> cases = {
      {"presetNum_label", "CAB", used, 2},
      {"presetNum_label", "BE", used, 2},
      {"presetNum_label", "cab", used, 2},
      {"presetNum_label", "AG", {}, 2},
      {"presetNum_label", "A_B", invalid, 2},
      {"presetNum_label", "A.B", invalid, 2},
      {"presetNum_label", "FIRE 1-2", {}, 2},
      {"presetNum_label", "", {}, 2},
      {"presetNum_label", "", {}, 1},  // empty labels do not clash
      {"presetNum_label", "ABC", {}, 0},  // its own row does not count
  };
  for (const UnitCommit& c : cases) ExpectCommit(c);
}

TEST_F(PresetCalls, LowerCaseLabelIsStoredAndShownInUpperCase) {
  Presets({0, 1});
  ASSERT_TRUE(Enter("presetNum_label", "taxi", 1)) << Message();
  EXPECT_EQ(Text("presetNum_label").GetValue(1), "TAXI");
  EXPECT_TRUE(Refreshed("presetNum_label", 1));
}

TEST_F(PresetCalls, ALabelBothInvalidAndClashingShowsOneMessage) {
  Presets({0, 1}, {"B_"});  // loaded from a file: no check ran on it
  EXPECT_FALSE(Enter("presetNum_label", "a_", 1));
  EXPECT_EQ(FieldMessages(), std::vector<std::string>{std::string(kPresetLabelInvalidMessage)});
}

TEST_F(PresetCalls, CallStrings) {
  Presets({0, 1});
  const std::vector<UnitCommit> cases = {
      {"presetNum_callStr", "0123456789*#", {}, 1},
      {"presetNum_callStr", "", {}, 1},
      {"presetNum_callStr", "12a", kPresetCallStringMessage, 1},
      {"presetNum_callStr", "1 2", kPresetCallStringMessage, 0},
      {"despButtonCallStr", "*99#"},
      {"despButtonCallStr", "99-1", kDespCallStringMessage},
      {"despButtonCallStr", ""},
  };
  for (const UnitCommit& c : cases) ExpectCommit(c);
}

}  // namespace
}  // namespace qpt::test
