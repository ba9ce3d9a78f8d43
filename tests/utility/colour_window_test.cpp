// The "Screen Colour Manager" as a technician uses it: every choice seen at
// once, " &OK " storing it, "&Cancel" and " E&xit " giving the opening
// colours back, and the next start showing what was stored.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "forms/forms_fixture.h"
#include "settings/settings.h"
#include "shell/main_menu.h"
#include "shell/application.h"
#include "toolkit/toolkit.h"
#include "utility/colour_window.h"

namespace qpt::test {
namespace {

namespace fs = std::filesystem;

class ColourWindowTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    old_ = fs::current_path();
    char name[] = "/tmp/qpt-colours-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    fs::current_path(dir_);
  }
  void TearDown() override {
    FormsTest::TearDown();
    ResetPalettes();
    fs::current_path(old_);
    fs::remove_all(dir_);
  }

  static void Settings(const std::string& text) {
    std::ofstream(kSettingsFileName, std::ios::binary) << text;
  }
  static std::string SettingsText() {
    std::ifstream in(kSettingsFileName, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  COLOUR_WINDOW* OpenColours(Screen screen = Screen::kText) {
    if (app_ == nullptr) Open(screen);
    app_->EventManager().Put(UI_EVENT(kCmdColours));
    Work();
    return dynamic_cast<COLOUR_WINDOW*>(Front());
  }
  void Choose(EVENT_CODE code) {
    app_->EventManager().Put(UI_EVENT(code));
    Work();
    app_->WindowManager().Draw();
  }
  // The attribute the screen's background is drawn with (a corner cell no
  // window covers).
  UI_ATTRIBUTE ScreenBackgroundAttr() const { return display_->Cell(79, 24).attr; }
  // An object of the sample window, in the colours it was made with.
  const UI_WINDOW_OBJECT& SampleObject(COLOUR_WINDOW& window) const {
    auto* sample = static_cast<UI_WINDOW*>(window.SampleArea().Get(0));
    return *sample->Objects().back();
  }

  fs::path old_, dir_;
};

TEST_F(ColourWindowTest, ItsLayoutMenusAndNamesAtOpening) {
  COLOUR_WINDOW* window = OpenColours();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Text(), "Screen Colour Manager");
  EXPECT_EQ(window->HelpContext(), 4);
  EXPECT_EQ(window->region, UI_REGION::Of(7, 2, 70, 16));
  EXPECT_EQ(window->SchemeName(), "ZINC") << "no settings file";
  EXPECT_EQ(window->BackgroundName(), "ZINC");
  UI_PULLDOWN_MENU* menu = window->PrintMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->Items().size(), 3u);
  EXPECT_EQ(menu->Items()[0]->Text(), " &Print ");
  const auto& palette = menu->Items()[1]->Menu().Items();
  EXPECT_EQ(menu->Items()[1]->Text(), "Pa~lette");
  ASSERT_EQ(palette.size(), 5u);
  const char* schemes[] = {"DEFAULT", "BORDEAUX", "HARVEST", "STEEL", "OCEAN"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(palette[i]->Text(), schemes[i]);
    EXPECT_EQ(palette[i]->value, 10031 + i);
  }
  const auto& backgrounds = menu->Items()[2]->Menu().Items();
  EXPECT_EQ(menu->Items()[2]->Text(), "~Background");
  ASSERT_EQ(backgrounds.size(), 16u);
  EXPECT_EQ(backgrounds[0]->Text(), "BLACK");
  EXPECT_EQ(backgrounds[9]->Text(), "LIGHTBLUE");
  EXPECT_EQ(backgrounds[15]->Text(), "WHITE");
  EXPECT_EQ(backgrounds[15]->value, 10028);
  for (const char* text : {"Sample Window", "Selectable", "Non Selectable", "Click", " OK ",
                           "Cancel", " Exit "}) {
    EXPECT_TRUE(display_->Find(text)) << text << "\n" << Shown();
  }
  EXPECT_EQ(Where(" OK ").column, 7 + 1 + 56 + 3) << "a 10-cell button at column 56";
}

