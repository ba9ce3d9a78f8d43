// A headless screen with its event manager, devices and window manager, and
// helpers to drive them with scripted input.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/toolkit.h"

namespace qpt::test {

class ToolkitFixture : public ::testing::Test {
 protected:
  explicit ToolkitFixture(bool graphics = false) {
    ResetEventMap();
    ResetPalettes();
    display = graphics ? UI_HEADLESS_DISPLAY::Graphics() : UI_HEADLESS_DISPLAY::Text();
    events = std::make_unique<UI_EVENT_MANAGER>(display.get(), UI_EVENT_MANAGER::kDefaultQueueSize,
                                                &clock);
    keyboard = events->Add(std::make_unique<UI_KEYBOARD>(*display));
    mouse = events->Add(std::make_unique<UI_MOUSE>(*display));
    windows = std::make_unique<UI_WINDOW_MANAGER>(display.get(), events.get());
  }
  ~ToolkitFixture() override {
    windows.reset();
    ResetEventMap();
  }

  // Dispatches every queued event and all injected input; returns the codes
  // the window manager gave back.
  std::vector<EVENT_CODE> Run() {
    std::vector<EVENT_CODE> codes;
    UI_EVENT event;
    while (events->Get(event, Q_NO_BLOCK) == 0) codes.push_back(windows->Event(event));
    windows->Draw();
    return codes;
  }
  void Keys(std::initializer_list<RAW_KEY> keys) {
    for (RAW_KEY k : keys) display->InjectKey(k);
    Run();
  }
  void Type(std::string_view text) {
    display->InjectText(text);
    Run();
  }
  void Click(int column, int line) {
    display->InjectClick(column, line);
    Run();
  }
  // Takes the queued program events (codes at or above `from`) without
  // dispatching them.
  std::vector<UI_EVENT> Queued() {
    std::vector<UI_EVENT> out;
    UI_EVENT event;
    while (events->Get(event, Q_NO_WAIT_NO_POLL) == 0) out.push_back(event);
    return out;
  }
  std::string Line(int line) const { return display->ScreenText()[static_cast<std::size_t>(line)]; }
  bool OnScreen(std::string_view text) const { return display->Find(text); }

  UI_FAKE_CLOCK clock;
  std::unique_ptr<UI_HEADLESS_DISPLAY> display;
  std::unique_ptr<UI_EVENT_MANAGER> events;
  UI_DEVICE* keyboard = nullptr;
  UI_DEVICE* mouse = nullptr;
  std::unique_ptr<UI_WINDOW_MANAGER> windows;
};

// A window that records the events it receives and passes them on.
class RecordingWindow : public UI_WINDOW {
 public:
  using UI_WINDOW::UI_WINDOW;
  EVENT_CODE Event(const UI_EVENT& event) override {
    log.push_back(event.type);
    return UI_WINDOW::Event(event);
  }
  std::vector<EVENT_CODE> log;
};

// A button-like field that records what its user function sees.
inline UI_USER_FUNCTION Recorder(std::vector<std::string>& log, std::string name) {
  return [&log, name](UI_WINDOW_OBJECT&, const UI_EVENT&, EVENT_CODE ccode) {
    log.push_back(name + ":" + std::to_string(ccode));
    return ccode;
  };
}

}  // namespace qpt::test
