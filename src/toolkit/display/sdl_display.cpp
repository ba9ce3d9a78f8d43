// The SDL2 backend. Every SDL call of the window, apart from its glyphs,
// wake-up and tone, is in this file.
#include "toolkit/display/sdl_display.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "toolkit/display/sdl_keys.h"
#include "toolkit/display/sdl_tone.h"
#include "toolkit/display/sdl_wakeup.h"

namespace qpt {

namespace {

// The tone of every message, as the platform's beep makes it.
constexpr int kToneHz = 200;
constexpr int kToneMs = 100;
// Room left for the window's title bar when the scale is fitted to the desktop.
constexpr int kDecorationHeight = 32;
// The text cursor: the lowest rows of its cell in the cell's foreground.
constexpr int kCursorRows = 2;
// A shadow cell that matches no cell: it is drawn at the next flush.
constexpr UI_CELL kStale{U'\uFFFF', 0xFF};

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

std::string SdlProblem(const std::string& what) { return what + ": " + SDL_GetError(); }

// The largest whole scale at which the picture fits a display's usable area.
int FittingScale(int displayIndex) {
  SDL_Rect r{};
  if (SDL_GetDisplayUsableBounds(displayIndex, &r) != 0) return 1;
  return std::max(1, std::min(r.w / UI_SDL_DISPLAY::kWidth,
                              (r.h - kDecorationHeight) / UI_SDL_DISPLAY::kHeight));
}

bool DriverIs(const char* name) {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, name) == 0;
}

}  // namespace

// SDL's video start-up makes libdbus keep a buffer for the life of the
// process (SDL does not shut libdbus down, by design): not a leak of ours,
// so the leak checker of a sanitizer build is told to pass over it.
#if defined(__SANITIZE_ADDRESS__)
#define QPT_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QPT_LEAK_CHECKED 1
#endif
#endif
#if QPT_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

struct UI_SDL_DISPLAY::Impl {
  explicit Impl(UI_SDL_DISPLAY& d) : display(d) {}
  ~Impl();

  bool Start(const SDL_DISPLAY_OPTIONS& options, std::string* problem);
  void Flush(bool all);
  void DrawCell(int column, int line, const UI_CELL& cell, bool cursor);
  void Present(SDL_Rect area, bool whole);
  void Layout(int width, int height);
  void Resized(int width, int height);
  void ReadInput();
  bool FoundTheWindowSystem(const SDL_DISPLAY_OPTIONS& options, std::string* problem);
  bool Handle(const SDL_Event& e);  // true when it painted the window
  void Button(const SDL_MouseButtonEvent& b);
  void Wheel(const SDL_MouseWheelEvent& w);
  bool CellAt(int x, int y, bool clamp, int* column, int* line) const;
  void PushKey(RAW_KEY key) { display.PushInput({UI_RAW_INPUT::kKey, key, 0, 0}); }
  void PushMouse(EVENT_CODE state, int column, int line) {
    display.PushInput({UI_RAW_INPUT::kMouse, state, column, line});
  }

  UI_SDL_DISPLAY& display;
  bool videoStarted = false;
  SDL_Window* window = nullptr;
  SDL_Surface* picture = nullptr;
  std::unique_ptr<SDL_GLYPHS> glyphs;
  std::unique_ptr<SDL_WAKEUP> wakeup;
  std::unique_ptr<SDL_TONE> tone;
  Uint32 toneDone = 0;
  std::array<Uint32, 16> colours{};
  std::vector<UI_CELL> shadow;
  UI_POSITION cursorDrawn;  // invalid while none is drawn
  int scale = 1, offsetX = 0, offsetY = 0;
  std::pair<int, int> snappedFrom{0, 0};
  bool suppressText = false;  // the next typed text belongs to a key already taken
  bool leftDown = false, rightDown = false;
  bool hidden = false;
  SDL_Cursor* arrow = nullptr;
  SDL_Cursor* busy = nullptr;
};

UI_SDL_DISPLAY::Impl::~Impl() {
  tone.reset();
  wakeup.reset();
  if (arrow != nullptr) SDL_FreeCursor(arrow);
  if (busy != nullptr) SDL_FreeCursor(busy);
  if (picture != nullptr) SDL_FreeSurface(picture);
  glyphs.reset();
  if (window != nullptr) SDL_DestroyWindow(window);
  if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// SDL takes its offscreen driver when no window system answers: a window
// no one sees, and a program no one can use. Unless that driver was asked
// for, the display cannot be used; SDL is asked once more for the window
// system the environment names, for its reason (or it answers now).
bool UI_SDL_DISPLAY::Impl::FoundTheWindowSystem(const SDL_DISPLAY_OPTIONS& options,
                                                std::string* problem) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((!DriverIs("offscreen") && !DriverIs("dummy")) || !options.videoDriver.empty() ||
      (asked != nullptr && *asked != '\0')) {
    return true;
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted = false;
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland != nullptr && *wayland != '\0' ? "wayland" : "x11");
  const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (started != 0) {
    if (problem) *problem = SdlProblem("SDL cannot open the display");
    return false;
  }
  videoStarted = true;
  return true;
}

