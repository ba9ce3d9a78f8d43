// The graphics window on SDL's offscreen video driver: its measures, what it
// paints, the keys and mouse events it makes of SDL's, and the descriptor the
// event manager sleeps on.
#include <gtest/gtest.h>

#if QPT_HAVE_SDL2

#include <SDL.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "toolkit/clock.h"
#include "toolkit/display/sdl_display.h"
#include "toolkit/display/sdl_keys.h"
#include "toolkit/event_manager.h"
#include "toolkit/input_devices.h"
#include "toolkit/keys.h"

namespace qpt {
namespace {

// ---- keys ----

struct KeyCase {
  const char* what;
  SDL_Keycode sym;
  Uint16 mod;
  SDL_KEY_RESULT::Kind kind;
  RAW_KEY key;
};

constexpr auto kKey = SDL_KEY_RESULT::kKey;
constexpr auto kText = SDL_KEY_RESULT::kText;
constexpr auto kSwallowed = SDL_KEY_RESULT::kSwallowed;
constexpr auto kNone = SDL_KEY_RESULT::kNone;

const KeyCase kKeyCases[] = {
    {"F1", SDLK_F1, KMOD_NONE, kKey, K_F1},
    {"Ctrl+F2", SDLK_F2, KMOD_LCTRL, kKey, Ctrl(K_F2)},
    {"Ctrl+Shift+F3", SDLK_F3, KMOD_RCTRL | KMOD_LSHIFT, kKey,
     static_cast<RAW_KEY>(K_F3 | KA_CTRL | KA_SHIFT)},
    {"Alt+F4", SDLK_F4, KMOD_LALT, kKey, Alt(K_F4)},
    {"Shift+F6", SDLK_F6, KMOD_RSHIFT, kKey, Shift(K_F6)},
    {"F10", SDLK_F10, KMOD_NONE, kKey, K_F10},
    {"Ctrl+Left", SDLK_LEFT, KMOD_LCTRL, kKey, Ctrl(K_LEFT)},
    {"Alt+Insert", SDLK_INSERT, KMOD_LALT, kKey, Alt(K_INSERT)},
    {"Alt+Down", SDLK_DOWN, KMOD_RALT, kKey, Alt(K_DOWN)},
    {"Shift+Delete", SDLK_DELETE, KMOD_LSHIFT, kKey, Shift(K_DELETE)},
    {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, kKey, K_PGDN},
    {"Tab", SDLK_TAB, KMOD_NONE, kKey, K_TAB},
    {"Shift+Tab", SDLK_TAB, KMOD_LSHIFT, kKey, Shift(K_TAB)},
    {"Ctrl+Tab", SDLK_TAB, KMOD_LCTRL, kKey, Ctrl(K_TAB)},
    {"Enter", SDLK_RETURN, KMOD_NONE, kKey, K_ENTER},
    {"Shift+Enter is Enter", SDLK_RETURN, KMOD_LSHIFT, kKey, K_ENTER},
    {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, kKey, K_ENTER},
    {"Ctrl+Backspace is Backspace", SDLK_BACKSPACE, KMOD_LCTRL, kKey, K_BACKSPACE},
    {"Esc", SDLK_ESCAPE, KMOD_NONE, kKey, K_ESC},
    {"Alt+E", SDLK_e, KMOD_LALT, kKey, Alt('e')},
    {"Alt+Shift+Q is Alt+Q", SDLK_q, KMOD_RALT | KMOD_LSHIFT, kKey, Alt('q')},
    {"Alt+1, the alternative of F1", SDLK_1, KMOD_LALT, kKey, Alt('1')},
    {"Ctrl+N", SDLK_n, KMOD_LCTRL, kKey, CtrlLetter('n')},
    {"Ctrl+Shift+W", SDLK_w, KMOD_RCTRL | KMOD_RSHIFT, kKey, CtrlLetter('w')},
    {"Ctrl+Alt+T", SDLK_t, KMOD_LCTRL | KMOD_LALT, kKey,
     static_cast<RAW_KEY>(CtrlLetter('t') | KA_ALT)},
    {"Ctrl+1 types nothing", SDLK_1, KMOD_LCTRL, kSwallowed, 0},
    {"a types", SDLK_a, KMOD_NONE, kText, 0},
    {"Shift+a types", SDLK_a, KMOD_LSHIFT, kText, 0},
    {"AltGr+q types what the layout puts there", SDLK_q, KMOD_MODE, kText, 0},
    {"Space types", SDLK_SPACE, KMOD_NONE, kText, 0},
    {"keypad 8 with Num Lock types", SDLK_KP_8, KMOD_NUM, kNone, 0},
    {"keypad 8 without Num Lock is Up", SDLK_KP_8, KMOD_NONE, kKey, K_UP},
    {"keypad . without Num Lock is Delete", SDLK_KP_PERIOD, KMOD_LSHIFT, kKey, Shift(K_DELETE)},
    {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, kNone, 0},
    {"Caps Lock", SDLK_CAPSLOCK, KMOD_NONE, kNone, 0},
};

TEST(SdlKeysTest, KeysComeAsTheTerminalGivesThem) {
  for (const KeyCase& c : kKeyCases) {
    const SDL_KEY_RESULT r = KeyFromSdl(c.sym, c.mod);
    EXPECT_EQ(r.kind, c.kind) << c.what;
    if (c.kind == kKey) {
      EXPECT_EQ(KeyName(r.key), KeyName(c.key)) << c.what;
    }
  }
}

TEST(SdlKeysTest, TypedTextKeepsTheProgramsCharacters) {
  struct Case {
    const char* text;
    std::vector<RAW_KEY> keys;
  } const cases[] = {
      {"a", {'a'}},
      {"19", {'1', '9'}},
      {" ", {K_SPACE}},
      {"\xC3\xA9", {0xE9}},   // e acute, in the 8-bit range
      {"\xE2\x82\xAC", {}},   // the euro sign is beyond it
      {"\x7F", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeysFromText(c.text), c.keys) << c.text;
}

// ---- drawn characters ----

// The inked pixels of a glyph's edge: columns of its top or bottom row,
// rows of its left or right column.
std::vector<int> EdgeInk(const UI_GLYPH& g, bool horizontal, int at) {
  std::vector<int> out;
  const int n = horizontal ? kGlyphWidth : kGlyphHeight;
  for (int i = 0; i < n; ++i) {
    if (horizontal ? Ink(g, i, at) : Ink(g, at, i)) out.push_back(i);
  }
  return out;
}

TEST(SdlGlyphsTest, LinesOfBoxCharactersRunToTheEdgesTheyJoin) {
  struct Case {
    char32_t ch;
    bool left, right, up, down;
  } const cases[] = {
      {U'\u2500', true, true, false, false}, {U'\u2502', false, false, true, true},
      {U'\u250C', false, true, false, true}, {U'\u2510', true, false, false, true},
      {U'\u2514', false, true, true, false}, {U'\u2518', true, false, true, false},
      {U'\u251C', false, true, true, true},  {U'\u253C', true, true, true, true},
  };
  // A line meets the edge in one pixel, and at the same place in every
  // character, so that neighbours join.
  std::vector<int> vertical, horizontal;
  for (const Case& c : cases) {
    const auto g = DrawnGlyph(c.ch);
    ASSERT_TRUE(g.has_value()) << static_cast<int>(c.ch);
    const struct {
      bool arm;
      std::vector<int> ink;
      std::vector<int>* line;
    } edges[] = {
        {c.up, EdgeInk(*g, true, 0), &vertical},
        {c.down, EdgeInk(*g, true, kGlyphHeight - 1), &vertical},
        {c.left, EdgeInk(*g, false, 0), &horizontal},
        {c.right, EdgeInk(*g, false, kGlyphWidth - 1), &horizontal},
    };
    for (const auto& e : edges) {
      if (!e.arm) {
        EXPECT_TRUE(e.ink.empty()) << static_cast<int>(c.ch);
        continue;
      }
      EXPECT_EQ(e.ink.size(), 1u) << static_cast<int>(c.ch);
      if (e.line->empty()) *e.line = e.ink;
      EXPECT_EQ(e.ink, *e.line) << static_cast<int>(c.ch);
    }
  }
}

int InkCount(const UI_GLYPH& g) {
  int n = 0;
  for (int y = 0; y < kGlyphHeight; ++y) {
    for (int x = 0; x < kGlyphWidth; ++x) n += Ink(g, x, y);
  }
  return n;
}

TEST(SdlGlyphsTest, ShadesAndBlocksCoverTheirShareOfTheCell) {
  struct Case {
    char32_t ch;
    int percent;
  } const cases[] = {
      {U'\u2591', 25}, {U'\u2592', 50}, {U'\u2593', 75}, {U'\u2588', 100},
      {U'\u2580', 50}, {U'\u2584', 50}, {U'\u258C', 50}, {U'\u2590', 50},
  };
  for (const Case& c : cases) {
    const auto g = DrawnGlyph(c.ch);
    ASSERT_TRUE(g.has_value()) << static_cast<int>(c.ch);
    EXPECT_EQ(InkCount(*g) * 100 / (kGlyphWidth * kGlyphHeight), c.percent)
        << static_cast<int>(c.ch);
  }
  // A light shade has no two dots side by side: it reads as a tint.
  const UI_GLYPH light = *DrawnGlyph(U'\u2591');
  for (int y = 0; y < kGlyphHeight; ++y) {
    for (int x = 0; x + 1 < kGlyphWidth; ++x) EXPECT_FALSE(Ink(light, x, y) && Ink(light, x + 1, y));
  }
}

TEST(SdlGlyphsTest, ScrollArrowsPointTheirWay) {
  auto width = [](const UI_GLYPH& g, int y) {
    int n = 0;
    for (int x = 0; x < kGlyphWidth; ++x) n += Ink(g, x, y);
    return n;
  };
  const UI_GLYPH up = *DrawnGlyph(U'\u25B2');
  const UI_GLYPH down = *DrawnGlyph(U'\u25BC');
  EXPECT_LT(width(up, 4), width(up, 10));
  EXPECT_GT(width(down, 4), width(down, 10));
  EXPECT_FALSE(DrawnGlyph(U'A').has_value());  // the font's
}

TEST(SdlGlyphsTest, TheFontFitsTheCellAndAMissingFontIsNamed) {
  std::string problem;
  auto glyphs = SDL_GLYPHS::Open(kDefaultFontFile, &problem);
  ASSERT_NE(glyphs, nullptr) << problem;
  for (char32_t ch : {U'M', U'W', U'g', U'|', U'\uFFFD'}) {
    EXPECT_GT(InkCount(glyphs->Glyph(ch)), 0) << static_cast<int>(ch);
  }
  EXPECT_EQ(InkCount(glyphs->Glyph(U' ')), 0);
  EXPECT_NE(glyphs->Glyph(U'l'), glyphs->Glyph(U'1'));
  // A character the font lacks shows as the replacement character.
  EXPECT_EQ(glyphs->Glyph(U'\U0001F600'), glyphs->Glyph(U'\uFFFD'));
  glyphs.reset();
  EXPECT_EQ(SDL_GLYPHS::Open("/nonexistent/Font.ttf", &problem), nullptr);
  EXPECT_NE(problem.find("/nonexistent/Font.ttf"), std::string::npos) << problem;
}

// ---- the window on the offscreen driver ----

std::unique_ptr<UI_SDL_DISPLAY> OpenOffscreen(int scale, std::string* problem) {
  SDL_DISPLAY_OPTIONS options;
  options.videoDriver = "offscreen";
  options.scale = scale;
  return UI_SDL_DISPLAY::Open(options, problem);
}

class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string problem;
    display = OpenOffscreen(2, &problem);
    ASSERT_NE(display, nullptr) << problem;
    display->ReadInput();  // what the window's opening queued
  }

