#include "toolkit_fixture.h"

namespace qpt::test {
namespace {

// A box like the program's two-button message: a text, OK and Cancel.
class ButtonTest : public ToolkitFixture {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<RecordingWindow>(18, 9, 43, 7, WOAF_MODAL);
    box = owned.get();
    box->Make<UI_BORDER>();
    box->Make<UI_TITLE>("");
    box->Make<UI_TEXT>(2, 1, 39, 1, "Continue?", -1,
                       static_cast<std::uint16_t>(WOF_VIEW_ONLY | WOF_NON_SELECTABLE));
    ok = box->Make<UI_BUTTON>(10, 4, 10, " &OK ", 10000);
    cancel = box->Make<UI_BUTTON>(22, 4, 10, "&Cancel", 10001);
    windows->Add(std::move(owned));
    windows->Draw();
    box->log.clear();
  }
  std::vector<EVENT_CODE> Program() const {
    std::vector<EVENT_CODE> out;
    for (EVENT_CODE c : box->log) {
      if (c >= L_PROGRAM) out.push_back(c);
    }
    return out;
  }
  RecordingWindow* box = nullptr;
  UI_BUTTON *ok = nullptr, *cancel = nullptr;
};

TEST_F(ButtonTest, PressingAButtonPutsItsValueWithItsText) {
  std::vector<UI_EVENT> seen;
  ok->userFunction = [&seen](UI_WINDOW_OBJECT&, const UI_EVENT& e, EVENT_CODE ccode) {
    seen.push_back(e);
    return ccode;
  };
  ok->Press(UI_EVENT(L_SELECT));
  const auto queued = Queued();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].type, 10000);
  EXPECT_EQ(queued[0].text, " OK ");
  EXPECT_EQ(seen.size(), 1u);  // the user function ran first
}

struct PressCase {
  const char* what;
  std::vector<RAW_KEY> keys;
  std::vector<EVENT_CODE> expected;
};

TEST_F(ButtonTest, KeysThatPressButtons) {
  const std::vector<PressCase> cases = {
      {"Enter on the current button", {K_ENTER}, {10000}},
      {"space on the current button", {K_SPACE}, {10000}},
      {"hot key letter", {'c'}, {10001}},
      {"hot key letter in upper case", {'O'}, {10000}},
      {"Alt with the hot key letter", {Alt('c')}, {10001}},
      {"Tab then Enter", {K_TAB, K_ENTER}, {10001}},
      {"a letter that is no hot key", {'x'}, {}},
  };
  for (const auto& c : cases) {
    box->SetCurrent(ok);
    box->log.clear();
    for (RAW_KEY k : c.keys) display->InjectKey(k);
    Run();
    EXPECT_EQ(Program(), c.expected) << c.what;
  }
}

TEST_F(ButtonTest, AClickPressesOnReleaseOverTheButton) {
  const UI_REGION r = cancel->ScreenRegion();
  Click(r.left + 2, r.top);
  EXPECT_EQ(Program(), (std::vector<EVENT_CODE>{10001}));
  EXPECT_EQ(box->CurrentLeaf(), cancel);
  box->log.clear();
  // Pressed on the button, released elsewhere: nothing.
  display->InjectMouse(M_LEFT_PRESS, r.left + 2, r.top);
  display->InjectMouse(M_LEFT_RELEASE, r.left - 8, r.top - 3);
  Run();
  EXPECT_TRUE(Program().empty());
}

TEST_F(ButtonTest, AButtonThatCannotBeSelectedIgnoresItsHotKeyAndClicks) {
  cancel->SetOptions(WOF_NON_SELECTABLE, true);
  Keys({'c'});
  const UI_REGION r = cancel->ScreenRegion();
  Click(r.left + 2, r.top);
  EXPECT_TRUE(Program().empty());
}

TEST_F(ButtonTest, AFieldTakesTypedLettersButAltStillReachesTheButtons) {
  auto* name = box->Make<UI_STRING>(2, 2, 20, "");
  box->SetCurrent(name);
  Keys({'c', 'o'});
  EXPECT_EQ(name->Text(), "co");
  EXPECT_TRUE(Program().empty());
  Keys({Alt('o')});
  EXPECT_EQ(Program(), (std::vector<EVENT_CODE>{10000}));
}

TEST_F(ButtonTest, ButtonsShowTheirTextWithoutTheMarker) {
  EXPECT_TRUE(OnScreen("OK"));
  EXPECT_TRUE(OnScreen("Cancel"));
  EXPECT_FALSE(OnScreen("&"));
  EXPECT_EQ(ok->HotKey(), 'o');
  UI_BUTTON plain(0, 0, 10, "a~b.dat", 10055, BTF_PLAIN_TEXT);
  EXPECT_EQ(plain.HotKey(), 0);
  EXPECT_EQ(plain.ShownText(), "a~b.dat");
}

TEST(HotTextTest, MarkersAndTheirLetters) {
  struct Case {
    const char* text;
    const char* shown;
    char key;
  } cases[] = {
      {" &OK ", " OK ", 'o'},   {"~Quit ", "Quit ", 'q'},   {"D~efaults", "Defaults", 'e'},
      {"Ma&ximize", "Maximize", 'x'}, {"Plain", "Plain", 0}, {"R&&D", "R&D", 0},
      {"trailing&", "trailing&", 0},
  };
  for (const auto& c : cases) {
    const UI_HOT_TEXT hot = ParseHotText(c.text);
    EXPECT_EQ(hot.shown, c.shown) << c.text;
    EXPECT_EQ(hot.hotKey, c.key) << c.text;
  }
}

TEST(ProgressBarTest, FilledPartIsPercentTimesWidthOverHundred) {
  struct Case {
    int width, percent, filled;
  } cases[] = {{55, 0, 0}, {55, 33, 18}, {55, 66, 36}, {55, 100, 55}, {10, 150, 10}, {10, -5, 0}};
  for (const auto& c : cases) {
    PROGRESS_BAR bar(0, 0, c.width);
    bar.SetPercent(c.percent);
    EXPECT_EQ(bar.FilledCells(), c.filled) << c.width << " " << c.percent;
  }
}

}  // namespace
}  // namespace qpt::test