TEST_F(ColourWindowTest, ASchemeTakesEffectAtOnceOnTheSample) {
  for (int scheme = 0; scheme < kWindowSchemes; ++scheme) {
    COLOUR_WINDOW* window = OpenColours();
    ASSERT_NE(window, nullptr);
    Choose(static_cast<EVENT_CODE>(kColourFirstScheme + scheme));
    EXPECT_EQ(WindowPalette(), WindowScheme(scheme)) << scheme;
    EXPECT_EQ(window->SchemeName(), WindowSchemeName(scheme));
    EXPECT_EQ(SampleObject(*window).Palette(), WindowScheme(scheme)) << "the sample is made anew";
    EXPECT_EQ(Front(), window) << "the window stays open";
    app_.reset();
    ResetPalettes();
  }
}

TEST_F(ColourWindowTest, ABackgroundFillsTheScreenAtOnce) {
  for (Screen screen : {Screen::kText, Screen::kGraphics}) {
    COLOUR_WINDOW* window = OpenColours(screen);
    ASSERT_NE(window, nullptr);
    for (int background = 0; background < kBackgrounds; ++background) {
      Choose(static_cast<EVENT_CODE>(kColourFirstBackground + background));
      EXPECT_EQ(BackgroundPalette(), ScreenBackground(background));
      EXPECT_EQ(window->BackgroundName(), qpt::BackgroundName(background));
      EXPECT_EQ(ScreenBackgroundAttr(), Attr(background, background))
          << background << " on the " << DisplayName(screen) << " display";
      EXPECT_EQ(display_->Cell(79, 24).ch, U' ');
    }
    app_.reset();
    ResetPalettes();
  }
}

TEST_F(ColourWindowTest, OkStoresTheChoiceAndTheNextStartShowsIt) {
  COLOUR_WINDOW* window = OpenColours();
  ASSERT_NE(window, nullptr);
  Choose(kColourFirstScheme + 0);      // BORDEAUX
  Choose(kColourFirstBackground + 1);  // BLUE
  Choose(kUtilityOk);
  EXPECT_EQ(SettingsText(), "FGRNDPALETTE = \"BORDEAUX\"\nBGRNDPALETTE = \"BLUE\"\n");
  EXPECT_EQ(Front(), &app_->MainWindow()) << "closed";
  EXPECT_EQ(app_->MainWindow().Palette(), WindowScheme(0)) << "the main window takes it too";
  app_.reset();
  ResetPalettes();
  ApplyStartupColours();
  EXPECT_EQ(WindowPalette(), WindowScheme(0));
  EXPECT_EQ(BackgroundPalette(), ScreenBackground(1));
  Open(Screen::kText);
  EXPECT_EQ(app_->MainWindow().Palette(), WindowScheme(0)) << "the next start's first window";
  EXPECT_EQ(ScreenBackgroundAttr(), Attr(1, 1));
}

TEST_F(ColourWindowTest, DefaultStoresZincAndTheNextStartKeepsTheToolkitsColours) {
  Settings("FGRNDPALETTE = \"STEEL\"\nBGRNDPALETTE = \"RED\"\n");
  COLOUR_WINDOW* window = OpenColours();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->SchemeName(), "STEEL");
  Choose(kColourDefault);
  EXPECT_EQ(WindowPalette(), DefaultWindowPalette()) << "the palettes before the settings";
  EXPECT_EQ(BackgroundPalette(), DefaultBackground());
  EXPECT_EQ(SampleObject(*window).Palette(), DefaultWindowPalette());
  Choose(kUtilityOk);
  EXPECT_EQ(SettingsText(), "FGRNDPALETTE = \"ZINC\"\nBGRNDPALETTE = \"ZINC\"\n");
  app_.reset();
  ResetPalettes();
  ApplyStartupColours();
  EXPECT_EQ(WindowPalette(), DefaultWindowPalette());
  EXPECT_EQ(BackgroundPalette(), DefaultBackground());
}