  // Whether the window's descriptor is readable right now.
  bool Readable() const {
    pollfd p{display->InputFd(), POLLIN, 0};
    return poll(&p, 1, 0) == 1;
  }

  // The inputs of a kind the window made of what SDL queued.
  std::vector<UI_RAW_INPUT> Inputs(UI_RAW_INPUT::Kind kind) {
    display->ReadInput();
    std::vector<UI_RAW_INPUT> out;
    UI_RAW_INPUT input;
    while (display->TakeInput(kind, input)) out.push_back(input);
    return out;
  }

  void PushKey(SDL_Keycode sym, Uint16 mod, const char* text = nullptr) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(display->Window());
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
    if (text != nullptr) {
      SDL_Event t{};
      t.type = SDL_TEXTINPUT;
      t.text.windowID = e.key.windowID;
      std::strncpy(t.text.text, text, sizeof t.text.text - 1);
      SDL_PushEvent(&t);
    }
  }
  void PushButton(Uint32 type, Uint8 button, int x, int y, Uint8 clicks = 1) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(display->Window());
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = clicks;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }

  std::unique_ptr<UI_SDL_DISPLAY> display;
};

TEST_F(SdlWindowTest, IsAGraphicsDisplayOfEightyByTwentyFiveCellsAtAWholeScale) {
  EXPECT_TRUE(display->Installed());
  EXPECT_FALSE(display->IsText());
  EXPECT_EQ(display->CellWidth(), 8);
  EXPECT_EQ(display->CellHeight(), 16);
  EXPECT_EQ(display->Columns(), 80);
  EXPECT_EQ(display->Lines(), 25);
  EXPECT_EQ(display->Width(), 640);
  EXPECT_EQ(display->Height(), 400);
  EXPECT_EQ(display->TextHeight() + 2 * display->LineSpacing(), 16);
  int w = 0, h = 0;
  SDL_GetWindowSize(display->Window(), &w, &h);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 800);
  EXPECT_EQ(display->Scale(), 2);
  display->SetTitle("Varn Programming Tool Version 1.08");
  EXPECT_EQ(display->Title(), "Varn Programming Tool Version 1.08");
}