bool UI_SDL_DISPLAY::Impl::Start(const SDL_DISPLAY_OPTIONS& options, std::string* problem) {
  // The program's own signal handling ends it in order; SDL must not turn
  // SIGINT and SIGTERM into events of its own. A service tool does not hold
  // off the screen saver.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, "QPT");
  if (!options.videoDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str());
  const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (!options.videoDriver.empty()) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (started != 0) {
    if (problem) *problem = SdlProblem("SDL cannot open the display");
    return false;
  }
  videoStarted = true;
  if (!FoundTheWindowSystem(options, problem)) return false;
  // Where the window system takes pixels as they are, no OpenGL context is
  // made for them.
  if (DriverIs("x11") || DriverIs("offscreen") || DriverIs("dummy")) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  glyphs = SDL_GLYPHS::Open(options.fontFile, problem);
  if (glyphs == nullptr) return false;
  scale = options.scale > 0 ? options.scale : FittingScale(0);
  window = SDL_CreateWindow("QPT", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            kWidth * scale, kHeight * scale, SDL_WINDOW_RESIZABLE);
  if (window == nullptr) {
    if (problem) *problem = SdlProblem("no window opens");
    return false;
  }
  SDL_SetWindowMinimumSize(window, kWidth, kHeight);
  SDL_Surface* screen = SDL_GetWindowSurface(window);
  if (screen == nullptr) {
    if (problem) *problem = SdlProblem("the window has no surface to draw on");
    return false;
  }
  picture = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
  if (picture == nullptr) {
    if (problem) *problem = SdlProblem("no picture of the screen");
    return false;
  }
  for (int i = 0; i < 16; ++i) {
    const UI_RGB c = PcColour(i);
    colours[static_cast<std::size_t>(i)] = SDL_MapRGB(picture->format, c.r, c.g, c.b);
  }
  wakeup = SDL_WAKEUP::Create(window, problem);
  if (wakeup == nullptr) return false;
  toneDone = SDL_RegisterEvents(1);
  tone = std::make_unique<SDL_TONE>(toneDone);
  arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  busy = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  Layout(width, height);
  shadow.assign(static_cast<std::size_t>(kColumns) * kLines, kStale);
  SDL_StartTextInput();
  return true;
}

void UI_SDL_DISPLAY::Impl::Layout(int width, int height) {
  scale = std::max(1, std::min(width / kWidth, height / kHeight));
  offsetX = (width - kWidth * scale) / 2;
  offsetY = (height - kHeight * scale) / 2;
}

// A size the user gave is taken to the nearest whole scale; where the
// window manager will not have it, the picture stays centred in the window.
void UI_SDL_DISPLAY::Impl::Resized(int width, int height) {
  Layout(width, height);
  const Uint32 flags = SDL_GetWindowFlags(window);
  const Uint32 fixed = SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP;
  if ((flags & fixed) != 0 || std::make_pair(width, height) == snappedFrom) return;
  const double ratio = std::min(static_cast<double>(width) / kWidth,
                                static_cast<double>(height) / kHeight);
  const int most = std::max(scale, FittingScale(std::max(0, SDL_GetWindowDisplayIndex(window))));
  const int wanted = std::clamp(static_cast<int>(std::lround(ratio)), 1, most);
  if (width == kWidth * wanted && height == kHeight * wanted) return;
  snappedFrom = {width, height};
  SDL_SetWindowSize(window, kWidth * wanted, kHeight * wanted);
}

void UI_SDL_DISPLAY::Impl::DrawCell(int column, int line, const UI_CELL& cell, bool cursor) {
  const UI_GLYPH& glyph = glyphs->Glyph(cell.ch);
  const Uint32 fg = colours[static_cast<std::size_t>(Foreground(cell.attr))];
  const Uint32 bg = colours[static_cast<std::size_t>(Background(cell.attr))];
  const int x0 = column * kGlyphWidth;
  const int y0 = line * kGlyphHeight;
  for (int y = 0; y < kGlyphHeight; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) +
                                          (y0 + y) * picture->pitch) + x0;
    const bool underline = cursor && y >= kGlyphHeight - kCursorRows;
    for (int x = 0; x < kGlyphWidth; ++x) row[x] = underline || Ink(glyph, x, y) ? fg : bg;
  }
}

