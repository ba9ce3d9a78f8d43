#include <algorithm>

#include "toolkit_fixture.h"

namespace qpt::test {
namespace {

class MenuTest : public ToolkitFixture {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<RecordingWindow>(5, 1, 70, 16, WOAF_NO_CLOSE);
    main = owned.get();
    main->Make<UI_BORDER>();
    main->Make<UI_MAXIMIZE_BUTTON>();
    main->Make<UI_TITLE>("Main");
    status = main->Make<UI_STATUS_LINE>();
    bar = main->Make<UI_PULLDOWN_MENU>();
    UI_PULLDOWN_ITEM* file = bar->Add("~File ");
    file->Add("~Load", 10009);
    file->Add("~Save", 10010);
    file->Add("Save ~As..", 10011, WOF_NON_SELECTABLE);
    file->Add("~New", 10012);
    UI_PULLDOWN_ITEM* radio = bar->Add("~Radio ");
    radio->Add("~Read", 10007);
    bar->Add("~Quit ", L_EXIT_FUNCTION);
    main->Make<UI_TEXT>(11, 2, 47, 8, "Banner", -1,
                        static_cast<std::uint16_t>(WOF_VIEW_ONLY | WOF_NON_SELECTABLE));
    windows->SetExitFunction([this](UI_WINDOW_MANAGER&) {
      ++exits;
      return static_cast<EVENT_CODE>(-7);
    });
    windows->Add(std::move(owned));
    windows->Draw();
    main->log.clear();
  }
  bool Got(EVENT_CODE code) const {
    return std::find(main->log.begin(), main->log.end(), code) != main->log.end();
  }

  RecordingWindow* main = nullptr;
  UI_PULLDOWN_MENU* bar = nullptr;
  UI_STATUS_LINE* status = nullptr;
  int exits = 0;
};

TEST_F(MenuTest, AltWithAHotKeyLetterDropsThatMenu) {
  Keys({Alt('f')});
  EXPECT_TRUE(bar->Active());
  EXPECT_EQ(bar->CurrentIndex(), 0);
  EXPECT_TRUE(OnScreen("Load"));
  EXPECT_TRUE(OnScreen("Save As.."));
  Keys({K_DOWN, K_ENTER});  // Save
  EXPECT_TRUE(Got(10010));
  EXPECT_FALSE(bar->Active());
  EXPECT_FALSE(OnScreen("Load"));
}

TEST_F(MenuTest, AltQChoosesTheQuitItemWhichRunsTheExitFunction) {
  Keys({Alt('Q')});
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(bar->Active());
}

TEST_F(MenuTest, F10GoesToTheMenuBarAndTheArrowsMoveAlongIt) {
  Keys({K_F10});
  EXPECT_TRUE(bar->Active());
  EXPECT_FALSE(OnScreen("Load"));  // highlighted, not dropped
  Keys({K_RIGHT, K_ENTER});
  EXPECT_EQ(bar->CurrentIndex(), 1);
  EXPECT_TRUE(OnScreen("Read"));
  Keys({K_LEFT});  // a dropped menu follows the bar
  EXPECT_TRUE(OnScreen("Load"));
  EXPECT_FALSE(OnScreen("Read"));
  Keys({K_ESC});
  EXPECT_FALSE(bar->Active());
  EXPECT_EQ(windows->Windows().size(), 1u);  // Esc closed the menu, not the window
}

TEST_F(MenuTest, AGreyedItemIsSkippedAndCannotBeChosen) {
  Keys({Alt('f'), K_DOWN, K_DOWN, K_ENTER});  // Load, Save, (Save As greyed), New
  EXPECT_TRUE(Got(10012));
  EXPECT_FALSE(Got(10011));
  Keys({Alt('f'), 'a'});
  EXPECT_FALSE(Got(10011));
  EXPECT_TRUE(bar->Active());
}

TEST_F(MenuTest, TheHotKeyLetterInsideADroppedMenuChoosesItsItem) {
  Keys({Alt('r'), 'r'});
  EXPECT_TRUE(Got(10007));
}

TEST_F(MenuTest, ClicksOpenMenusAndChooseItems) {
  UI_POSITION radio;
  ASSERT_TRUE(display->Find("Radio", &radio));
  Click(radio.column, radio.line);
  EXPECT_TRUE(bar->Active());
  UI_POSITION read;
  ASSERT_TRUE(display->Find("Read", &read));
  Click(read.column, read.line);
  EXPECT_TRUE(Got(10007));
  EXPECT_FALSE(bar->Active());
  // A click outside an open menu closes it and chooses nothing.
  Click(radio.column, radio.line);
  Click(60, 12);
  EXPECT_FALSE(bar->Active());
  EXPECT_EQ(std::count(main->log.begin(), main->log.end(), 10007), 1);
}

TEST_F(MenuTest, SelectingAPulldownItemDropsItsMenuAgain) {
  bar->Find("~Radio ")->Event(UI_EVENT(L_SELECT));
  windows->Draw();
  EXPECT_TRUE(OnScreen("Read"));
}

TEST_F(MenuTest, StatusLineShowsItsTextOnTheWindowsLastInnerLine) {
  status->SetText("Radio data written to a.dat.");
  const UI_REGION line = main->StatusLine();
  EXPECT_EQ(line.top, 15);  // the window ends on line 16 with its border
  EXPECT_NE(Line(line.top).find("Radio data written to a.dat."), std::string::npos);
}

TEST_F(MenuTest, SystemButtonMenuClosesItsWindow) {
  auto owned = std::make_unique<UI_WINDOW>(20, 8, 40, 6, WOAF_MODAL);
  UI_WINDOW* box = owned.get();
  box->Make<UI_BORDER>();
  box->Make<UI_SYSTEM_BUTTON>();
  box->Make<UI_TITLE>("Question");
  windows->Add(std::move(owned));
  const UI_REGION button = box->FrameArea(*box->Get(1));
  Click(button.left + 1, button.top);
  EXPECT_TRUE(OnScreen("Move"));
  Keys({'c'});  // "&Close"
  EXPECT_FALSE(windows->Contains(box));
  EXPECT_EQ(windows->First(), main);
}

TEST_F(MenuTest, LockingAnItemTakesItOutOfTheMenu) {
  UI_POPUP_ITEM* load = bar->Find("~File ")->Menu().Find("~Load");
  ASSERT_NE(load, nullptr);
  load->SetOptions(WOF_NON_SELECTABLE, true);
  Keys({Alt('f'), K_ENTER});  // the first selectable item is now Save
  EXPECT_TRUE(Got(10010));
  EXPECT_FALSE(Got(10009));
}

}  // namespace
}  // namespace qpt::test