TEST_F(SdlWindowTest, ACellIsPaintedInItsColoursAndShownScaled) {
  display->Put(8 * 3, 16 * 2, U'A', Attr(14, 1));
  display->Flush();
  bool yellow = false;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      const UI_RGB p = display->PicturePixel(8 * 3 + x, 16 * 2 + y);
      ASSERT_TRUE(p == PcColour(14) || p == PcColour(1)) << x << "," << y;
      yellow = yellow || p == PcColour(14);
      // Each picture pixel is a square of scale x scale window pixels.
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(display->WindowPixel(2 * (8 * 3 + x) + k % 2, 2 * (16 * 2 + y) + k / 2), p);
      }
    }
  }
  EXPECT_TRUE(yellow);
  // The cell beside it keeps the screen's blank: black.
  EXPECT_EQ(display->PicturePixel(8 * 4 + 3, 16 * 2 + 8), PcColour(0));
  // Drawn over, the character goes.
  display->Put(8 * 3, 16 * 2, U' ', Attr(14, 1));
  display->Flush();
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(display->PicturePixel(8 * 3 + x, 16 * 2 + y), PcColour(1));
  }
}

TEST_F(SdlWindowTest, TheTextCursorUnderlinesItsCellAndLeavesNoTrace) {
  display->Fill(0, 0, 639, 399, Attr(15, 1));
  auto underlined = [this](int column, int line) {
    return display->PicturePixel(8 * column + 4, 16 * line + 15) == PcColour(15);
  };
  display->SetCursor(8 * 5, 16 * 3, true);
  display->Flush();
  EXPECT_TRUE(underlined(5, 3));
  display->SetCursor(8 * 6, 16 * 3, true);
  display->Flush();
  EXPECT_FALSE(underlined(5, 3));
  EXPECT_TRUE(underlined(6, 3));
  display->SetCursor(8 * 6, 16 * 3, false);
  display->Flush();
  EXPECT_FALSE(underlined(6, 3));
}

