// What the field rules ask of the open forms: the current row, element and
// identifier, showing a changed value, and the help window coming between a
// typed value and its commit.
#include <gtest/gtest.h>

#include "fields/field_screen.h"
#include "forms/array_group.h"
#include "forms/field_bindings.h"
#include "forms/form_codes.h"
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
  FindAs<FI_INTEGER>("qSize")->SetRule([&ruleRuns](EVENT_CODE) {
    ++ruleRuns;
    return EVENT_CODE{-1};  // would refuse anything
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

namespace qpt::test {
namespace {

// Where a prompt or text block stands, and the kind codes it carries: a text
// display shifts a prompt one column right and codes nothing; a graphics
// display widens both by two cells, a text block by one line, and codes them
// when asked. The row-label code goes with the flag on either display.
TEST_F(FieldGlue, PromptsAndTextBlocksTakeTheShapeAndCodesOfTheirDisplay) {
  struct Case {
    Screen screen;
    bool block, coded, rowLabel;
    int left, width, height;
    bool kindCode, rowCode;  // 3011 / 3010, and 3012
  } const cases[] = {
      {Screen::kText, false, true, false, 6, 8, 1, false, false},
      {Screen::kText, false, true, true, 6, 8, 1, false, true},
      {Screen::kText, true, true, false, 5, 8, 3, false, false},
      {Screen::kGraphics, false, true, false, 5, 10, 1, true, false},
      {Screen::kGraphics, false, false, true, 5, 10, 1, false, true},
      {Screen::kGraphics, true, true, true, 5, 10, 4, true, true},
      {Screen::kGraphics, true, false, false, 5, 10, 4, false, false},
  };
  for (const Case& c : cases) {
    Open(c.screen);
    std::unique_ptr<UI_WINDOW_OBJECT> label;
    if (c.block) {
      label = std::make_unique<TEXT_BLOCK>(5, 2, 8, 3, "Heading", c.coded, -1, c.rowLabel);
    } else {
      label = std::make_unique<PROMPT>(5, 2, 8, "Prompt", c.coded, -1, c.rowLabel);
    }
    const std::string where = std::string(c.block ? "text block" : "prompt") +
                              (c.coded ? ", coded" : "") + (c.rowLabel ? ", row label" : "") +
                              " on the " + DisplayName(c.screen) + " display";
    EXPECT_EQ(label->region.left, c.left) << where;
    EXPECT_EQ(label->region.top, 2) << where;
    EXPECT_EQ(label->region.Width(), c.width) << where;
    EXPECT_EQ(label->region.Height(), c.height) << where;
    EXPECT_EQ(label->IsKind(c.block ? ID_TEXT_BLOCK : ID_PROMPT), c.kindCode) << where;
    EXPECT_EQ(label->IsKind(ID_ROW_LABEL), c.rowCode) << where;
    EXPECT_FALSE(label->Selectable()) << where;
    EXPECT_TRUE(label->ViewOnly()) << where;
    label.reset();
    app_.reset();
  }
}

}  // namespace
}  // namespace qpt::test
