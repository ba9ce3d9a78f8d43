// The edit protocols: what a commit stores, checks, rules and restores.
#include <functional>
#include <memory>

#include "field_test_support.h"
#include "fields/edit_protocol.h"
#include "fields/field_editor.h"

namespace qpt::testing {
namespace {

using namespace field_flag;
namespace ev = field_event;

// An editor whose window has a next editor.
class WindowEditor : public HeadlessEditor {
 public:
  using HeadlessEditor::HeadlessEditor;
  FI_BASE* next = nullptr;
  FI_BASE* NextEditorItem() const override { return next; }
};

// Records each rule call: the event, the item's flags and current index then.
struct RuleLog {
  struct Call {
    EVENT_CODE event;
    std::uint16_t flags;
    int index;
    std::uint16_t nextFlags;
  };
  std::vector<Call> calls;
  EVENT_CODE answer = 0;
  const FI_BASE* item = nullptr;
  const FI_BASE* next = nullptr;

  RuleCallback Rule() {
    return [this](EVENT_CODE event) {
      calls.push_back({event, item->Flags(), item->CurrentIndex(), next ? next->Flags() : std::uint16_t{0}});
      return answer;
    };
  }
};

class NumberProtocol : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    item = std::make_unique<FI_INTEGER>("n", nullptr, CountSetup(5, 0, 100, 5));
    other = std::make_unique<FI_INTEGER>("o", nullptr, CountSetup());
    log.item = item.get();
    log.next = other.get();
    item->SetRule(log.Rule());
    editor.next = other.get();
  }
  EVENT_CODE Commit(const char* text, EVENT_CODE event) {
    editor.SetText(text);
    return NumberEditProtocol(*item, 0, editor, event);
  }

  std::unique_ptr<FI_INTEGER> item, other;
  RuleLog log;
  WindowEditor editor;
};

TEST_F(NumberProtocol, AcceptedValueIsStoredAndRuleGetsTheEvent) {
  EXPECT_EQ(Commit("20", L_SELECT), 0);
  EXPECT_EQ(item->GetStoredValue(0), 20);
  ASSERT_EQ(log.calls.size(), 1u);
  EXPECT_EQ(log.calls[0].event, L_SELECT);
  EXPECT_TRUE(log.calls[0].flags & kCallbackRunning);       // re-entry guard during the rule
  EXPECT_TRUE(log.calls[0].nextFlags & kCallbackRunning);   // and on the next editor's item
  EXPECT_FALSE(item->HasFlags(kCallbackRunning | kRejected));
  EXPECT_FALSE(other->HasFlags(kCallbackRunning));
  EXPECT_EQ(changeFlags & kDataChanged, kDataChanged);
}

TEST_F(NumberProtocol, BoundsRejectionRestoresTheOldValue) {
  EXPECT_EQ(Commit("7", L_SELECT), -1);
  EXPECT_EQ(item->GetStoredValue(0), 5);
  EXPECT_EQ(editor.Text(), "5");
  EXPECT_TRUE(item->HasFlags(kRejected));
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(changeFlags & kDataChanged, 0);
  EXPECT_EQ(OnlyMessage(), "ERROR! Out of bounds - 7 is not a multiple of 5");
  // The next event clears the rejected bit.
  EXPECT_EQ(Commit("10", S_FOCUS_LOST), 0);
  EXPECT_FALSE(item->HasFlags(kRejected));
}

TEST_F(NumberProtocol, RuleRejectionRestoresTheOldValue) {
  log.answer = -1;
  EXPECT_EQ(Commit("50", L_SELECT), -1);
  EXPECT_EQ(item->GetStoredValue(0), 5);
  EXPECT_TRUE(item->HasFlags(kRejected));
}

TEST_F(NumberProtocol, BecomingCurrentStoresAndRunsTheRuleWithoutBounds) {
  EXPECT_EQ(Commit("7", S_CURRENT), 0);  // 7 is no multiple of 5
  EXPECT_EQ(item->GetStoredValue(0), 7);
  ASSERT_EQ(log.calls.size(), 1u);
  EXPECT_EQ(log.calls[0].event, S_CURRENT);
  EXPECT_TRUE(screen.Messages().empty());
}

TEST_F(NumberProtocol, StateBitsDecideWhatRuns) {
  struct Case {
    const char* name;
    std::uint16_t bits;
    bool finalValidation;
    const char* typed;
    EVENT_CODE result;
    bool boundsRan;  // a bounds message was shown for the bad value
    bool ruleRan;
  } cases[] = {
      {"plain", 0, false, "7", -1, true, false},
      {"callback running: nothing runs", kCallbackRunning, false, "7", L_SELECT, false, false},
      {"checks suppressed: nothing runs", kChecksSuppressed, false, "7", L_SELECT, false,
       false},
      {"rules suspended: bounds run, rule not", kRulesSuspended, false, "10", 0, false, false},
      {"rules suppressed: bounds run, rule not", kRulesSuppressed, false, "7", -1, true, false},
      {"final validation: no rule", 0, true, "10", 0, false, false},
      {"good value, rule runs", 0, false, "10", 0, false, true},
  };
  for (const auto& c : cases) {
    screen.Clear();
    log.calls.clear();
    item->ClearFlags(0xFFFF & ~kKindBits);
    item->SetValue(5, 0);
    item->SetFlags(c.bits);
    finalValidationActive = c.finalValidation ? 1 : 0;
    EXPECT_EQ(Commit(c.typed, L_SELECT), c.result) << c.name;
    EXPECT_EQ(!screen.Messages().empty(), c.boundsRan) << c.name;
    EXPECT_EQ(!log.calls.empty(), c.ruleRan) << c.name;
  }
}