TEST_F(SdlWindowTest, TheStandardPcColours) {
  struct Case {
    int index;
    UI_RGB rgb;
  } const cases[] = {
      {0, {0, 0, 0}},          {1, {0, 0, 0xAA}},       {6, {0xAA, 0x55, 0}},
      {7, {0xAA, 0xAA, 0xAA}}, {8, {0x55, 0x55, 0x55}}, {14, {0xFF, 0xFF, 0x55}},
      {15, {0xFF, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) EXPECT_EQ(PcColour(c.index), c.rgb) << c.index;
}

TEST_F(SdlWindowTest, KeysAndTheirTextComeOnceEach) {
  PushKey(SDLK_e, KMOD_LALT, "e");   // Alt+E: the key, not also the letter
  PushKey(SDLK_1, KMOD_NONE, "1");
  PushKey(SDLK_9, KMOD_NONE, "9");
  PushKey(SDLK_RETURN, KMOD_NONE);
  PushKey(SDLK_a, KMOD_LSHIFT, "A");
  PushKey(SDLK_q, KMOD_MODE, "@");   // AltGr+Q on a German keyboard
  PushKey(SDLK_LCTRL, KMOD_LCTRL);
  PushKey(SDLK_n, KMOD_LCTRL);
  std::vector<RAW_KEY> keys;
  for (const UI_RAW_INPUT& i : Inputs(UI_RAW_INPUT::kKey)) keys.push_back(i.code);
  const std::vector<RAW_KEY> expected{Alt('e'), '1', '9', K_ENTER, 'A', '@', CtrlLetter('n')};
  EXPECT_EQ(keys, expected);
}

TEST_F(SdlWindowTest, MouseButtonsAndTheWheelComeAtTheirCells) {
  // Window pixels: the picture is shown twice its size.
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2 * (8 * 10 + 3), 2 * (16 * 4 + 5));
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2 * (8 * 10 + 3), 2 * (16 * 4 + 5));
  // A double click is two clicks.
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2 * 8 * 79, 2 * 16 * 24);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2 * 8 * 79, 2 * 16 * 24);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2 * 8 * 79, 2 * 16 * 24, 2);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2 * 8 * 79, 2 * 16 * 24, 2);
  // A release whose press the window never had presses nothing.
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 100);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 0);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 0, 0);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = SDL_GetWindowID(display->Window());
  wheel.wheel.y = -2;
  wheel.wheel.mouseX = 2 * 8 * 40;
  wheel.wheel.mouseY = 2 * 16 * 12;
  SDL_PushEvent(&wheel);
  wheel.wheel.y = 1;
  SDL_PushEvent(&wheel);

  struct Expected {
    EVENT_CODE state;
    int column, line;
  } const expected[] = {
      {M_LEFT_PRESS, 10, 4},   {M_LEFT_RELEASE, 10, 4}, {M_LEFT_PRESS, 79, 24},
      {M_LEFT_RELEASE, 79, 24}, {M_LEFT_PRESS, 79, 24}, {M_LEFT_RELEASE, 79, 24},
      {static_cast<EVENT_CODE>(M_RIGHT | M_RIGHT_CHANGE), 0, 0}, {M_RIGHT_CHANGE, 0, 0},
      {M_WHEEL_DOWN, 40, 12},  {M_WHEEL_DOWN, 40, 12},  {M_WHEEL_UP, 40, 12},
  };
  const auto got = Inputs(UI_RAW_INPUT::kMouse);
  ASSERT_EQ(got.size(), std::size(expected));
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].code, expected[i].state) << i;
    EXPECT_EQ(got[i].column, expected[i].column) << i;
    EXPECT_EQ(got[i].line, expected[i].line) << i;
  }
}

