// The "Specification" form: what each access level may change on it, and the
// option board deciding whether "Unit - CCI Setup" can be opened.
#include "forms/unit/specification_form.h"

#include <gtest/gtest.h>

#include "forms_fixture.h"
#include "shell/main_window.h"

namespace qpt::test {
namespace {

constexpr EVENT_CODE kSpecification = 11000;

class SpecificationForm : public FormsTest {
 protected:
  bool CciSelectable() const {
    return app_->MainWindow().FindEditItem("Unit - CCI Setup")->Selectable();
  }
};

// Every label and editor where the layout puts it, with the help page and
// the access level of each editor. Form cells: one right of the border and
// two below the top (title, Print line); a text display starts prompts one
// column further right.
TEST_F(SpecificationForm, LabelsAndEditorsStandWhereTheLayoutPutsThem) {
  struct Label {
    const char* text;
    int column, line;
  } const labels[] = {
      {"Radio Type", 4, 1},          {"ESN", 4, 3},
      {"Manufacturer's Code", 6, 4}, {"Model Code", 6, 5},
      {"Serial Number", 6, 6},       {"Chassis Serial Number", 4, 8},
      {"Option Board Type", 4, 12},
  };
  struct Editor {
    const char* id;
    int column, line, help, level;
  } const editors[] = {
      {"radioType", 31, 1, 7, 4},      {"manfCode", 31, 4, 8, 8}, {"modelCode", 31, 5, 9, 8},
      {"esn", 31, 6, 10, 8},           {"chassisSrlNum", 31, 8, 11, 8},
      {"optBrdType", 31, 12, 86, 2},
  };
  for (Screen screen : {Screen::kText, Screen::kGraphics}) {
    Open(screen, 6);
    FORM_WINDOW* form = OpenForm(kSpecification);
    ASSERT_NE(form, nullptr) << DisplayName(screen);
    EXPECT_EQ(form->Text(), "Specification");
    const int shift = screen == Screen::kText ? 1 : 0;
    for (const Label& l : labels) {
      EXPECT_EQ(Where(l.text), (UI_POSITION{l.column + 1 + shift, l.line + 2}))
          << l.text << " on the " << DisplayName(screen) << " display\n" << Shown();
    }
    for (const Editor& e : editors) {
      const FORM_EDITOR* editor = EditorOf(e.id);
      ASSERT_NE(editor, nullptr) << e.id;
      const UI_REGION at = editor->Object().ScreenRegion();
      const std::string where = std::string(e.id) + " on the " + DisplayName(screen) + " display";
      EXPECT_EQ(at.left, e.column + 1) << where;
      EXPECT_EQ(at.top, e.line + 2) << where;
      EXPECT_EQ(editor->Object().helpContext, e.help) << where;
      EXPECT_EQ(editor->accessLevel, e.level) << where;
    }
    EXPECT_FALSE(stuck_);
    app_.reset();
  }
}

TEST_F(SpecificationForm, AccessLevelDecidesWhatCanBeChanged) {
  struct Case {
    std::int16_t level;
    bool radioType, optionBoard;  // editable
  } const cases[] = {{0, false, false}, {2, false, true}, {4, true, true}, {6, true, true}};
  for (Screen screen : {Screen::kText, Screen::kGraphics}) {
    for (const Case& c : cases) {
      Open(screen, c.level);
      ASSERT_NE(OpenForm(kSpecification), nullptr);
      const std::string where = "level " + std::to_string(c.level) + " on " + DisplayName(screen);
      EXPECT_EQ(!Locked("radioType"), c.radioType) << where;
      EXPECT_EQ(!Locked("optBrdType"), c.optionBoard) << where;
      // Level 8: the codes and serial numbers only show, at every level.
      for (const char* id : {"manfCode", "modelCode", "esn", "chassisSrlNum"}) {
        EXPECT_TRUE(Locked(id)) << id << ", " << where;
      }
      EXPECT_EQ(EditorOf("chassisSrlNum")->Text(), "0") << where;
      EXPECT_TRUE(display_->Find("Q7310-3XX(136-174MHz)")) << where << "\n" << Shown();
      EXPECT_TRUE(display_->Find("ESN")) << where;
      // Tab reaches only what may be changed.
      std::string first = c.radioType ? "radioType[0]" : c.optionBoard ? "optBrdType[0]" : "-";
      EXPECT_EQ(CurrentId(), first) << where;
      Keys({K_TAB});
      std::string next = c.radioType ? "optBrdType[0]" : first;
      EXPECT_EQ(CurrentId(), next) << where;
      EXPECT_TRUE(log_.texts.empty()) << where << ": " << log_.texts.front();
      app_.reset();
    }
  }
}

TEST_F(SpecificationForm, CciBoardOpensTheCciSetupEntry) {
  for (Screen screen : {Screen::kText, Screen::kGraphics}) {
    Open(screen, 2);
    EXPECT_FALSE(CciSelectable()) << "no board at start-up";
    ASSERT_NE(OpenForm(kSpecification), nullptr);
    ASSERT_EQ(CurrentId(), "optBrdType[0]");
    Keys({K_DOWN, K_DOWN});
    EXPECT_EQ(FindAs<FI_ENUM>("optBrdType")->GetEnumString(0), "CCI/Line Interface");
    EXPECT_TRUE(CciSelectable()) << DisplayName(screen);
    // Closed with validation, the choice stays.
    Keys({K_ESC, 'y'});
    EXPECT_EQ(Front(), &app_->MainWindow());
    EXPECT_EQ(FindAs<FI_ENUM>("optBrdType")->GetEnumString(0), "CCI/Line Interface");
    EXPECT_TRUE(CciSelectable());
    // Another board takes the entry away again; so does New.
    ASSERT_NE(OpenForm(kSpecification), nullptr);
    Keys({K_UP, K_UP});
    EXPECT_EQ(FindAs<FI_ENUM>("optBrdType")->GetEnumString(0), "No Board Fitted");
    EXPECT_FALSE(CciSelectable());
    Keys({K_DOWN, K_DOWN, K_ESC, 'n'});
    EXPECT_TRUE(CciSelectable());
    changeFlags = 0;
    app_->EventManager().Put(UI_EVENT(10012));
    Work();
    EXPECT_FALSE(CciSelectable()) << DisplayName(screen);
    EXPECT_TRUE(log_.texts.empty()) << log_.texts.front();
    app_.reset();
  }
}

TEST_F(SpecificationForm, ChoiceListOpensWithEnterAndTakesThePickedEntry) {
  Open(Screen::kText, 4);
  ASSERT_NE(OpenForm(kSpecification), nullptr);
  ASSERT_EQ(CurrentId(), "radioType[0]");
  auto* list = dynamic_cast<FE_CHOICE*>(Current());
  ASSERT_NE(list, nullptr);
  Keys({K_ENTER});
  EXPECT_TRUE(list->ListOpen());
  EXPECT_TRUE(display_->Find("Q7310-7XX(330-360MHz)")) << Shown();
  Keys({K_DOWN, K_DOWN, K_ENTER});
  EXPECT_FALSE(list->ListOpen());
  EXPECT_EQ(FindAs<FI_ENUM>("radioType")->GetEnumCode(0), 37);
  EXPECT_NE(changeFlags & kDataChanged, 0);
}

}  // namespace
}  // namespace qpt::test
