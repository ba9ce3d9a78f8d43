// The "Unit - Identity" form as a technician uses it: its layout on both
// displays, the way Tab goes through it, the own numbers refused and taken,
// the group addresses locking each other, and closing it.
#include "forms/unit/identity_form.h"

#include <gtest/gtest.h>

#include "forms_fixture.h"

namespace qpt::test {
namespace {

constexpr EVENT_CODE kIdentity = 11001;

class IdentityForm : public FormsTest {};

// Screen cell of a form position: inside the border, below the title and
// Print lines; a text display starts prompts one column further right.
UI_POSITION PromptCell(Screen screen, int column, int line) {
  return {column + 1 + (screen == Screen::kText ? 1 : 0), line + 2};
}

TEST_F(IdentityForm, LabelsAndValuesStandWhereTheLayoutPutsThem) {
  struct Label {
    const char* text;
    int column, line;
  } const labels[] = {
      {"Own Individual Number", 3, 1},
      {"Number or  Prefix/Ident (MPT1327 Format)", 29, 3},
      {"Own Group Address 1", 3, 4},
      {"Own Group Address 4", 3, 7},
      {"Control Category", 3, 9},
      {"Radio is a Despatcher", 3, 11},
      {"Call Queue Size", 3, 12},
      {"Number Range For Individual Calls", 3, 14},
      {"Number Range For Group Calls", 3, 15},
  };
  for (Screen screen : {Screen::kText, Screen::kGraphics}) {
    Open(screen);
    FORM_WINDOW* form = OpenForm(kIdentity);
    ASSERT_NE(form, nullptr) << DisplayName(screen);
    EXPECT_EQ(form->Text(), "Unit - Identity");
    for (const Label& l : labels) {
      EXPECT_EQ(Where(l.text), PromptCell(screen, l.column, l.line))
          << l.text << " on the " << DisplayName(screen) << " display\n" << Shown();
    }
    // The own number's editor at column 29 of line 1 shows the default 20.
    const UI_REGION own = EditorOf("ownIndNum")->Object().ScreenRegion();
    EXPECT_EQ(own.left, 30) << DisplayName(screen);
    EXPECT_EQ(own.top, 3) << DisplayName(screen);
    EXPECT_EQ(own.Width(), screen == Screen::kText ? 3 : 5) << DisplayName(screen);
    EXPECT_EQ(CellsAt(3, 30, 2), "20") << DisplayName(screen);
    // Row r of the group addresses is on line 4 + r, with its "/" label.
    for (int row = 0; row < 4; ++row) {
      EXPECT_EQ(EditorOf("ownGpAdr_ident", row)->Object().ScreenRegion().top, 6 + row);
    }
    EXPECT_FALSE(stuck_);
    app_.reset();
  }
}

// Every editor where the layout puts it, with its help page, and the range
// dashes and the "/" of each group address row.
TEST_F(IdentityForm, EditorsStandWhereTheLayoutPutsThemWithTheirHelp) {
  struct Editor {
    const char* id;
    int index, column, line, help;  // form cells; a group row r is on line 4 + r
  } const editors[] = {
      {"ownIndNum", 0, 29, 1, 13},
      {"ownGpAdr_number", 0, 28 + 1, 4, 14},
      {"ownGpAdr_prefix", 1, 28 + 13, 5, 15},
      {"ownGpAdr_ident", 3, 28 + 20, 7, 16},
      {"ctrlCat", 0, 29, 9, 17},
      {"radioIsADesp", 0, 29, 11, 18},
      {"qSize", 0, 29, 12, 19},
      {"numRngForIndCallsLowVal", 0, 39, 14, 20},
      {"numRngForIndCallsHighVal", 0, 53, 14, 20},
      {"numRngForGpCallsLowVal", 0, 39, 15, 21},
      {"numRngForGpCallsHighVal", 0, 53, 15, 21},
  };
  for (Screen screen : {Screen::kText, Screen::kGraphics}) {
    Open(screen);
    ASSERT_NE(OpenForm(kIdentity), nullptr) << DisplayName(screen);
    for (const Editor& e : editors) {
      const FORM_EDITOR* editor = EditorOf(e.id, e.index);
      ASSERT_NE(editor, nullptr) << e.id;
      const UI_REGION at = editor->Object().ScreenRegion();
      const std::string where = std::string(e.id) + "[" + std::to_string(e.index) + "] on the " +
                                DisplayName(screen) + " display";
      EXPECT_EQ(at.left, e.column + 1) << where;
      EXPECT_EQ(at.top, e.line + 2) << where;
      EXPECT_EQ(editor->Object().helpContext, e.help) << where;
      EXPECT_EQ(editor->accessLevel, 0) << where;
    }
    for (int line : {14, 15}) {
      const UI_POSITION dash = PromptCell(screen, 47, line);
      EXPECT_EQ(CellsAt(dash.line, dash.column, 1), "-") << "line " << line << "\n" << Shown();
    }
    for (int row = 0; row < 4; ++row) {
      const UI_POSITION slash = PromptCell(screen, 28 + 18, 4 + row);
      EXPECT_EQ(CellsAt(slash.line, slash.column, 1), "/") << "row " << row << "\n" << Shown();
    }
    EXPECT_FALSE(stuck_);
    app_.reset();
  }
}

TEST_F(IdentityForm, TabSkipsWhatTheFleetNumberingLocks) {
  struct Case {
    const char* name;
    std::int32_t groupFleet;
    std::vector<std::string> order;
  } const cases[] = {
      {"no group numbers: prefix and ident only, no group range", 0,
       {"ownGpAdr_prefix[0]", "ownGpAdr_ident[0]", "ownGpAdr_prefix[1]", "ownGpAdr_ident[1]",
        "ownGpAdr_prefix[2]", "ownGpAdr_ident[2]", "ownGpAdr_prefix[3]", "ownGpAdr_ident[3]",
        "ctrlCat[0]", "radioIsADesp[0]", "qSize[0]", "numRngForIndCallsLowVal[0]",
        "numRngForIndCallsHighVal[0]", "ownIndNum[0]"}},
      {"group numbers: every field", 2100,
       {"ownGpAdr_number[0]", "ownGpAdr_prefix[0]", "ownGpAdr_ident[0]", "ownGpAdr_number[1]",
        "ownGpAdr_prefix[1]", "ownGpAdr_ident[1]", "ownGpAdr_number[2]", "ownGpAdr_prefix[2]",
        "ownGpAdr_ident[2]", "ownGpAdr_number[3]", "ownGpAdr_prefix[3]", "ownGpAdr_ident[3]",
        "ctrlCat[0]", "radioIsADesp[0]", "qSize[0]", "numRngForIndCallsLowVal[0]",
        "numRngForIndCallsHighVal[0]", "numRngForGpCallsLowVal[0]",
        "numRngForGpCallsHighVal[0]", "ownIndNum[0]"}},
  };
  for (Screen screen : {Screen::kText, Screen::kGraphics}) {
    for (const Case& c : cases) {
      Open(screen);
      Store("ftGpNum", c.groupFleet);
      Store("highGpNumInFt", c.groupFleet != 0 ? 99 : 0);
      ASSERT_NE(OpenForm(kIdentity), nullptr);
      EXPECT_EQ(CurrentId(), "ownIndNum[0]") << c.name;
      std::vector<std::string> visited;
      for (std::size_t i = 0; i < c.order.size(); ++i) {
        Keys({K_TAB});
        visited.push_back(CurrentId());
      }
      EXPECT_EQ(visited, c.order) << c.name << ", " << DisplayName(screen);
      // Shift+Tab goes back the same way.
      Keys({Shift(K_TAB)});
      EXPECT_EQ(CurrentId(), c.order[c.order.size() - 2]) << c.name;
      EXPECT_TRUE(log_.texts.empty()) << log_.texts.front();
      app_.reset();
    }
  }
}

TEST_F(IdentityForm, OwnNumberIsRefusedOutsideTheFleetAndTheOldValueComesBack) {
  struct Case {
    std::int32_t highest;  // highIndNumInFt
    const char* typed;
    std::int32_t stored;   // after Enter (20 or 210 before)
    const char* message;   // "" when taken
  } const cases[] = {
      {89, "19", 20, "ERROR! Out of bounds - 19 is less than 20"},
      {89, "20", 20, ""},
      {89, "89", 89, ""},
      {89, "90", 20, "ERROR! Out of bounds - 90 is greater than 89"},
      {250, "199", 210, "ERROR! Out of bounds - 199 is less than 200"},
      {250, "200", 200, ""},
      {250, "250", 250, ""},
      {250, "251", 210, "ERROR! Out of bounds - 251 is greater than 250"},
  };
  for (Screen screen : {Screen::kText, Screen::kGraphics}) {
    for (const Case& c : cases) {
      Open(screen);
      Store("highIndNumInFt", c.highest);
      Store("ownIndNum", c.highest == 89 ? 20 : 210);
      ASSERT_NE(OpenForm(kIdentity), nullptr);
      ASSERT_EQ(CurrentId(), "ownIndNum[0]");
      changeFlags = 0;
      Type(c.typed);
      Keys({K_ENTER});
      const std::string where = std::string(c.typed) + " with highest " +
                                std::to_string(c.highest) + " on " + DisplayName(screen);
      if (*c.message != '\0') {
        EXPECT_EQ(log_.texts, std::vector<std::string>{c.message}) << where;
      } else {
        EXPECT_TRUE(log_.texts.empty()) << where << ": " << log_.texts.front();
        EXPECT_NE(changeFlags & kDataChanged, 0) << where;
      }
      EXPECT_EQ(Stored("ownIndNum"), c.stored) << where;
      EXPECT_EQ(EditorOf("ownIndNum")->Text(), std::to_string(c.stored)) << where;
      EXPECT_EQ(CurrentId(), "ownIndNum[0]") << where;
      EXPECT_FALSE(stuck_) << where;
      app_.reset();
    }
  }
}

TEST_F(IdentityForm, GroupNumberLocksPrefixAndIdentOfItsRowOnly) {
  for (Screen screen : {Screen::kText, Screen::kGraphics}) {
    Open(screen);
    Store("ftGpNum", 2100);
    Store("highGpNumInFt", 99);
    for (int row = 0; row < 4; ++row) {
      Store("ownGpAdr_prefix", 7, row);
      Store("ownGpAdr_ident", 100 + row, row);
    }
    ASSERT_NE(OpenForm(kIdentity), nullptr);
    // To the number of row 2: Tab past row 0 and row 1.
    Keys({K_TAB, K_TAB, K_TAB, K_TAB, K_TAB, K_TAB, K_TAB});
    ASSERT_EQ(CurrentId(), "ownGpAdr_number[2]");
    Type("95");
    Keys({K_TAB});
    EXPECT_TRUE(log_.texts.empty()) << log_.texts.front();
    EXPECT_EQ(Stored("ownGpAdr_number", 2), 95);
    for (int row = 0; row < 4; ++row) {
      const bool cleared = row == 2;
      EXPECT_EQ(Locked("ownGpAdr_prefix", row), cleared) << "row " << row;
      EXPECT_EQ(Locked("ownGpAdr_ident", row), cleared) << "row " << row;
      EXPECT_EQ(Stored("ownGpAdr_prefix", row), cleared ? 0 : 7) << "row " << row;
      EXPECT_EQ(Stored("ownGpAdr_ident", row), cleared ? 0 : 100 + row) << "row " << row;
      EXPECT_EQ(EditorOf("ownGpAdr_ident", row)->Text(), cleared ? "0" : std::to_string(100 + row));
    }
    // The locked prefix and ident are passed over: Tab goes to row 3.
    EXPECT_EQ(CurrentId(), "ownGpAdr_number[3]") << DisplayName(screen);
    // A number 0 gives the row back to prefix and ident.
    Keys({Shift(K_TAB)});
    ASSERT_EQ(CurrentId(), "ownGpAdr_number[2]");
    Type("0");
    Keys({K_TAB});
    EXPECT_FALSE(Locked("ownGpAdr_prefix", 2));
    EXPECT_FALSE(Locked("ownGpAdr_ident", 2));
    // Tab chose its way while the prefix was still locked.
    EXPECT_EQ(CurrentId(), "ownGpAdr_number[3]");
    Keys({Shift(K_TAB)});
    EXPECT_EQ(CurrentId(), "ownGpAdr_ident[2]");
    EXPECT_TRUE(log_.texts.empty()) << log_.texts.front();
    app_.reset();
  }
}

TEST_F(IdentityForm, GroupNumberBoundsFollowTheFleet) {
  struct Case {
    const char* typed;
    std::int32_t stored;
    const char* message;
  } const cases[] = {
      {"89", 0, "ERROR! Out of bounds - 89 is less than 90"},
      {"90", 90, ""},
      {"99", 99, ""},
      {"100", 0, "ERROR! Out of bounds - 100 is greater than 99"},
  };
  for (const Case& c : cases) {
    Open(Screen::kText);
    Store("ftGpNum", 2100);
    Store("highGpNumInFt", 99);
    ASSERT_NE(OpenForm(kIdentity), nullptr);
    Keys({K_TAB});
    ASSERT_EQ(CurrentId(), "ownGpAdr_number[0]");
    Type(c.typed);
    Keys({K_ENTER});
    if (*c.message != '\0') {
      EXPECT_EQ(log_.texts, std::vector<std::string>{c.message}) << c.typed;
    } else {
      EXPECT_TRUE(log_.texts.empty()) << c.typed << ": " << log_.texts.front();
    }
    EXPECT_EQ(Stored("ownGpAdr_number", 0), c.stored) << c.typed;
    app_.reset();
  }
}

TEST_F(IdentityForm, IdentOfAPrefixNeedsOne) {
  struct Case {
    const char* prefix;
    const char* ident;
    const char* message;
  } const cases[] = {
      {"0", "0", ""},
      {"5", "0", "ERROR! Out of bounds - 0 is less than 1"},
      {"5", "1", ""},
      {"5", "8101", "ERROR! Out of bounds - 8101 is greater than 8100"},
  };
  for (const Case& c : cases) {
    Open(Screen::kGraphics);
    ASSERT_NE(OpenForm(kIdentity), nullptr);
    Keys({K_TAB});
    ASSERT_EQ(CurrentId(), "ownGpAdr_prefix[0]");
    Type(c.prefix);
    Keys({K_TAB});
    Type(c.ident);
    Keys({K_ENTER});
    const std::string where = std::string(c.prefix) + "/" + c.ident;
    if (*c.message != '\0') {
      EXPECT_EQ(log_.texts, std::vector<std::string>{c.message}) << where;
    } else {
      EXPECT_TRUE(log_.texts.empty()) << where << ": " << log_.texts.front();
    }
    app_.reset();
  }
}

TEST_F(IdentityForm, IndividualRangeHighEndFollowsItsLowEnd) {
  struct Case {
    const char* low;
    const char* high;
    std::int32_t storedHigh;
    const char* message;
  } const cases[] = {
      {"30", "40", 40, ""},
      {"30", "29", 89, "ERROR! Out of bounds - 29 is less than 30"},
      {"0", "0", 0, ""},
      {"0", "5", 89, "ERROR! Out of bounds - 5 is greater than 0"},
  };
  for (const Case& c : cases) {
    Open(Screen::kText);
    Store("numRngForIndCallsLowVal", 20);
    Store("numRngForIndCallsHighVal", 89);
    ASSERT_NE(OpenForm(kIdentity), nullptr);
    for (int i = 0; i < 12; ++i) Keys({K_TAB});
    ASSERT_EQ(CurrentId(), "numRngForIndCallsLowVal[0]");
    Type(c.low);
    Keys({K_TAB});
    EXPECT_TRUE(log_.texts.empty()) << c.low << ": " << log_.texts.front();
    ASSERT_EQ(CurrentId(), "numRngForIndCallsHighVal[0]");
    Type(c.high);
    Keys({K_ENTER});
    const std::string where = std::string(c.low) + " - " + c.high;
    if (*c.message != '\0') {
      EXPECT_EQ(log_.texts, std::vector<std::string>{c.message}) << where;
    } else {
      EXPECT_TRUE(log_.texts.empty()) << where << ": " << log_.texts.front();
    }
    EXPECT_EQ(Stored("numRngForIndCallsHighVal"), c.storedHigh) << where;
    EXPECT_FALSE(stuck_) << where;
    app_.reset();
  }
}

}  // namespace
}  // namespace qpt::test
