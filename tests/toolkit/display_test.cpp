#include <cstdlib>
#include <optional>
#include <string>

#include "toolkit_fixture.h"

namespace qpt::test {
namespace {

struct DisplayCase {
  const char* what;
  bool graphics;
  int cellWidth, cellHeight, width, height, columns, lines;
};

constexpr DisplayCase kDisplays[] = {
    {"text", false, 1, 1, 80, 25, 80, 25},
    {"graphics", true, 8, 16, 640, 480, 80, 30},
};

TEST(HeadlessDisplayTest, MeasuresInTheDisplaysOwnUnits) {
  for (const auto& c : kDisplays) {
    auto d = c.graphics ? UI_HEADLESS_DISPLAY::Graphics() : UI_HEADLESS_DISPLAY::Text();
    EXPECT_TRUE(d->Installed()) << c.what;
    EXPECT_EQ(d->IsText(), !c.graphics) << c.what;
    EXPECT_EQ(d->CellWidth(), c.cellWidth) << c.what;
    EXPECT_EQ(d->CellHeight(), c.cellHeight) << c.what;
    EXPECT_EQ(d->Width(), c.width) << c.what;
    EXPECT_EQ(d->Height(), c.height) << c.what;
    EXPECT_EQ(d->Columns(), c.columns) << c.what;
    EXPECT_EQ(d->Lines(), c.lines) << c.what;
    EXPECT_EQ(d->TextWidth("This will exit"), 14 * c.cellWidth) << c.what;
    EXPECT_EQ(d->TextHeight() + 2 * d->LineSpacing(), c.cellHeight) << c.what;
  }
}

TEST(HeadlessDisplayTest, GraphicsDrawingTakesPixelsAndReadsBackByCell) {
  auto d = UI_HEADLESS_DISPLAY::Graphics();
  d->Text(8 * 10 + 5, 16 * 3 + 15, "Hi", Attr(15, 1));  // inside cell (10, 3)
  d->Put(0, 0, U'X', Attr(7, 0));
  d->Put(639, 479, U'Z', Attr(7, 0));
  d->Put(640, 0, U'!', Attr(7, 0));  // off the screen: dropped
  const auto text = d->ScreenText();
  ASSERT_EQ(text.size(), 30u);
  EXPECT_EQ(text[3].substr(10, 2), "Hi");
  EXPECT_EQ(text[0][0], 'X');
  EXPECT_EQ(text[29][79], 'Z');
  EXPECT_EQ(d->Cell(10, 3).attr, Attr(15, 1));
}

// Sets an environment variable for as long as it lives (nullptr: unset).
class Environment {
 public:
  Environment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~Environment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(HeadlessDisplayTest, CreateDisplayGivesEveryHeadlessKind) {
  EXPECT_TRUE(CreateDisplay(DisplayKind::kHeadlessText)->IsText());
  EXPECT_FALSE(CreateDisplay(DisplayKind::kHeadlessGraphics)->IsText());
}

// Without a graphical display there is nothing to open and nothing to
// explain: a terminal session simply runs in the terminal.
TEST(GraphicsDisplayTest, NoGraphicalDisplayMeansNoWindowAndNoComplaint) {
  Environment display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", ""), driver("SDL_VIDEODRIVER", nullptr);
  std::string whyNot = "stale";
  EXPECT_EQ(CreateGraphicsDisplay(&whyNot), nullptr);
  EXPECT_EQ(whyNot, "");
  EXPECT_EQ(CreateDisplay(DisplayKind::kGraphicsWindow), nullptr);
}

// A graphical display named but not there: the reason is given.
TEST(GraphicsDisplayTest, ADisplayThatCannotBeOpenedIsExplained) {
  Environment display("DISPLAY", ":9999"), wayland("WAYLAND_DISPLAY", nullptr),
      driver("SDL_VIDEODRIVER", "x11");
  std::string whyNot;
  EXPECT_EQ(CreateGraphicsDisplay(&whyNot), nullptr);
  EXPECT_FALSE(whyNot.empty());
#if !QPT_HAVE_SDL2
  EXPECT_NE(whyNot.find("without SDL2"), std::string::npos) << whyNot;
#endif
}

TEST(Utf8Test, RoundTripAndBadBytes) {
  const std::string text = "a\u2500\u2591b";
  EXPECT_EQ(DecodeUtf8(text).size(), 4u);
  EXPECT_EQ(EncodeUtf8(DecodeUtf8(text)), text);
  EXPECT_EQ(DecodeUtf8("\xff" "a"), std::u32string(U"\uFFFDa"));
  EXPECT_EQ(DecodeUtf8("\xe2\x94"), std::u32string(U"\uFFFD"));  // cut short
}

// The same window on both headless displays reads back the same.
class ScreenTest : public ToolkitFixture, public ::testing::WithParamInterface<bool> {
 protected:
  ScreenTest() : ToolkitFixture(GetParam()) {}
};

TEST_P(ScreenTest, AWindowReadsBackAsTextOnBothDisplays) {
  auto owned = std::make_unique<UI_WINDOW>(22, 9, 36, 6, WOAF_MODAL);
  UI_WINDOW* exit = owned.get();
  exit->Make<UI_BORDER>();
  exit->Make<UI_SYSTEM_BUTTON>();
  exit->Make<UI_TITLE>("Exit QPT");
  exit->Make<UI_STRING>(1, 1, 32, "This will exit the QPT Program.", -1,
                        static_cast<std::uint16_t>(WOF_VIEW_ONLY | WOF_NON_SELECTABLE));
  exit->Make<UI_BUTTON>(4, 3, 10, " &OK ", L_EXIT);
  exit->Make<UI_BUTTON>(16, 3, 10, "&Cancel", S_CLOSE);
  windows->Add(std::move(owned));
  windows->Draw();
  const std::u32string top = DecodeUtf8(Line(9));
  EXPECT_EQ(top[22], kBoxTL);
  EXPECT_EQ(top[57], kBoxTR);
  EXPECT_NE(Line(9).find("[-]"), std::string::npos);
  EXPECT_NE(Line(9).find("Exit QPT"), std::string::npos);
  // Objects sit in the client area, one cell inside the border.
  EXPECT_EQ(DecodeUtf8(Line(11)).substr(24, 31), U"This will exit the QPT Program.");
  // Buttons centre their text in their width.
  EXPECT_EQ(DecodeUtf8(Line(13)).substr(27, 10), U"    OK    ");
  EXPECT_EQ(DecodeUtf8(Line(13)).substr(39, 10), U"  Cancel  ");
  EXPECT_EQ(DecodeUtf8(Line(14))[22], kBoxBL);
  // Everything else is the screen background.
  EXPECT_EQ(DecodeUtf8(Line(0))[0], BackgroundPalette().fill);
  EXPECT_GT(display->Flushes(), 0);
}

TEST_P(ScreenTest, AnOpenMenuDrawsOverTheWindowEdgeAndIsClippedByTheScreen) {
  auto owned = std::make_unique<UI_WINDOW>(60, 1, 20, 4);
  UI_WINDOW* w = owned.get();
  w->Make<UI_BORDER>();
  auto* bar = w->Make<UI_PULLDOWN_MENU>();
  auto* item = bar->Add("~Utility ");
  for (const char* t : {" &Print ", "~Dos", "~Colours", "D~efaults"}) item->Add(t, 10001);
  windows->Add(std::move(owned));
  Keys({Alt('u')});
  UI_POSITION at;
  ASSERT_TRUE(display->Find("Defaults", &at));
  EXPECT_GT(at.line, w->region.bottom);  // below the window's own edge
  EXPECT_LE(at.column + 8, display->Columns());
}

TEST_P(ScreenTest, AResizedScreenIsDrawnAgainAtItsNewSize) {
  windows->Add(std::make_unique<UI_WINDOW>(0, 0, 20, 5))->Make<UI_BORDER>();
  display->InjectResize(100, 40);
  Run();
  EXPECT_EQ(display->Columns(), 100);
  EXPECT_EQ(display->ScreenText().size(), 40u);
  EXPECT_EQ(DecodeUtf8(Line(39))[99], BackgroundPalette().fill);
}

INSTANTIATE_TEST_SUITE_P(Displays, ScreenTest, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Graphics" : "Text"; });

}  // namespace
}  // namespace qpt::test