TEST_F(NumberProtocol, RowsNotInUseAndHelpStoreNothing) {
  item->SetInUse(0, 0);
  EXPECT_EQ(Commit("50", L_SELECT), L_SELECT);
  EXPECT_EQ(item->GetStoredValue(0), 5);
  item->SetInUse(1, 0);
  helpState = 2;
  EXPECT_EQ(Commit("50", L_SELECT), L_SELECT);
  EXPECT_EQ(item->GetStoredValue(0), 5);
  helpState = 0;
  EXPECT_EQ(Commit("50", 1055), 1055);  // not a commit event
  EXPECT_EQ(item->GetStoredValue(0), 5);
  EXPECT_TRUE(log.calls.empty());
}

TEST_F(NumberProtocol, MemberOfAnEmptyArrayStoresNothingAndTellsTheRow) {
  FI_ARRAY table("tbl", 1, 4, 0, 0);
  FI_INTEGER member("tbl_n", &table, CountSetup(1, 0, 100, 1));
  HeadlessEditor ed("9");
  EXPECT_EQ(NumberEditProtocol(member, 2, ed, L_SELECT), L_SELECT);
  EXPECT_EQ(member.GetStoredValue(2), 1);
  EXPECT_EQ(screen.CurrentRow(table), 2);
  EXPECT_EQ(member.CurrentIndex(), 2);
  table.SetRowsInUse(3);
  int seenRow = -1;
  member.SetRule([&](EVENT_CODE) -> EVENT_CODE {
    seenRow = Screen().CurrentRow(table);
    return 0;
  });
  EXPECT_EQ(NumberEditProtocol(member, 2, ed, L_SELECT), 0);
  EXPECT_EQ(member.GetStoredValue(2), 9);
  EXPECT_EQ(seenRow, 2);
}

class TextProtocol : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    item = std::make_unique<FI_STRING>("t", nullptr, "old", 4);
  }
  std::unique_ptr<FI_STRING> item;
  HeadlessEditor editor;
};

TEST_F(TextProtocol, CheckRejectsAndTheOldTextComesBack) {
  int checks = 0;
  item->SetCheck([&]() -> EVENT_CODE {
    ++checks;
    return item->GetValue(0) == "bad" ? -1 : 0;
  });
  editor.SetText("bad");
  EXPECT_EQ(TextEditProtocol(*item, 0, editor, L_SELECT), -1);
  EXPECT_EQ(item->GetValue(0), "old");
  EXPECT_EQ(editor.Text(), "old");
  EXPECT_EQ(editor.Redraws(), 1);
  EXPECT_TRUE(item->HasFlags(kRejected));
  editor.SetText("good");
  EXPECT_EQ(TextEditProtocol(*item, 0, editor, L_SELECT), 0);
  EXPECT_EQ(item->GetValue(0), "good");
  // Becoming current runs no check.
  editor.SetText("bad");
  EXPECT_EQ(TextEditProtocol(*item, 0, editor, S_CURRENT), S_CURRENT);
  EXPECT_EQ(checks, 2);
}

TEST_F(TextProtocol, TooLongTextKeepsTheOldTextAndTheCheckSeesIt) {
  std::string seen;
  item->SetCheck([&]() -> EVENT_CODE {
    seen = item->GetValue(0);
    return 0;
  });
  editor.SetText("toolong");
  TextEditProtocol(*item, 0, editor, L_SELECT);
  EXPECT_EQ(item->GetValue(0), "old");
  EXPECT_EQ(seen, "old");
  EXPECT_EQ(OnlyMessage(),
            "ERROR! Function FI_STRING::SetValue\nString toolong should be no longer than 4");
}

class ButtonProtocol : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    item = std::make_unique<FI_BUTT>("b", nullptr, 3, 0, 0, 4);
    item->SetChoice(0, "Full", 0);
    item->SetChoice(1, "Area", 1);
    item->SetChoice(2, "Zone", 2);
    item->SetRule(log.Rule());
    log.item = item.get();
  }
  std::unique_ptr<FI_BUTT> item;
  RuleLog log;
  HeadlessEditor editor{"Full"};
};