void UI_SDL_DISPLAY::Impl::Flush(bool all) {
  if (hidden) return;
  if (all) std::fill(shadow.begin(), shadow.end(), kStale);
  const UI_POSITION cursor = display.CursorVisible() ? display.CursorCell() : UI_POSITION{};
  auto stale = [this](UI_POSITION at) {
    if (at.Valid() && at.column < kColumns && at.line < kLines) {
      shadow[static_cast<std::size_t>(at.line) * kColumns + at.column] = kStale;
    }
  };
  if (!(cursor == cursorDrawn)) {
    stale(cursorDrawn);
    stale(cursor);
    cursorDrawn = cursor;
  }
  int left = kColumns, top = kLines, right = -1, bottom = -1;
  for (int line = 0; line < kLines; ++line) {
    for (int column = 0; column < kColumns; ++column) {
      const UI_CELL& cell = display.Cell(column, line);
      UI_CELL& old = shadow[static_cast<std::size_t>(line) * kColumns + column];
      if (cell == old) continue;
      old = cell;
      DrawCell(column, line, cell, cursor == UI_POSITION{column, line});
      left = std::min(left, column), right = std::max(right, column);
      top = std::min(top, line), bottom = std::max(bottom, line);
    }
  }
  if (all) {
    Present({0, 0, kWidth, kHeight}, true);
  } else if (right >= 0) {
    Present({left * kGlyphWidth, top * kGlyphHeight, (right - left + 1) * kGlyphWidth,
             (bottom - top + 1) * kGlyphHeight},
            false);
  }
}

void UI_SDL_DISPLAY::Impl::Present(SDL_Rect area, bool whole) {
  SDL_Surface* screen = SDL_GetWindowSurface(window);
  if (screen == nullptr) return;
  if (whole) {
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    area = {0, 0, kWidth, kHeight};
  }
  SDL_Rect to{offsetX + area.x * scale, offsetY + area.y * scale, area.w * scale, area.h * scale};
  if (scale == 1) {
    SDL_BlitSurface(picture, &area, screen, &to);
  } else {
    SDL_BlitScaled(picture, &area, screen, &to);
  }
  if (whole) {
    SDL_UpdateWindowSurface(window);
  } else {
    SDL_UpdateWindowSurfaceRects(window, &to, 1);
  }
}

void UI_SDL_DISPLAY::Impl::ReadInput() {
  wakeup->Drain();
  // Painting the window can read the window system's events in without
  // SDL seeing them; after a paint, look once more.
  for (int round = 0; round < 4; ++round) {
    SDL_PumpEvents();
    bool painted = false;
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      wakeup->Taken();
      painted = Handle(e) || painted;
    }
    if (!painted) break;
  }
  wakeup->Settle(SDL_GetTicks64());
}

bool UI_SDL_DISPLAY::Impl::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN: {
      const SDL_KEY_RESULT r = KeyFromSdl(e.key.keysym.sym, e.key.keysym.mod);
      suppressText = r.kind == SDL_KEY_RESULT::kKey || r.kind == SDL_KEY_RESULT::kSwallowed;
      if (r.kind == SDL_KEY_RESULT::kKey) PushKey(r.key);
      return false;
    }
    case SDL_TEXTINPUT:
      if (suppressText) {
        suppressText = false;
        return false;
      }
      for (RAW_KEY k : KeysFromText(e.text.text)) PushKey(k);
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      Button(e.button);
      return false;
    case SDL_MOUSEWHEEL:
      Wheel(e.wheel);
      return false;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          Resized(e.window.data1, e.window.data2);
          Present({}, true);
          return true;
        case SDL_WINDOWEVENT_EXPOSED:
          Present({}, true);
          return true;
        case SDL_WINDOWEVENT_CLOSE:
          display.PushInput({UI_RAW_INPUT::kClose, 0, 0, 0});
          return false;
        default:
          return false;
      }
    default:
      if (e.type == toneDone && tone != nullptr) tone->Done();
      return false;
  }
}

bool UI_SDL_DISPLAY::Impl::CellAt(int x, int y, bool clamp, int* column, int* line) const {
  int px = FloorDiv(x - offsetX, scale);
  int py = FloorDiv(y - offsetY, scale);
  const bool inside = px >= 0 && py >= 0 && px < kWidth && py < kHeight;
  if (!inside && !clamp) return false;
  px = std::clamp(px, 0, kWidth - 1);
  py = std::clamp(py, 0, kHeight - 1);
  *column = px / kGlyphWidth;
  *line = py / kGlyphHeight;
  return true;
}

