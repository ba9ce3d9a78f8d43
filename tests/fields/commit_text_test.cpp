// CommitText: a value entered headless, as typed into its editor.
#include "field_test_support.h"
#include "fields/edit_protocol.h"
#include "fields/field_editor.h"

namespace qpt::testing {
namespace {

class CommitTextTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    nt = &list.Add(std::make_unique<FI_INTEGER>("nt", nullptr, CountSetup(103, 103, 1236, 103)));
    FI_INTEGER::Setup freq;
    freq.scaleFlags = scale_flag::kMega;
    freq.decimals = 5;
    freq.lowerBound = 136000000;
    freq.upperBound = 174000000;
    freq.step = 1;
    rx = &list.Add(std::make_unique<FI_INTEGER>("rx", nullptr, freq));
    label = &list.Add(std::make_unique<FI_STRING>("label", nullptr, "", 8));
    table = &list.Add(std::make_unique<FI_ARRAY>("tbl", 1, 3, 0, 1));
    cell = &list.Add(std::make_unique<FI_INTEGER>("tbl_n", table, CountSetup(1)));
    table->SetMember(0, cell);
    parity = &list.Add(std::make_unique<FI_ENUM>("parity", nullptr, 3, 0, 2, 8));
    parity->SetChoice(0, "Even", 1);
    parity->SetChoice(1, "Odd", 2);
    parity->SetChoice(2, "None", 0);
    power = &list.Add(std::make_unique<FI_BUTT>("power", nullptr, 2, 1, 0, 4));
    power->SetChoice(0, "High", 1);
    power->SetChoice(1, "Low", 0);
  }

  FIELD_LIST list;
  FI_INTEGER* nt = nullptr;
  FI_INTEGER* rx = nullptr;
  FI_STRING* label = nullptr;
  FI_ARRAY* table = nullptr;
  FI_INTEGER* cell = nullptr;
  FI_ENUM* parity = nullptr;
  FI_BUTT* power = nullptr;
};

TEST_F(CommitTextTest, NumbersGoThroughTheBoundsCheck) {
  EXPECT_TRUE(CommitText(*nt, 0, "206"));
  EXPECT_EQ(nt->GetStoredValue(0), 206);
  EXPECT_FALSE(CommitText(*nt, 0, "200"));
  EXPECT_EQ(nt->GetStoredValue(0), 206);
  EXPECT_EQ(OnlyMessage(), "ERROR! Out of bounds - 200 is not a multiple of 103");
  EXPECT_TRUE(CommitText(*rx, 0, "136.00625"));
  EXPECT_EQ(rx->GetStoredValue(0), 136006250);
  EXPECT_EQ(changeFlags & kDataChanged, kDataChanged);
}

TEST_F(CommitTextTest, RefusedBeforeTheProtocolWithAMessage) {
  table->SetRowsInUse(1);
  struct Case {
    const char* name;
    FI_BASE* item;
    int index;
    const char* text;
    const char* message;
  } cases[] = {
      {"not a number", nt, 0, "2O6", "ERROR! 2O6 is not a number"},
      {"exponent", nt, 0, "1e3", "ERROR! 1e3 is not a number"},
      {"two points", rx, 0, "136.0.1", "ERROR! 136.0.1 is not a number"},
      {"sign only", nt, 0, "-", "ERROR! - is not a number"},
      {"bad index", nt, 1, "206", "ERROR! Index 1 is invalid for nt, index should be no greater than 0"},
      {"row not in use", cell, 2, "5", "ERROR! Row 2 of tbl_n is not in use"},
      {"array", table, 0, "1", "ERROR! tbl is an array and has no value of its own"},
      {"text too long", label, 0, "123456789",
       "ERROR! \"123456789\" is 9 characters long; the field holds at most 8"},
      {"no such choice", parity, 0, "nope",
       "ERROR! \"nope\" is not a choice; the choices are \"Even\", \"Odd\", \"None\""},
      {"a choice with more", parity, 0, "Odd one",
       "ERROR! \"Odd one\" is not a choice; the choices are \"Even\", \"Odd\", \"None\""},
      {"no such button text", power, 0, "Medium",
       "ERROR! \"Medium\" is not a choice; the choices are \"High\", \"Low\""},
  };
  for (const auto& c : cases) {
    screen.Clear();
    changeFlags = 0;
    EXPECT_FALSE(CommitText(*c.item, c.index, c.text)) << c.name;
    EXPECT_EQ(OnlyMessage(), c.message) << c.name;
    EXPECT_EQ(changeFlags, 0) << c.name;
  }
  EXPECT_EQ(nt->GetStoredValue(0), 103);
  EXPECT_EQ(rx->GetStoredValue(0), 0);
  EXPECT_EQ(label->GetValue(0), "");
  EXPECT_EQ(parity->GetEnumString(0), "None");
  EXPECT_EQ(power->GetEnumString(0), "High");
}

