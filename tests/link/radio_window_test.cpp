#include "link/radio_window.h"

#include <gtest/gtest.h>

#include "link_harness.h"
#include "toolkit/button.h"
#include "toolkit/display/headless_display.h"
#include "toolkit/frame.h"
#include "toolkit/keys.h"
#include "toolkit/window_manager.h"

namespace qpt::test {
namespace {

class RecordingErrors : public UI_ERROR_SYSTEM {
 public:
  void ReportError(UI_WINDOW_MANAGER&, const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

// The radio window on a headless screen over the simulated radio.
struct WindowRun {
  explicit WindowRun(SimDatabase db, SimFaults faults = {})
      : link(std::move(db), {}, std::move(faults)),
        display(UI_HEADLESS_DISPLAY::Text()),
        wm(display.get(), &link.events) {
    wm.errorSystem = &errors;
    auto window = std::make_unique<RADIO_WINDOW>(link.small.map, kCommandRead, link.events,
                                                 [](std::int16_t) { return false; });
    radio = window.get();
    wm.Add(std::move(window));
  }

  // Runs the window manager until the run comes to rest or the window goes.
  void Run(std::function<bool(const UI_EVENT&)> until = {}) {
    const std::int64_t limit = link.clock.NowMs() + 30'000;
    while (link.clock.NowMs() < limit && wm.Contains(radio)) {
      UI_EVENT e;
      link.events.Get(e, Q_NORMAL);
      wm.Event(e);
      if (until && until(e)) return;
      if (!wm.Contains(radio)) return;
      const auto outcome = radio->Procedure().GetOutcome();
      if (outcome != RadioProcedure::Outcome::kRunning &&
          outcome != RadioProcedure::Outcome::kClosed && link.events.Count() == 0) {
        return;
      }
    }
  }

  LinkRun link;
  std::unique_ptr<UI_HEADLESS_DISPLAY> display;
  UI_WINDOW_MANAGER wm;
  RecordingErrors errors;
  RADIO_WINDOW* radio = nullptr;
};

TEST(RadioWindowTest, ReadRunShowsTheRadioAndEndsWithDone) {
  WindowRun run(DatabaseFor(6));
  run.Run();
  ASSERT_TRUE(run.wm.Contains(run.radio));
  EXPECT_EQ(run.radio->Procedure().GetOutcome(), RadioProcedure::Outcome::kFinished);
  EXPECT_EQ(run.radio->ValueText(0), "Q7310B3");
  EXPECT_EQ(run.radio->ValueText(3), "0180");
  EXPECT_EQ(run.radio->Button().Text(), "&Done");
  EXPECT_EQ(run.radio->Button().value, kStepClose);
  EXPECT_EQ(run.radio->Status().Text(), "");
  EXPECT_TRUE(run.display->Find("Radio Window"));
  EXPECT_TRUE(run.display->Find("Serial Port in use:"));
  EXPECT_TRUE(run.errors.texts.empty());

  // Done closes the window and the port.
  run.link.events.Put(UI_EVENT(kStepClose));
  run.Run();
  EXPECT_FALSE(run.wm.Contains(run.radio));
  EXPECT_FALSE(run.link.io->IsOpen());
}

TEST(RadioWindowTest, FailureTurnsTheButtonToRetryAndRetryGoesOn) {
  SimFaults faults;
  faults.answers.push_back({'l', 1, 4, "{C03}"});  // the item list fails four times
  WindowRun run(DatabaseFor(6), faults);
  run.Run();
  EXPECT_EQ(run.radio->Procedure().GetOutcome(), RadioProcedure::Outcome::kFailed);
  EXPECT_EQ(run.errors.texts, (std::vector<std::string>{"ERROR! C03. Record not accepted."}));
  EXPECT_EQ(run.radio->Button().Text(), "&Retry");
  EXPECT_EQ(run.radio->Status().Text(), "ERROR! Hit ESC to abort the Procedure !!!");
  EXPECT_EQ(run.radio->Bar().Percent(), 0);

  run.link.events.Put(UI_EVENT(kRetryButton));
  run.Run();
  EXPECT_EQ(run.radio->Procedure().GetOutcome(), RadioProcedure::Outcome::kFinished);
  EXPECT_EQ(run.radio->Button().Text(), "&Done");
}

TEST(RadioWindowTest, EscapeKeyClosesMidRun) {
  WindowRun run(DatabaseFor(6));
  const std::vector<std::int32_t> before = run.link.small.Values();
  run.Run([](const UI_EVENT& e) { return e.type == kLinkDone && e.value == kKindItemList; });
  run.link.events.Put(UI_EVENT::Key(K_ESC));
  run.Run();
  EXPECT_FALSE(run.wm.Contains(run.radio));
  EXPECT_FALSE(run.link.io->IsOpen());
  EXPECT_EQ(run.link.small.Values(), before);
}

TEST(RadioWindowTest, OpeningAddsTheLinkDeviceWhenStartUpDidNot) {
  UI_FAKE_CLOCK clock;
  UI_EVENT_MANAGER events(nullptr, UI_EVENT_MANAGER::kDefaultQueueSize, &clock);
  const auto display = UI_HEADLESS_DISPLAY::Text();
  UI_WINDOW_MANAGER wm(display.get(), &events);
  SmallMap small;
  OpenRadioWindow(wm, small.map, kCommandRead);
  EXPECT_NE(events.Device(E_LINK), nullptr);
  ASSERT_NE(dynamic_cast<RADIO_WINDOW*>(wm.First()), nullptr);
  OpenRadioWindow(wm, small.map, kCommandRead);
  int links = 0;
  for (const auto& d : events.Devices()) links += d->Type() == E_LINK ? 1 : 0;
  EXPECT_EQ(links, 1);
}

}  // namespace
}  // namespace qpt::test