// The nearest whole scale, but not beyond what the desktop holds, unless
// the user made the window bigger than that.
TEST_F(SdlWindowTest, AResizedWindowTakesTheNearestWholeScale) {
  SDL_Rect desktop{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &desktop), 0);
  ASSERT_EQ(desktop.w, 1024);  // the offscreen driver's: it holds scale 1
  ASSERT_EQ(desktop.h, 768);
  struct Case {
    int width, height, scale;
  } const cases[] = {
      {1000, 700, 1},  {1400, 900, 2}, {1900, 1180, 2}, {800, 450, 1},
      {700, 1000, 1},  {1280, 800, 2},
  };
  for (const Case& c : cases) {
    SDL_SetWindowSize(display->Window(), c.width, c.height);
    display->ReadInput();
    int w = 0, h = 0;
    SDL_GetWindowSize(display->Window(), &w, &h);
    EXPECT_EQ(w, 640 * c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(h, 400 * c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(display->Scale(), c.scale) << c.width << "x" << c.height;
  }
  // The window shows the picture at the new scale straight away.
  display->Put(0, 0, U'\u2588', Attr(12, 0));
  display->Flush();
  EXPECT_EQ(display->WindowPixel(0, 0), PcColour(12));
  EXPECT_EQ(display->WindowPixel(2 * 8 - 1, 2 * 16 - 1), PcColour(12));
  EXPECT_EQ(display->WindowPixel(2 * 8, 0), PcColour(0));
}

TEST_F(SdlWindowTest, ClosingTheWindowAsksTheExitFunction) {
  UI_FAKE_CLOCK clock;
  UI_EVENT_MANAGER events(display.get(), UI_EVENT_MANAGER::kDefaultQueueSize, &clock);
  events.Add(std::make_unique<UI_KEYBOARD>(*display));
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  e.window.windowID = SDL_GetWindowID(display->Window());
  SDL_PushEvent(&e);
  UI_EVENT event;
  ASSERT_EQ(events.Get(event, Q_NO_BLOCK), 0);
  EXPECT_EQ(event.type, L_EXIT_FUNCTION);
}

// The idle window leaves its descriptor unreadable, so the event manager
// sleeps; an event queued by SDL, from this thread or another, makes it
// readable; reading the input makes it quiet again.
TEST_F(SdlWindowTest, ItsDescriptorIsReadableOnlyWhileAnEventWaits) {
  EXPECT_FALSE(Readable());
  PushKey(SDLK_F1, KMOD_NONE);
  EXPECT_TRUE(Readable());
  display->ReadInput();
  EXPECT_FALSE(Readable());
  std::thread other([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
  });
  // Readable once the other thread's event is queued, however late that
  // comes on a loaded machine (the limit only ends a hang).
  pollfd p{display->InputFd(), POLLIN, 0};
  EXPECT_EQ(poll(&p, 1, 60'000), 1);
  other.join();
}

// The real clock, with a record of every wait: what it was asked to wait,
// how long it took and what woke it. The event manager's whole idle
// time-out is stretched to a minute, so that only a wake-up missed can end
// such a wait: a loaded machine can make a key come late, never that.
class RecordingClock : public UI_CLOCK {
 public:
  struct Waited {
    int timeoutMs;
    std::int64_t tookMs;
    int ready;
  };
  static constexpr int kStretchedMs = 60'000;
  std::int64_t NowMs() const override { return SystemClock().NowMs(); }
  int Wait(std::span<pollfd> fds, int timeoutMs) override {
    waiting_ = true;
    const std::int64_t start = NowMs();
    const int wait = timeoutMs == UI_EVENT_MANAGER::kIdleWaitMs ? kStretchedMs : timeoutMs;
    const int ready = SystemClock().Wait(fds, wait);
    const std::lock_guard<std::mutex> hold(mutex_);
    waits_.push_back({timeoutMs, NowMs() - start, ready});
    return ready;
  }
  // Whether a wait has begun (from another thread).
  bool Waiting() const { return waiting_; }
  std::vector<Waited> Waits() const {
    const std::lock_guard<std::mutex> hold(mutex_);
    return waits_;
  }

 private:
  std::atomic<bool> waiting_{false};
  mutable std::mutex mutex_;
  std::vector<Waited> waits_;
};

TEST_F(SdlWindowTest, TheEventManagerSleepsOnTheWindowAndWakesForAKey) {
  RecordingClock clock;
  UI_EVENT_MANAGER events(display.get(), UI_EVENT_MANAGER::kDefaultQueueSize, &clock);
  events.Add(std::make_unique<UI_KEYBOARD>(*display));
  events.Add(std::make_unique<UI_MOUSE>(*display));
  // The key comes from another thread once the event manager sleeps.
  std::thread other([this, &clock] {
    while (!clock.Waiting()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    PushKey(SDLK_F2, KMOD_LCTRL);
  });
  UI_EVENT event;
  events.Get(event, Q_NORMAL);
  other.join();
  EXPECT_EQ(event.type, E_KEY);
  EXPECT_EQ(event.rawCode, Ctrl(K_F2));
  // It slept on the window's descriptor, which the key made readable; the
  // wake may come a moment before SDL has queued the key, and then the window
  // asks for a look again shortly. It never slept through the key until its
  // idle time-out, nor woke early for nothing.
  const std::vector<RecordingClock::Waited> waits = clock.Waits();
  ASSERT_FALSE(waits.empty());
  EXPECT_EQ(waits.front().timeoutMs, UI_EVENT_MANAGER::kIdleWaitMs);
  EXPECT_EQ(waits.front().ready, 1) << "the key did not wake it";
  for (const RecordingClock::Waited& w : waits) {
    if (w.ready == 0) {
      EXPECT_LT(w.timeoutMs, UI_EVENT_MANAGER::kIdleWaitMs) << "it slept through the key";
      EXPECT_GE(w.tookMs, w.timeoutMs) << "it woke for nothing";
    }
  }
}

// A tone gives its audio device back once it has played: an open device
// would keep a thread of SDL's awake.
TEST_F(SdlWindowTest, ATonePlaysAndGivesTheAudioDeviceBack) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  display->Beep();
  if (!display->Sounding()) GTEST_SKIP() << "no audio device opens here";
  display->Beep();  // a second tone while the first plays
  for (int i = 0; i < 40 && display->Sounding(); ++i) {
    pollfd p{display->InputFd(), POLLIN, 0};
    poll(&p, 1, 100);
    display->ReadInput();
  }
  EXPECT_FALSE(display->Sounding());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST(SdlWindowOpenTest, AWindowWithoutItsFontDoesNotOpenAndSaysWhy) {
  SDL_DISPLAY_OPTIONS options;
  options.videoDriver = "offscreen";
  options.fontFile = "/nonexistent/Mono.ttf";
  std::string problem;
  EXPECT_EQ(UI_SDL_DISPLAY::Open(options, &problem), nullptr);
  EXPECT_NE(problem.find("/nonexistent/Mono.ttf"), std::string::npos) << problem;
  // Nothing of SDL is left running.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
}

}  // namespace
}  // namespace qpt

#else

TEST(SdlDisplayTest, BuiltWithoutTheGraphicsWindow) {
  GTEST_SKIP() << "this build has no SDL2: the graphics window is left out";
}

#endif
