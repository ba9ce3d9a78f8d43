// Miscellaneous controls and CCI set-up: the function button's call string
// and operation by its function, the power-up message, and the hexadecimal
// handshake characters.
#include <vector>

#include "rules/unit/cci_setup_rules.h"
#include "rules/unit/misc_controls_rules.h"
#include "unit_test_support.h"

namespace qpt::test {
namespace {

class MiscControls : public UnitRules {};

TEST_F(MiscControls, FunctionButtonLocksWhatItsFunctionDoesNotUse) {
  struct Case {
    std::string_view function;
    bool callStringLocked, operationLocked;
    std::string_view callStringAfter;
  };
  const std::vector<Case> cases = {
      {"Preset Call", false, true, "123"},
      {"Auxiliary Output", true, false, "123"},
      {"External Alert", true, true, ""},
      {"Preset Call", false, true, ""},
      {"Auxiliary Output", true, false, "123"},
      {"Disabled", true, true, ""},
  };
  for (const Case& c : cases) {
    if (c.callStringAfter == "123") SetText("fcnButtonCallStr", "123");
    ASSERT_TRUE(Enter("fcnButtonFcn", c.function)) << c.function;
    EXPECT_EQ(Locked("fcnButtonCallStr"), c.callStringLocked) << c.function;
    EXPECT_EQ(Locked("fcnButtonOpn"), c.operationLocked) << c.function;
    EXPECT_EQ(Text("fcnButtonCallStr").GetValue(0), c.callStringAfter) << c.function;
  }
}

TEST_F(MiscControls, DisablingTheButtonEmptiesItsCallStringOnScreen) {
  SetText("fcnButtonCallStr", "55");
  ASSERT_TRUE(Enter("fcnButtonFcn", "Disabled"));
  EXPECT_TRUE(Refreshed("fcnButtonCallStr"));
  ASSERT_TRUE(Enter("fcnButtonFcn", "Preset Call"));
  EXPECT_EQ(Text("fcnButtonCallStr").GetValue(0), "");
  EXPECT_FALSE(Locked("fcnButtonCallStr"));
}

TEST_F(MiscControls, TextFields) {
  const std::vector<UnitCommit> cases = {
      {"fcnButtonCallStr", "*12#"},
      {"fcnButtonCallStr", "12-3", kFcnCallStringMessage},
      {"pwrUpMsg", "VARN <Q7310> 1+1=2", kPowerUpMessageInvalid},
      {"pwrUpMsg", "A/B\\C*D-E+F <G>"},
      {"pwrUpMsg", "HELLO.", kPowerUpMessageInvalid},
      {"pwrUpMsg", "hello.", kPowerUpMessageInvalid},  // upper-cased, then refused
      {"pwrUpMsg", ""},
      {"xOn", "1f"},
      {"xOn", "G0", kNotHexMessage},
      {"xOff", "ff"},
      {"xOff", "0x", kNotHexMessage},
      {"xOff", ""},
  };
  for (const UnitCommit& c : cases) ExpectCommit(c);
}

TEST_F(MiscControls, LowerCaseTextsAreStoredInUpperCase) {
  struct Case {
    std::string_view field, text, stored;
  };
  const std::vector<Case> cases = {
      {"pwrUpMsg", "varn q7310", "VARN Q7310"},
      {"xOn", "1b", "1B"},
      {"xOff", "a", "A"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Enter(c.field, c.text)) << c.field << ": " << Message();
    EXPECT_EQ(Text(c.field).GetValue(0), c.stored) << c.field;
    EXPECT_TRUE(Refreshed(c.field)) << c.field;
  }
}

// The power-up message's rule runs on confirming and leaving, not when the
// editor only becomes current.
TEST_F(MiscControls, PowerUpMessageRuleDoesNotRunWhenItsEditorBecomesCurrent) {
  SetText("pwrUpMsg", "abc.");
  EXPECT_TRUE(BecomeCurrent("pwrUpMsg"));
  EXPECT_EQ(Text("pwrUpMsg").GetValue(0), "abc.");
  EXPECT_FALSE(Enter("pwrUpMsg", "abc.", 0, S_FOCUS_LOST));
  EXPECT_EQ(Text("pwrUpMsg").GetValue(0), "abc.");
}

}  // namespace
}  // namespace qpt::test
