// The help window in the program, on a headless display: F1 (and Alt+1) on
// an editor shows its topic with live values, Esc closes it and leaves the
// form as it was, and the window's frame, place and texts are those the
// program gives it.
#include "utility/help_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "forms/edit_forms.h"
#include "forms/forms_fixture.h"
#include "toolkit/fields.h"
#include "toolkit/frame.h"
#include "toolkit/menu.h"

namespace qpt::test {
namespace {

const std::string kShippedHelp = std::string(QPT_SOURCE_DIR) + "/src/help/qpt.txt";

class HelpWindowTest : public FormsTest {
 protected:
  void TearDown() override {
    FormsTest::TearDown();
    if (!dir_.empty()) std::remove((dir_ + "/qpt.txt").c_str());
    if (!dir_.empty()) std::remove(dir_.c_str());
  }

  // The program with this help file.
  void OpenWith(const std::string& helpFile, Screen screen = Screen::kText) {
    auto display = MakeDisplay(screen);
    display_ = display.get();
    app_ = std::make_unique<QPT_APPLICATION>(std::move(display), &clock_);
    app_->helpFileName = helpFile;
    app_->Start();
    log_.real = app_->WindowManager().errorSystem;
    app_->WindowManager().errorSystem = &log_;
    Work();
    log_.texts.clear();
    log_.showing = [this] { After(1, [this] { display_->InjectKey(K_ENTER); }); };
    Guard(1);
  }

