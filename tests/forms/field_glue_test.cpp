// What the field rules ask of the open forms: the current row, element and
// identifier, showing a changed value, and the help window coming between a
// typed value and its commit.
#include <gtest/gtest.h>

#include "fields/field_screen.h"
#include "forms/array_group.h"
#include "forms_fixture.h"

namespace qpt::test {
namespace {

constexpr EVENT_CODE kIdentity = 11001;

class FieldGlue : public FormsTest {};

TEST_F(FieldGlue, CurrentRowElementAndIdentifierFollowTheFocus) {
  for (Screen screen : {Screen::kText, Screen::kGraphics}) {
    Open(screen);
    ASSERT_NE(OpenForm(kIdentity), nullptr);
    FI_BASE& group = *FindByIdentifier("ownGpAdr");
    FI_BASE& ident = *FindByIdentifier("ownGpAdr_ident");
    FI_BASE& own = *FindByIdentifier("ownIndNum");
    EXPECT_EQ(qpt::Screen().CurrentIdentifier(own), "ownIndNum");
    EXPECT_EQ(qpt::Screen().CurrentRow(own), 0) << "no array";
    // Prefix and ident of rows 0 to 2, then ident of row 2.
    Keys({K_TAB, K_TAB, K_TAB, K_TAB, K_TAB, K_TAB});
    ASSERT_EQ(CurrentId(), "ownGpAdr_ident[2]");
    EXPECT_EQ(qpt::Screen().CurrentRow(group), 2) << DisplayName(screen);
    EXPECT_EQ(qpt::Screen().CurrentElement(ident), 2);
    EXPECT_EQ(qpt::Screen().CurrentElement(group), 2);
    EXPECT_EQ(qpt::Screen().CurrentIdentifier(own), "ownGpAdr_ident");
    EXPECT_EQ(group.AsArray()->GetGroupWindow()->currentElement, 2);
    app_.reset();
  }
}

TEST_F(FieldGlue, RefreshShowsTheNewValueAndRunsNoRuleOrCheck) {
  Open(Screen::kText);
  int ruleRuns = 0;
  FindAs<FI_INTEGER>("qSize")->SetRule([&ruleRuns](EventCode) {
    ++ruleRuns;
    return EventCode{-1};  // would refuse anything
  });
  ASSERT_NE(OpenForm(kIdentity), nullptr);
  ruleRuns = 0;
  Store("qSize", 99);  // out of its bounds 1..20 too
  qpt::Screen().RefreshEditor(*FindByIdentifier("qSize"), 0);
  Work();
  EXPECT_EQ(EditorOf("qSize")->Text(), "99");
  EXPECT_EQ(ruleRuns, 0);
  EXPECT_TRUE(log_.texts.empty()) << log_.texts.front();
  EXPECT_FALSE(FindByIdentifier("qSize")->HasFlags(field_flag::kRulesSuspended |
                                                  field_flag::kCallbackRunning));
}

TEST_F(FieldGlue, NothingTypedIsTakenWhileTheHelpWindowComesBetween) {
  Open(Screen::kGraphics);
  ASSERT_NE(OpenForm(kIdentity), nullptr);
  Type("77");
  helpState = 2;  // the help window opened over the form
  Keys({K_TAB});
  helpState = 0;
  EXPECT_EQ(Stored("ownIndNum"), 20);
  EXPECT_EQ(EditorOf("ownIndNum")->Text(), "20");
  EXPECT_TRUE(log_.texts.empty()) << log_.texts.front();
}

}  // namespace
}  // namespace qpt::test