TEST_F(ColourWindowTest, CancelGivesBackTheOpeningColoursAndOkThenStoresThem) {
  Settings("FGRNDPALETTE = \"HARVEST\"\nBGRNDPALETTE = \"LIGHTCYAN\"\n");
  COLOUR_WINDOW* window = OpenColours();
  const UI_PALETTE opening = WindowScheme(1);
  EXPECT_EQ(WindowPalette(), opening) << "start-up applied the settings";
  EXPECT_EQ(app_->MainWindow().Palette(), opening);
  ASSERT_NE(window, nullptr);
  Choose(kColourFirstScheme + 3);
  Choose(kColourFirstBackground + 4);
  Choose(kUtilityExit);
  EXPECT_EQ(Front(), window) << "Cancel leaves the window open";
  EXPECT_EQ(WindowPalette(), opening);
  EXPECT_EQ(BackgroundPalette(), ScreenBackground(11));
  EXPECT_EQ(SampleObject(*window).Palette(), opening);
  EXPECT_EQ(window->SchemeName(), "HARVEST");
  EXPECT_EQ(window->BackgroundName(), "LIGHTCYAN");
  Choose(kUtilityOk);
  EXPECT_EQ(SettingsText(), "FGRNDPALETTE = \"HARVEST\"\nBGRNDPALETTE = \"LIGHTCYAN\"\n");
}

TEST_F(ColourWindowTest, ExitLeavesTheSettingsAndTheOpeningColours) {
  Settings("COMPORT = \"COM2\"\n");
  COLOUR_WINDOW* window = OpenColours();
  ASSERT_NE(window, nullptr);
  Choose(kColourFirstScheme + 2);
  Choose(kColourFirstBackground + 14);
  Choose(kColourExit);
  EXPECT_EQ(SettingsText(), "COMPORT = \"COM2\"\n");
  EXPECT_EQ(WindowPalette(), DefaultWindowPalette());
  EXPECT_EQ(BackgroundPalette(), DefaultBackground());
  EXPECT_EQ(Front(), &app_->MainWindow()) << "closed";
  EXPECT_EQ(app_->MainWindow().Palette(), DefaultWindowPalette());
}

TEST_F(ColourWindowTest, OkWithoutASettingsFileMakesOne) {
  ASSERT_FALSE(fs::exists(kSettingsFileName));
  ASSERT_NE(OpenColours(), nullptr);
  Choose(kUtilityOk);
  EXPECT_EQ(SettingsText(), "FGRNDPALETTE = \"ZINC\"\nBGRNDPALETTE = \"ZINC\"\n");
}

TEST_F(ColourWindowTest, EscClosesWithoutAQuestionAndTheColoursStayForTheRun) {
  COLOUR_WINDOW* window = OpenColours();
  ASSERT_NE(window, nullptr);
  Choose(kColourFirstScheme + 1);
  Keys({K_ESC});
  EXPECT_EQ(Front(), &app_->MainWindow());
  EXPECT_TRUE(log_.texts.empty());
  EXPECT_EQ(WindowPalette(), WindowScheme(1));
  EXPECT_FALSE(fs::exists(kSettingsFileName));
}

TEST_F(ColourWindowTest, TheIgnoredEventChangesNothing) {
  COLOUR_WINDOW* window = OpenColours();
  ASSERT_NE(window, nullptr);
  Choose(kColourIgnored);
  EXPECT_EQ(Front(), window);
  EXPECT_EQ(WindowPalette(), DefaultWindowPalette());
  EXPECT_FALSE(fs::exists(kSettingsFileName));
}

TEST_F(ColourWindowTest, TheMenusAndButtonsWorkFromTheKeyboard) {
  ASSERT_NE(OpenColours(), nullptr);
  Keys({Alt('l'), K_DOWN, K_ENTER});  // Palette > BORDEAUX
  Keys({Alt('b'), K_DOWN, K_DOWN, K_ENTER});  // Background > GREEN
  EXPECT_EQ(WindowPalette(), WindowScheme(0));
  EXPECT_EQ(BackgroundPalette(), ScreenBackground(2));
  Keys({Alt('o')});
  EXPECT_EQ(SettingsText(), "FGRNDPALETTE = \"BORDEAUX\"\nBGRNDPALETTE = \"GREEN\"\n");
}

}  // namespace
}  // namespace qpt::test
