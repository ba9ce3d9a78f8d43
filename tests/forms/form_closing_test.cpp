// Closing an Edit form: "Perform Validation?", the validation of every field
// in order, staying open on the first refused value, the question withdrawn;
// and the field messages shown after their commit.
#include <gtest/gtest.h>

#include "fields/field_screen.h"
#include "forms/form_codes.h"
#include "forms_fixture.h"
#include "shell/yesno_window.h"

namespace qpt::test {
namespace {

using namespace field_flag;

constexpr EVENT_CODE kIdentity = 11001;

class FormClosing : public FormsTest {
 protected:
  bool Asking() const {
    auto* question = dynamic_cast<YESNO_WINDOW*>(Front());
    return question != nullptr && display_->Find("Perform Validation?");
  }
  bool FormOpen() const { return Front() == form_; }
  FORM_WINDOW* form_ = nullptr;
};

TEST_F(FormClosing, NoClosesAtOnceAndKeepsTheDataAsEdited) {
  for (Screen screen : {Screen::kText, Screen::kGraphics}) {
    Open(screen);
    Store("ownGpAdr_prefix", 200);  // out of its bounds 0..127
    form_ = OpenForm(kIdentity);
    ASSERT_NE(form_, nullptr);
    Keys({K_ESC});
    ASSERT_TRUE(Asking()) << Shown();
    EXPECT_TRUE(FindByIdentifier("ownIndNum")->HasFlags(kRulesSuppressed));
    Keys({'n'});
    EXPECT_EQ(Front(), &app_->MainWindow()) << DisplayName(screen);
    EXPECT_TRUE(log_.texts.empty()) << log_.texts.front();
    EXPECT_EQ(Stored("ownGpAdr_prefix"), 200);
    // Until the next placement, the items keep the bits of the close.
    EXPECT_TRUE(FindByIdentifier("ownIndNum")->HasFlags(kRulesSuspended | kCallbackRunning));
    app_.reset();
  }
}

TEST_F(FormClosing, YesWithCleanDataClosesWithChecksSuppressed) {
  Open(Screen::kText);
  form_ = OpenForm(kIdentity);
  Type("55");
  Keys({K_ESC, 'y'});
  EXPECT_EQ(Front(), &app_->MainWindow());
  EXPECT_TRUE(log_.texts.empty()) << log_.texts.front();
  // What was committed before the close stays; what was only typed does not.
  EXPECT_EQ(Stored("ownIndNum"), 20);
  for (const char* id : {"ownIndNum", "ownGpAdr_ident", "numRngForGpCallsHighVal"}) {
    const FI_BASE* item = FindByIdentifier(id);
    EXPECT_TRUE(item->HasFlags(kChecksSuppressed)) << id;
    EXPECT_FALSE(item->HasFlags(kRulesSuppressed | kRulesSuspended | kCallbackRunning)) << id;
  }
}

TEST_F(FormClosing, YesStopsAtTheFirstRefusedValueAndGoesBackToIt) {
  struct Case {
    const char* name;
    int tabsBeforeEsc;  // 0: still on the first field; 1: on the refused prefix
  } const cases[] = {{"closed from the first field", 0}, {"closed from the refused field", 1}};
  for (Screen screen : {Screen::kText, Screen::kGraphics}) {
    for (const Case& c : cases) {
      Open(screen);
      Store("ownGpAdr_prefix", 200);  // the third editor of the walk
      Store("ownGpAdr_ident", 5);
      Store("numRngForIndCallsHighVal", 500);  // refused as well, but later
      form_ = OpenForm(kIdentity);
      for (int i = 0; i < c.tabsBeforeEsc; ++i) Keys({K_TAB});
      Keys({K_ESC, 'y'});
      const std::string where = std::string(c.name) + " on " + DisplayName(screen);
      EXPECT_TRUE(FormOpen()) << where;
      EXPECT_EQ(log_.texts,
                std::vector<std::string>{"ERROR! Out of bounds - 200 is greater than 127"})
          << where;
      EXPECT_EQ(CurrentId(), "ownGpAdr_prefix[0]") << where;
      EXPECT_FALSE(FindByIdentifier("ownIndNum")->HasFlags(kRulesSuppressed | kRulesSuspended))
          << where;
      // Leaving it unchanged does not bring its message again.
      log_.texts.clear();
      Keys({K_TAB});
      EXPECT_TRUE(log_.texts.empty()) << where << ": " << log_.texts.front();
      EXPECT_EQ(CurrentId(), "ownGpAdr_ident[0]") << where;
      // Put right, the next close goes as far as the next refused value.
      Keys({Shift(K_TAB)});
      Type("12");
      Keys({K_TAB, K_ESC, 'y'});
      EXPECT_EQ(Stored("ownGpAdr_prefix"), 12) << where;
      EXPECT_EQ(log_.texts,
                std::vector<std::string>{"ERROR! Out of bounds - 500 is greater than 89"})
          << where;
      EXPECT_EQ(CurrentId(), "numRngForIndCallsHighVal[0]") << where;
      EXPECT_FALSE(stuck_) << where;
      app_.reset();
    }
  }
}

TEST_F(FormClosing, ANewValueTypedAfterARefusalIsTaken) {
  Open(Screen::kText);
  Store("ownGpAdr_prefix", 200);
  Store("ownGpAdr_ident", 5);
  form_ = OpenForm(kIdentity);
  Keys({K_TAB, K_ESC, 'y'});
  ASSERT_EQ(CurrentId(), "ownGpAdr_prefix[0]");
  log_.texts.clear();
  Type("130");
  Keys({K_TAB});
  EXPECT_EQ(log_.texts, std::vector<std::string>{"ERROR! Out of bounds - 130 is greater than 127"});
  EXPECT_EQ(Stored("ownGpAdr_prefix"), 200);
  Keys({Shift(K_TAB)});
  ASSERT_EQ(CurrentId(), "ownGpAdr_prefix[0]");
  Type("7");
  Keys({K_TAB});
  EXPECT_EQ(Stored("ownGpAdr_prefix"), 7);
  Keys({K_ESC, 'y'});
  EXPECT_EQ(Front(), &app_->MainWindow());
  EXPECT_FALSE(stuck_);
}

TEST_F(FormClosing, WithdrawnQuestionLeavesTheFormOpenWithItsRulesBack) {
  for (Screen screen : {Screen::kText, Screen::kGraphics}) {
    Open(screen);
    Store("ftGpNum", 2100);
    Store("highGpNumInFt", 99);
    form_ = OpenForm(kIdentity);
    Keys({K_ESC});
    ASSERT_TRUE(Asking());
    Keys({K_ESC});  // the question closed without an answer
    EXPECT_TRUE(FormOpen()) << DisplayName(screen);
    for (const char* id : {"ownIndNum", "ownGpAdr_number", "numRngForGpCallsLowVal"}) {
      EXPECT_FALSE(FindByIdentifier(id)->HasFlags(kRulesSuppressed | kCallbackRunning |
                                                  kRulesSuspended))
          << id;
    }
    // Checks and rules run again: a group number locks its row.
    Keys({K_TAB});
    ASSERT_EQ(CurrentId(), "ownGpAdr_number[0]");
    Type("95");
    Keys({K_ENTER});
    EXPECT_TRUE(Locked("ownGpAdr_prefix", 0)) << DisplayName(screen);
    Keys({K_TAB});
    ASSERT_EQ(CurrentId(), "ownGpAdr_number[1]");
    Type("5");
    Keys({K_ENTER});
    EXPECT_EQ(log_.texts, std::vector<std::string>{"ERROR! Out of bounds - 5 is less than 90"});
    app_.reset();
  }
}

TEST_F(FormClosing, FieldMessageIsShownAfterItsCommitAndASecondOneIsDropped) {
  for (Screen screen : {Screen::kText, Screen::kGraphics}) {
    Open(screen);
    std::vector<bool> openDuringRule;
    FindAs<FI_INTEGER>("qSize")->SetRule([&](EVENT_CODE event) {
      if (event != L_SELECT) return EVENT_CODE{0};
      openDuringRule.push_back(!log_.texts.empty());
      qpt::Screen().ShowFieldMessage(nullptr, "WARNING! First message");
      qpt::Screen().ShowFieldMessage(nullptr, "WARNING! Second message");
      return EVENT_CODE{0};
    });
    form_ = OpenForm(kIdentity);
    for (int i = 0; i < 11; ++i) Keys({K_TAB});
    ASSERT_EQ(CurrentId(), "qSize[0]");
    Type("5");
    Keys({K_ENTER});
    EXPECT_EQ(openDuringRule, std::vector<bool>{false}) << "shown only after the commit";
    EXPECT_EQ(log_.texts, std::vector<std::string>{"WARNING! First message"}) << DisplayName(screen);
    EXPECT_EQ(messagePending, 0);
    EXPECT_FALSE(FindByIdentifier("qSize")->HasFlags(kChecksSuppressed));
    EXPECT_EQ(Stored("qSize"), 5);
    EXPECT_EQ(CurrentId(), "qSize[0]");
    // The next commit's message is not held back by the first.
    Type("6");
    Keys({K_ENTER});
    EXPECT_EQ(log_.texts.size(), 2u);
    EXPECT_FALSE(stuck_);
    app_.reset();
  }
}

TEST_F(FormClosing, LockingAnElementThatIsNotThereIsReported) {
  Open(Screen::kText);
  form_ = OpenForm(kIdentity);
  FI_BASE& ident = *FindByIdentifier("ownGpAdr_ident");
  qpt::Screen().LockElement(ident, ident.TotalElements());
  Work();
  EXPECT_EQ(log_.texts, std::vector<std::string>{"Error! Index 4 does not exist in field"});
  for (int row = 0; row < 4; ++row) EXPECT_FALSE(Locked("ownGpAdr_ident", row)) << row;
}

}  // namespace
}  // namespace qpt::test
