// Specification form: the serial number's default marks the new database
// format and hides the CCI set-up form; the option board shows it again.
#include "rules/unit/specification_rules.h"
#include "unit_test_support.h"

namespace qpt::test {
namespace {

class Specification : public UnitRules {
 protected:
  std::optional<bool> CciSetupEnabled() const {
    return screen_.EditItemEnabled(std::string(kCciSetupEditItem));
  }
};

TEST_F(Specification, ResetToDefaultsSetsNewFormatAndHidesCciSetup) {
  newDatabaseFormat = 0;
  ResetToDefaults(list_);
  EXPECT_EQ(newDatabaseFormat, 1);
  EXPECT_EQ(CciSetupEnabled(), false);
  EXPECT_EQ(Stored("esn"), 0);
}

TEST_F(Specification, OptionBoardDecidesWhetherCciSetupOpens) {
  struct Case {
    std::string_view board;
    bool enabled;
  };
  const Case cases[] = {
      {"CCI/Line Interface", true},
      {"No Board Fitted", false},
      {"CCI/Line Interface", true},
      {"Handsfree Interface", false},
      {"Signalling Interface", false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Enter("optBrdType", c.board)) << c.board << ": " << Message();
    EXPECT_EQ(CciSetupEnabled(), c.enabled) << c.board;
  }
}

TEST_F(Specification, NewAfterChoosingTheCciBoardHidesCciSetupAgain) {
  ASSERT_TRUE(Enter("optBrdType", "CCI/Line Interface")) << Message();
  ASSERT_EQ(CciSetupEnabled(), true);
  ResetToDefaults(list_);
  EXPECT_EQ(CciSetupEnabled(), false);
  EXPECT_EQ(Choice("optBrdType").GetEnumString(0), "No Board Fitted");
}

// The form opening on the board (the choice list becoming current) sets the
// entry by the board that is chosen, e.g. after a file was loaded.
TEST_F(Specification, OptionBoardBecomingCurrentFollowsTheLoadedBoard) {
  SetChoice("optBrdType", "CCI/Line Interface");
  ASSERT_TRUE(BecomeCurrent("optBrdType")) << Message();
  EXPECT_EQ(CciSetupEnabled(), true);
}

}  // namespace
}  // namespace qpt::test
