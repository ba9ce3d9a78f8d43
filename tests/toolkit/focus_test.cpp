#include "toolkit_fixture.h"

namespace qpt::test {
namespace {

class FocusTest : public ToolkitFixture {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<UI_WINDOW>(0, 0, 60, 20);
    form = owned.get();
    form->Make<UI_BORDER>();
    form->Make<UI_TITLE>("Form");
    a = form->Make<UI_STRING>(2, 1, 10, "a");
    form->Make<UI_STRING>(14, 1, 10, "prompt", -1,
                          static_cast<std::uint16_t>(WOF_VIEW_ONLY | WOF_NON_SELECTABLE));
    c = form->Make<UI_BUTTON>(2, 3, 10, "~Cancel", 10030);
    group = form->Make<UI_GROUP>(2, 5, 30, 5, "Rows");
    d = group->Make<UI_STRING>(1, 0, 10, "d");
    group->Make<UI_STRING>(1, 1, 10, "locked", -1, WOF_NON_SELECTABLE);
    locked = form->Make<UI_GROUP>(2, 11, 30, 4, "Locked", WOF_NON_SELECTABLE);
    locked->Make<UI_STRING>(1, 0, 10, "i");
    j = form->Make<UI_BUTTON>(40, 16, 10, "~Jump", 10031);
    for (UI_WINDOW_OBJECT* o : std::initializer_list<UI_WINDOW_OBJECT*>{a, c, d, j}) {
      o->userFunction = Recorder(log, o->Text());
    }
    windows->Add(std::move(owned));  // the first selectable object becomes current
    log.clear();
  }
  UI_WINDOW* form = nullptr;
  UI_WINDOW *group = nullptr, *locked = nullptr;
  UI_WINDOW_OBJECT *a = nullptr, *c = nullptr, *d = nullptr, *j = nullptr;
  std::vector<std::string> log;
};

TEST_F(FocusTest, TabVisitsSelectableObjectsInOrderThroughGroupsAndWraps) {
  ASSERT_EQ(form->CurrentLeaf(), a);
  std::vector<UI_WINDOW_OBJECT*> visited;
  for (int i = 0; i < 5; ++i) {
    Keys({K_TAB});
    visited.push_back(form->CurrentLeaf());
  }
  EXPECT_EQ(visited, (std::vector<UI_WINDOW_OBJECT*>{c, d, j, a, c}));
  EXPECT_EQ(form->Current(), c);
}

TEST_F(FocusTest, ShiftTabAndShiftF6GoBackward) {
  Keys({Shift(K_TAB)});
  EXPECT_EQ(form->CurrentLeaf(), j);
  Keys({Shift(K_F6)});
  EXPECT_EQ(form->CurrentLeaf(), d);
  EXPECT_EQ(form->Current(), group);  // the group is current in the form too
  Keys({K_F6});
  EXPECT_EQ(form->CurrentLeaf(), j);
}

TEST_F(FocusTest, TheOldObjectLosesTheFocusBeforeTheNewOneGetsIt) {
  Keys({K_TAB, K_TAB});
  EXPECT_EQ(log, (std::vector<std::string>{"a:-13", "~Cancel:-204", "~Cancel:-13", "d:-204"}));
}

TEST_F(FocusTest, AnotherWindowInFrontTakesTheFocusAndGivesItBack) {
  auto* box = windows->Add(std::make_unique<UI_WINDOW>(10, 5, 30, 6, WOAF_MODAL));
  EXPECT_EQ(log, (std::vector<std::string>{"a:-13"}));
  windows->Event(UI_EVENT(S_CLOSE));
  EXPECT_FALSE(windows->Contains(box));
  EXPECT_EQ(log, (std::vector<std::string>{"a:-13", "a:-204"}));
}

TEST_F(FocusTest, AClickMovesTheFocusButNotOntoObjectsThatCannotTakeIt) {
  const UI_REGION dr = d->ScreenRegion();
  Click(dr.left, dr.top);
  EXPECT_EQ(form->CurrentLeaf(), d);
  const UI_REGION lr = locked->Get(0)->ScreenRegion();
  Click(lr.left, lr.top);
  EXPECT_EQ(form->CurrentLeaf(), d);
  // A click put by the program (1003 at a position) moves the focus too.
  windows->Event(UI_EVENT::At(L_BEGIN_SELECT, {a->ScreenRegion().left, a->ScreenRegion().top}));
  EXPECT_EQ(form->CurrentLeaf(), a);
}

TEST_F(FocusTest, ObjectsUnlockedLaterJoinTheTabOrder) {
  locked->SetOptions(WOF_NON_SELECTABLE, false);
  Keys({K_TAB, K_TAB, K_TAB});
  EXPECT_EQ(form->CurrentLeaf(), locked->Get(0));
}

TEST_F(FocusTest, SubtractingTheCurrentObjectMovesCurrentToTheFirstFocusable) {
  Keys({K_TAB});
  auto removed = form->Subtract(c);
  ASSERT_EQ(removed.get(), c);
  EXPECT_EQ(form->CurrentLeaf(), a);
  EXPECT_EQ(removed->parent, nullptr);
  EXPECT_EQ(form->Index(c), -1);
}

TEST_F(FocusTest, HelpKeyAsksTheHelpSystemForTheCurrentObjectsContext) {
  struct Help : UI_HELP_SYSTEM {
    void DisplayHelp(UI_WINDOW_MANAGER&, std::int16_t context) override { asked.push_back(context); }
    std::vector<std::int16_t> asked;
  } help;
  windows->helpSystem = &help;
  form->helpContext = 7;
  d->helpContext = 42;
  Keys({K_F1, K_TAB, K_TAB, K_F1, K_TAB, Alt('1')});
  EXPECT_EQ(help.asked, (std::vector<std::int16_t>{7, 42, 7}));
}

}  // namespace
}  // namespace qpt::test