// A press on the picture goes to the program, and its release wherever the
// pointer is then; a release without its press (the press was outside, or
// before the window had the pointer) is dropped, so it presses no button.
void UI_SDL_DISPLAY::Impl::Button(const SDL_MouseButtonEvent& b) {
  bool* held = nullptr;
  EVENT_CODE press = 0, release = 0;
  if (b.button == SDL_BUTTON_LEFT) {
    held = &leftDown, press = M_LEFT_PRESS, release = M_LEFT_RELEASE;
  } else if (b.button == SDL_BUTTON_RIGHT) {
    held = &rightDown, press = M_RIGHT | M_RIGHT_CHANGE, release = M_RIGHT_CHANGE;
  } else {
    return;
  }
  int column = 0, line = 0;
  if (b.type == SDL_MOUSEBUTTONDOWN) {
    if (!CellAt(b.x, b.y, false, &column, &line)) return;
    *held = true;
    PushMouse(press, column, line);
  } else if (*held) {
    *held = false;
    CellAt(b.x, b.y, true, &column, &line);
    PushMouse(release, column, line);
  }
}

void UI_SDL_DISPLAY::Impl::Wheel(const SDL_MouseWheelEvent& w) {
  int notches = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -w.y : w.y;
#if SDL_VERSION_ATLEAST(2, 26, 0)
  const int x = w.mouseX, y = w.mouseY;
#else
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
#endif
  int column = 0, line = 0;
  if (notches == 0 || !CellAt(x, y, false, &column, &line)) return;
  const EVENT_CODE state = notches > 0 ? M_WHEEL_UP : M_WHEEL_DOWN;
  for (notches = std::min(std::abs(notches), 10); notches > 0; --notches) {
    PushMouse(state, column, line);
  }
}

UI_SDL_DISPLAY::UI_SDL_DISPLAY()
    : UI_DISPLAY(kGlyphWidth, kGlyphHeight, kColumns, kLines), impl_(std::make_unique<Impl>(*this)) {}

UI_SDL_DISPLAY::~UI_SDL_DISPLAY() = default;

std::unique_ptr<UI_SDL_DISPLAY> UI_SDL_DISPLAY::Open(const SDL_DISPLAY_OPTIONS& options,
                                                     std::string* problem) {
  std::unique_ptr<UI_SDL_DISPLAY> d(new UI_SDL_DISPLAY());
  if (!d->impl_->Start(options, problem)) return nullptr;
  return d;
}

void UI_SDL_DISPLAY::Flush(bool all) { impl_->Flush(all); }
void UI_SDL_DISPLAY::Beep() { impl_->tone->Play(kToneHz, kToneMs); }
void UI_SDL_DISPLAY::ReadInput() { impl_->ReadInput(); }
int UI_SDL_DISPLAY::InputFd() const { return impl_->wakeup->Fd(); }
int UI_SDL_DISPLAY::InputWaitMs() const { return impl_->wakeup->WaitMs(); }

void UI_SDL_DISPLAY::SetPointer(EVENT_CODE image) {
  UI_DISPLAY::SetPointer(image);
  SDL_Cursor* cursor = image == DM_BUSY ? impl_->busy : impl_->arrow;
  if (cursor != nullptr) SDL_SetCursor(cursor);
}

void UI_SDL_DISPLAY::SetTitle(std::string_view title) {
  SDL_SetWindowTitle(impl_->window, std::string(title).c_str());
}

// The user's shell runs in the terminal the program was started from: the
// window steps aside meanwhile.
void UI_SDL_DISPLAY::Suspend() {
  SDL_HideWindow(impl_->window);
  impl_->hidden = true;
}

void UI_SDL_DISPLAY::Resume() {
  if (!impl_->hidden) return;
  impl_->hidden = false;
  SDL_ShowWindow(impl_->window);
  Flush(true);
}

UI_RGB UI_SDL_DISPLAY::PicturePixel(int x, int y) const {
  const SDL_Surface* p = impl_->picture;
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return {};
  const Uint32 pixel = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(p->pixels) +
                                                       y * p->pitch)[x];
  UI_RGB c;
  SDL_GetRGB(pixel, p->format, &c.r, &c.g, &c.b);
  return c;
}

UI_RGB UI_SDL_DISPLAY::WindowPixel(int x, int y) const {
  const SDL_Surface* s = SDL_GetWindowSurface(impl_->window);
  if (s == nullptr || x < 0 || y < 0 || x >= s->w || y >= s->h || s->format->BytesPerPixel != 4) {
    return {};
  }
  const Uint32 pixel = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                       y * s->pitch)[x];
  UI_RGB c;
  SDL_GetRGB(pixel, s->format, &c.r, &c.g, &c.b);
  return c;
}

int UI_SDL_DISPLAY::Scale() const { return impl_->scale; }
std::string UI_SDL_DISPLAY::Title() const { return SDL_GetWindowTitle(impl_->window); }
SDL_Window* UI_SDL_DISPLAY::Window() const { return impl_->window; }
int UI_SDL_DISPLAY::FontSize() const { return impl_->glyphs->PointSize(); }
bool UI_SDL_DISPLAY::Sounding() const { return impl_->tone->Open(); }

}  // namespace qpt
