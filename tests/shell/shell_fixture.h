// The interactive program on a headless display with a fake clock: tests
// drive it with injected keys and clicks, scheduled on the clock, and read
// the screen back as text.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/memory.h"
#include "shell/application.h"
#include "state/state.h"
#include "toolkit/clock.h"
#include "toolkit/display/headless_display.h"
#include "toolkit/palette.h"

namespace qpt::test {

// Plays a fixed free-memory figure for as long as it lives.
class FreeMemoryAs {
 public:
  explicit FreeMemoryAs(std::uint64_t bytes) {
    bytes_ = bytes;
    previous_ = platform::SetFreeMemoryProbe([] { return bytes_; });
  }
  ~FreeMemoryAs() { platform::SetFreeMemoryProbe(previous_); }
  FreeMemoryAs(const FreeMemoryAs&) = delete;
  FreeMemoryAs& operator=(const FreeMemoryAs&) = delete;

 private:
  static inline std::uint64_t bytes_ = 0;
  platform::FreeMemoryProbe previous_;
};

enum class Screen { kText, kGraphics };

inline std::unique_ptr<UI_HEADLESS_DISPLAY> MakeDisplay(Screen screen) {
  return screen == Screen::kText ? UI_HEADLESS_DISPLAY::Text(80, 25)
                                 : UI_HEADLESS_DISPLAY::Graphics(640, 480);
}

// The whole screen as one text, lines joined by line feeds.
inline std::string ScreenOf(const UI_DISPLAY& display) {
  std::string all;
  for (const std::string& line : display.ScreenText()) all += line + "\n";
  return all;
}

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    ResetPalettes();
    heapAtStart = smallestHeap = 1u << 30;
  }
  void TearDown() override {
    app_.reset();
    ResetState();
  }

  // Makes the program on a display; Start() as the real start-up does.
  void Make(Screen screen = Screen::kText, bool start = true) {
    auto display = MakeDisplay(screen);
    display_ = display.get();
    app_ = std::make_unique<QPT_APPLICATION>(std::move(display), &clock_);
    if (start) app_->Start();
  }

  // Runs `action` once the clock has moved `ms` on from now (inside
  // whatever loop is waiting then).
  void After(std::int64_t ms, std::function<void()> action) {
    clock_.At(clock_.NowMs() + ms, std::move(action));
  }

  // Hands every queued event to the window manager, as the loop would,
  // then draws the screen.
  void Pump() {
    UI_EVENT event;
    while (app_->EventManager().Get(event, Q_NO_BLOCK) != S_NO_EVENT) {
      app_->WindowManager().Event(event);
    }
    app_->WindowManager().Draw();
  }

  std::string Shown() const { return ScreenOf(*display_); }

  UI_FAKE_CLOCK clock_;
  UI_HEADLESS_DISPLAY* display_ = nullptr;
  std::unique_ptr<QPT_APPLICATION> app_;
};

}  // namespace qpt::test