TEST_F(CommitTextTest, ChoicesAreTypedInAnyCaseWithBlanksAround) {
  const struct {
    FI_BASE* item;
    const char* text;
    const char* chosen;
  } cases[] = {
      {parity, "odd", "Odd"},   {parity, "  EVEN ", "Even"}, {parity, "None", "None"},
      {power, "low", "Low"},    {power, "\tHIGH", "High"},
  };
  for (const auto& c : cases) {
    screen.Clear();
    EXPECT_TRUE(CommitText(*c.item, 0, c.text)) << c.text << ": " << screen.FirstMessage().value_or("");
    EXPECT_EQ(c.item->AsChoice()->GetEnumString(0), c.chosen) << c.text;
  }
}

TEST(FindTypedChoiceTest, TwoChoicesThatDifferOnlyInCaseNeedTheExactText) {
  FI_ENUM item("mode", nullptr, 3, 0, 0, 6);
  item.SetChoice(0, "Area", 0);
  item.SetChoice(1, "AREA", 1);
  item.SetChoice(2, "Zone", 2);
  EXPECT_EQ(item.FindTypedChoice("AREA"), 1);
  EXPECT_EQ(item.FindTypedChoice("area"), -1);
  EXPECT_EQ(item.FindTypedChoice(" zone"), 2);
  EXPECT_EQ(item.FindTypedChoice(""), -1);
  EXPECT_EQ(item.ChoiceList(), "\"Area\", \"AREA\", \"Zone\"");
}

TEST(ParseNumberTest, WhatANumberEditorReads) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {" 206 ", 206},  {"+309", 309},      {"412.", 412},          {".5", 0.5},
      {"-2.5", -2.5},  {"", 0},            {"   ", 0},            {"inf", std::nullopt},
      {"nan", std::nullopt}, {"0x10", std::nullopt}, {"1e3", std::nullopt}, {".", std::nullopt},
      {"+-1", std::nullopt}, {"1 2", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(CommitTextTest, SignedAndSpacedNumbersCommit) {
  EXPECT_TRUE(CommitText(*nt, 0, "+309"));
  EXPECT_EQ(nt->GetStoredValue(0), 309);
  EXPECT_TRUE(CommitText(*nt, 0, " 412 "));
  EXPECT_EQ(nt->GetStoredValue(0), 412);
}

TEST_F(CommitTextTest, ChoicesAndButtonsTakeTheGivenChoice) {
  std::vector<EVENT_CODE> ruleEvents;
  power->SetRule([&](EVENT_CODE e) -> EVENT_CODE {
    ruleEvents.push_back(e);
    return 0;
  });
  EXPECT_TRUE(CommitText(*power, 0, "Low"));
  EXPECT_EQ(power->GetEnumCode(0), 0);
  EXPECT_TRUE(CommitText(*power, 0, "Low"));  // committing leaves it, no step
  EXPECT_EQ(power->GetEnumString(0), "Low");
  EXPECT_EQ(ruleEvents, (std::vector<EVENT_CODE>{S_FOCUS_LOST, S_FOCUS_LOST}));
  EXPECT_TRUE(CommitText(*parity, 0, "Odd"));
  EXPECT_EQ(parity->GetEnumCode(0), 2);
}

TEST_F(CommitTextTest, RuleRejectionIsReportedAndTheValueKept) {
  label->SetRule([&](EVENT_CODE) -> EVENT_CODE {
    Screen().ShowFieldMessage(label, "ERROR! Invalid label");
    return -1;
  });
  label->SetValue("ok", 0);
  EXPECT_FALSE(CommitText(*label, 0, "bad"));
  EXPECT_EQ(label->GetValue(0), "ok");
  EXPECT_EQ(screen.TakeFieldMessage(), "ERROR! Invalid label");
}

TEST_F(CommitTextTest, RulesSeeTheCurrentEditor) {
  table->SetRowsInUse(2);
  std::string seen;
  int row = -1;
  cell->SetRule([&](EVENT_CODE) -> EVENT_CODE {
    seen = Screen().CurrentIdentifier(*cell).value_or("");
    row = Screen().CurrentRow(*table);
    return 0;
  });
  EXPECT_TRUE(CommitText(*cell, 1, "9"));
  EXPECT_EQ(seen, "tbl_n");
  EXPECT_EQ(row, 1);
  EXPECT_EQ(cell->GetStoredValue(1), 9);
}

}  // namespace
}  // namespace qpt::testing
