// The program in the graphics window and on the headless graphics display,
// side by side: the main window, the Edit menu, the "Unit - Identity" form
// and its bounds message come out in the same cells on both, and every cell
// of the window's picture shows its character in its cell's colours. So the
// window cannot drift from the display the other tests read.
#include <gtest/gtest.h>

#if QPT_HAVE_SDL2

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "shell/application.h"
#include "shell/main_window.h"
#include "state/state.h"
#include "toolkit/display/headless_display.h"
#include "toolkit/display/sdl_display.h"
#include "toolkit/keys.h"
#include "toolkit/palette.h"

namespace qpt::test {
namespace {

constexpr EVENT_CODE kIdentity = 11001;

struct Snapshot {
  std::string what;
  std::vector<UI_CELL> cells;   // 80 x 25
  std::vector<UI_RGB> picture;  // 640 x 400, from the window only
};

Snapshot Take(const std::string& what, const UI_DISPLAY& display) {
  Snapshot s{what, {}, {}};
  for (int line = 0; line < display.Lines(); ++line) {
    for (int column = 0; column < display.Columns(); ++column) s.cells.push_back(display.Cell(column, line));
  }
  if (const auto* window = dynamic_cast<const UI_SDL_DISPLAY*>(&display)) {
    for (int y = 0; y < UI_SDL_DISPLAY::kHeight; ++y) {
      for (int x = 0; x < UI_SDL_DISPLAY::kWidth; ++x) s.picture.push_back(window->PicturePixel(x, y));
    }
  }
  return s;
}

// The program on one display, taken through the same steps, with a snapshot
// after each.
class Session {
 public:
  explicit Session(std::unique_ptr<UI_DISPLAY> display) : display_(display.get()) {
    ResetState();
    heapAtStart = smallestHeap = 1u << 30;
    app_ = std::make_unique<QPT_APPLICATION>(std::move(display), &clock_);
    app_->Start();
    Work();
  }
  ~Session() {
    app_.reset();
    ResetState();
  }

  std::vector<Snapshot> Steps() {
    std::vector<Snapshot> shots;
    shots.push_back(Take("the main window", *display_));
    Keys({Alt('e')});
    shots.push_back(Take("the Edit menu", *display_));
    Keys({K_ESC});
    app_->EventManager().Put(UI_EVENT(kIdentity));
    Work();
    shots.push_back(Take("the Unit - Identity form", *display_));
    // Below the fleet's first number: the bounds message, answered once
    // it has been seen.
    clock_.At(clock_.NowMs() + 1, [&] {
      shots.push_back(Take("the bounds message", *display_));
      app_->EventManager().Put(UI_EVENT::Key(K_ENTER));
    });
    Keys({'1', '9', K_ENTER});
    shots.push_back(Take("the form after the message", *display_));
    return shots;
  }

 private:
  void Keys(std::initializer_list<RAW_KEY> keys) {
    for (RAW_KEY k : keys) app_->EventManager().Put(UI_EVENT::Key(k));
    Work();
  }
  // Works off the queue as the main loop does, then draws.
  void Work() {
    UI_EVENT_MANAGER& events = app_->EventManager();
    UI_EVENT event;
    for (;;) {
      if (events.Get(event, Q_NO_BLOCK) == S_NO_EVENT) {
        if (devicesSuspended == 0) break;
        devicesSuspended = 0;
        events.DeviceState(E_KEY, D_ON);
        events.DeviceState(E_MOUSE, D_ON);
        continue;
      }
      app_->WindowManager().Event(event);
    }
    app_->WindowManager().Draw();
  }

  UI_FAKE_CLOCK clock_;
  UI_DISPLAY* display_;
  std::unique_ptr<QPT_APPLICATION> app_;
};

std::string Describe(int column, int line, const UI_CELL& c) {
  std::ostringstream out;
  out << "cell (" << column << ", " << line << ") U+" << std::hex << static_cast<unsigned>(c.ch)
      << " colours " << std::dec << Foreground(c.attr) << " on " << Background(c.attr);
  return out.str();
}

// Every pixel of a cell is its background or its foreground colour; a
// character with a shape shows some foreground, a blank none; one character
// in one colour looks the same wherever it stands.
void ExpectPictureShowsCells(const Snapshot& s) {
  ASSERT_EQ(s.picture.size(), static_cast<std::size_t>(UI_SDL_DISPLAY::kWidth * UI_SDL_DISPLAY::kHeight));
  std::map<std::pair<char32_t, UI_ATTRIBUTE>, std::vector<bool>> looks;
  int faults = 0;
  for (int line = 0; line < 25 && faults < 5; ++line) {
    for (int column = 0; column < 80 && faults < 5; ++column) {
      const UI_CELL& cell = s.cells[static_cast<std::size_t>(line * 80 + column)];
      const UI_RGB fg = PcColour(Foreground(cell.attr));
      const UI_RGB bg = PcColour(Background(cell.attr));
      std::vector<bool> ink;
      bool stray = false;
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
          const UI_RGB p = s.picture[static_cast<std::size_t>((line * 16 + y) * 640 + column * 8 + x)];
          stray = stray || !(p == fg || p == bg);
          ink.push_back(p == fg && !(fg == bg));
        }
      }
      const bool inked = std::find(ink.begin(), ink.end(), true) != ink.end();
      std::string fault;
      if (stray) fault = "a pixel in neither of its colours";
      if (cell.ch <= U' ' && inked) fault = "a blank with ink";
      if (cell.ch > U' ' && !(fg == bg) && !inked) fault = "a character without ink";
      auto [it, first] = looks.emplace(std::make_pair(cell.ch, cell.attr), ink);
      if (!first && it->second != ink) fault = "a character that looks different elsewhere";
      if (!fault.empty()) {
        ADD_FAILURE() << s.what << ": " << Describe(column, line, cell) << ": " << fault;
        ++faults;
      }
    }
  }
}

