// The field glue: field messages, locks, gating, refreshes.
#include "field_test_support.h"
#include "fields/edit_protocol.h"
#include "fields/field_editor.h"

namespace qpt::testing {
namespace {

class ScreenTest : public FieldTest {};

TEST_F(ScreenTest, FieldMessageIsDroppedWhileAnotherWaitsOrHelpOrDevicesOff) {
  struct Case {
    const char* name;
    std::uint8_t pending;
    std::int16_t help;
    std::int16_t suspended;
    bool queued;
  } cases[] = {
      {"free", 0, 0, 0, true},
      {"message pending", 1, 0, 0, false},
      {"help open", 0, 2, 0, false},
      {"help closing", 0, 1, 0, false},
      {"devices suspended", 0, 0, 1, false},
  };
  for (const auto& c : cases) {
    screen.Clear();
    messagePending = c.pending;
    helpState = c.help;
    devicesSuspended = c.suspended;
    screen.ShowFieldMessage(nullptr, "ERROR! x");
    EXPECT_EQ(screen.PendingFieldMessages().size(), c.queued ? 1u : 0u) << c.name;
    if (c.queued) {
      EXPECT_EQ(messagePending, 1) << c.name;
    }
  }
}

TEST_F(ScreenTest, OnlyTheFirstOfTwoMessagesIsShownUntilItIsTaken) {
  screen.ShowFieldMessage(nullptr, "first");
  screen.ShowFieldMessage(nullptr, "second");
  ASSERT_EQ(screen.PendingFieldMessages().size(), 1u);
  EXPECT_EQ(screen.TakeFieldMessage(), "first");
  EXPECT_EQ(messagePending, 0);
  screen.ShowFieldMessage(nullptr, "third");
  EXPECT_EQ(screen.TakeFieldMessage(), "third");
  EXPECT_EQ(screen.TakeFieldMessage(), std::nullopt);
}

TEST_F(ScreenTest, FieldMessageAppendsTheNumberAndKeeps1024Characters) {
  screen.ShowFieldMessage(nullptr, "ERROR! Value must be at most ", 120);
  EXPECT_EQ(screen.TakeFieldMessage(), "ERROR! Value must be at most 120");
  screen.ShowFieldMessage(nullptr, std::string(2000, 'a'), 5);
  EXPECT_EQ(screen.TakeFieldMessage(), std::string(1024, 'a'));
  screen.ShowFieldMessage(nullptr, std::string(1022, 'b'), 55);
  EXPECT_EQ(screen.TakeFieldMessage(), std::string(1022, 'b') + "55");
  screen.ShowFieldMessage(nullptr, std::string(1022, 'c'), 555);
  EXPECT_EQ(screen.TakeFieldMessage(), std::string(1022, 'c'));
}

TEST_F(ScreenTest, LockOutsideTheElementsReportsTheIndexAndChangesNothing) {
  FI_INTEGER item("x", nullptr, CountSetup());
  for (int index : {1, -1}) {
    screen.Clear();
    screen.LockElement(item, index);
    EXPECT_EQ(screen.TakeFieldMessage(),
              "Error! Index " + std::to_string(index) + " does not exist in field");
    EXPECT_FALSE(screen.IsLocked(item, index));
  }
  screen.LockElement(item, 0);
  EXPECT_TRUE(screen.IsLocked(item, 0));
  screen.UnlockElement(item, 0);
  EXPECT_FALSE(screen.IsLocked(item, 0));
}

TEST_F(ScreenTest, GateByLevelLocksBelowTheRequiredLevel) {
  FI_INTEGER item("x", nullptr, CountSetup());
  struct Case {
    std::int16_t level;
    int required;
    bool locked;
  } cases[] = {{0, 0, false}, {0, 2, true}, {2, 2, false}, {4, 2, false}, {6, 8, true}};
  for (const auto& c : cases) {
    accessLevel = c.level;
    screen.GateByLevel(item, c.required, 0);
    EXPECT_EQ(screen.IsLocked(item, 0), c.locked) << "level " << c.level << " required "
                                                  << c.required;
  }
}

// A screen whose editor reacts to a refresh by committing, as the real
// editors do when their content changes.
class ReactingScreen : public HeadlessScreen {
 protected:
  void ShowElement(FI_BASE& item, int index) override {
    HeadlessScreen::ShowElement(item, index);
    HeadlessEditor editor("3");
    NumberEditProtocol(*item.AsInteger(), index, editor, L_SELECT);
  }
};

TEST_F(ScreenTest, RefreshRunsNeitherCheckNorRuleAndRestoresTheBits) {
  ReactingScreen reacting;
  SetScreen(&reacting);
  FI_INTEGER item("x", nullptr, CountSetup(10, 5, 20));  // 3 is out of bounds
  int rules = 0;
  item.SetRule([&](EVENT_CODE) -> EVENT_CODE {
    ++rules;
    return -1;
  });
  item.SetFlags(field_flag::kRulesSuspended);
  Screen().RefreshEditor(item, 0);
  EXPECT_EQ(rules, 0);
  EXPECT_TRUE(reacting.Messages().empty());
  EXPECT_EQ(reacting.Refreshes().size(), 1u);
  EXPECT_TRUE(item.HasFlags(field_flag::kRulesSuspended));
  EXPECT_FALSE(item.HasFlags(field_flag::kCallbackRunning));
}

TEST_F(ScreenTest, EditItemsAndCurrentEditor) {
  EXPECT_EQ(screen.EditItemEnabled("Unit - CCI Setup"), std::nullopt);
  Screen().LockEditItem("Unit - CCI Setup", false);
  EXPECT_EQ(screen.EditItemEnabled("Unit - CCI Setup"), false);
  Screen().LockEditItem("Unit - CCI Setup", true);
  EXPECT_EQ(screen.EditItemEnabled("Unit - CCI Setup"), true);
  EXPECT_EQ(screen.EditItemRequests().size(), 2u);

  FI_INTEGER item("ownIndNum", nullptr, CountSetup());
  EXPECT_EQ(Screen().CurrentIdentifier(item), std::nullopt);
  EXPECT_EQ(Screen().CurrentElement(item), 0);
  screen.SetCurrentEditor(&item, 0);
  EXPECT_EQ(Screen().CurrentIdentifier(item), "ownIndNum");
}

TEST_F(ScreenTest, ErrorsGoToTheErrorWindowAtOnceInOrder) {
  ShowFieldError("ERROR! %s %d", "one", 1);
  screen.ShowFieldMessage(nullptr, "deferred");
  ShowFieldError("ERROR! two");
  ASSERT_EQ(screen.Messages().size(), 3u);
  EXPECT_FALSE(screen.Messages()[0].deferred);
  EXPECT_TRUE(screen.Messages()[1].deferred);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"ERROR! one 1", "deferred", "ERROR! two"}));
  EXPECT_EQ(screen.FirstMessage(), "ERROR! one 1");
}

}  // namespace
}  // namespace qpt::testing