  // A help file made by the test.
  std::string SmallHelpFile(const std::string& bytes) {
    char tmpl[] = "/tmp/qpt-help-window-XXXXXX";
    if (dir_.empty() && mkdtemp(tmpl) != nullptr) dir_ = tmpl;
    const std::string path = dir_ + "/qpt.txt";
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  HELP_WINDOW& Help() { return app_->HelpWindow(); }
  bool HelpShown() const { return Front() == &app_->HelpWindow().Window(); }

  std::string dir_;
};

TEST_F(HelpWindowTest, F1OnOwnIndividualNumberShowsItsTopicWithLiveBoundsAndEscClosesIt) {
  const struct {
    Screen screen;
    RAW_KEY help;
  } cases[] = {{Screen::kText, K_F1}, {Screen::kText, Alt('1')}, {Screen::kGraphics, K_F1}};
  for (const auto& [screen, help] : cases) {
    SCOPED_TRACE(DisplayName(screen));
    OpenWith(kShippedHelp, screen);
    FORM_WINDOW* form = OpenForm(kFormUnitIdentity);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(CurrentId(), "ownIndNum[0]");
    const std::string before = Shown();

    Keys({help});
    ASSERT_TRUE(HelpShown()) << Shown();
    EXPECT_EQ(helpState, 2);
    EXPECT_EQ(Help().Title(), "Own Individual Number");
    EXPECT_NE(Help().Text().find("Allowed now: 20 to 89"), std::string::npos) << Help().Text();
    EXPECT_TRUE(display_->Find("Allowed now: 20 to 89")) << Shown();
    EXPECT_TRUE(log_.texts.empty()) << log_.texts.front();

    Keys({K_ESC});
    EXPECT_EQ(Front(), form) << Shown();
    EXPECT_EQ(helpState, 1);  // closing, for one pass of the loop
    app_->EventManager().Put(UI_EVENT(S_REDISPLAY));
    Work();
    EXPECT_EQ(helpState, 0);
    EXPECT_EQ(CurrentId(), "ownIndNum[0]");
    EXPECT_EQ(Shown(), before);
    EXPECT_TRUE(log_.texts.empty()) << log_.texts.front();
    app_.reset();
  }
}

TEST_F(HelpWindowTest, WhatWasTypedIsNotTakenAcrossTheHelpWindow) {
  OpenWith(kShippedHelp);
  ASSERT_NE(OpenForm(kFormUnitIdentity), nullptr);
  Type("55");
  Keys({K_F1});
  ASSERT_TRUE(HelpShown());
  Keys({K_ESC});
  EXPECT_EQ(Stored("ownIndNum"), 20);
  EXPECT_EQ(CellsAt(3, 30, 3), "20 ") << Shown();
  EXPECT_TRUE(log_.texts.empty()) << log_.texts.front();
}

TEST_F(HelpWindowTest, HelpOverAMessageBoxLeavesTheFormTakingValuesAfterwards) {
  OpenWith(kShippedHelp);
  ASSERT_NE(OpenForm(kFormUnitIdentity), nullptr);
  // The refusal's box is up: F1 over it, Esc, then the box's " &OK ".
  bool helpSeen = false;
  log_.showing = [this, &helpSeen] {
    After(1, [this] { display_->InjectKey(K_F1); });
    After(2, [this, &helpSeen] {
      helpSeen = HelpShown();
      display_->InjectKey(K_ESC);
    });
    After(3, [this] { display_->InjectKey(K_ENTER); });
  };
  Type("19");
  Keys({K_ENTER});
  ASSERT_EQ(log_.texts.size(), 1u);
  EXPECT_TRUE(helpSeen);
  EXPECT_EQ(Stored("ownIndNum"), 20);
  // The form takes the next value as if no help had been shown.
  log_.showing = [this] { After(1, [this] { display_->InjectKey(K_ENTER); }); };
  Type("55");
  Keys({K_ENTER});
  EXPECT_EQ(Stored("ownIndNum"), 55) << Shown();
  EXPECT_EQ(helpState, 0);
  EXPECT_EQ(log_.texts.size(), 1u) << log_.texts.back();
}

TEST_F(HelpWindowTest, ATableRowShowsItsOwnRowAndBounds) {
  OpenWith(kShippedHelp);
  // A fleet with group numbers 90 to 99; the third own group address is 95.
  Store("ftGpNum", 2100);
  Store("highGpNumInFt", 99);
  Store("ownGpAdr_number", 95, 2);
  ASSERT_NE(OpenForm(kFormUnitIdentity), nullptr);
  // Tab past rows 0 and 1 (number, prefix, ident each) to the number of row 2.
  Keys({K_TAB, K_TAB, K_TAB, K_TAB, K_TAB, K_TAB, K_TAB});
  ASSERT_EQ(CurrentId(), "ownGpAdr_number[2]");
  Keys({K_F1});
  ASSERT_TRUE(HelpShown());
  EXPECT_EQ(Help().Title(), "Own Group Address - Number");
  EXPECT_NE(Help().Text().find("row 3 the limits are now 90 to 99"), std::string::npos)
      << Help().Text();
  Keys({K_ESC});
  EXPECT_EQ(CurrentId(), "ownGpAdr_number[2]");
  EXPECT_EQ(Stored("ownGpAdr_number", 2), 95);
}

TEST_F(HelpWindowTest, AnObjectWithoutAHelpContextShowsTheDefaultTopic) {
  OpenWith(kShippedHelp);
  ASSERT_EQ(Front(), &app_->MainWindow());
  Keys({K_F1});
  ASSERT_TRUE(HelpShown());
  EXPECT_EQ(Help().Title(), "QPT Help");
  // F1 in the help window itself: the same window, the default topic again.
  Keys({K_F1});
  EXPECT_TRUE(HelpShown());
  EXPECT_EQ(std::count(app_->WindowManager().Windows().begin(),
                       app_->WindowManager().Windows().end(), &Help().Window()),
            1);
  Keys({K_ESC});
  EXPECT_EQ(Front(), &app_->MainWindow());
}

TEST_F(HelpWindowTest, TheWindowIsKeptAndShownAgain) {
  OpenWith(kShippedHelp);
  const FORM_WINDOW* window = &Help().Window();
  for (int round = 0; round < 2; ++round) {
    Keys({K_F1});
    EXPECT_TRUE(HelpShown()) << round;
    Keys({K_ESC});
    EXPECT_FALSE(HelpShown()) << round;
  }
  EXPECT_EQ(&Help().Window(), window);
}

TEST_F(HelpWindowTest, FrameTextsPlaceAndPalette) {
  OpenWith("/nonexistent/qpt.txt");
  const FORM_WINDOW& window = Help().Window();
  EXPECT_EQ(Help().Title(), "No Help");
  EXPECT_EQ(Help().Text(), "No help available at this point.");
  EXPECT_EQ(window.Kind(), FORM_HELP);
  EXPECT_EQ(window.PrintMenu(), nullptr);
  EXPECT_NE(window.advanced & WOAF_NO_DESTROY, 0);
  const UI_SYSTEM_BUTTON* system = nullptr;
  int borders = 0, maximize = 0;
  for (const auto& o : window.Objects()) {
    if (auto* s = dynamic_cast<const UI_SYSTEM_BUTTON*>(o.get())) system = s;
    if (dynamic_cast<const UI_BORDER*>(o.get())) ++borders;
    if (dynamic_cast<const UI_MAXIMIZE_BUTTON*>(o.get())) ++maximize;
  }
  EXPECT_EQ(borders, 1);
  EXPECT_EQ(maximize, 1);
  ASSERT_NE(system, nullptr);
  std::vector<std::string> items;
  for (const auto& item : const_cast<UI_SYSTEM_BUTTON*>(system)->Menu().Items()) {
    items.push_back(item->IsSeparator() ? "-" : item->Text());
  }
  EXPECT_EQ(items, (std::vector<std::string>{"&Close", "-", "Ma&ximize", "&Restore"}));

  // A missing file: the "No Help" texts for every request, and no message.
  Keys({K_F1});
  ASSERT_TRUE(HelpShown());
  EXPECT_EQ(Help().Title(), "No Help");
  EXPECT_EQ(Help().Text(), "No help available at this point.");
  EXPECT_TRUE(log_.texts.empty());
  // Left 10, top 5, and 10 columns and 5 lines free at the far edges.
  const UI_REGION at = window.ScreenRegion();
  EXPECT_EQ(at.left, 10);
  EXPECT_EQ(at.top, 5);
  EXPECT_EQ(at.right, 80 - 1 - 10);
  EXPECT_EQ(at.bottom, 25 - 1 - 5);
  EXPECT_TRUE(window.Palette() == HelpPalette());
  EXPECT_TRUE(display_->Find("No help available at this point.")) << Shown();
}

TEST_F(HelpWindowTest, AMacroErrorIsShownAndTheRestOfTheTopicToo) {
  OpenWith(SmallHelpFile("---General\r\nGeneral help.\r\n"
                         "---Broken\r\nNT \"GET_DATA(nt,-1)\" and \"GET_DATA(noSuch,0)\" ends"
                         " with \"GET_UPPER_BOUND(nt)\" here.\r\n"));
  Help().DisplayHelp(app_->WindowManager(), 2);
  Work();
  EXPECT_EQ(log_.texts, (std::vector<std::string>{
                            "ERROR! Incorrect index -1, index does not exist",
                            "ERROR! FieldIdentifier noSuch does not exist"}));
  ASSERT_TRUE(HelpShown());
  EXPECT_EQ(Help().Title(), "Broken");
  EXPECT_EQ(Help().Text(), "NT  and  ends with 1236 here. ");
}

TEST_F(HelpWindowTest, ALongTopicScrollsWithTheArrowKeys) {
  std::string body;
  for (int line = 1; line <= 40; ++line) body += "\\Line " + std::to_string(line) + "\r\n";
  OpenWith(SmallHelpFile("---Long\r\n" + body));
  Keys({K_F1});
  ASSERT_TRUE(HelpShown());
  EXPECT_TRUE(display_->Find("Line 1 ")) << Shown();
  EXPECT_FALSE(display_->Find("Line 20")) << Shown();
  for (int i = 0; i < 19; ++i) Keys({K_DOWN});
  EXPECT_TRUE(display_->Find("Line 20")) << Shown();
  EXPECT_FALSE(display_->Find("Line 1 ")) << Shown();
}

}  // namespace
}  // namespace qpt::test