TEST_F(ButtonProtocol, PressStepsAndWrapsAround) {
  const char* expected[] = {"Area", "Zone", "Full"};
  for (const char* text : expected) {
    EXPECT_EQ(ButtonEditProtocol(*item, 0, editor, L_SELECT), 0);
    EXPECT_EQ(editor.Text(), text);
    EXPECT_EQ(item->GetEnumString(0), text);
  }
  EXPECT_EQ(log.calls.size(), 3u);
}

TEST_F(ButtonProtocol, HoldBitSkipsOneStepAndIsCleared) {
  item->SetFlags(kHoldCommit);
  EXPECT_EQ(ButtonEditProtocol(*item, 0, editor, L_SELECT), 0);
  EXPECT_EQ(item->GetEnumPosition(0), 0);
  EXPECT_FALSE(item->HasFlags(kHoldCommit));
  ButtonEditProtocol(*item, 0, editor, L_SELECT);
  EXPECT_EQ(item->GetEnumPosition(0), 1);
}

TEST_F(ButtonProtocol, RuleRejectionRestoresThePreviousChoice) {
  log.answer = -1;
  EXPECT_EQ(ButtonEditProtocol(*item, 0, editor, L_SELECT), -1);
  EXPECT_EQ(item->GetEnumString(0), "Full");
  EXPECT_EQ(editor.Text(), "Full");
  EXPECT_TRUE(item->HasFlags(kRejected));
}

TEST_F(ButtonProtocol, HelpShowsTheStoredChoiceOnly) {
  helpState = 1;
  editor.SetText("Zone");
  EXPECT_EQ(ButtonEditProtocol(*item, 0, editor, S_FOCUS_LOST), S_FOCUS_LOST);
  EXPECT_EQ(item->GetEnumString(0), "Full");
  EXPECT_EQ(editor.Text(), "Full");
  EXPECT_TRUE(log.calls.empty());
}

class ChoiceProtocol : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    item = std::make_unique<FI_ENUM>("c", nullptr, 3, 1, 1, 8);
    item->SetChoice(0, "Even", 1);
    item->SetChoice(1, "Odd", 2);
    item->SetChoice(2, "None", 0);
    item->SetRule(log.Rule());
    log.item = item.get();
  }
  std::unique_ptr<FI_ENUM> item;
  RuleLog log;
  HeadlessEditor editor;
};

TEST_F(ChoiceProtocol, ShownTextSelectsTheChoice) {
  struct Case {
    const char* name;
    const char* shown;
    EVENT_CODE event;
    int position;
    EVENT_CODE ruleEvent;
  } cases[] = {
      {"a choice, focus lost", "None", S_FOCUS_LOST, 2, S_FOCUS_LOST},
      {"became current gives the rule 10070", "Even", S_CURRENT, 0, ev::kChoiceCurrent},
      {"placeholder selects the default", "!", S_FOCUS_LOST, 1, S_FOCUS_LOST},
      {"unknown text selects the last choice", "Bogus", S_FOCUS_LOST, 2, S_FOCUS_LOST},
  };
  for (const auto& c : cases) {
    log.calls.clear();
    item->SetEnumPosition(0, 0);
    editor.SetText(c.shown);
    EXPECT_EQ(ChoiceCommit(*item, 0, editor, c.event), 0) << c.name;
    EXPECT_EQ(item->GetEnumPosition(0), c.position) << c.name;
    ASSERT_EQ(log.calls.size(), 1u) << c.name;
    EXPECT_EQ(log.calls[0].event, c.ruleEvent) << c.name;
  }
}

TEST_F(ChoiceProtocol, CheckResultOtherThanZeroKeepsTheRuleFromRunning) {
  item->SetCheck([]() -> EVENT_CODE { return 5; });
  editor.SetText("None");
  EXPECT_EQ(ChoiceCommit(*item, 0, editor, S_FOCUS_LOST), 5);
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(item->GetEnumPosition(0), 2);
}

TEST_F(ChoiceProtocol, RejectionRestoresAndConfirmIsNotACommit) {
  log.answer = -1;
  editor.SetText("Even");
  EXPECT_EQ(ChoiceCommit(*item, 0, editor, S_FOCUS_LOST), -1);
  EXPECT_EQ(item->GetEnumPosition(0), 1);
  EXPECT_EQ(editor.Text(), "Odd");
  EXPECT_TRUE(item->HasFlags(kRejected));
  EXPECT_EQ(ChoiceCommit(*item, 0, editor, L_SELECT), L_SELECT);
  EXPECT_EQ(log.calls.size(), 1u);
}

TEST_F(ChoiceProtocol, EmptyRowShowsThePlaceholder) {
  item->SetInUse(0, 0);
  editor.SetText("None");
  EXPECT_EQ(ChoiceCommit(*item, 0, editor, S_FOCUS_LOST), S_FOCUS_LOST);
  EXPECT_EQ(editor.Text(), "!");
  EXPECT_EQ(item->GetEnumPosition(0), 0);
  EXPECT_TRUE(log.calls.empty());
}

}  // namespace
}  // namespace qpt::testing
