#include "toolkit_fixture.h"

namespace qpt::test {
namespace {

class ListTest : public ToolkitFixture {
 protected:
  UI_VLIST* ShowList(int height, UI_COMPARE compare = {}) {
    auto owned = std::make_unique<RecordingWindow>(0, 0, 60, 20);
    form = owned.get();
    list = form->Make<UI_VLIST>(2, 2, 19, height, std::move(compare));
    windows->Add(std::move(owned));
    return list;
  }
  void Fill(int n) {
    for (int i = 0; i < n; ++i) {
      list->Add(std::make_unique<UI_BUTTON>(0, 0, 19, "file" + std::to_string(i) + ".dat", 10055,
                                            BTF_PLAIN_TEXT));
    }
    windows->Draw();
  }
  RecordingWindow* form = nullptr;
  UI_VLIST* list = nullptr;
};

struct ScrollCase {
  const char* what;
  std::vector<RAW_KEY> keys;
  int current;
  int top;
};

TEST_F(ListTest, KeysMoveTheCurrentEntryAndTheListScrollsToShowIt) {
  const std::vector<ScrollCase> cases = {
      {"down within the view", {K_DOWN, K_DOWN}, 2, 0},
      {"down past the view", {K_DOWN, K_DOWN, K_DOWN, K_DOWN}, 4, 1},
      {"page down", {K_PGDN}, 4, 1},
      {"end", {K_END}, 9, 6},
      {"end then up within the view", {K_END, K_UP}, 8, 6},
      {"end then home", {K_END, K_HOME}, 0, 0},
      {"up at the top stays", {K_UP}, 0, 0},
      {"down at the bottom stays", {K_END, K_DOWN}, 9, 6},
  };
  for (const auto& c : cases) {
    ShowList(4);
    Fill(10);
    for (RAW_KEY k : c.keys) display->InjectKey(k);
    Run();
    EXPECT_EQ(list->CurrentIndex(), c.current) << c.what;
    EXPECT_EQ(list->TopIndex(), c.top) << c.what;
    windows->Event(UI_EVENT(S_CLOSE));
  }
}

TEST_F(ListTest, TheScreenShowsTheVisibleEntriesAndAScrollBar) {
  ShowList(4);
  Fill(10);
  Keys({K_END});
  EXPECT_FALSE(OnScreen("file5.dat"));
  EXPECT_TRUE(OnScreen("file6.dat"));
  EXPECT_TRUE(OnScreen("file9.dat"));
  EXPECT_EQ(DecodeUtf8(Line(2))[20], kArrowUp);  // the list's right column
  EXPECT_EQ(DecodeUtf8(Line(5))[20], kArrowDown);
}

TEST_F(ListTest, EnterAndClicksChooseAnEntryWhichPutsItsValueAndText) {
  ShowList(4);
  Fill(3);
  Keys({K_DOWN, K_ENTER});
  ASSERT_FALSE(form->log.empty());
  EXPECT_EQ(form->log.back(), 10055);
  Click(4, 4);  // the third entry's line
  EXPECT_EQ(list->CurrentIndex(), 2);
  EXPECT_EQ(form->log.back(), 10055);
  std::vector<std::string> chosen;
  list->onChoose = [&](int index) { chosen.push_back(list->Get(index)->Text()); };
  Click(4, 2);
  EXPECT_EQ(chosen, (std::vector<std::string>{"file0.dat"}));
}

TEST_F(ListTest, ClickingTheScrollBarArrowsScrolls) {
  ShowList(4);
  Fill(10);
  Click(20, 5);  // the down arrow at the bottom of the right column
  Click(20, 5);
  EXPECT_EQ(list->TopIndex(), 2);
  Click(20, 2);
  EXPECT_EQ(list->TopIndex(), 1);
}

TEST_F(ListTest, ASortedListKeepsItsEntriesInTextOrder) {
  ShowList(6, CompareText);
  for (const char* name : {"setup", "", "alpha", "zulu", "beta"}) {
    list->Add(std::make_unique<UI_BUTTON>(0, 0, 19, name, 10054, BTF_PLAIN_TEXT));
  }
  std::vector<std::string> order;
  for (int i = 0; i < list->Count(); ++i) order.push_back(list->Get(i)->Text());
  EXPECT_EQ(order, (std::vector<std::string>{"", "alpha", "beta", "setup", "zulu"}));
}

TEST_F(ListTest, IndexSubtractAndDestroy) {
  ShowList(4);
  Fill(3);
  UI_WINDOW_OBJECT* second = list->Get(1);
  EXPECT_EQ(list->Index(second), 1);
  EXPECT_EQ(list->Get(3), nullptr);
  auto removed = list->Subtract(second);
  EXPECT_EQ(removed.get(), second);
  EXPECT_EQ(list->Index(second), -1);
  EXPECT_EQ(list->Count(), 2);
  EXPECT_EQ(list->Subtract(second), nullptr);
  list->Destroy();
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(list->CurrentIndex(), -1);
}

class ComboTest : public ToolkitFixture {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<UI_WINDOW>(0, 0, 60, 20);
    form = owned.get();
    combo = form->Make<UI_COMBO_BOX>(2, 2, 28, 5);
    for (const char* t : {"Q7310-2XX(66-88MHz)", "Q7310-3XX(136-174MHz)", "Q7310-4XX(175-235MHz)"}) {
      combo->AddEntry(t);
    }
    combo->Select(1);
    form->Make<UI_STRING>(2, 10, 10, "next");
    windows->Add(std::move(owned));
    windows->Draw();
  }
  UI_WINDOW* form = nullptr;
  UI_COMBO_BOX* combo = nullptr;
};

TEST_F(ComboTest, TheListDropsAndAnEntryIsChosenWithTheKeys) {
  EXPECT_TRUE(OnScreen("Q7310-3XX(136-174MHz)"));
  EXPECT_FALSE(OnScreen("Q7310-2XX"));
  Keys({Alt(K_DOWN)});
  EXPECT_TRUE(combo->ListOpen());
  EXPECT_TRUE(OnScreen("Q7310-2XX(66-88MHz)"));
  Keys({K_DOWN, K_ENTER});
  EXPECT_FALSE(combo->ListOpen());
  EXPECT_EQ(combo->Selected(), 2);
  EXPECT_EQ(combo->Text(), "Q7310-4XX(175-235MHz)");
  Keys({K_ENTER, K_UP, K_UP, K_ESC});  // Esc keeps the old choice
  EXPECT_EQ(combo->Selected(), 2);
  EXPECT_EQ(windows->Windows().size(), 1u);
}

TEST_F(ComboTest, ArrowsChangeTheChoiceWithTheListClosed) {
  Keys({K_UP});
  EXPECT_EQ(combo->Text(), "Q7310-2XX(66-88MHz)");
  Keys({K_UP});
  EXPECT_EQ(combo->Selected(), 0);
}

TEST_F(ComboTest, AClickOpensTheListAndAnotherChoosesAnEntry) {
  Click(5, 2);
  ASSERT_TRUE(combo->ListOpen());
  Click(5, 3);  // the list drops under the field: its first line
  EXPECT_EQ(combo->Selected(), 0);
  EXPECT_FALSE(combo->ListOpen());
}

TEST_F(ComboTest, EntryTextsCanChangeAndTheShownTextFollows) {
  for (int i = 0; i < combo->Count(); ++i) combo->SetEntryText(i, "!");
  EXPECT_EQ(combo->Text(), "!");
  combo->SetEntryText(1, "Q7310-3XX(136-174MHz)");
  combo->SetText("Q7310-3XX(136-174MHz)");
  EXPECT_EQ(combo->Selected(), 1);
  combo->SetText("nothing like it");
  EXPECT_EQ(combo->Selected(), -1);
  EXPECT_EQ(combo->Text(), "nothing like it");
}

TEST_F(ComboTest, LosingTheFocusClosesTheList) {
  Keys({Alt(K_DOWN)});
  ASSERT_TRUE(combo->ListOpen());
  Keys({K_TAB});
  EXPECT_FALSE(combo->ListOpen());
}

}  // namespace
}  // namespace qpt::test