void ExpectSameScreens(const std::vector<Snapshot>& headless, const std::vector<Snapshot>& window) {
  ASSERT_EQ(headless.size(), window.size());
  for (std::size_t i = 0; i < headless.size(); ++i) {
    SCOPED_TRACE(headless[i].what);
    ASSERT_EQ(headless[i].what, window[i].what);
    ASSERT_EQ(window[i].cells.size(), headless[i].cells.size());
    int differences = 0;
    for (std::size_t k = 0; k < headless[i].cells.size() && differences < 5; ++k) {
      if (headless[i].cells[k] == window[i].cells[k]) continue;
      const int column = static_cast<int>(k % 80), line = static_cast<int>(k / 80);
      ADD_FAILURE() << "headless " << Describe(column, line, headless[i].cells[k]) << ", window "
                    << Describe(column, line, window[i].cells[k]);
      ++differences;
    }
    ExpectPictureShowsCells(window[i]);
  }
}

std::unique_ptr<UI_SDL_DISPLAY> OffscreenWindow() {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");  // the message's tone, silent
  SDL_DISPLAY_OPTIONS options;
  options.videoDriver = "offscreen";
  options.scale = 1;
  std::string problem;
  auto window = UI_SDL_DISPLAY::Open(options, &problem);
  EXPECT_NE(window, nullptr) << problem;
  return window;
}

class GraphicsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetPalettes(); }
  void TearDown() override { ResetPalettes(); }

  // The steps on the headless display and then in the window.
  void Compare() {
    std::vector<Snapshot> headless, window;
    {
      Session s(UI_HEADLESS_DISPLAY::Graphics(640, 400));
      headless = s.Steps();
    }
    auto sdl = OffscreenWindow();
    ASSERT_NE(sdl, nullptr);
    {
      Session s(std::move(sdl));
      window = s.Steps();
    }
    ASSERT_EQ(headless.size(), 5u);
    ExpectSameScreens(headless, window);
    windowShots = window;
  }
  std::vector<Snapshot> windowShots;
};

TEST_F(GraphicsWindowTest, TheWindowShowsWhatTheHeadlessGraphicsDisplayHolds) {
  Compare();
  ASSERT_FALSE(windowShots.empty());
  // The steps did what they say: the title, the menu, the form, the box.
  auto text = [](const Snapshot& s) {
    std::u32string all;
    for (const UI_CELL& c : s.cells) all += c.ch;
    return EncodeUtf8(all);
  };
  EXPECT_NE(text(windowShots[0]).find(kMainTitle), std::string::npos);
  EXPECT_NE(text(windowShots[1]).find("Unit - Identity"), std::string::npos);
  EXPECT_NE(text(windowShots[2]).find("Own Individual Number"), std::string::npos);
  EXPECT_NE(text(windowShots[3]).find("ERROR! Out of bounds - 19 is less"), std::string::npos);
  EXPECT_EQ(text(windowShots[4]).find("ERROR! Out of bounds"), std::string::npos);
}

// Colours set through the toolkit's palettes (as the colour settings set
// them) are the colours the window paints.
TEST_F(GraphicsWindowTest, ColoursOfThePalettesAreTheWindowsColours) {
  BackgroundPalette() = UI_BACKGROUND{U' ', Attr(4, 4)};
  WindowPalette().title = Attr(14, 2);
  Compare();
  ASSERT_FALSE(windowShots.empty());
  const Snapshot& main = windowShots[0];
  EXPECT_EQ(main.picture[0], PcColour(4));  // the screen's corner, outside every window
  // The main window's title line is on screen line 1.
  bool titleGreen = false;
  for (int x = 0; x < 640; ++x) titleGreen = titleGreen || main.picture[static_cast<std::size_t>(24 * 640 + x)] == PcColour(2);
  EXPECT_TRUE(titleGreen);
}

TEST_F(GraphicsWindowTest, TheWindowIsCaptionedWithTheMainWindowsTitle) {
  auto sdl = OffscreenWindow();
  ASSERT_NE(sdl, nullptr);
  UI_SDL_DISPLAY* window = sdl.get();
  Session s(std::move(sdl));
  EXPECT_EQ(window->Title(), kMainTitle);
}

}  // namespace
}  // namespace qpt::test

#else

TEST(GraphicsWindowTest, BuiltWithoutTheGraphicsWindow) {
  GTEST_SKIP() << "this build has no SDL2: the graphics window is left out";
}

#endif
